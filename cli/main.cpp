// aufgaben: worksheets of practice tasks on lines in space, counts and
// listings of all exercises, and practice, from the command line.
#include <cstdio>
#include <exception>

#include "cli/aufgaben.h"
#include "io/fd.h"

int main(int argc, char** argv) {
  // A reader that goes away shows up as a failed write (EPIPE), which ends
  // the program quietly, instead of as a signal.
  aufgaben::ignore_broken_pipe_signal();
  try {
    return aufgaben::run_aufgaben(argc, argv);
  } catch (const std::exception& e) {
    // Out of memory, say: reported, never a success.
    std::fprintf(stderr, "aufgaben: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fputs("aufgaben: unerwarteter Fehler\n", stderr);
    return 1;
  }
}
