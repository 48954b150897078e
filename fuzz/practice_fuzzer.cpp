// libFuzzer target: a whole practice session over fuzzed lines, against
// the five tasks of seed 1 at the default bounds. The session ends, never
// reads past the end of its input, and ends with its result: the tasks right
// out of those finished, which are all five or all begun but the last
// (left half-way), "Aufgabe" for one, "keine Aufgabe beantwortet" for none,
// and then the review of all five.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_one.h"
#include "io/line_source.h"
#include "io/output.h"
#include "practice/practice.h"
#include "sample/draw.h"

namespace aufgaben {
namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The input's lines, one per read; reading again after the end is a fault.
class Lines : public LineSource {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  std::optional<std::string_view> read_line() override {
    check(!ended_);
    if (rest_.empty()) {
      ended_ = true;
      return std::nullopt;
    }
    const size_t end = rest_.find('\n');
    line_ = std::string(rest_.substr(0, end).substr(0, kLongestLine));
    rest_ = end == std::string_view::npos ? std::string_view{}
                                          : rest_.substr(end + 1);
    return line_;
  }

 private:
  std::string_view rest_;
  std::string line_;
  bool ended_ = false;
};

// Splits the output into lines, wherever the writes split them: counts
// the lines that begin a task ("Aufgabe k von 5") and, after the line
// "Rueckblick", those of the review ("Aufgabe k: ..."), and keeps the last
// line before the review (its first few thousand bytes).
class LineSink : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    for (const char c : bytes) {
      if (c != '\n') {
        if (line_.size() < 4096) line_.push_back(c);
        continue;
      }
      if (line_ == "Rueckblick") {
        in_review = true;
      } else if (line_.starts_with(kHeader)) {
        ++(in_review ? reviewed : tasks_begun);
      }
      if (!in_review && !line_.empty()) last_line = line_ + '\n';
      line_.clear();
    }
    return true;
  }
  std::string last_line;
  int tasks_begun = 0;
  int reviewed = 0;
  bool in_review = false;

 private:
  static constexpr std::string_view kHeader = "Aufgabe ";
  std::string line_;
};

// The number in `text` up to `end`.
int number_before(const std::string& text, std::string_view end) {
  const size_t at = text.find(end);
  check(at != std::string::npos && at > 0 && at <= 7);
  return std::stoi(text.substr(0, at));
}

const TaskList& tasks() {
  static const TaskList drawn = draw_sheet({-5, 5}, 5, 1).tasks;
  return drawn;
}

}  // namespace

int fuzz_one(std::string_view input) {
  check(tasks().size() == 5);
  Lines lines(input);
  LineSink sink;
  {
    Output out(sink);
    check(run_practice(tasks(), lines, out) == 0);
  }
  // The last line: "Ergebnis: k von m Aufgaben richtig", "... 1 Aufgabe
  // richtig" or "Ergebnis: keine Aufgabe beantwortet".
  const std::string& tail = sink.last_line;
  const int begun = sink.tasks_begun;
  check(1 <= begun && begun <= 5);
  // The review lists every task.
  check(sink.in_review && sink.reviewed == 5);
  // After "q" it follows the prompt on the same line.
  const size_t at = tail.rfind("Ergebnis: ");
  check(at != std::string::npos);
  const std::string last = tail.substr(at);
  check(last.find('\n') == last.size() - 1);
  int finished = 0;
  if (last != "Ergebnis: keine Aufgabe beantwortet\n") {
    const std::string score = last.substr(10);
    const int right = number_before(score, " von ");
    const std::string of = score.substr(score.find(" von ") + 5);
    finished = number_before(of, " ");
    check(of.substr(of.find(' ')) ==
          (finished == 1 ? " Aufgabe richtig\n" : " Aufgaben richtig\n"));
    check(0 <= right && right <= finished && finished >= 1);
  }
  // Every task begun is finished but one left half-way, unless all are.
  check(finished == begun - 1 || (finished == 5 && begun == 5));
  return 0;
}

}  // namespace aufgaben
