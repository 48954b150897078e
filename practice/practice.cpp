#include "practice/practice.h"

#include <charconv>
#include <string>
#include <vector>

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

// What the student gave at a prompt.
struct Answer {
  enum Kind { kPoint, kQuit, kEnd } kind;
  Point point{};
};

enum class Outcome { kRight, kWrong, kQuit, kEnd };

class Session {
 public:
  Session(const Task& task, LineSource& input, Output& out)
      : task_(task), input_(input), out_(out) {}

  Outcome run() {
    for (int attempt = 1; attempt <= 2; ++attempt) {
      const Answer a = ask("A = ");
      if (a.kind != Answer::kPoint) return stop(a);
      const Answer b = ask("B = ");
      if (b.kind != Answer::kPoint) return stop(b);
      const bool a_right = is_solution(a.point);
      const bool b_right = is_solution(b.point);
      if (a_right && b_right && a.point != b.point) return right();
      if (attempt == 2) break;
      if (a_right != b_right) {
        const Point& good = a_right ? a.point : b.point;
        out_.append("Der Punkt ");
        write_text_point(good, out_);
        out_.append(" stimmt, der andere nicht. Noch ein Versuch:\n");
        const Answer c = ask("Punkt = ");
        if (c.kind != Answer::kPoint) return stop(c);
        const Point& other = good == task_.A ? task_.B : task_.A;
        if (c.point == other) return right();
        break;
      }
      out_.append("Leider nicht richtig. Noch ein Versuch:\n");
    }
    out_.append("Die Loesung:\n");
    write_text_solution(task_, out_);
    return Outcome::kWrong;
  }

 private:
  bool is_solution(const Point& p) const {
    return p == task_.A || p == task_.B;
  }

  Outcome right() {
    out_.append("Richtig!\n");
    return Outcome::kRight;
  }

  static Outcome stop(const Answer& answer) {
    return answer.kind == Answer::kQuit ? Outcome::kQuit : Outcome::kEnd;
  }

  Answer ask(std::string_view prompt) {
    while (true) {
      out_.append(prompt);
      out_.flush();
      // Nobody sees the prompt: waiting for an answer would be in vain.
      if (out_.failed()) return {Answer::kEnd};
      const std::optional<std::string_view> line = input_.read_line();
      if (!line) {
        out_.append("\n");
        return {Answer::kEnd};
      }
      const std::string_view text = trim(*line);
      if (text == "q") return {Answer::kQuit};
      if (text == "?") {
        give_hint();
        continue;
      }
      if (const std::optional<Point> p = parse_point(text)) {
        return {Answer::kPoint, *p};
      }
      out_.append(
          "Bitte drei ganze Zahlen eingeben, etwa 1 2 3 oder (1|2|3).\n");
    }
  }

  void give_hint() {
    if (hints_++ == 0) {
      out_.append("Tipp: |w| = ");
      out_.append_integer(task_.length);
    } else {
      out_.append("Tipp: s = d / |w| = ");
      out_.append_integer(static_cast<uint64_t>(task_.s));
    }
    out_.append("\n");
  }

  const Task& task_;
  LineSource& input_;
  Output& out_;
  int hints_ = 0;
};

}  // namespace

std::optional<Point> parse_point(std::string_view text) {
  text = trim(text);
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

int run_practice(std::span<const Task> tasks, LineSource& input, Output& out) {
  uint64_t right = 0;
  uint64_t begun = 0;
  for (const Task& task : tasks) {
    ++begun;
    out.append(begun == 1 ? "Aufgabe " : "\nAufgabe ");
    out.append_integer(begun);
    out.append(" von ");
    out.append_integer(static_cast<uint64_t>(tasks.size()));
    out.append("\n");
    write_text_statement(task, out);
    const Outcome outcome = Session(task, input, out).run();
    if (outcome == Outcome::kRight) ++right;
    if (outcome == Outcome::kQuit || outcome == Outcome::kEnd) break;
  }
  out.append("Ergebnis: ");
  out.append_integer(right);
  out.append(" von ");
  out.append_integer(begun);
  out.append(" Aufgaben richtig\n");
  out.flush();
  return 0;
}

}  // namespace aufgaben
