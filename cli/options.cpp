#include "cli/options.h"

#include <utility>

#include "io/fields.h"
#include "request/levels.h"

namespace aufgaben {
namespace {

// An option's name as CLI11 takes it, from the table of fields.
std::string option(Field field) {
  return std::string(field_info(field).option);
}

// " (Vorgabe: 50)" and the like, for the help.
std::string default_of(Field field) {
  return std::string(field_info(field).default_text);
}

}  // namespace

void RequestOptions::add_bounds(CLI::App& command) {
  command
      .add_option(option(Field::kBounds), bounds_,
                  "Untere und obere Grenze (Vorgabe: " +
                      std::string(kBoundFields[0].default_text) + " " +
                      std::string(kBoundFields[1].default_text) + ")")
      ->expected(2)
      ->allow_extra_args(false)
      ->option_text("U O");
}

void RequestOptions::add_draw(CLI::App& command, uint64_t default_count,
                              const std::string& seed_note) {
  command
      .add_option(option(Field::kCount), texts_.count,
                  "Wie viele Aufgaben, 1 bis 1000000 (Vorgabe: " +
                      std::to_string(default_count) + ")")
      ->option_text("N");
  command
      .add_option(
          option(Field::kSeed), texts_.seed,
          "Startwert des Zufalls, 0 bis 2^64-1 (Vorgabe: zufällig)" + seed_note)
      ->option_text("S");
}

void RequestOptions::add_filters(CLI::App& command, bool following) {
  const auto add = [&command](Field field, std::vector<std::string>& words,
                              int& given, const char* what) {
    // Called once per occurrence, so that a second one is noticed rather
    // than read as the end of a range.
    command
        .add_option_function<std::vector<std::string>>(
            option(field),
            [&words, &given](const std::vector<std::string>& values) {
              ++given;
              words = values;
            },
            what)
        ->expected(1, 2)
        ->allow_extra_args(false)
        ->trigger_on_parse()
        ->option_text("A [B]");
  };
  add(Field::kLength, texts_.length, length_given_,
      "Nur Aufgaben mit |w| = A, oder A bis B (ganze Zahlen ab 1)");
  add(Field::kS, texts_.s, s_given_,
      "Nur Aufgaben mit s = A, oder A bis B (s > 0, A = M + s·w)");
  add(Field::kD, texts_.d, d_given_,
      "Nur Aufgaben mit dem Abstand d = A, oder A bis B");
  command.add_flag(option(Field::kOhneP), texts_.ohne_p,
                   "Nur Aufgaben, bei denen weder A noch B der Aufpunkt P ist "
                   "(t ≠ ±s)");
  std::string levels;
  for (const Level& level : kLevels) {
    levels += "; " + std::string(level.name) + ": " + level_text(level);
  }
  if (following) {
    levels += "; " + std::string(kFollowingLevel) + ": " +
              std::string(kFollowingLevelText);
  }
  command
      .add_option(option(Field::kLevel), texts_.level,
                  "Schwierigkeit " + level_names() + ", statt der Filter " +
                      option(Field::kLength) + ", " + option(Field::kS) +
                      " und " + option(Field::kD) +
                      " (nicht mit ihnen zusammen), jede mit " +
                      option(Field::kOhneP) + levels)
      ->option_text("STUFE");
}

void RequestOptions::add_format(CLI::App& command, Purpose purpose) {
  command
      .add_option(
          option(Field::kFormat), texts_.format,
          purpose == Purpose::kSheet
              ? "text, json, latex, html, moodle, scorm, qti, docx (Word) "
                "oder link "
                "(Vorgabe: " +
                    default_of(Field::kFormat) + ")"
              : "text oder json (Vorgabe: " + default_of(Field::kFormat) + ")")
      ->option_text("FORMAT");
}

void RequestOptions::add_groups(CLI::App& command) {
  command
      .add_option(option(Field::kGroups), texts_.groups,
                  "K gleich schwere Fassungen (Gruppe A, B, …) ohne "
                  "gemeinsame Aufgabe, 2 bis 6 (für Klassenarbeiten)")
      ->option_text("K");
}

void RequestOptions::add_sheet_options(CLI::App& command) {
  command.add_flag(option(Field::kGrid), texts_.grid,
                   "Skizzen auf Karopapier, 1 Einheit = 1 cm wo es passt "
                   "(latex, html, docx)");
  command
      .add_option(option(Field::kMastery), texts_.mastery,
                  "Bestanden ab P Prozent richtiger Aufgaben, 0 bis 100 "
                  "(scorm; Vorgabe: " +
                      default_of(Field::kMastery) + ")")
      ->option_text("P");
  command.add_flag(option(Field::kWithoutSolutions), texts_.without_solutions,
                   "Nur die Aufgaben, für die Schüler: ohne Lösungen, Seed "
                   "und Filter (text, latex, html, docx; Klassenarbeit: ohne "
                   "Erwartungshorizont); qti: ohne Lösungen als "
                   "Rückmeldung, für bewertete Tests");
  command.add_flag(option(Field::kOnlySolutions), texts_.only_solutions,
                   "Nur die Lösungen, für die Lehrkraft, mit Seed und Filter "
                   "(text, latex, html, docx; Klassenarbeit: der "
                   "Erwartungshorizont)");
  command.add_flag(option(Field::kClassTest), texts_.class_test,
                   "Als Klassenarbeit: Kopf mit Name, Klasse, Datum, Punkte "
                   "je Aufgabe, Erwartungshorizont und Notenschlüssel "
                   "(latex, html, docx)");
  command
      .add_option(option(Field::kPoints), texts_.points,
                  "Punkte der Schritte |w|, s, A und B, je 0 bis " +
                      std::to_string(kMostStepPoints) +
                      "; eine fünfte Zahl macht die Probe |MA| = d zum "
                      "Schritt mit Punkten (" +
                      option(Field::kClassTest) + ", json; Vorgabe: " +
                      default_of(Field::kPoints) + ", ohne Probe)")
      ->option_text("W,S,A,B[,P]");
  command
      .add_option(option(Field::kMinutes), texts_.minutes,
                  "Bearbeitungszeit in Minuten, 1 bis " +
                      std::to_string(kMostMinutes) + " (--klassenarbeit)")
      ->option_text("MIN");
  command
      .add_option(option(Field::kGradeKey), texts_.grade_key,
                  "Noten 1 bis 5 ab diesen Prozent der Punkte, fallend, "
                  "darunter 6 (" +
                      option(Field::kClassTest) +
                      "; Vorgabe: " + default_of(Field::kGradeKey) +
                      "); mit --tendenzen oder --notenpunkte 15 Prozente")
      ->option_text("P1,...,P5");
  // One flag for each kind of key but the plain one, named by its word.
  const std::string fifteen = comma_listed(kDefaultFifteenThresholds);
  command.add_flag(
      "--" + std::string(kGradeScaleWords[1]), tendencies_,
      "Noten mit Tendenzen 1+, 1, 1−, 2+ … 5−, 6; --notenschluessel nimmt "
      "dann 15 Prozente für 1+ bis 5− (" +
          option(Field::kClassTest) + "; Vorgabe: " + fifteen + ")");
  command.add_flag("--" + std::string(kGradeScaleWords[2]), grade_points_,
                   "Notenpunkte 15 bis 0; --notenschluessel nimmt dann 15 "
                   "Prozente für 15 bis 1 Punkte (" +
                       option(Field::kClassTest) + "; Vorgabe: " + fifteen +
                       ")");
  command
      .add_option(option(Field::kTitle), texts_.title,
                  "Überschrift, etwa Klausur oder Test (" +
                      option(Field::kClassTest) +
                      "; Vorgabe: " + default_of(Field::kTitle) + ")")
      ->option_text("TEXT");
  command
      .add_option(option(Field::kHeaderLine), texts_.header_line,
                  "Eine Zeile unter der Überschrift, etwa Schule, Kurs, "
                  "Hilfsmittel (" +
                      option(Field::kClassTest) +
                      "; Zeilenumbrüche werden "
                      "Leerzeichen)")
      ->option_text("TEXT");
  command
      .add_option(option(Field::kAddress), texts_.address,
                  "Wo die Seite aufgaben.html im Netz liegt (http/https): "
                  "latex, html und docx tragen den QR-Code der Übung ihrer "
                  "Aufgaben, link schreibt den Link für Schüler")
      ->option_text("URL");
}

void RequestOptions::add_groups_elsewhere(CLI::App& command) {
  command.add_option(option(Field::kGroups), texts_.groups)->group("");
}

Request RequestOptions::read(Purpose purpose, bool output_on_screen) const {
  for (const auto& [field, given] :
       {std::pair{Field::kLength, length_given_},
        std::pair{Field::kS, s_given_}, std::pair{Field::kD, d_given_}}) {
    if (given > 1) {
      throw UsageError{option(field) + ": bitte nur einmal angeben"};
    }
  }
  RequestTexts texts = texts_;
  if (tendencies_ && grade_points_) {
    throw UsageError{
        "--tendenzen und --notenpunkte: bitte nur eines von beiden"};
  }
  if (tendencies_ || grade_points_) {
    texts.grade_scale = kGradeScaleWords[tendencies_ ? 1 : 2];
  }
  if (!bounds_.empty()) {
    texts.lower = bounds_[0];
    texts.upper = bounds_[1];
  }
  texts.output_on_screen = output_on_screen;
  RequestRead read = read_request(texts, purpose, FrontEnd::kCommandLine);
  if (!read.ok()) throw UsageError{std::move(read.error)};
  return read.request;
}

namespace {

DrawnSheet tell(DrawnSheet drawn, std::string_view level,
                const Messages& messages, int& status) {
  for (const Status& note : drawn.notes) {
    messages.note(words(note, FrontEnd::kCommandLine));
  }
  status = 0;
  if (const std::optional<DrawFailure> failure =
          draw_failure(drawn, level, FrontEnd::kCommandLine)) {
    messages.error(failure->error);
    status = failure->usage ? 2 : 1;
  }
  return drawn;
}

}  // namespace

DrawnSheet draw_and_tell(const Request& request, const Messages& messages,
                         int& status) {
  return tell(draw_sheet(request.draw), request.level, messages, status);
}

LevelsDrawn draw_levels_and_tell(const Request& request,
                                 const Messages& messages, int& status) {
  LevelsDrawn levels = draw_levels(request.draw);
  levels.drawn = tell(std::move(levels.drawn), {}, messages, status);
  return levels;
}

}  // namespace aufgaben
