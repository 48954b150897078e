// aufgabengenerator: prints practice exercises on lines in space, with their
// solutions, one at a time on the console.
#include "app/console_input.h"
#include "app/dialogue.h"
#include "io/fd.h"
#include "io/output.h"

int main() {
  // A reader that goes away shows up as a failed write, which ends the
  // dialogue quietly (the status is 0 whatever happened to the output).
  aufgaben::ignore_broken_pipe_signal();
  aufgaben::FdSink sink(aufgaben::kStandardOutput);
  aufgaben::Output out(sink);
  aufgaben::FdSource source(aufgaben::kStandardInput);
  aufgaben::ConsoleInput input(source, aufgaben::show_output_before_wait(out));
  return aufgaben::run_dialogue(input, out);
}
