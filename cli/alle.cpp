// aufgaben alle: every exercise of the bounds in the console program's
// order, as its reports or as json lines.
#include <memory>

#include "cli/command.h"
#include "cli/options.h"
#include "report/report.h"
#include "search/search.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

int list(const Bounds& bounds, Format format, Output& out) {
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
  CLI::App* command = program.add_subcommand(
      "alle", "Alle Aufgaben in der Reihenfolge des Aufgabengenerators");
  struct Options {
    BoundsOption bounds;
    FormatOption format;
  };
  auto options = std::make_shared<Options>();
  options->bounds.add_to(*command);
  options->format.add_to(*command, /*sheet=*/false);
  return {command, [options](Environment& env) {
            return list(options->bounds.bounds(),
                        options->format.format(/*sheet=*/false), env.out);
          }};
}

}  // namespace aufgaben
