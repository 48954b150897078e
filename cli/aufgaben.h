// aufgaben as a whole: the command line parsed against the table of
// subcommands, the chosen one run, and what became of the output turned
// into the exit status: 0, 1 for a failure (a file or standard output that
// could not be written), 2 for a bad command line. A reader of standard
// output that went away (`| head`) wanted no more: status 0, quietly.
#pragma once

namespace aufgaben {

int run_aufgaben(int argc, char** argv);

}  // namespace aufgaben
