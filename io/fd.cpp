#include "io/fd.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace aufgaben {
namespace {

// Waits until `fd` is ready for `events`; for descriptors someone else left
// in non-blocking mode.
void wait_until_ready(int fd, short events) {
  pollfd entry{.fd = fd, .events = events, .revents = 0};
  while (poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
}

// A call that failed for one of these may simply be made again: after a
// signal at once, on a non-blocking descriptor once it is ready.
bool is_retryable(int error) {
  return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}

void wait_unless_interrupted(int fd, int error, short events) {
  if (error != EINTR) wait_until_ready(fd, events);
}

// The reasons a person can act on, in the words of a German desktop.
struct Reason {
  int error;
  std::string_view words;
};
constexpr std::array<Reason, 11> kReasons = {{
    {ENOENT, "den Ordner gibt es nicht"},
    {ENOTDIR, "ein Teil des Pfads ist kein Ordner"},
    {EISDIR, "das ist ein Ordner, keine Datei"},
    {EACCES, "keine Berechtigung"},
    {EPERM, "keine Berechtigung"},
    {ENOSPC, "der Datenträger ist voll"},
    {EDQUOT, "das Speicherkontingent ist erschöpft"},
    {EROFS, "das Dateisystem ist schreibgeschützt"},
    {ENAMETOOLONG, "der Name ist zu lang"},
    {EIO, "Ein-/Ausgabefehler des Datenträgers"},
    {EFBIG, "die Datei wäre zu groß"},
}};

}  // namespace

std::string system_reason(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return std::string(reason.words);
  }
  return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) +
         ")";
}

bool is_terminal(int fd) { return isatty(fd) == 1; }

void ignore_broken_pipe_signal() { std::signal(SIGPIPE, SIG_IGN); }

FdSource::FdSource(int fd) : fd_(fd), is_terminal_(is_terminal(fd)) {}

size_t FdSource::read(std::span<char> buffer) {
  while (!exhausted_) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n > 0) return static_cast<size_t>(n);
    if (n < 0 && is_retryable(errno)) {
      wait_unless_interrupted(fd_, errno, POLLIN);
      continue;
    }
    // A terminal's end of input lasts for one read; errors and every other
    // kind of end are final.
    if (n == 0 && is_terminal_) return 0;
    exhausted_ = true;
  }
  return 0;
}

bool FdSink::write(std::string_view bytes) {
  while (error_ == 0 && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && is_retryable(errno)) {
      wait_unless_interrupted(fd_, errno, POLLOUT);
    } else {
      error_ = n < 0 ? errno : EIO;
    }
  }
  return error_ == 0;
}

bool FdSink::reader_gone() const { return error_ == EPIPE; }

}  // namespace aufgaben
