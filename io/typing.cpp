#include "io/typing.h"

#include <array>

namespace aufgaben {
namespace {

// The UTF-8 characters that stand for a plain space or minus.
struct Replacement {
  std::string_view from;
  char to;
};
constexpr std::array<Replacement, 6> kReplacements = {{
    {"\u2212", '-'},  // minus sign
    {"\u2013", '-'},  // en dash, which word processors make of " - "
    {"\u00A0", ' '},  // no-break space
    {"\u2009", ' '},  // thin space
    {"\u202F", ' '},  // narrow no-break space
    {"\u2007", ' '},  // figure space
}};

}  // namespace

std::string plain_typing(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    bool replaced = false;
    for (const Replacement& r : kReplacements) {
      if (text.starts_with(r.from)) {
        result.push_back(r.to);
        text.remove_prefix(r.from.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      result.push_back(text.front());
      text.remove_prefix(1);
    }
  }
  return result;
}

std::string typed_word(std::string_view text) {
  std::string word = plain_typing(text);
  const size_t first = word.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  word.erase(word.find_last_not_of(" \t") + 1);
  word.erase(0, first);
  return word;
}

}  // namespace aufgaben
