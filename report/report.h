// The exercise report: one accepted exercise with its solution, as six lines
// of text, the last of which asks the user to press a key.
#pragma once

#include <array>
#include <cstddef>

#include "io/output.h"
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
  // take: coordinates are 32-bit and d = |A − M| is below 2^34, so each
  // takes a sign and at most 11 digits; 17 leaves room.
  static constexpr size_t kLongestReport = 256 + 16 * 17;

 private:
  Exercise given_;
  bool has_given_ = false;
  std::array<char, kLongestReport> given_text_{};
  size_t given_size_ = 0;
};

}  // namespace aufgaben
