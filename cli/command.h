// The subcommands of aufgaben, one file each: an add function declares the
// subcommand and its options on the program's CLI::App and returns how to
// run it once the command line has been parsed. Running reads the options
// (a bad one throws UsageError), writes the result to `out` and returns the
// exit status; where the output went is the caller's to check.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>

#include "cli/messages.h"
#include "io/line_source.h"
#include "io/output.h"

namespace aufgaben {

// What a running subcommand may use.
struct Environment {
  Output& out;               // standard output
  LineSource& input;         // standard input, a line at a time
  const Messages& messages;  // standard error
  bool progress_shown;       // whether standard error is a terminal
  bool output_on_screen;     // whether standard output is a terminal
};

struct Command {
  CLI::App* app;
  std::function<int(Environment&)> run;
};

// Declares subcommand `name` with the options of an `Options` (which adds
// them with add_to) and returns it, running as run(options, env). The
// Command keeps the options alive.
template <typename Options>
Command make_command(CLI::App& program, const char* name,
                     const char* description,
                     int (*run)(const Options&, Environment&)) {
  CLI::App* app = program.add_subcommand(name, description);
  auto options = std::make_shared<Options>();
  options->add_to(*app);
  return {app, [options, run](Environment& env) { return run(*options, env); }};
}

Command add_count_command(CLI::App& program);     // anzahl
Command add_list_command(CLI::App& program);      // alle
Command add_sheet_command(CLI::App& program);     // blatt
Command add_practice_command(CLI::App& program);  // ueben

}  // namespace aufgaben
