#include "report/output.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace aufgaben {

void Output::append(std::string_view text) {
  if (text.size() > kCapacity - size_) {
    flush();
    if (text.size() > kCapacity) {
      sink_.write(text);
      return;
    }
  }
  std::memcpy(buffer_.data() + size_, text.data(), text.size());
  size_ += text.size();
}

void Output::append_whole(double value) {
  // Every whole double below 2^53 converts to int64 exactly, and integer
  // formatting is many times faster than printf's.
  constexpr double kExactLimit = 9007199254740992.0;  // 2^53
  constexpr size_t kLongestNumber = 32;
  if (kCapacity - size_ < kLongestNumber) flush();
  char* const out = buffer_.data() + size_;
  if (std::fabs(value) < kExactLimit) {
    // -0.0 becomes 0 here, as a whole number has no negative zero.
    const auto whole = static_cast<int64_t>(value);
    size_ = static_cast<size_t>(
        std::to_chars(out, out + kLongestNumber, whole).ptr - buffer_.data());
    return;
  }
  char text[400];  // "%.0f" of the largest double has 309 digits
  const int length = std::snprintf(text, sizeof text, "%.0f", value);
  append(std::string_view(text, static_cast<size_t>(length)));
}

void Output::flush() {
  if (size_ == 0) return;
  const size_t size = size_;
  size_ = 0;
  sink_.write(std::string_view(buffer_.data(), size));
}

}  // namespace aufgaben
