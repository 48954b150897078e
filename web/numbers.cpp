#include "web/numbers.h"

#include <array>
#include <charconv>

namespace aufgaben::web {
namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kNarrowSpace = "\u202F";

}  // namespace

std::string signed_text(int64_t value) {
  // The magnitude as unsigned, so that the least int64_t has one too.
  const uint64_t magnitude = value < 0
                                 ? uint64_t{0} - static_cast<uint64_t>(value)
                                 : static_cast<uint64_t>(value);
  std::array<char, 20> digits{};
  const char* end =
      std::to_chars(digits.data(), digits.data() + digits.size(), magnitude)
          .ptr;
  std::string text(value < 0 ? kMinus : "");
  text.append(digits.data(), static_cast<size_t>(end - digits.data()));
  return text;
}

std::string grouped_digits(std::string_view digits) {
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A space before every digit that begins a group of three.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += kNarrowSpace;
    text += digits[i];
  }
  return text;
}

}  // namespace aufgaben::web
