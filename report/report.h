// The exercise report: one accepted exercise with its solution, as six lines
// of text, the last of which asks the user to press a key.
#pragma once

#include <array>
#include <cstddef>

#include "report/output.h"
#include "search/exercise.h"

namespace aufgaben {

// Appends the six lines for `exercise` to `out`. Reads no input.
void print_exercise(const Exercise& exercise, Output& out);

// Prints exercises one after another, exactly as print_exercise does. The
// search hands over runs of exercises with the same M, P and w; the printer
// keeps the text of their three lines from the last exercise and formats
// only the lines that change.
class ReportPrinter {
 public:
  void print(const Exercise& exercise, Output& out);

  // The report's text without its numbers, and the most its sixteen numbers
  // take when each is below 2^53 in magnitude (a sign and 16 digits).
  static constexpr size_t kLongestReport = 256 + 16 * 17;

 private:
  Exercise given_;
  bool has_given_ = false;
  std::array<char, kLongestReport> given_text_{};
  size_t given_size_ = 0;
};

}  // namespace aufgaben
