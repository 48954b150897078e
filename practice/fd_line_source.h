// A LineSource over a file descriptor: read(2) in large blocks, lines of any
// length in bounded memory (the part of a line beyond kLongestLine is
// skipped as it arrives), any byte values.
#pragma once

#include <array>
#include <string>

#include "practice/practice.h"

namespace aufgaben {

class FdLineSource : public LineSource {
 public:
  explicit FdLineSource(int fd) : fd_(fd) {}
  std::optional<std::string_view> read_line() override;

 private:
  // Refills the block; false at the end of input (or on an error).
  bool fill();

  int fd_;
  bool ended_ = false;
  std::array<char, 1 << 16> block_{};
  size_t pos_ = 0;
  size_t end_ = 0;
  std::string line_;
};

}  // namespace aufgaben
