#include "search/task.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "search/candidate.h"
#include "search/search.h"
#include "search/test_support.h"

namespace aufgaben {
namespace {

std::string describe(const Bounds& b) {
  return "bounds " + std::to_string(b.lower) + " and " +
         std::to_string(b.upper);
}

// Every task of the search is made again from its (P, w, t, s), and from its
// candidate, by the acceptance test and as a sheet reads its tasks back
// (task_of); in the boxes −11..2 and −13..0 some or all s > 0 are no value
// of the box, only −s.
TEST(TaskTest, EveryTaskOfTheSearchIsMadeAgainFromItsValues) {
  for (const Bounds& bounds : {Bounds{-5, 5}, Bounds{-11, 2}, Bounds{-13, 0}}) {
    int beyond_upper = 0;
    search_tasks(bounds, [&](const Task& task) {
      const std::string what =
          describe(bounds) + ": " + testing::PrintToString(task);
      EXPECT_EQ(make_task(bounds, task.P, task.w, task.t, task.s), task)
          << what;
      EXPECT_EQ(accepted_task(bounds, candidate_of(task)), task) << what;
      EXPECT_EQ(task_of(candidate_of(task)), task) << what;
      if (task.s > bounds.upper) ++beyond_upper;
      return true;
    });
    if (bounds.upper < 5) {
      EXPECT_GT(beyond_upper, 0) << describe(bounds);
    }
  }
}

// make_task asks for the task as the search would find it: t and s (or −s)
// among the values of the box, which the acceptance test leaves to the
// enumeration. The cases marked `enumeration` pass the acceptance test and
// fail that alone.
TEST(TaskTest, ValuesTheSearchWouldNotEnumerateMakeNoTask) {
  struct Case {
    std::string why;
    bool enumeration;
    Bounds bounds;
    Point P;
    Point w;
    int64_t t;
    int64_t s;
  };
  const Case cases[] = {
      {"s is zero", false, {}, {-5, -3, 5}, {1, 2, -2}, 1, 0},
      {"s is negative", true, {}, {-5, -3, 5}, {1, 2, -2}, 1, -1},
      {"t outside", true, {-1, 200}, {11, 14, 40}, {3, 4, 12}, -2, 1},
      {"neither s nor -s inside", true, {3, 200}, {5, 6, 7}, {3, 4, 12}, 3, 2},
      {"P outside", false, {-4, 5}, {-5, -3, 5}, {1, 2, -2}, 1, 1},
      {"P beyond 32 bits",
       false,
       {},
       {int64_t{1} << 32, -3, 5},
       {1, 2, -2},
       1,
       1},
      {"s = 2^31, only -s inside",
       false,
       {INT32_MIN, INT32_MIN + 20},
       {INT32_MIN, INT32_MIN + 1, INT32_MIN + 2},
       {INT32_MIN + 3, INT32_MIN + 4, INT32_MIN + 5},
       INT32_MIN + 6,
       int64_t{1} << 31},
  };
  ASSERT_TRUE(make_task({}, {-5, -3, 5}, {1, 2, -2}, 1, 1).has_value());
  for (const Case& c : cases) {
    EXPECT_FALSE(make_task(c.bounds, c.P, c.w, c.t, c.s).has_value()) << c.why;
    if (c.enumeration) {
      EXPECT_TRUE(accepted_task(c.bounds, {c.P, c.w, c.t, c.s}).has_value())
          << c.why;
    }
  }
}

}  // namespace
}  // namespace aufgaben
