// aufgaben alle: every exercise of the bounds in the console program's
// order, as its reports or as json lines.
#include "cli/command.h"
#include "cli/options.h"
#include "report/report.h"
#include "search/search.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

struct Options {
  BoundsOption bounds;
  FormatOption format;

  void add_to(CLI::App& command) {
    bounds.add_to(command);
    format.add_to(command, /*sheet=*/false);
  }
};

int list(const Options& options, Environment& env) {
  const Bounds bounds = options.bounds.bounds();
  const Format format = options.format.format(/*sheet=*/false);
  Output& out = env.out;
  ReportPrinter printer;
  search_exercises(bounds, [&](const Exercise& e) {
    if (format == Format::kText) {
      printer.print(e, out);
    } else {
      write_json_exercise(e, out);
    }
    // Formatting on after the output has failed would be in vain.
    return !out.failed();
  });
  return 0;
}

}  // namespace

Command add_list_command(CLI::App& program) {
  return make_command<Options>(
      program, "alle",
      "Alle Aufgaben in der Reihenfolge des Aufgabengenerators", list);
}

}  // namespace aufgaben
