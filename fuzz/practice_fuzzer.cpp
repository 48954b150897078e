// libFuzzer target: a whole practice session over fuzzed lines, against
// the five tasks of seed 1 at the default bounds. The session ends, never
// reads past the end of its input, and ends with a score of at most the
// tasks begun, begun at most five.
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

// Keeps the last few hundred bytes.
class TailSink : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    tail.append(bytes);
    if (tail.size() > 4096) tail.erase(0, tail.size() - 512);
    return true;
  }
  std::string tail;
};

const std::vector<Task>& tasks() {
  static const std::vector<Task> drawn = draw_sheet({-5, 5}, 5, 1).tasks;
  return drawn;
}

}  // namespace

int fuzz_one(std::string_view input) {
  check(tasks().size() == 5);
  Lines lines(input);
  TailSink sink;
  {
    Output out(sink);
    check(run_practice(tasks(), lines, out) == 0);
  }
  // "Ergebnis: k von m Aufgaben richtig\n", the last line.
  const std::string& tail = sink.tail;
  const size_t at = tail.rfind("Ergebnis: ");
  check(at != std::string::npos && tail.ends_with(" Aufgaben richtig\n"));
  const std::string score = tail.substr(at + 10);
  const size_t of = score.find(" von ");
  check(of != std::string::npos);
  const int right = std::stoi(score.substr(0, of));
  const int begun = std::stoi(score.substr(of + 5));
  check(0 <= right && right <= begun && begun <= 5);
  return 0;
}

}  // namespace aufgaben
