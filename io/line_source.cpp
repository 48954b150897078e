#include "io/line_source.h"

namespace aufgaben {

bool LineReader::fill() {
  if (ended_) return false;
  const size_t n = source_.read(block_);
  if (n == 0) {
    ended_ = true;
    return false;
  }
  pos_ = 0;
  end_ = n;
  return true;
}

std::optional<std::string_view> LineReader::read_line() {
  line_.clear();
  bool any = false;
  while (true) {
    if (pos_ == end_ && !fill()) break;
    any = true;
    const char c = block_[pos_++];
    if (c == '\n') break;
    if (line_.size() < kLongestLine) line_.push_back(c);
  }
  if (!any) return std::nullopt;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  const std::string_view line = line_;
  return line;
}

}  // namespace aufgaben
