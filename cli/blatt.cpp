// aufgaben blatt: a sheet of tasks drawn uniformly, with their solutions,
// in one of five formats, to standard output or written whole into a file.
#include <cstring>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "io/atomic_file.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

void write_sheet(Format format, const std::vector<Task>& tasks,
                 const SheetInfo& info, Output& out) {
  switch (format) {
    case Format::kText:
      write_text_sheet(tasks, info, out);
      break;
    case Format::kJson:
      for (const Task& task : tasks) write_json_task(task, out);
      break;
    case Format::kLatex:
      write_latex_sheet(tasks, info, out);
      break;
    case Format::kHtml:
      write_html_sheet(tasks, info, out);
      break;
    case Format::kMoodle:
      write_moodle_quiz(tasks, info, out);
      break;
  }
}

// The sheet appears at `path` whole or not at all (see AtomicFile).
int write_file(const std::string& path, Format format,
               const std::vector<Task>& tasks, const SheetInfo& info,
               const Messages& messages) {
  AtomicFile file(path);
  if (file.ok()) {
    Output out(file.sink());
    write_sheet(format, tasks, info, out);
  }
  if (file.commit()) return 0;
  messages.error("--ausgabe " + path + ": kann nicht geschrieben werden: " +
                 std::strerror(file.error()));
  return 1;
}

struct Options {
  BoundsOption bounds;
  DrawOptions draw;
  FormatOption format;
  std::string file;
  bool grid = false;

  void add_to(CLI::App& command) {
    bounds.add_to(command);
    draw.add_to(command, kSheetTasks, "");
    format.add_to(command, /*sheet=*/true);
    command
        .add_option("--ausgabe", file,
                    "In diese Datei schreiben statt auf die Standardausgabe")
        ->option_text("DATEI");
    command.add_flag("--raster", grid,
                     "Skizzen auf Karopapier, 1 Einheit = 1 cm wo es passt "
                     "(latex, html)");
  }
};

int sheet(const Options& options, Environment& env) {
  const Bounds bounds = options.bounds.bounds();
  const uint64_t count = options.draw.count(kSheetTasks);
  const std::optional<uint64_t> seed = options.draw.seed();
  const Format format = options.format.format(/*sheet=*/true);
  if (options.grid && format != Format::kLatex && format != Format::kHtml) {
    throw UsageError{"--raster: nur mit --format latex oder html"};
  }
  int status = 0;
  const DrawnSheet drawn =
      draw_and_tell(bounds, count, seed, env.messages, status);
  if (status != 0) return status;
  const SheetInfo info{bounds, drawn.seed, options.grid};
  if (!options.file.empty()) {
    return write_file(options.file, format, drawn.tasks, info, env.messages);
  }
  write_sheet(format, drawn.tasks, info, env.out);
  return 0;
}

}  // namespace

Command add_sheet_command(CLI::App& program) {
  return make_command<Options>(
      program, "blatt", "Ein Aufgabenblatt mit zufällig gezogenen Aufgaben",
      sheet);
}

}  // namespace aufgaben
