#include "sheet/class_test.h"

#include <algorithm>
#include <numeric>

namespace aufgaben {

int64_t StepPoints::per_task() const {
  return std::accumulate(step.begin(), step.end(), int64_t{0});
}

std::span<const int> default_thresholds(GradeScale scale) {
  if (scale == GradeScale::kGrades) return kDefaultGradeThresholds;
  return kDefaultFifteenThresholds;
}

std::string comma_listed(std::span<const int> numbers) {
  std::string text;
  for (const int n : numbers) {
    if (!text.empty()) text += ',';
    text += std::to_string(n);
  }
  return text;
}

std::string grade_name(GradeScale scale, size_t index, std::string_view minus) {
  switch (scale) {
    case GradeScale::kGrades:
      return std::to_string(index + 1);
    case GradeScale::kPoints:
      return std::to_string(kDefaultFifteenThresholds.size() - index);
    case GradeScale::kTendencies:
      break;
  }
  // Three grades with tendencies to each of 1 to 5, then the 6 alone.
  if (index >= kDefaultFifteenThresholds.size()) return "6";
  std::string name = std::to_string(index / 3 + 1);
  if (index % 3 == 0) name += '+';
  if (index % 3 == 2) name += minus;
  return name;
}

std::string_view ClassTest::shown_title() const {
  if (title.empty()) return kDefaultTitle;
  return title;
}

GradeKey grade_key(int64_t total, std::span<const int> thresholds) {
  GradeKey key(thresholds.size() + 1, 0);
  for (size_t grade = 0; grade < thresholds.size(); ++grade) {
    // total · percent / 100 in half points is 2 · total · percent / 100,
    // and the division of whole numbers rounds it down. Totals stay far
    // below 2^63 / 200 (at most 500 points a task, a million tasks).
    key[grade] = 2 * total * thresholds[grade] / 100;
  }
  return key;
}

std::string half_points_text(int64_t halves) {
  std::string text = std::to_string(halves / 2);
  if (halves % 2 != 0) text += ",5";
  return text;
}

std::string points_text(int64_t points) {
  return std::to_string(points) + (points == 1 ? " Punkt" : " Punkte");
}

namespace {

// The characters beyond ASCII that the LaTeX sheet sets with its fonts
// (T1, Latin Modern): Latin-1 and Latin Extended-A but for the few T1
// lacks, and the typographic punctuation of German texts.
bool settable(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  if (c >= 0xA0 && c <= 0x17F) {
    constexpr std::array<char32_t, 9> kLacking = {
        0x126, 0x127, 0x138, 0x13F, 0x140, 0x149, 0x166, 0x167, 0x17F};
    return std::find(kLacking.begin(), kLacking.end(), c) == kLacking.end();
  }
  constexpr std::array<char32_t, 14> kPunctuation = {
      0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D,
      0x201E, 0x2022, 0x2026, 0x2039, 0x203A, 0x20AC, 0x2212};
  return std::find(kPunctuation.begin(), kPunctuation.end(), c) !=
         kPunctuation.end();
}

// The character of UTF-8 at `text[at]` and its length in bytes, or
// length 0 where no valid character starts there (an overlong form, a
// surrogate, beyond U+10FFFF, cut short).
struct Decoded {
  char32_t c = 0;
  size_t length = 0;
};
Decoded decode(std::string_view text, size_t at) {
  const auto first = static_cast<unsigned char>(text[at]);
  const size_t length = first < 0x80             ? 1
                        : (first & 0xE0) == 0xC0 ? 2
                        : (first & 0xF0) == 0xE0 ? 3
                        : (first & 0xF8) == 0xF0 ? 4
                                                 : 0;
  if (length == 0 || at + length > text.size()) return {};
  char32_t c = length == 1 ? first : first & (0x7Fu >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {};
    c = c << 6 | (next & 0x3Fu);
  }
  constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return {};
  }
  return {c, length};
}

}  // namespace

TypedLine typed_line(std::string_view typed, size_t most) {
  TypedLine line;
  for (size_t at = 0; at < typed.size();) {
    const Decoded d = decode(typed, at);
    if (d.length == 0) {
      line.fault = TypedLine::Fault::kNotUtf8;
      return line;
    }
    const std::string_view character = typed.substr(at, d.length);
    at += d.length;
    if (d.c == '\r' && at < typed.size() && typed[at] == '\n') continue;
    if (d.c == '\r' || d.c == '\n' || d.c == '\t') {
      line.text += ' ';
    } else if (d.c < 0x20 || (d.c >= 0x7F && d.c < 0xA0)) {
      line.fault = TypedLine::Fault::kControl;
      return line;
    } else if (!settable(d.c)) {
      line.fault = TypedLine::Fault::kUnsettable;
      line.character = character;
      return line;
    } else {
      line.text += character;
    }
  }
  const size_t first = line.text.find_first_not_of(' ');
  line.text = first == std::string::npos
                  ? std::string()
                  : line.text.substr(
                        first, line.text.find_last_not_of(' ') + 1 - first);
  // Characters, not bytes: every byte but the continuations of one.
  line.length = static_cast<size_t>(std::count_if(
      line.text.begin(), line.text.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  if (line.length > most) line.fault = TypedLine::Fault::kLong;
  return line;
}

}  // namespace aufgaben
