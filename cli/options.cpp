#include "cli/options.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "io/decimal.h"

namespace aufgaben {
void BoundsOption::add_to(CLI::App& command) {
  command
      .add_option("--grenzen", text, "Untere und obere Grenze (Vorgabe: -5 5)")
      ->expected(2)
      ->allow_extra_args(false)
      ->option_text("U O");
}

Bounds BoundsOption::bounds() const {
  if (text.empty()) return Bounds{};
  const auto lower =
      parse_whole<int32_t>("--grenzen", text[0], INT32_MIN, INT32_MAX);
  const auto upper =
      parse_whole<int32_t>("--grenzen", text[1], INT32_MIN, INT32_MAX);
  if (lower > upper) {
    throw UsageError{"--grenzen: die untere Grenze " + text[0] +
                     " liegt über der oberen " + text[1]};
  }
  return {lower, upper};
}

void DrawOptions::add_to(CLI::App& command, uint64_t default_count,
                         const std::string& seed_note) {
  command
      .add_option("--anzahl", count_text,
                  "Wie viele Aufgaben, 1 bis 1000000 (Vorgabe: " +
                      std::to_string(default_count) + ")")
      ->option_text("N");
  command
      .add_option(
          "--seed", seed_text,
          "Startwert des Zufalls, 0 bis 2^64-1 (Vorgabe: zufällig)" + seed_note)
      ->option_text("S");
}

uint64_t DrawOptions::count(uint64_t default_count) const {
  if (count_text.empty()) return default_count;
  return parse_whole<uint64_t>("--anzahl", count_text, 1, kMostTasks);
}

std::optional<uint64_t> DrawOptions::seed() const {
  if (seed_text.empty()) return std::nullopt;
  return parse_whole<uint64_t>("--seed", seed_text, 0,
                               std::numeric_limits<uint64_t>::max());
}

void FilterOptions::add_to(CLI::App& command) {
  const auto add = [&command](const char* name, Given& given,
                              const char* what) {
    // Called once per occurrence, so that a second one is noticed rather
    // than read as the end of a range.
    command
        .add_option_function<std::vector<std::string>>(
            name,
            [&given](const std::vector<std::string>& values) {
              ++given.occurrences;
              given.text = values;
            },
            what)
        ->expected(1, 2)
        ->allow_extra_args(false)
        ->trigger_on_parse()
        ->option_text("A [B]");
  };
  add("--laenge", length,
      "Nur Aufgaben mit |w| = A, oder A bis B (ganze Zahlen ab 1)");
  add("--faktor", factor,
      "Nur Aufgaben mit s = A, oder A bis B (s > 0, A = M + s·w)");
  add("--abstand", distance,
      "Nur Aufgaben mit dem Abstand d = A, oder A bis B");
}

namespace {

// One filter option's range; the whole range when not given.
Range filter_range(const std::string& name, const FilterOptions::Given& given) {
  if (given.occurrences > 1) {
    throw UsageError{name + ": bitte nur einmal angeben"};
  }
  if (given.text.empty()) return TaskFilter::kAll;
  const WholeRange range =
      read_range(name, given.text[0],
                 given.text.size() > 1 ? given.text[1] : "", TaskFilter::kMost);
  if (!range.ok()) throw UsageError{range.error};
  return {range.lo, range.hi};
}

}  // namespace

void GroupsElsewhere::add_to(CLI::App& command) {
  command.add_option("--gruppen", text)->group("");
}

void GroupsElsewhere::check() const {
  if (!text.empty()) {
    throw UsageError{"--gruppen: nur für Aufgabenblätter (aufgaben blatt)"};
  }
}

TaskFilter FilterOptions::filter() const {
  TaskFilter filter;
  filter.length = filter_range("--laenge", length);
  filter.s = filter_range("--faktor", factor);
  filter.d = filter_range("--abstand", distance);
  return filter;
}

DrawnSheet draw_and_tell(const DrawRequest& request, const Messages& messages,
                         int& status) {
  DrawnSheet drawn = draw_sheet(request);
  for (const std::string& note : drawn.notes) messages.note(note);
  switch (drawn.status) {
    case DrawnSheet::Status::kDrawn:
      status = 0;
      break;
    case DrawnSheet::Status::kBoundsTooWide:
      messages.error("--grenzen: " + drawn.error);
      status = 2;
      break;
    case DrawnSheet::Status::kNoTasks:
      messages.error(drawn.error);
      status = 1;
      break;
  }
  return drawn;
}

void FormatOption::add_to(CLI::App& command, bool sheet) {
  command
      .add_option("--format", text,
                  sheet ? "text, json, latex, html, moodle, scorm oder qti "
                          "(Vorgabe: text)"
                        : "text oder json (Vorgabe: text)")
      ->option_text("FORMAT");
}

Format FormatOption::format(bool sheet) const {
  if (text == "text") return Format::kText;
  if (text == "json") return Format::kJson;
  if (sheet && text == "latex") return Format::kLatex;
  if (sheet && text == "html") return Format::kHtml;
  if (sheet && text == "moodle") return Format::kMoodle;
  if (sheet && text == "scorm") return Format::kScorm;
  if (sheet && text == "qti") return Format::kQti;
  throw UsageError{"--format: unbekanntes Format '" + text +
                   (sheet ? "' (möglich: text, json, latex, html, moodle, "
                            "scorm, qti)"
                          : "' (möglich: text, json)")};
}

}  // namespace aufgaben
