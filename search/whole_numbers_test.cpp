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

}  // namespace
}  // namespace aufgaben
