// LineSource: input taken a line at a time, and LineReader, the LineSource
// over any ByteSource.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "io/byte_source.h"

namespace aufgaben {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end (a CR before the LF dropped), or
  // nothing at the end of input. A line longer than `kLongestLine` bytes is
  // delivered cut to that length; the rest of it is skipped. The view lives
  // until the next call.
  virtual std::optional<std::string_view> read_line() = 0;
  static constexpr size_t kLongestLine = 1024;
};

// Splits what a ByteSource delivers into lines: large reads, lines of any
// length in bounded memory, any byte values. The first end of input is
// final, even from a terminal, where Ctrl-D ends a session. The source must
// outlive the reader.
class LineReader : public LineSource {
 public:
  explicit LineReader(ByteSource& source) : source_(source) {}
  std::optional<std::string_view> read_line() override;

 private:
  // Refills the block; false at the end of input.
  bool fill();

  ByteSource& source_;
  bool ended_ = false;
  std::array<char, size_t{1} << 16> block_{};
  size_t pos_ = 0;
  size_t end_ = 0;
  std::string line_;
};

}  // namespace aufgaben
