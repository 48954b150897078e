#include "search/direction_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

std::vector<std::pair<int32_t, int32_t>> whole_length_tails(int64_t a,
                                                            int32_t lo,
                                                            int32_t hi) {
  std::vector<std::pair<int32_t, int32_t>> tails;
  const auto square = [](int64_t v) {
    return static_cast<uint64_t>(v < 0 ? -v : v) *
           static_cast<uint64_t>(v < 0 ? -v : v);
  };
  for (int64_t b = lo; b <= hi; ++b) {
    for (int64_t c = lo; c <= hi; ++c) {
      if (a != b && a != c && b != c && a != 0 && b != 0 && c != 0 &&
          exact_sqrt(square(a) + square(b) + square(c))) {
        tails.emplace_back(b, c);
      }
    }
  }
  return tails;
}

std::vector<std::pair<int32_t, int32_t>> row_of(DirectionTable& table,
                                                int64_t a) {
  std::vector<std::pair<int32_t, int32_t>> row;
  table.for_each_tail(a, {INT32_MIN, INT32_MAX},
                      [&](const DirectionTable::Tail& tail) {
                        row.emplace_back(tail.b, tail.c);
                        return true;
                      });
  return row;
}

TEST(DirectionTableTest,
     RowsHoldExactlyTheWholeLengthDirectionsWithDifferentNonzeroCoordinates) {
  const std::pair<int32_t, int32_t> ranges[] = {{-7, 7},  {0, 6}, {-5, 3},
                                                {-9, -1}, {2, 2}, {4, 3}};
  for (const auto& [lo, hi] : ranges) {
    DirectionTable table(lo, hi);
    for (int64_t a = -9; a <= 9; ++a) {
      EXPECT_EQ(row_of(table, a), whole_length_tails(a, lo, hi))
          << "a=" << a << " in [" << lo << ", " << hi << "]";
    }
  }
}

TEST(DirectionTableTest, RowsAreExactNearTheEndsOfTheRange) {
  // Squared lengths near 2^62 and 3 · 2^62; (b² + b, b, b + 1) has length
  // b² + b + 1.
  struct Case {
    int32_t lo;
    int32_t hi;
    int64_t a;
    bool holds_known_vector;
  };
  const Case cases[] = {{INT32_MAX - 3, INT32_MAX, INT32_MAX, false},
                        {INT32_MIN, INT32_MIN + 3, INT32_MIN, false},
                        {46'339, 46'342, 2'147'441'940, true},
                        {-46'342, -46'339, -2'147'441'940, true}};
  for (const Case& c : cases) {
    DirectionTable table(c.lo, c.hi);
    const std::vector<std::pair<int32_t, int32_t>> row = row_of(table, c.a);
    EXPECT_EQ(row, whole_length_tails(c.a, c.lo, c.hi)) << "a=" << c.a;
    if (c.holds_known_vector) {
      EXPECT_FALSE(row.empty()) << "a=" << c.a;
    }
  }
}

}  // namespace
}  // namespace aufgaben
