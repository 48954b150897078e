/*
 * Turns typed text into points and judges them for one task. A line is normalised and trimmed,
 * then read_answer sorts it into quit, hint, point or no point. TaskCheck::answer takes a pair and
 * either ends the task through finish or leaves it open with a line from diagnose. After exactly
 * one right point the next call has to be answer_other, which ends the task either way. The typed
 * points are stored before judging, so mistake and wrong can be asked for afterwards. The notation
 * changes signs and names, not the verdict.
 */
#include "practice/check.h"

#include <array>
#include <charconv>
#include <vector>

#include "io/output.h"
#include "io/typing.h"
#include "search/whole_numbers.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

// Returns a view into `text`, which has to outlive it. The emptiness test guards front() and
// back(), which are undefined on an empty view; text of blanks alone ends up empty.
std::string_view trim(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
           c == '\f';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A point as the console writes it, "(1 | -2 | 3)", or the page, with
// real minus signs, "(1 | −2 | 3)".
std::string point_text(const Point& p, TaskCheck::Notation notation) {
  return written([&](Output& out) {
    if (notation == TaskCheck::Notation::kConsole) {
      write_text_point(p, out);
    } else {
      write_unicode_point(p, out);
    }
  });
}

}  // namespace

std::optional<Point> parse_point(std::string_view text) {
  // `text` and `numbers` below are views into this string, so it has to stay a named local until
  // from_chars has run.
  const std::string normal = plain_typing(text);
  text = trim(normal);
  // A name before the point: "A(1|2|3)" or "A = 1 2 3".
  if (text.size() > 1 && is_letter(text.front())) {
    const std::string_view rest = trim(text.substr(1));
    // The letter is dropped only before "(" or "=". "AB(1|2|3)" and "A 1 2 3" keep theirs and fail
    // as numbers further down.
    if (!rest.empty() && (rest.front() == '(' || rest.front() == '=')) {
      text = rest.front() == '=' ? trim(rest.substr(1)) : rest;
    }
  }
  if (!text.empty() && text.front() == '(') {
    // A lone "(" is also its own last character and leaves here, so size() - 2 below cannot wrap
    // around.
    if (text.back() != ')') return std::nullopt;
    text = text.substr(1, text.size() - 2);
  }
  std::vector<std::string_view> numbers;
  size_t start = std::string_view::npos;
  // Runs one step past the last character, so that a number at the very end is closed too; the
  // size test comes first and keeps text[i] in range. Several separators in a row count as one: in
  // "1 | 2" the blank, bar and blank yield no empty number.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool separator = i == text.size() || text[i] == ' ' ||
                           text[i] == '\t' || text[i] == '|' ||
                           text[i] == ',' || text[i] == ';';
    if (separator) {
      if (start != std::string_view::npos) {
        numbers.push_back(text.substr(start, i - start));
        start = std::string_view::npos;
      }
    } else if (start == std::string_view::npos) {
      start = i;
    }
  }
  if (numbers.size() != 3) return std::nullopt;
  Point p{};
  for (size_t i = 0; i < 3; ++i) {
    std::string_view n = numbers[i];
    // from_chars takes a minus but no plus. A "+" standing alone is kept and fails there.
    if (n.size() > 1 && n.front() == '+') n.remove_prefix(1);
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), p[i]);
    // Both tests are needed: "1.5" parses without an error but stops at the dot, while
    // 99999999999999999999 is consumed whole and reports an overflow.
    if (ec != std::errc() || end != n.data() + n.size()) return std::nullopt;
  }
  return p;
}

// The commands match exactly after trimming, so "Q" goes on to parse_point and comes back as
// kNoPoint.
Answer read_answer(std::string_view text) {
  const std::string normal = plain_typing(text);
  const std::string_view word = trim(normal);
  if (word == "q") return {Answer::Kind::kQuit};
  if (word == "?") return {Answer::Kind::kHint};
  if (const std::optional<Point> p = parse_point(word)) {
    return {Answer::Kind::kPoint, *p};
  }
  return {Answer::Kind::kNoPoint};
}

// The singular goes by `finished`, not by `right`: 0 of 1 gives "0 von 1 Aufgabe richtig".
std::string result_text(uint64_t right, uint64_t finished) {
  if (finished == 0) return "Ergebnis: keine Aufgabe beantwortet";
  return "Ergebnis: " + std::to_string(right) + " von " +
         std::to_string(finished) +
         (finished == 1 ? " Aufgabe richtig" : " Aufgaben richtig");
}

