/*
 * Runs plain_typing over a table of typed strings and compares each result with the exact bytes
 * expected.
 */
#include "io/typing.h"

#include <gtest/gtest.h>

namespace aufgaben {
namespace {

TEST(PlainTypingTest,
     PhonesSpacesAndMinusSignsBecomeAsciiAndNothingElseChanges) {
  struct Case {
    std::string_view typed;
    std::string_view plain;
  };
  // The trailing figure space survives as ' ' because plain_typing trims nothing; "\xE2\x88" is
  // U+2212 without its last byte, so no replacement matches and both bytes are copied singly.
  const Case cases[] = {
      {"\u22125", "-5"},
      {"1\u2013"
       "3",
       "1-3"},
      {"1\u00A0bis\u20093", "1 bis 3"},
      {"2\u202F000\u2007", "2 000 "},
      // Other characters, and pieces of the replaced ones, stay.
      {"\u2211 \u00B2", "\u2211 \u00B2"},
      {"\xE2\x88", "\xE2\x88"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain_typing(c.typed), c.plain) << c.typed;
  }
}

}  // namespace
}  // namespace aufgaben
