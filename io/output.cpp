#include "report/output.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace aufgaben {

void Output::append_slowly(std::string_view text) {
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

void Output::append_whole_slowly(double value) {
  if (is_exact(value)) {
    flush();
    append_whole(value);
    return;
  }
  char text[400];  // "%.0f" of the largest double has 309 digits
  const int length = std::snprintf(text, sizeof text, "%.0f", value);
  append(std::string_view(text, static_cast<size_t>(length)));
}

char* Output::write_large(char* out, uint64_t magnitude) {
  return std::to_chars(out, out + kLongestExact, magnitude).ptr;
}

void Output::flush() {
  if (size_ == 0) return;
  const size_t size = size_;
  size_ = 0;
  sink_.write(std::string_view(buffer_.data(), size));
}

}  // namespace aufgaben
