#include "cli/options.h"

#include <limits>
#include <utility>

#include "io/decimal.h"

namespace aufgaben {
namespace {

// A bad number is a usage error.
template <typename Int>
Int parse_whole(const std::string& option, const std::string& text, Int lo,
                Int hi) {
  WholeNumber<Int> number = read_whole(option, text, lo, hi);
  if (!number.ok()) throw UsageError{std::move(number.error)};
  return number.value;
}

}  // namespace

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

DrawnSheet draw_and_tell(const Bounds& bounds, uint64_t count,
                         std::optional<uint64_t> seed, const Messages& messages,
                         int& status) {
  DrawnSheet drawn = draw_sheet(bounds, count, seed);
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
