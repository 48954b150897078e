#include "cli/options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace aufgaben {
namespace {

// A whole decimal number with an optional sign within [lo, hi].
template <typename Int>
Int parse_whole(const std::string& option, const std::string& text, Int lo,
                Int hi) {
  const bool signed_text = !text.empty() && (text[0] == '+' || text[0] == '-');
  const std::string_view whole = text;
  const std::string_view digits = whole.substr(signed_text ? 1 : 0);
  if (digits.empty() ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    throw UsageError{option + ": '" + text + "' ist keine ganze Zahl"};
  }
  // from_chars takes a minus itself (and refuses it for an unsigned type,
  // where any negative number is out of range), but no plus.
  const char* first = text[0] == '-' ? text.data() : digits.data();
  Int value{};
  const auto [end, ec] =
      std::from_chars(first, text.data() + text.size(), value);
  if (ec != std::errc() || value < lo || value > hi) {
    throw UsageError{option + ": " + text + " liegt nicht zwischen " +
                     std::to_string(lo) + " und " + std::to_string(hi)};
  }
  return value;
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

void FormatOption::add_to(CLI::App& command, bool sheet) {
  command
      .add_option("--format", text,
                  sheet ? "text, json, latex, html oder moodle (Vorgabe: text)"
                        : "text oder json (Vorgabe: text)")
      ->option_text("FORMAT");
}

Format FormatOption::format(bool sheet) const {
  if (text == "text") return Format::kText;
  if (text == "json") return Format::kJson;
  if (sheet && text == "latex") return Format::kLatex;
  if (sheet && text == "html") return Format::kHtml;
  if (sheet && text == "moodle") return Format::kMoodle;
  throw UsageError{"--format: unbekanntes Format '" + text +
                   (sheet ? "' (möglich: text, json, latex, html, moodle)"
                          : "' (möglich: text, json)")};
}

}  // namespace aufgaben
