#include "web/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace aufgaben::web {
namespace {

TEST(NumbersTest, NegativeNumbersGetARealMinusSign) {
  const struct {
    int64_t value;
    std::string text;
  } cases[] = {
      {0, "0"},
      {5, "5"},
      {-5, "\u22125"},
      {-2147483648, "\u22122147483648"},
      {std::numeric_limits<int64_t>::min(), "\u22129223372036854775808"},
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(signed_text(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumbersTest, CountsAreGroupedByThreesFromTheRight) {
  const struct {
    std::string digits;
    std::string text;
  } cases[] = {
      {"0", "0"},
      {"384", "384"},
      {"1000", "1\u202F000"},
      {"352032", "352\u202F032"},
      {"1407024", "1\u202F407\u202F024"},
      {"60096984", "60\u202F096\u202F984"},
      {"18446744073709551615",
       "18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F615"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grouped_digits(c.digits), c.text) << "digits " << c.digits;
  }
}

}  // namespace
}  // namespace aufgaben::web
