// aufgaben as a whole: the command line parsed against the table of
// subcommands, the chosen one run, and what became of the output turned
// into the exit status: 0, 1 for a failure (a file or standard output that
// could not be written), 2 for a bad command line. A reader of standard
// output that went away (`| head`) wanted no more: status 0, quietly.
#pragma once

#include <functional>
#include <string_view>

#include "io/byte_source.h"
#include "io/output.h"

namespace aufgaben {

// Where aufgaben reads and writes: the descriptors in a program, scripted
// bytes in a fuzz target.
struct Console {
  ByteSink& out;
  ByteSource& in;
  std::function<void(std::string_view text)> write_error;  // as it is
  bool out_is_terminal = false;
  bool error_is_terminal = false;
  // Set by run_aufgaben: whether standard output's reader went away
  // (`| head`), and the error that ended writing to it, else 0.
  std::function<bool()> reader_gone = [] { return false; };
  std::function<int()> write_error_code = [] { return 0; };
};

// Over the process's descriptors.
int run_aufgaben(int argc, char** argv);
int run_aufgaben(int argc, char** argv, Console& console);

}  // namespace aufgaben
