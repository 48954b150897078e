#include "testing/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace aufgaben {
namespace {

int exit_status_of(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

// The process's peak resident memory in KiB, or -1.
long peak_memory_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// The argument vector that execvp takes for `command`. Built before the
// fork, so that the child has nothing to allocate.
std::vector<char*> argv_of(const std::vector<std::string>& command) {
  if (command.empty()) throw std::invalid_argument("no program to run");
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

// In a forked child: becomes the program of `argv`, found on PATH unless it
// names a path, with the default action for SIGPIPE as from a shell.
[[noreturn]] void exec_argv(const std::vector<char*>& argv) {
  signal(SIGPIPE, SIG_DFL);
  execvp(argv[0], argv.data());
  _exit(127);
}

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Appends one read of `fd` to `text`; false once nothing more comes (the
// end, or for a non-blocking `fd`, nothing for now).
bool read_into(int fd, std::string& text) {
  char buffer[1 << 16];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) text.append(buffer, static_cast<size_t>(n));
  return n > 0;
}

// Appends what `fd` holds up to `at_most` bytes of `text`, without waiting
// for more.
void drain(int fd, std::string& text, size_t at_most) {
  if (fd < 0) return;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  while (text.size() < at_most && read_into(fd, text)) {
  }
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& command,
                       std::string_view input, const RunOptions& options) {
  const std::vector<char*> argv = argv_of(command);
  const auto deadline = std::chrono::steady_clock::now() + options.limit;
  // The runner's writes must fail, not kill it, when the program has
  // stopped reading.
  signal(SIGPIPE, SIG_IGN);
  const bool collects_output = options.output_file.empty();
  int to_child[2];
  int from_child[2] = {-1, -1};
  int errors_from_child[2];
  if (pipe(to_child) != 0 || (collects_output && pipe(from_child) != 0) ||
      pipe(errors_from_child) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (collects_output) {
      dup2(from_child[1], STDOUT_FILENO);
    } else {
      const int file =
          open(options.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file < 0) _exit(127);
      dup2(file, STDOUT_FILENO);
      close(file);
    }
    dup2(errors_from_child[1], STDERR_FILENO);
    switch (options.stdin_kind) {
      case Stdin::kPipe:
      case Stdin::kEndless:
        dup2(to_child[0], STDIN_FILENO);
        break;
      case Stdin::kClosed:
        close(STDIN_FILENO);
        break;
      case Stdin::kDirectory: {
        const int dir = open("/", O_RDONLY | O_DIRECTORY);
        dup2(dir, STDIN_FILENO);
        close(dir);
        break;
      }
    }
    for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1],
                         errors_from_child[0], errors_from_child[1]}) {
      if (fd >= 0) close(fd);
    }
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) {
      _exit(127);
    }
    exec_argv(argv);
  }
  close(to_child[0]);
  close_fd(from_child[1]);
  close(errors_from_child[1]);
  // Feed and drain at once: either side may block on a full pipe.
  const bool feeds = options.stdin_kind == Stdin::kPipe ||
                     options.stdin_kind == Stdin::kEndless;
  int writer = to_child[1];
  // Non-blocking, so that a write takes what fits and the loop goes on
  // draining the program's output.
  fcntl(writer, F_SETFL, fcntl(writer, F_GETFL) | O_NONBLOCK);
  if (input.empty() || !feeds) close_fd(writer);
  int reader = from_child[0];
  int error_reader = errors_from_child[0];
  std::string_view unsent = input;
  ProgramRun run;
  bool reaped = false;
  int status = 0;
  rusage usage{};
  while (reader >= 0 || error_reader >= 0 || writer >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.peak_kib = peak_memory_kib(pid);
      kill(pid, SIGKILL);
      run.was_killed = true;
      break;
    }
    pollfd fds[3] = {
        {writer, POLLOUT, 0}, {reader, POLLIN, 0}, {error_reader, POLLIN, 0}};
    const int ready =
        poll(fds, 3, static_cast<int>(std::min<int64_t>(left.count(), 100)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    if (ready == 0) {
      // Quiet for a while: the program may have ended while something it
      // started still holds the pipes open.
      if (wait4(pid, &status, WNOHANG, &usage) == pid) {
        reaped = true;
        break;
      }
      continue;
    }
    if (writer >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = write(writer, unsent.data(), unsent.size());
      const bool try_again = n < 0 && (errno == EAGAIN || errno == EINTR);
      if (n > 0) unsent.remove_prefix(static_cast<size_t>(n));
      if (unsent.empty() && options.stdin_kind == Stdin::kEndless) {
        unsent = input;
      }
      // A failed write means the program has stopped reading: it has ended.
      if ((n < 0 && !try_again) || unsent.empty()) close_fd(writer);
    }
    if (reader >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      if (!read_into(reader, run.output) ||
          run.output.size() >= options.read_at_most) {
        close_fd(reader);
      }
    }
    if (error_reader >= 0 &&
        (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      if (!read_into(error_reader, run.error_output)) close_fd(error_reader);
    }
  }
  if (reaped) {
    // What the program wrote before it ended is still in the pipes.
    drain(reader, run.output, options.read_at_most);
    drain(error_reader, run.error_output, SIZE_MAX);
  }
  close_fd(writer);
  close_fd(reader);
  close_fd(error_reader);
  if (!reaped) wait4(pid, &status, 0, &usage);
  run.exit_status = run.was_killed ? -1 : exit_status_of(status);
  if (!run.was_killed) run.peak_kib = usage.ru_maxrss;
  return run;
}

Terminal::Terminal(const std::string& program,
                   const std::vector<std::string>& args) {
  std::vector<std::string> command{program};
  command.insert(command.end(), args.begin(), args.end());
  const std::vector<char*> argv = argv_of(command);
  pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) exec_argv(argv);
}

Terminal::~Terminal() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool Terminal::read_some(std::chrono::milliseconds limit) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(limit.count())) <= 0) return false;
  char buffer[1 << 16];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  screen_.append(buffer, static_cast<size_t>(n));
  return true;
}

bool Terminal::wait_for(std::string_view text, int times,
                        std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (count_of(screen_, text) < static_cast<size_t>(times)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !read_some(left)) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
    }
  }
  return true;
}

bool Terminal::stays_quiet(std::chrono::milliseconds quiet) {
  return !read_some(quiet);
}

// Not const, though the compiler would allow it: typing changes the terminal
// the object stands for.
// NOLINTNEXTLINE(readability-make-member-function-const)
void Terminal::type(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = write(master_, keys.data(), keys.size());
    if (n <= 0) throw std::runtime_error("typing failed");
    keys.remove_prefix(static_cast<size_t>(n));
  }
}

int Terminal::wait_for_exit(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    read_some(std::chrono::milliseconds(50));  // keep the terminal drained
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // What the program wrote just before it ended may still wait in the
      // terminal: read it all, or the screen misses its last lines.
      while (read_some(std::chrono::milliseconds(0))) {
      }
      return exit_status_of(status);
    }
  }
  return -1;
}

size_t count_of(std::string_view haystack, std::string_view text) {
  size_t n = 0;
  for (size_t at = haystack.find(text); at != std::string_view::npos;
       at = haystack.find(text, at + text.size())) {
    ++n;
  }
  return n;
}

std::string slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  std::string word;
  while (in >> word) all.push_back(word);
  return all;
}

}  // namespace aufgaben
