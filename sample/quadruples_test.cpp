/*
 * Compares pythagorean_quadruples with a plain triple loop that serves as the reference. Each row
 * of a table gives a range of magnitudes and a range of lengths; both lists are built from it and
 * compared place by place, so a missing, repeated or misplaced quadruple fails. The loop's cost
 * grows with the cube of the largest magnitude, which limits the rows.
 */
#include "sample/quadruples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "search/filter.h"
#include "search/whole_numbers.h"
#include "testing/describe.h"

namespace aufgaben {
namespace {

// Every quadruple by trying every (x, y, z) in ascending order.
std::vector<Quadruple> by_trying_all(int64_t least, int64_t most,
                                     const Range& lengths) {
  std::vector<Quadruple> found;
  for (int64_t x = least; x <= most; ++x) {
    for (int64_t y = x; y <= most; ++y) {
      for (int64_t z = y; z <= most; ++z) {
        const auto square = static_cast<uint64_t>(x * x + y * y + z * z);
        // The root is rounded down, so squaring it again tells whole lengths apart: (1, 2, 2)
        // gives 9 and n = 3, while (1, 1, 1) gives 3 and n = 1.
        const auto n = static_cast<int64_t>(floor_sqrt(square));
        if (static_cast<uint64_t>(n * n) == square && lengths.contains(n)) {
          found.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                           static_cast<uint16_t>(z), static_cast<uint16_t>(n)});
        }
      }
    }
  }
  return found;
}

struct Case {
  int64_t least;
  int64_t most;
  Range lengths;
};

// Every length, one, a few, long ones only, none; the least magnitude 1 and
// above; most small, odd, even, and the largest the table can try quickly.
TEST(QuadruplesTest, AreEveryQuadrupleOnceInAscendingOrder) {
  // With magnitudes up to 150 the square is at most 67500, between 259² = 67081 and 260² = 67600,
  // so lengths from 260 on must give an empty list.
  const Case cases[] = {
      {1, 1, {1, TaskFilter::kMost}},
      {1, 2, {1, TaskFilter::kMost}},
      {1, 30, {1, TaskFilter::kMost}},
      {1, 301, {1, TaskFilter::kMost}},
      {1, 150, {3, 3}},
      {1, 150, {9, 9}},
      {1, 150, {99, 99}},
      {1, 150, {170, 190}},
      {1, 150, {259, 259}},
      {1, 150, {260, 400}},
      {1, 150, {1, 2}},
      {1, 150, {50, 40}},
      {7, 150, {1, TaskFilter::kMost}},
      {20, 100, {30, 120}},
      {49, 50, {1, TaskFilter::kMost}},
      {51, 50, {1, TaskFilter::kMost}},
      {1, 120, {100, TaskFilter::kMost}},
  };
  for (const Case& c : cases) {
    const std::string row = "magnitudes " + describe(Range{c.least, c.most}) +
                            ", lengths " + describe(c.lengths);
    const std::vector<Quadruple> expected =
        by_trying_all(c.least, c.most, c.lengths);
    const std::vector<Quadruple> found =
        pythagorean_quadruples(c.least, c.most, c.lengths);
    // Equal sizes keep expected[i] within bounds below.
    ASSERT_EQ(found.size(), expected.size()) << row;
    for (size_t i = 0; i < found.size(); ++i) {
      ASSERT_EQ(found[i], expected[i])
          << row << ": place " << i << " holds (" << found[i].x << ", "
          << found[i].y << ", " << found[i].z << "), length " << found[i].n;
    }
  }
}

}  // namespace
}  // namespace aufgaben
