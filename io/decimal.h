// Whole numbers read from text as aufgaben reads every number a person
// types: decimal digits with an optional sign, range-checked exactly. The
// result carries the German sentence saying why a text is no such number,
// so that the command line and the page refuse the same texts alike.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "io/typing.h"

namespace aufgaben {

template <typename Int>
struct WholeNumber {
  Int value{};
  std::string error;  // empty when `value` holds the number
  bool ok() const { return error.empty(); }
};

// `text` as a whole number within [lo, hi]. Errors name the field as
// `name`: "--anzahl: 'x' ist keine ganze Zahl", "--anzahl: 0 liegt nicht
// zwischen 1 und 1000000". No other base, no spaces, no plus without
// digits.
template <typename Int>
WholeNumber<Int> read_whole(std::string_view name, std::string_view text,
                            Int lo, Int hi) {
  WholeNumber<Int> result;
  const bool signed_text = !text.empty() && (text[0] == '+' || text[0] == '-');
  const std::string_view digits = text.substr(signed_text ? 1 : 0);
  if (digits.empty() ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    result.error.append(name).append(": '").append(text).append(
        "' ist keine ganze Zahl");
    return result;
  }
  // from_chars takes a minus itself (and refuses it for an unsigned type,
  // where any negative number is out of range), but no plus.
  const char* first = text[0] == '-' ? text.data() : digits.data();
  const auto [end, ec] =
      std::from_chars(first, text.data() + text.size(), result.value);
  if (ec != std::errc() || result.value < lo || result.value > hi) {
    result.error.append(name).append(": ").append(text).append(
        " liegt nicht zwischen ");
    result.error.append(std::to_string(lo))
        .append(" und ")
        .append(std::to_string(hi));
  }
  return result;
}

// `text` as a person types it read by read_whole: with U+2212 or the en
// dash for the minus and the spaces of phones and word processors, spaces
// around it (typed_word, as the practice reads its points). Nothing typed
// is asked for: "Untere Grenze: bitte eine ganze Zahl eingeben".
template <typename Int>
WholeNumber<Int> read_typed_whole(std::string_view name, std::string_view text,
                                  Int lo, Int hi) {
  const std::string word = typed_word(text);
  if (word.empty()) {
    WholeNumber<Int> result;
    result.error.append(name).append(": bitte eine ganze Zahl eingeben");
    return result;
  }
  return read_whole(name, word, lo, hi);
}

// A range of whole numbers a person gives as one number or two: "3" is 3
// to 3, "1" and "2" are 1 to 2. Each from 1 to `most`, decimal digits only
// (no sign: a range of magnitudes), the first not above the second, each
// read as typed (read_typed_whole). "3-9" is answered with how a range is
// written.
struct WholeRange {
  int64_t lo = 0;
  int64_t hi = 0;
  std::string error;  // empty when the range was read
  bool ok() const { return error.empty(); }
};

inline WholeRange read_range(std::string_view name, std::string_view first,
                             std::string_view second, int64_t most) {
  WholeRange range;
  const std::string words[2] = {typed_word(first),
                                typed_word(second.empty() ? first : second)};
  int64_t ends[2] = {};
  for (size_t i = 0; i < 2; ++i) {
    const std::string_view text = words[i];
    const size_t dash = text.find('-', 1);
    if (dash != std::string_view::npos && dash + 1 < text.size() &&
        text.find_first_not_of("0123456789-") == std::string_view::npos &&
        text.find('-', dash + 1) == std::string_view::npos && text[0] != '-') {
      range.error.append(name).append(": '").append(text).append(
          "' ist kein Bereich; bitte die zwei Zahlen mit Leerzeichen: ");
      range.error.append(text.substr(0, dash))
          .append(" ")
          .append(text.substr(dash + 1));
      return range;
    }
    if (text.size() > 1 && (text[0] == '+' || text[0] == '-') &&
        text.find_first_not_of("0123456789", 1) == std::string_view::npos) {
      range.error.append(name).append(": '").append(text).append(
          "' bitte ohne Vorzeichen (ganze Zahlen ab 1)");
      return range;
    }
    WholeNumber<int64_t> number =
        read_typed_whole<int64_t>(name, text, 1, most);
    if (!number.ok()) {
      range.error = std::move(number.error);
      return range;
    }
    ends[i] = number.value;
  }
  if (ends[0] > ends[1]) {
    range.error.append(name).append(": ").append(first).append(" bis ").append(
        second);
    range.error.append(" ist kein Bereich (die erste Zahl ist größer)");
    return range;
  }
  range.lo = ends[0];
  range.hi = ends[1];
  return range;
}

}  // namespace aufgaben
