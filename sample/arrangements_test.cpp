#include "sample/arrangements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace aufgaben {
namespace {

// Boxes around 0, one-sided, lopsided, with and without 0, and too small
// for some magnitudes.
constexpr Range kBoxes[] = {{-6, 6},  {-1, 1}, {0, 6},  {1, 6}, {-6, 0},
                            {-6, -1}, {-2, 6}, {-6, 3}, {2, 5}, {-5, -2},
                            {0, 0},   {-3, 3}, {-1, 4}};
constexpr int64_t kMostMagnitude = 7;

std::string describe(const Magnitudes& m, const Range& box) {
  return "magnitudes (" + std::to_string(m[0]) + ", " + std::to_string(m[1]) +
         ", " + std::to_string(m[2]) + "), box " + std::to_string(box.lo) +
         ".." + std::to_string(box.hi);
}

// Every w in the box whose coordinates differ pairwise and whose
// magnitudes are those of m in some order.
std::set<Point> every_direction(const Magnitudes& m, const Range& box) {
  Magnitudes wanted = m;
  std::sort(wanted.begin(), wanted.end());
  std::set<Point> found;
  for (int64_t x = box.lo; x <= box.hi; ++x) {
    for (int64_t y = box.lo; y <= box.hi; ++y) {
      for (int64_t z = box.lo; z <= box.hi; ++z) {
        if (x == y || x == z || y == z) continue;
        Magnitudes seen{std::abs(x), std::abs(y), std::abs(z)};
        std::sort(seen.begin(), seen.end());
        if (seen == wanted) found.insert({x, y, z});
      }
    }
  }
  return found;
}

// The counted number is the listed one, and the listing is every such
// direction once, for magnitudes equal, zero and different in every order.
TEST(ArrangementsTest, CountedNumberIsTheListedOneForEveryShapeAndBox) {
  for (const Range& box : kBoxes) {
    for (int64_t x = 0; x <= kMostMagnitude; ++x) {
      for (int64_t y = 0; y <= kMostMagnitude; ++y) {
        for (int64_t z = 0; z <= kMostMagnitude; ++z) {
          const Magnitudes m{x, y, z};
          const Arrangements listed = list_arrangements(m, box);
          const std::set<Point> expected = every_direction(m, box);
          const std::set<Point> distinct(
              listed.ways.begin(),
              listed.ways.begin() + static_cast<ptrdiff_t>(listed.count));
          ASSERT_EQ(count_arrangements(m, box),
                    static_cast<int64_t>(listed.count))
              << describe(m, box);
          ASSERT_EQ(distinct.size(), listed.count) << describe(m, box);
          ASSERT_EQ(distinct, expected) << describe(m, box);
        }
      }
    }
  }
}

// A draw makes the arrangements only up to the one it picks: the same
// first ones, in the same order, as the whole listing.
TEST(ArrangementsTest, ListingUpToOneGivesTheFirstOfTheWholeListing) {
  const Magnitudes shapes[] = {{1, 2, 3}, {2, 2, 5}, {0, 1, 4}, {3, 1, 3}};
  for (const Range& box : {Range{-6, 6}, Range{-2, 6}}) {
    for (const Magnitudes& m : shapes) {
      const Arrangements all = list_arrangements(m, box);
      for (size_t enough = 1; enough <= all.count; ++enough) {
        const Arrangements first = list_arrangements(m, box, enough);
        ASSERT_EQ(first.count, enough) << describe(m, box);
        ASSERT_TRUE(
            std::equal(first.ways.begin(),
                       first.ways.begin() + static_cast<ptrdiff_t>(enough),
                       all.ways.begin()))
            << describe(m, box) << ", first " << enough;
      }
    }
  }
}

}  // namespace
}  // namespace aufgaben
