// aufgabengenerator: prints practice exercises on lines in space, with their
// solutions, one at a time on the console.
#include <unistd.h>

#include <csignal>

#include "app/console_input.h"
#include "app/dialogue.h"
#include "app/fd_io.h"
#include "report/output.h"

int main() {
  // A reader that has gone away shows up as a failed write, which ends the
  // program quietly, instead of as a signal that kills it.
  std::signal(SIGPIPE, SIG_IGN);
  aufgaben::FdSink sink(STDOUT_FILENO);
  aufgaben::Output out(sink);
  aufgaben::FdByteSource source(STDIN_FILENO);
  aufgaben::ConsoleInput input(source, [&out] { out.flush(); });
  return aufgaben::run_dialogue(input, out);
}
