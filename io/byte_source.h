// ByteSource: where input bytes come from, in whatever pieces they arrive.
#pragma once

#include <cstddef>
#include <span>

namespace aufgaben {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits until input is pending, then copies at least one byte of it into
  // `buffer` (never empty) and returns how many. Returns 0 at the end of
  // input.
  virtual size_t read(std::span<char> buffer) = 0;
  // True when every further read would return 0 at once, without waiting.
  virtual bool is_exhausted() const = 0;
};

}  // namespace aufgaben
