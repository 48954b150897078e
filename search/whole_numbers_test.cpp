#include "search/whole_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace aufgaben {
namespace {

TEST(WholeNumbersTest, RoundingDivisionMatchesRealDivisionOverSmallRange) {
  for (int64_t a = -60; a <= 60; ++a) {
    for (int64_t b = -9; b <= 9; ++b) {
      if (b == 0) continue;
      const double real = static_cast<double>(a) / static_cast<double>(b);
      EXPECT_EQ(floor_div(a, b), static_cast<int64_t>(std::floor(real)))
          << a << " / " << b;
      EXPECT_EQ(ceil_div(a, b), static_cast<int64_t>(std::ceil(real)))
          << a << " / " << b;
    }
  }
}

TEST(WholeNumbersTest, FloorSqrtIsExactForEverySmallNumber) {
  uint64_t root = 0;
  for (uint64_t n = 0; n <= 2'000'000; ++n) {
    if ((root + 1) * (root + 1) <= n) ++root;
    ASSERT_EQ(floor_sqrt(n), root) << n;
    ASSERT_EQ(exact_sqrt(n).has_value(), root * root == n) << n;
  }
}

TEST(WholeNumbersTest, FloorSqrtIsExactAroundLargeSquares) {
  // Around these squares a double sqrt alone rounds to the wrong neighbour.
  for (const uint64_t k : {uint64_t{94'906'265}, uint64_t{3'037'000'499},
                           uint64_t{3'719'550'786}, uint64_t{4'294'967'295}}) {
    const uint64_t square = k * k;
    EXPECT_EQ(floor_sqrt(square - 1), k - 1) << k;
    EXPECT_EQ(floor_sqrt(square), k) << k;
    EXPECT_EQ(exact_sqrt(square), k) << k;
    EXPECT_FALSE(exact_sqrt(square - 1).has_value()) << k;
    if (k < 4'294'967'295u) {
      EXPECT_EQ(floor_sqrt(square + 1), k) << k;
      EXPECT_FALSE(exact_sqrt(square + 1).has_value()) << k;
    }
  }
  EXPECT_EQ(floor_sqrt(UINT64_MAX), 4'294'967'295u);
}

// Counts pass 2^128: the 256-bit type's carries, products and digits, at
// the limbs' seams and the chunks of nineteen digits to_decimal writes.
TEST(WholeNumbersTest, WideCountsAddMultiplyAndPrintExactly) {
  constexpr Wide kMost128 = ~Wide{0};
  UInt256 power_of_three = 1;
  for (int k = 0; k < 160; ++k) power_of_three *= 3;
  UInt256 all_ones = kMost128;  // times 2^128, plus 2^128 − 1
  for (int k = 0; k < 2; ++k) {
    all_ones *= uint64_t{1} << 63;
    all_ones *= 2;
  }
  all_ones += kMost128;
  struct Case {
    UInt256 value;
    const char* digits;
  };
  const Case cases[] = {
      {0, "0"},
      {UInt256{UINT64_MAX} + 1, "18446744073709551616"},
      {UInt256{kMost128} * UINT64_MAX,
       "6277101735386680763495507056286727952620534092958556749825"},
      {UInt256{10'000'000'000'000'000'000u}, "10000000000000000000"},
      {UInt256{Wide{10'000'000'000'000'000'000u} *
               10'000'000'000'000'000'000u} +
           7,
       "100000000000000000000000000000000000007"},
      {power_of_three,
       "21847450052839212624230656502990235142567050104912751880812823948662"
       "932355201"},
      {all_ones,
       "11579208923731619542357098500868790785326998466564056403945758400791"
       "3129639935"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_decimal(c.value), c.digits);
  }
  EXPECT_EQ(all_ones + 1, 0u) << "sums wrap round like built-in ones";
  EXPECT_LT(UInt256{kMost128}, UInt256{kMost128} + 1);
  EXPECT_GT(power_of_three, UInt256{kMost128});
  EXPECT_LE(UInt256{5}, 5u);
  EXPECT_GE(UInt256{5}, 5u);
  EXPECT_EQ(static_cast<uint64_t>(UInt256{kMost128} + 2), 1u)
      << "the lowest 64 bits";
}

}  // namespace
}  // namespace aufgaben
