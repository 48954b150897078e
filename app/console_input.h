// ConsoleInput: the program's three ways of reading the console, over a
// one-line input buffer filled from a ByteSource.
//
// When the buffer is empty, a read fills it with the next bytes up to and
// including a line feed, or up to 4096 bytes, or up to what has arrived so
// far, whichever comes first; a carriage return directly followed by a line
// feed is taken as one line feed. discard_pending_input() drops what is left
// of that line, so input from a pipe or a file behaves exactly as the same
// lines typed at a terminal. Bytes of every value are read as they come.
//
// Before a read that may wait for input, `before_wait` runs, so that whatever
// the program has written is on the screen first. When it returns false
// (nobody would see what the program asks), the read does not wait and ends
// as at the end of input. The source must outlive the ConsoleInput.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "io/byte_source.h"

namespace aufgaben {

enum class ReadResult {
  kValue,       // the variable was set
  kNoValue,     // no digit where a number had to start; variable unchanged
  kEndOfInput,  // the input ended first; variable unchanged
};

class ConsoleInput {
 public:
  static constexpr size_t kLineCapacity = 4096;

  ConsoleInput(ByteSource& source, std::function<bool()> before_wait);

  // Takes the next character, white space and line feeds included.
  ReadResult read_char(char& c);

  // Skips white space across lines, then reads an optional sign directly
  // followed by decimal digits, accumulated modulo 2^32. The character that
  // ends the digits stays pending. Without a digit, a sign read is used up and
  // the character after it stays pending.
  ReadResult read_int(int32_t& value);

  // Drops what is left of the current line in the buffer. Never waits.
  void discard_pending_input();

 private:
  // The next character, filling the line buffer if it is empty; false at the
  // end of input.
  bool peek(char& c);
  // Refills the line buffer; false at the end of input.
  bool fill_line();
  // Reads more bytes from the source into the empty read-ahead store; false
  // at the end of input.
  bool read_ahead();

  ByteSource& source_;
  std::function<bool()> before_wait_;
  std::array<char, kLineCapacity> line_{};
  size_t line_pos_ = 0;
  size_t line_end_ = 0;
  // Bytes taken from the source but not yet moved into the line buffer:
  // reading in large blocks costs one system call per block, not per byte.
  std::array<char, size_t{1} << 16> ahead_{};
  size_t ahead_pos_ = 0;
  size_t ahead_end_ = 0;
};

}  // namespace aufgaben
