// Runs a program as a child process, for the end-to-end tests and the
// benchmarks: with scripted bytes on a pipe as standard input, or on a
// pseudo-terminal that a test types into and reads from like a user.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace aufgaben {

struct ProgramRun {
  std::string output;        // standard output, unless sent to a file
  std::string error_output;  // standard error
  int exit_status = -1;      // -1 unless the program exited normally
  long peak_kib = -1;        // peak resident memory
  bool was_killed = false;
};

// Where standard input comes from.
enum class Stdin {
  kPipe,       // a pipe that is written `input` and then closed
  kClosed,     // no descriptor 0 at all
  kDirectory,  // a directory, which cannot be read
  kEndless,    // a pipe that is written `input` over and over, never closed
};

struct RunOptions {
  Stdin stdin_kind = Stdin::kPipe;
  // A program still running after this is measured and killed.
  std::chrono::milliseconds limit = std::chrono::minutes(10);
  // After this many bytes of output the runner stops reading and closes its
  // end of the pipe, as `head -c` would.
  size_t read_at_most = SIZE_MAX;
  // If set, standard output goes to this file, created or emptied, instead
  // of into ProgramRun::output; "/dev/null" throws it away.
  std::string output_file = {};
  // If set, the program runs in this directory.
  std::string directory = {};
};

// Runs `command`, a program and its arguments, with `input` and collects
// what it writes. Here and on a Terminal the program is looked up on PATH
// unless it names a path, and starts with the default action for SIGPIPE,
// as from a shell.
ProgramRun run_program(const std::vector<std::string>& command,
                       std::string_view input = {},
                       const RunOptions& options = {});

// The program on a pseudo-terminal. The terminal echoes what is typed and
// writes each line end as "\r\n".
class Terminal {
 public:
  explicit Terminal(const std::string& program,
                    const std::vector<std::string>& args = {});
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal();

  // Reads until `text` has appeared `times` times in all the output so far;
  // false if it has not within `limit`.
  bool wait_for(std::string_view text, int times = 1,
                std::chrono::milliseconds limit = std::chrono::seconds(20));
  // True if the program writes nothing more during `quiet`.
  bool stays_quiet(std::chrono::milliseconds quiet);
  void type(std::string_view keys);
  // Waits for the program to end and returns its exit status, or -1.
  int wait_for_exit(std::chrono::milliseconds limit = std::chrono::seconds(20));
  const std::string& screen() const { return screen_; }

 private:
  // Appends what arrives within `limit` (at most); false if nothing did.
  bool read_some(std::chrono::milliseconds limit);

  pid_t pid_ = -1;
  int master_ = -1;
  std::string screen_;
};

// How often `text` occurs in `haystack`.
size_t count_of(std::string_view haystack, std::string_view text);

// The whole content of the file at `path`; empty if it cannot be read.
std::string slurp(const std::string& path);

// The words of `text`, split at white space: a command line's arguments
// written as one string, or the numbers of a line.
std::vector<std::string> words(const std::string& text);

}  // namespace aufgaben
