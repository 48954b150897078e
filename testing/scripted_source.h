// A ByteSource that hands out scripted chunks of bytes, one chunk (or as much
// of it as fits) per read, for tests. An empty chunk is an end of input that
// does not last, as Ctrl-D at a terminal; after the last chunk the input has
// ended for good. `on_read` runs at every read that asks for input.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "io/byte_source.h"

namespace aufgaben {

class ScriptedSource : public ByteSource {
 public:
  explicit ScriptedSource(
      std::vector<std::string> chunks, std::function<void()> on_read = [] {})
      : chunks_(std::move(chunks)), on_read_(std::move(on_read)) {}

  size_t read(std::span<char> buffer) override {
    if (is_exhausted()) return 0;
    on_read_();
    ++reads;
    if (next_ == chunks_.size()) {
      ended_ = true;
      return 0;
    }
    std::string& chunk = chunks_[next_];
    const size_t n = std::min(buffer.size(), chunk.size());
    std::copy_n(chunk.begin(), n, buffer.begin());
    chunk.erase(0, n);
    if (chunk.empty() || n == 0) ++next_;
    return n;
  }

  bool is_exhausted() const override { return ended_; }

  int reads = 0;

 private:
  std::vector<std::string> chunks_;
  std::function<void()> on_read_;
  size_t next_ = 0;
  bool ended_ = false;
};

}  // namespace aufgaben
