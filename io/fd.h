// The operating system's descriptors as a ByteSource and a ByteSink, both
// unbuffered (Output and the readers above them buffer), and the few other
// questions the programs ask of their descriptors. The only code of the
// suite that reads or writes a descriptor.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "io/byte_source.h"
#include "io/output.h"

namespace aufgaben {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Why the system refused to write a file, in German, for the errno
// `error`: "den Ordner gibt es nicht", "keine Berechtigung", "der
// Datenträger ist voll" and the other reasons a person can act on; any
// other as the system says it, with its number.
std::string system_reason(int error);

// Whether `fd` is a terminal.
bool is_terminal(int fd);

// Lets a reader that goes away show up as a failed write (EPIPE) instead of
// a signal that kills the process.
void ignore_broken_pipe_signal();

// Reads with read(2). Interrupted reads are retried, and a descriptor that
// someone left non-blocking is waited for; any error counts as the end of
// input. The end is remembered, so that later reads neither wait nor ask the
// system again, except at a terminal, where the user may type on after
// ending the input with Ctrl-D.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd);

  size_t read(std::span<char> buffer) override;
  bool is_exhausted() const override { return exhausted_; }

 private:
  int fd_;
  bool is_terminal_;
  bool exhausted_ = false;
};

// Writes with write(2), retrying after signals and partial writes, and
// waiting where the descriptor was left non-blocking. The first failure is
// recorded and ends all writing; what it means is the caller's to decide:
// a reader that went away (SIGPIPE ignored) is reader_gone(), anything else
// (a full disk, a closed descriptor) an error().
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}

  bool write(std::string_view bytes) override;

  // The errno of the failed write, or 0 while none has failed.
  int error() const { return error_; }
  bool reader_gone() const;

 private:
  int fd_;
  int error_ = 0;
};

}  // namespace aufgaben
