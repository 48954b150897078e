// A ByteSink over a file descriptor for aufgaben, where a failed write is an
// error to report (a full disk), except when the reader has gone away (a
// closed pipe, as with `| head`), which ends the program quietly.
#pragma once

#include <string_view>

#include "report/output.h"

namespace aufgaben {

class CheckedFdSink : public ByteSink {
 public:
  explicit CheckedFdSink(int fd) : fd_(fd) {}

  // Writes everything, retrying after signals and partial writes. After a
  // failure nothing more is written; error() tells what failed. When the
  // reader has gone, the process ends at once with status 0.
  void write(std::string_view bytes) override;

  // The errno of the first failed write, or 0.
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

}  // namespace aufgaben
