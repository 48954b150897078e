// AtomicFile: a file that appears whole or not at all. Everything is written
// into a new file beside the target, which commit() renames over it once it
// is complete and on disk, so that the target never holds a partial text and
// anyone reading it (or a hard link to it) sees the old or the new content.
// Without a successful commit() the new file is removed again.
#pragma once

#include <memory>
#include <string>

#include "io/fd.h"

namespace aufgaben {

class AtomicFile {
 public:
  // Creates the new file beside `path`; ok() says whether that worked.
  explicit AtomicFile(std::string path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return error_ == 0; }
  // Where to write the content; only while ok().
  FdSink& sink() { return *sink_; }

  // Makes the written content the file at `path` (readable by all, as a
  // file written by the shell would be). False with error() set when any
  // step failed, including an earlier write.
  bool commit();
  // The errno of the first failure, or 0.
  int error() const { return error_; }

 private:
  void discard();

  std::string path_;
  std::string temp_;
  int fd_ = -1;
  int error_ = 0;
  std::unique_ptr<FdSink> sink_;
};

}  // namespace aufgaben
