#include "io/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace aufgaben {

AtomicFile::AtomicFile(std::string path)
    : path_(std::move(path)), temp_(path_ + ".XXXXXX") {
  // A folder would be refused only by the rename, after all the writing,
  // and a path ending in '/' would put the new file inside it.
  struct stat target {};
  if (stat(path_.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
    error_ = EISDIR;
    temp_.clear();
    return;
  }
  fd_ = mkstemp(temp_.data());
  if (fd_ < 0) {
    error_ = errno;
    temp_.clear();  // no file of ours to remove
    return;
  }
  sink_ = std::make_unique<FdSink>(fd_);
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::commit() {
  if (fd_ < 0) return false;
  if (error_ == 0) error_ = sink_->error();
  if (error_ == 0 && fchmod(fd_, 0644) != 0) error_ = errno;
  if (error_ == 0 && fsync(fd_) != 0) error_ = errno;
  if (close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  if (error_ == 0 && std::rename(temp_.c_str(), path_.c_str()) != 0) {
    error_ = errno;
  }
  if (error_ != 0) {
    discard();
    return false;
  }
  temp_.clear();
  return true;
}

void AtomicFile::discard() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace aufgaben
