// Whole numbers read from text as aufgaben reads every number a person
// types: decimal digits with an optional sign, range-checked exactly. The
// result carries the German sentence saying why a text is no such number,
// so that the command line and the page refuse the same texts alike.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace aufgaben
