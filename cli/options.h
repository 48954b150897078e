// The options of aufgaben's subcommands, taken by CLI11 as the texts typed
// and read by the request core (request/request.h), which aufgaben shares
// with the page: the defaults, the ranges and the German errors are
// there. CLI11's own conversion would take other bases and wrap on
// overflow, so every value arrives as text. A bad value throws UsageError,
// which becomes one German line and status 2.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "request/levels.h"
#include "request/request.h"

namespace aufgaben {

struct UsageError {
  std::string message;  // without the program's prefix
};

// The options of one subcommand, each added by the add_ function of its
// kind, and read() once CLI11 has parsed them.
class RequestOptions {
 public:
  // --grenzen U O.
  void add_bounds(CLI::App& command);
  // --anzahl and --seed, with the default number of tasks in the help.
  void add_draw(CLI::App& command, uint64_t default_count,
                const std::string& seed_note);
  // --laenge, --faktor and --abstand, each a whole number or a range "A B"
  // (inclusive) from 1 to 2^31 − 1.
  // `following`: the practice's --stufe auto too.
  void add_filters(CLI::App& command, bool following = false);
  // --format: of a listing (text, json) or of a sheet (all seven).
  void add_format(CLI::App& command, Purpose purpose);
  // --gruppen of a sheet.
  void add_groups(CLI::App& command);
  // --raster, --bestehen, --ohne-loesungen, --nur-loesungen, the class
  // test's --klassenarbeit, --punkte, --zeit, --notenschluessel,
  // --tendenzen, --notenpunkte, --titel and --kopfzeile, and --adresse of
  // a sheet.
  void add_sheet_options(CLI::App& command);
  // --gruppen where it has no place (all but blatt): accepted by the
  // parser, hidden from the help, refused by read() with a word on where
  // it belongs.
  void add_groups_elsewhere(CLI::App& command);

  // The request as given; `output_on_screen` where a sheet would go to a
  // terminal.
  Request read(Purpose purpose, bool output_on_screen = false) const;

 private:
  RequestTexts texts_;
  std::vector<std::string> bounds_;
  // How often each filter was given: a second one is refused rather than
  // read as the end of a range.
  int length_given_ = 0;
  int s_given_ = 0;
  int d_given_ = 0;
  // The kind of grade key: --tendenzen or --notenpunkte, not both.
  bool tendencies_ = false;
  bool grade_points_ = false;
};

// The draw of `request` with its notes told. When nothing was drawn the
// reason has been told too and `status` is the exit status: 2 for bounds
// too wide, 1 for bounds without a task.
// A practice whose level follows the student draws every level
// (draw_levels), told alike.
DrawnSheet draw_and_tell(const Request& request, const Messages& messages,
                         int& status);
LevelsDrawn draw_levels_and_tell(const Request& request,
                                 const Messages& messages, int& status);

}  // namespace aufgaben
