// aufgaben alle: every exercise of the bounds (that passes the filter) in
// the console program's order, as its reports or as json lines.
#include "cli/command.h"
#include "cli/options.h"
#include "report/report.h"
#include "search/search.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

struct Options {
  RequestOptions request;

  void add_to(CLI::App& command) {
    request.add_bounds(command);
    request.add_format(command, Purpose::kList);
    request.add_filters(command);
    request.add_groups_elsewhere(command);
  }
};

int list(const Options& options, Environment& env) {
  const Request request = options.request.read(Purpose::kList);
  const Bounds bounds = request.draw.bounds;
  const Format format = request.format;
  const TaskFilter filter = request.draw.filter;
  Output& out = env.out;
  ReportPrinter printer;
  search_exercises(bounds, [&](const Exercise& e) {
    // The exercise's doubles hold whole numbers exactly; d = |s|·|w|.
    const auto s = static_cast<int64_t>(e.s < 0 ? -e.s : e.s);
    const auto length = static_cast<uint64_t>(e.d) / static_cast<uint64_t>(s);
    const auto t = static_cast<int64_t>(e.t);
    // Without a filter nothing is left out, however long w or far d.
    if (filter.narrows() && !filter.passes(length, t, s)) return true;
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
