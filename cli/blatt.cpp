// aufgaben blatt: a sheet of tasks drawn uniformly, with their solutions,
// in one of five formats, to standard output or written whole into a file.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "io/atomic_file.h"
#include "package/practice_page.h"
#include "package/zip_archive.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

// Percent of the tasks right from which a SCORM package reports "passed".
constexpr int kDefaultMastery = 50;

// A package's files as one zip archive on `out`; false, with the reason
// told, where none can be made.
bool write_zip(const std::vector<PackageFile>& files, Output& out,
               const Messages& messages) {
  std::string error;
  const std::optional<std::string> archive = zip_archive(files, error);
  if (!archive) {
    messages.error("Zip-Archiv: " + error);
    return false;
  }
  out.append(*archive);
  return true;
}

// What a sheet is written from besides its tasks.
struct Sheet {
  Format format;
  SheetInfo info;
  int mastery;             // of a SCORM package, percent
  QtiSolutions solutions;  // of a QTI package
};

// Writes the sheet; false, with the reason told, where a package could not
// be made.
bool write_sheet(const Sheet& sheet, const std::vector<Task>& tasks,
                 Output& out, const Messages& messages) {
  switch (sheet.format) {
    case Format::kText:
      write_text_sheet(tasks, sheet.info, out);
      break;
    case Format::kJson:
      write_json_sheet(tasks, sheet.info, out);
      break;
    case Format::kLatex:
      write_latex_sheet(tasks, sheet.info, out);
      break;
    case Format::kHtml:
      write_html_sheet(tasks, sheet.info, out);
      break;
    case Format::kMoodle:
      write_moodle_quiz(tasks, sheet.info, out);
      break;
    case Format::kScorm: {
      const std::vector<PackageFile> files = scorm_package(
          tasks.size(), sheet.info, sheet.mastery, practice_page());
      if (files.empty()) {
        messages.error(
            "--format scorm: dieses aufgaben wurde ohne die Seite gebaut "
            "(erst make web, dann neu bauen)");
        return false;
      }
      return write_zip(files, out, messages);
    }
    case Format::kQti:
      return write_zip(qti_package(tasks, sheet.info, sheet.solutions), out,
                       messages);
  }
  return true;
}

// The sheet appears at `path` whole or not at all (see AtomicFile).
int write_file(const std::string& path, const Sheet& sheet,
               const std::vector<Task>& tasks, const Messages& messages) {
  AtomicFile file(path);
  if (file.ok()) {
    Output out(file.sink());
    if (!write_sheet(sheet, tasks, out, messages)) return 1;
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
  std::string mastery_text;
  bool without_solutions = false;
  FilterOptions filter;
  std::string groups_text;

  void add_to(CLI::App& command) {
    bounds.add_to(command);
    draw.add_to(command, kSheetTasks, "");
    filter.add_to(command);
    command
        .add_option("--gruppen", groups_text,
                    "K gleich schwere Fassungen (Gruppe A, B, …) ohne "
                    "gemeinsame Aufgabe, 2 bis 6 (für Klassenarbeiten)")
        ->option_text("K");
    format.add_to(command, /*sheet=*/true);
    command
        .add_option("--ausgabe", file,
                    "In diese Datei schreiben statt auf die Standardausgabe")
        ->option_text("DATEI");
    command.add_flag("--raster", grid,
                     "Skizzen auf Karopapier, 1 Einheit = 1 cm wo es passt "
                     "(latex, html)");
    command
        .add_option("--bestehen", mastery_text,
                    "Bestanden ab P Prozent richtiger Aufgaben, 0 bis 100 "
                    "(scorm; Vorgabe: 50)")
        ->option_text("P");
    command.add_flag(
        "--ohne-loesungen", without_solutions,
        "Ohne Lösungen als Rückmeldung, für bewertete Tests (qti)");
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
  int mastery = kDefaultMastery;
  if (!options.mastery_text.empty()) {
    if (format != Format::kScorm) {
      throw UsageError{"--bestehen: nur mit --format scorm"};
    }
    mastery = parse_whole("--bestehen", options.mastery_text, 0, 100);
  }
  if (options.without_solutions && format != Format::kQti) {
    throw UsageError{"--ohne-loesungen: nur mit --format qti"};
  }
  const bool archive = format == Format::kScorm || format == Format::kQti;
  const std::string archive_name = format == Format::kScorm ? "scorm" : "qti";
  if (archive && options.file.empty() && env.output_on_screen) {
    throw UsageError{"--format " + archive_name +
                     ": ein Zip-Archiv gehört nicht auf den Bildschirm; "
                     "bitte mit --ausgabe DATEI.zip in eine Datei schreiben"};
  }
  DrawRequest request;
  request.bounds = bounds;
  request.count = count;
  request.seed = seed;
  request.filter = options.filter.filter();
  if (!options.groups_text.empty()) {
    request.groups =
        parse_whole<int>("--gruppen", options.groups_text, 2, kMostGroups);
    // All groups together hold at most what one sheet may.
    const uint64_t most = kMostTasks / static_cast<uint64_t>(request.groups);
    if (count > most) {
      throw UsageError{"--anzahl: mit --gruppen " + options.groups_text +
                       " höchstens " + std::to_string(most) +
                       " Aufgaben je Gruppe"};
    }
    if (archive) {
      throw UsageError{"--gruppen: nicht mit --format " + archive_name +
                       " (möglich: text, json, latex, html, moodle)"};
    }
  }
  int status = 0;
  const DrawnSheet drawn = draw_and_tell(request, env.messages, status);
  if (status != 0) return status;
  SheetInfo info;
  info.bounds = bounds;
  info.seed = drawn.seed;
  info.grid = options.grid;
  info.filter = request.filter;
  info.groups = drawn.groups;
  const Sheet sheet{format, info, mastery,
                    options.without_solutions ? QtiSolutions::kWithheld
                                              : QtiSolutions::kShown};
  if (!options.file.empty()) {
    return write_file(options.file, sheet, drawn.tasks, env.messages);
  }
  return write_sheet(sheet, drawn.tasks, env.out, env.messages) ? 0 : 1;
}

}  // namespace

Command add_sheet_command(CLI::App& program) {
  return make_command<Options>(
      program, "blatt", "Ein Aufgabenblatt mit zufällig gezogenen Aufgaben",
      sheet);
}

}  // namespace aufgaben
