/*
 * Bytes pass through two buffers: read_ahead() takes a block from the source, fill_line() moves at
 * most one line of it into line_, and peek() shows the next character without consuming it.
 * Readers consume by advancing line_pos_. Discarding empties only line_, so later lines already
 * read ahead survive.
 */
#include "app/console_input.h"

#include <utility>

namespace aufgaben {
namespace {

bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ConsoleInput::ConsoleInput(ByteSource& source,
                           std::function<bool()> before_wait)
    : source_(source), before_wait_(std::move(before_wait)) {}

ReadResult ConsoleInput::read_char(char& c) {
  if (!peek(c)) return ReadResult::kEndOfInput;
  ++line_pos_;
  return ReadResult::kValue;
}

ReadResult ConsoleInput::read_int(int32_t& value) {
  char c = 0;
  do {
    if (!peek(c)) return ReadResult::kEndOfInput;
    if (is_white_space(c)) ++line_pos_;
  } while (is_white_space(c));
  const bool negative = c == '-';
  if (c == '+' || c == '-') {
    ++line_pos_;
    if (!peek(c)) return ReadResult::kEndOfInput;
  }
  if (!is_digit(c)) return ReadResult::kNoValue;
  uint32_t magnitude = 0;  // wraps modulo 2^32 by design
  // Input that ends after a digit just ends the number: "12" without a line feed gives 12.
  while (peek(c) && is_digit(c)) {
    magnitude = magnitude * 10 + static_cast<uint32_t>(c - '0');
    ++line_pos_;
  }
  // Negating while unsigned avoids signed overflow: for -2147483648 the magnitude 2^31 maps to
  // itself, then converts to the lowest int32_t.
  if (negative) magnitude = 0u - magnitude;
  value = static_cast<int32_t>(magnitude);
  return ReadResult::kValue;
}

void ConsoleInput::discard_pending_input() { line_pos_ = line_end_; }

bool ConsoleInput::peek(char& c) {
  if (line_pos_ == line_end_ && !fill_line()) return false;
  c = line_[line_pos_];
  return true;
}

bool ConsoleInput::fill_line() {
  line_pos_ = 0;
  line_end_ = 0;
  while (line_end_ < kLineCapacity) {
    if (ahead_pos_ == ahead_end_) {
      // Deliver a partial line rather than wait for the rest of it.
      if (line_end_ > 0) break;
      if (!read_ahead()) return false;
    }
    char c = ahead_[ahead_pos_++];
    if (c == '\r') {
      // Whether this ends the line depends on the byte after it.
      if (ahead_pos_ == ahead_end_) read_ahead();
      if (ahead_pos_ < ahead_end_ && ahead_[ahead_pos_] == '\n') {
        ++ahead_pos_;
        c = '\n';
      }
    }
    line_[line_end_++] = c;
    if (c == '\n') break;
  }
  return true;
}

bool ConsoleInput::read_ahead() {
  // An exhausted source cannot wait, so the callback is skipped.
  if (!source_.is_exhausted() && !before_wait_()) return false;
  ahead_pos_ = 0;
  ahead_end_ = source_.read(ahead_);
  return ahead_end_ > 0;
}

}  // namespace aufgaben
