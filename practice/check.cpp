#include "practice/check.h"

#include <array>
#include <charconv>
#include <vector>

#include "io/output.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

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

// The UTF-8 characters that stand for a plain space or minus in a point.
struct Replacement {
  std::string_view from;
  char to;
};
constexpr std::array<Replacement, 6> kReplacements = {{
    {"\u2212", '-'},  // minus sign
    {"\u2013", '-'},  // en dash, which word processors make of " - "
    {"\u00A0", ' '},  // no-break space
    {"\u2009", ' '},  // thin space
    {"\u202F", ' '},  // narrow no-break space
    {"\u2007", ' '},  // figure space
}};

// `text` with those characters replaced by their ASCII ones.
std::string plain(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    bool replaced = false;
    for (const Replacement& r : kReplacements) {
      if (text.starts_with(r.from)) {
        result.push_back(r.to);
        text.remove_prefix(r.from.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      result.push_back(text.front());
      text.remove_prefix(1);
    }
  }
  return result;
}

std::string point_text(const Point& p) {
  std::string text;
  StringAppender sink(text);
  Output out(sink);
  write_text_point(p, out);
  out.flush();
  return text;
}

}  // namespace

std::optional<Point> parse_point(std::string_view text) {
  const std::string normal = plain(text);
  text = trim(normal);
  // A name before the point: "A(1|2|3)" or "A = 1 2 3".
  if (text.size() > 1 && is_letter(text.front())) {
    const std::string_view rest = trim(text.substr(1));
    if (!rest.empty() && (rest.front() == '(' || rest.front() == '=')) {
      text = rest.front() == '=' ? trim(rest.substr(1)) : rest;
    }
  }
  if (!text.empty() && text.front() == '(') {
    if (text.back() != ')') return std::nullopt;
    text = text.substr(1, text.size() - 2);
  }
  std::vector<std::string_view> numbers;
  size_t start = std::string_view::npos;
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
    if (n.size() > 1 && n.front() == '+') n.remove_prefix(1);
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), p[i]);
    if (ec != std::errc() || end != n.data() + n.size()) return std::nullopt;
  }
  return p;
}

Answer read_answer(std::string_view text) {
  const std::string normal = plain(text);
  const std::string_view word = trim(normal);
  if (word == "q") return {Answer::Kind::kQuit};
  if (word == "?") return {Answer::Kind::kHint};
  if (const std::optional<Point> p = parse_point(word)) {
    return {Answer::Kind::kPoint, *p};
  }
  return {Answer::Kind::kNoPoint};
}

TaskCheck::Reply TaskCheck::answer(const Point& a, const Point& b) {
  ++tries_;
  const bool a_right = is_solution(a);
  const bool b_right = is_solution(b);
  if (a_right && b_right && a != b) return finish(Verdict::kRight, "");
  if (tries_ == 2) return finish(Verdict::kSolved, "");
  if (a_right != b_right) {
    named_ = a_right ? a : b;
    ask_ = Ask::kOther;
    return {Verdict::kOneRight, "Der Punkt " + point_text(named_) +
                                    " stimmt, der andere nicht. Noch ein "
                                    "Versuch:\n"};
  }
  return {Verdict::kTryAgain, "Leider nicht richtig. Noch ein Versuch:\n"};
}

TaskCheck::Reply TaskCheck::answer_other(const Point& c) {
  const Point& other = named_ == task_.A ? task_.B : task_.A;
  return finish(c == other ? Verdict::kRight : Verdict::kSolved, "");
}

TaskCheck::Reply TaskCheck::finish(Verdict verdict, std::string text) {
  ask_ = Ask::kDone;
  right_ = verdict == Verdict::kRight;
  if (right_) text += "Richtig!\n";
  return {verdict, std::move(text)};
}

std::string TaskCheck::hint() {
  if (hints_++ == 0) return "Tipp: |w| = " + std::to_string(task_.length);
  return "Tipp: s = d / |w| = " + std::to_string(task_.s);
}

}  // namespace aufgaben