WrongCoordinates wrong_coordinates(const Task& task, const Point& a,
                                   const Point& b) {
  const auto against = [](const Point& typed, const Point& right) {
    std::array<bool, 3> wrong{};
    for (size_t i = 0; i < 3; ++i) wrong[i] = typed[i] != right[i];
    return wrong;
  };
  const auto count = [](const std::array<bool, 3>& wrong) {
    return (wrong[0] ? 1 : 0) + (wrong[1] ? 1 : 0) + (wrong[2] ? 1 : 0);
  };
  const auto other = [&task](const Point& p) {
    return p == task.A ? task.B : task.A;
  };
  const bool a_right = a == task.A || a == task.B;
  const bool b_right = b == task.A || b == task.B;
  // Covers both points right as well: other(a) is then b itself and nothing is marked.
  if (a_right) return {{}, against(b, other(a))};
  if (b_right) return {against(a, other(b)), {}};
  const WrongCoordinates straight{against(a, task.A), against(b, task.B)};
  const WrongCoordinates crossed{against(a, task.B), against(b, task.A)};
  // With A = (0|5|-5) and B = (-2|1|-1), typing (-2|1|9) and (0|9|-5) gives 3 + 3 wrong straight
  // and 1 + 1 crossed, so crossed is taken. The strict < leaves a tie to the straight pairing.
  return count(crossed.a) + count(crossed.b) <
                 count(straight.a) + count(straight.b)
             ? crossed
             : straight;
}

TaskCheck::Reply TaskCheck::answer(const Point& a, const Point& b) {
  ++tries_;
  typed_a_ = a;
  typed_b_ = b;
  const bool a_right = is_solution(a);
  const bool b_right = is_solution(b);
  if (a_right && b_right && a != b) return finish(Verdict::kRight, "");
  // Comes before the test for one right point: a second pair with one right ends the task and asks
  // for no other point.
  if (tries_ == 2) return finish(Verdict::kSolved, "");
  // The same right point twice makes both flags true, so it passes by here and gets kTryAgain.
  if (a_right != b_right) {
    named_ = a_right ? a : b;
    named_in_a_ = a_right;
    // tries_ stays 1 on this path; other_ is what keeps right_at_first_try() false later.
    other_ = true;
    ask_ = Ask::kOther;
    return {Verdict::kOneRight, "Der Punkt " + point_text(named_, notation_) +
                                    " stimmt, der andere nicht. Noch ein "
                                    "Versuch:\n" +
                                    diagnose(a, b)};
  }
  return {Verdict::kTryAgain,
          "Leider nicht richtig. Noch ein Versuch:\n" + diagnose(a, b)};
}

// There is one chance here, and it leaves tries_ alone. `c` replaces the wrong point in its field,
// so typed_a() and typed_b() show the named point beside it. Typing the named point again ends the
// task as kSolved.
TaskCheck::Reply TaskCheck::answer_other(const Point& c) {
  const Point& other = named_ == task_->A ? task_->B : task_->A;
  (named_in_a_ ? typed_b_ : typed_a_) = c;
  return finish(c == other ? Verdict::kRight : Verdict::kSolved, "");
}

TaskCheck::Reply TaskCheck::finish(Verdict verdict, std::string text) {
  ask_ = Ask::kDone;
  right_ = verdict == Verdict::kRight;
  if (right_) text += "Richtig!\n";
  return {verdict, std::move(text)};
}

namespace {

// x + k·v.
Point plus(const Point& x, int64_t k, const Point& v) {
  // diagnose passes the task's own values here; typed points, which may be huge, go through
  // SignedWide.
  return {x[0] + k * v[0], x[1] + k * v[1], x[2] + k * v[2]};
}

// The signs and names a notation writes.
struct Signs {
  std::string_view times;
  std::string_view plus_minus;
  std::array<std::string_view, 3> axes;
  std::string_view ae;  // ä
  std::string_view ue;  // ü
  std::string_view w;   // the direction vector, with its arrow on the page
};
constexpr Signs kConsoleSigns = {"*",  "+/-", {"x1", "x2", "x3"},
                                 "ae", "ue",  "w"};
constexpr Signs kPageSigns = {
    "\u00B7", "\u00B1", {"x\u2081", "x\u2082", "x\u2083"},
    "\u00E4", "\u00FC", "w\u20D7"};

const Signs& signs_of(TaskCheck::Notation notation) {
  return notation == TaskCheck::Notation::kConsole ? kConsoleSigns : kPageSigns;
}

}  // namespace

// Throws std::out_of_range for an axis above 2. The view points at a literal and stays valid.
std::string_view axis_name(size_t axis, TaskCheck::Notation notation) {
  return signs_of(notation).axes.at(axis);
}

