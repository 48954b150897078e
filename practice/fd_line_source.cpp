#include "practice/fd_line_source.h"

#include <unistd.h>

#include <cerrno>

namespace aufgaben {

bool FdLineSource::fill() {
  if (ended_) return false;
  while (true) {
    const ssize_t n = ::read(fd_, block_.data(), block_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    pos_ = 0;
    end_ = static_cast<size_t>(n);
    return true;
  }
}

std::optional<std::string_view> FdLineSource::read_line() {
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
