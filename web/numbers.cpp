#include "web/numbers.h"

#include "io/output.h"
#include "sheet/writing.h"

namespace aufgaben::web {
namespace {

constexpr std::string_view kNarrowSpace = "\u202F";

}  // namespace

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
