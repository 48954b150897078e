// aufgaben blatt: a sheet of tasks drawn uniformly, with their solutions,
// in one of its formats, to standard output or written whole into a
// file; the learning-platform packages and the Word document as zip
// archives.
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "io/atomic_file.h"
#include "package/practice_page.h"
#include "package/zip_archive.h"

namespace aufgaben {
namespace {

// The sheet on `out`: a document as it is written, a package or a Word
// document as one zip archive. False, with the reason told, where none can be
// made.
bool write_request(const Request& request, const DrawnSheet& drawn, Output& out,
                   const Messages& messages) {
  const WrittenSheet sheet =
      write_sheet(request, drawn, practice_page(), FrontEnd::kCommandLine, out);
  if (!sheet.error.empty()) {
    messages.error(sheet.error);
    return false;
  }
  if (!is_zipped(request.format)) return true;
  std::string error;
  const std::optional<std::string> archive = zip_archive(sheet.files, error);
  if (!archive) {
    messages.error("Zip-Archiv: " + error);
    return false;
  }
  out.append(*archive);
  return true;
}

// The sheet appears at `path` whole or not at all (see AtomicFile).
int write_file(const std::string& path, const Request& request,
               const DrawnSheet& drawn, const Messages& messages) {
  AtomicFile file(path);
  if (file.ok()) {
    Output out(file.sink());
    if (!write_request(request, drawn, out, messages)) return 1;
  }
  if (file.commit()) return 0;
  messages.error("--ausgabe " + path + ": kann nicht geschrieben werden: " +
                 system_reason(file.error()));
  return 1;
}

struct Options {
  RequestOptions request;
  std::string file;

  void add_to(CLI::App& command) {
    request.add_bounds(command);
    request.add_draw(command, kSheetTasks, "");
    request.add_filters(command);
    request.add_groups(command);
    request.add_format(command, Purpose::kSheet);
    command
        .add_option("--ausgabe", file,
                    "In diese Datei schreiben statt auf die Standardausgabe")
        ->option_text("DATEI");
    request.add_sheet_options(command);
  }
};

int sheet(const Options& options, Environment& env) {
  const Request request = options.request.read(
      Purpose::kSheet, options.file.empty() && env.output_on_screen);
  int status = 0;
  const DrawnSheet drawn = draw_and_tell(request, env.messages, status);
  if (status != 0) return status;
  if (!options.file.empty()) {
    return write_file(options.file, request, drawn, env.messages);
  }
  return write_request(request, drawn, env.out, env.messages) ? 0 : 1;
}

// How a teacher brings each file into a learning platform, below the
// options: the menu path, and what the platform takes of it.
constexpr char kImport[] =
    "Import in Lernplattformen:\n"
    "  moodle  Moodle: Fragensammlung → Importieren → Moodle-XML-Format,\n"
    "          Datei wählen, Importieren; Lückentext-Fragen (Cloze) mit sechs\n"
    "          Zahlenlücken, jede Gruppe eine eigene Kategorie.\n"
    "  scorm   Moodle: Aktivität anlegen → Lernpaket (SCORM); ILIAS: Neues\n"
    "          Objekt → Lernmodul SCORM/AICC; OpenOlat: Autorenbereich →\n"
    "          Importieren → Lernressource CP/SCORM; itslearning: Hinzufügen\n"
    "          → SCORM. Die Plattform erhält Prozent richtig, bestanden oder\n"
    "          nicht und den Stand zum Fortsetzen; die Lösungen stehen nicht\n"
    "          im Paket.\n"
    "  qti     OpenOlat: Autorenbereich → Importieren → Test; ONYX/OPAL: als\n"
    "          QTI-2.1-Test importieren. Die Plattform wertet selbst aus (2\n"
    "          Punkte je Aufgabe, 1 für einen richtigen Punkt); die Lösungen\n"
    "          als Rückmeldung, außer mit --ohne-loesungen.";

}  // namespace

Command add_sheet_command(CLI::App& program) {
  Command command = make_command<Options>(
      program, "blatt", "Ein Aufgabenblatt mit zufällig gezogenen Aufgaben",
      sheet);
  command.app->footer(kImport);
  return command;
}

}  // namespace aufgaben
