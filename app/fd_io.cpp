#include "app/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace aufgaben {
namespace {

// Waits until `fd` is ready for `events`; for descriptors someone else left
// in non-blocking mode.
void wait_until_ready(int fd, short events) {
  pollfd entry{.fd = fd, .events = events, .revents = 0};
  while (poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
}

bool is_retryable(int error) {
  return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}

}  // namespace

FdByteSource::FdByteSource(int fd) : fd_(fd), is_terminal_(isatty(fd) == 1) {}

size_t FdByteSource::read(std::span<char> buffer) {
  while (!exhausted_) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n > 0) return static_cast<size_t>(n);
    if (n < 0 && is_retryable(errno)) {
      if (errno != EINTR) wait_until_ready(fd_, POLLIN);
      continue;
    }
    // A terminal's end of input lasts for one read; errors and every other
    // kind of end are final.
    if (n == 0 && is_terminal_) return 0;
    exhausted_ = true;
  }
  return 0;
}

void FdSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && is_retryable(errno)) {
      if (errno != EINTR) wait_until_ready(fd_, POLLOUT);
    } else {
      std::_Exit(0);
    }
  }
}

}  // namespace aufgaben
