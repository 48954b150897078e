// The console as file descriptors: a ByteSource over standard input and a
// ByteSink over standard output, both unbuffered (the buffering is done by
// ConsoleInput and Output).
#pragma once

#include <span>
#include <string_view>

#include "app/console_input.h"
#include "report/output.h"

namespace aufgaben {

// Reads with read(2). A read interrupted by a signal is retried; any error
// counts as the end of input. The end of input is remembered, so that later
// reads neither wait nor ask the system again, except at a terminal, where
// the user may type on after ending the input with Ctrl-D.
class FdByteSource : public ByteSource {
 public:
  explicit FdByteSource(int fd);

  size_t read(std::span<char> buffer) override;
  bool is_exhausted() const override { return exhausted_; }

 private:
  int fd_;
  bool is_terminal_;
  bool exhausted_ = false;
};

// Writes with write(2), retrying after signals and partial writes. When the
// descriptor takes no more output (its reader has gone, or it is closed),
// nothing the program could still do would be seen, so the process ends at
// once, quietly and with status 0. SIGPIPE must be ignored for that to work
// on a pipe; the caller sets that up.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}

  void write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace aufgaben
