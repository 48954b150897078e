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

[[noreturn]] void exec_program(const std::string& program,
                               const std::vector<std::string>& args = {}) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

ProgramRun run_program(const std::string& program, std::string_view input,
                       const RunOptions& options) {
  const auto deadline = std::chrono::steady_clock::now() + options.limit;
  int to_child[2];
  int from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(from_child[1], STDOUT_FILENO);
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
    close(to_child[0]);
    close(to_child[1]);
    close(from_child[0]);
    close(from_child[1]);
    exec_program(program);
  }
  close(to_child[0]);
  close(from_child[1]);
  signal(SIGPIPE, SIG_IGN);
  // Feed and drain at once: either side may block on a full pipe.
  const bool feeds = options.stdin_kind == Stdin::kPipe ||
                     options.stdin_kind == Stdin::kEndless;
  int writer = to_child[1];
  // Non-blocking, so that a write takes what fits and the loop goes on
  // draining the program's output.
  fcntl(writer, F_SETFL, fcntl(writer, F_GETFL) | O_NONBLOCK);
  if (input.empty() || !feeds) {
    close(writer);
    writer = -1;
  }
  int reader = from_child[0];
  std::string_view unsent = input;
  ProgramRun run;
  char buffer[1 << 16];
  while (reader >= 0 || writer >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.peak_kib = peak_memory_kib(pid);
      kill(pid, SIGKILL);
      run.was_killed = true;
      break;
    }
    pollfd fds[2] = {{reader, POLLIN, 0}, {writer, POLLOUT, 0}};
    const int ready =
        poll(fds, 2, static_cast<int>(std::min<int64_t>(left.count(), 100)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    if (writer >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = write(writer, unsent.data(), unsent.size());
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n > 0) unsent.remove_prefix(static_cast<size_t>(n));
      if (unsent.empty() && options.stdin_kind == Stdin::kEndless) {
        unsent = input;
      }
      // A failed write means the program has stopped reading: it has ended.
      if (n < 0 || unsent.empty()) {
        close(writer);
        writer = -1;
      }
    }
    if (reader >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t n = read(reader, buffer, sizeof buffer);
      if (n > 0) run.output.append(buffer, static_cast<size_t>(n));
      if (n <= 0 || run.output.size() >= options.read_at_most) {
        close(reader);
        reader = -1;
      }
    }
  }
  if (writer >= 0) close(writer);
  if (reader >= 0) close(reader);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.exit_status = run.was_killed ? -1 : exit_status_of(status);
  if (!run.was_killed) run.peak_kib = usage.ru_maxrss;
  return run;
}

Terminal::Terminal(const std::string& program,
                   const std::vector<std::string>& args) {
  pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) exec_program(program, args);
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

}  // namespace aufgaben