namespace {

// 128-bit signed whole numbers: a typed point may be anywhere in 64 bits,
// and its differences to M and their products with w need more.
__extension__ using SignedWide = __int128;

// Whether x = M + k·w for a whole or fractional k = num / den, den > 0.
struct OnLine {
  bool on = false;
  SignedWide num = 0;
  SignedWide den = 1;
};
// Needs w other than zero, or den would be 0. Example: M = (-1|3|-3), w = (1|2|-2), x = (-3|-1|1).
// The first largest coordinate is x2, so k = -4 / 2; x1 agrees with -2·2 = -4·1 and x3 with 4·2 =
// -4·-2.
OnLine on_line(const Point& x, const Point& M, const Point& w) {
  // The coordinate of w farthest from 0 fixes k; the others must agree.
  size_t i = 0;
  for (size_t j = 1; j < 3; ++j) {
    if ((w[j] < 0 ? -w[j] : w[j]) > (w[i] < 0 ? -w[i] : w[i])) i = j;
  }
  // Widened before the subtraction, since the difference of two 64-bit numbers may not fit in 64
  // bits.
  OnLine k{true, SignedWide{x[i]} - M[i], w[i]};
  if (k.den < 0) {
    k.num = -k.num;
    k.den = -k.den;
  }
  for (size_t j = 0; j < 3; ++j) {
    // Cross-multiplied, so no fraction is rounded, and where w[j] is 0 it demands x[j] == M[j].
    if ((SignedWide{x[j]} - M[j]) * k.den != k.num * w[j]) return {};
  }
  return k;
}

}  // namespace

// The order of the tests matters: M, M ± d·w and P ± s·w lie on g themselves, so the general test
// for g has to follow them. Where two of them fit, the earlier sentence wins.
std::string TaskCheck::diagnose(const Point& a, const Point& b) const {
  const Signs& sign = signs_of(notation_);
  const std::string w(sign.w);
  const Task& t = *task_;
  if (is_solution(a) && is_solution(b)) {  // the same right point twice
    return std::string("A und B m") + std::string(sign.ue) +
           "ssen verschiedene Punkte sein: der Punkt stimmt, gesucht ist "
           "noch der andere.\n";
  }
  const Point& x = is_solution(a) ? b : a;
  if (x == t.M) {
    return "Das ist M selbst. Gesucht sind zwei andere Punkte auf g, "
           "jeweils im Abstand d von M.\n";
  }
  const auto d = static_cast<int64_t>(t.d);
  if (x == plus(t.M, d, t.w) || x == plus(t.M, -d, t.w)) {
    return "Das ist M " + std::string(sign.plus_minus) + " d" +
           std::string(sign.times) + w + ": " + w + " hat nicht die L" +
           std::string(sign.ae) + "nge 1, also erst s = d / |" + w +
           "| bestimmen.\n";
  }
  if (x == plus(t.P, t.s, t.w) || x == plus(t.P, -t.s, t.w)) {
    return "Das ist P " + std::string(sign.plus_minus) + " s" +
           std::string(sign.times) + w +
           ": A und B liegen im Abstand d von M, nicht von P.\n";
  }
  if (const OnLine k = on_line(x, t.M, t.w); k.on) {
    // |x − M| = |k|·|w|, a whole number: with w = g·v, v primitive, k·g is
    // whole since x − M is, and |v| = |w| / g is whole since |v|² is.
    const auto num = static_cast<Wide>(k.num < 0 ? -k.num : k.num);
    // Multiplied before dividing, as k may be a fraction: for k = 2 / 4 and |w| = 6 this gives 12
    // / 4 = 3, where 2 / 4 first would give 0.
    const std::string distance =
        to_decimal(num * t.length / static_cast<Wide>(k.den));
    return "Der Punkt liegt auf g, aber im Abstand " + distance +
           " von M statt " + std::to_string(t.d) + ".\n";
  }
  for (const Point* right : {&t.A, &t.B}) {
    int differing = 0;
    size_t which = 0;
    for (size_t i = 0; i < 3; ++i) {
      if (x[i] != (*right)[i]) {
        ++differing;
        which = i;
      }
    }
    // `which` holds the last differing coordinate and means something only when it is the sole
    // one. A is tried before B.
    if (differing == 1) {
      return "Fast: nur die Koordinate " + std::string(sign.axes[which]) +
             " stimmt nicht.\n";
    }
  }
  return "Der Punkt liegt nicht auf g: auf g liegen nur Punkte P + r" +
         std::string(sign.times) + w + ", mit derselben Zahl r f" +
         std::string(sign.ue) + "r alle drei Koordinaten.\n";
}

std::string TaskCheck::hint() {
  const std::string w(signs_of(notation_).w);
  // The first call sees 0 and gives |w|, later ones give s. Unlike the reply texts, the hint
  // carries no line end; the caller adds it.
  if (hints_++ == 0) {
    return "Tipp: |" + w + "| = " + std::to_string(task_->length);
  }
  return "Tipp: s = d / |" + w + "| = " + std::to_string(task_->s);
}

}  // namespace aufgaben
