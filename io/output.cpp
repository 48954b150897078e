#include "io/output.h"

#include <charconv>
#include <cstring>

namespace aufgaben {

void Output::append_slowly(std::string_view text) {
  if (text.size() > kCapacity - size_) {
    flush();
    if (text.size() > kCapacity) {
      hand_to_sink(text);
      return;
    }
  }
  std::memcpy(buffer_.data() + size_, text.data(), text.size());
  size_ += text.size();
}

char* Output::write_large(char* out, uint64_t magnitude) {
  return std::to_chars(out, out + kLongestExact, magnitude).ptr;
}

void Output::flush() {
  if (size_ == 0) return;
  const size_t size = size_;
  size_ = 0;
  hand_to_sink(std::string_view(buffer_.data(), size));
}

void Output::hand_to_sink(std::string_view bytes) {
  if (!failed_ && !sink_.write(bytes)) failed_ = true;
}

}  // namespace aufgaben
