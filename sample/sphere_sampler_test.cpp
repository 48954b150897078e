#include "sample/sphere_sampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sample/spans.h"
#include "search/count.h"
#include "search/whole_numbers.h"
#include "testing/all_tasks.h"
#include "testing/chi_square.h"
#include "testing/describe.h"
#include "testing/task_features.h"

namespace aufgaben {
namespace {

struct Case {
  Bounds bounds;
  uint64_t length;
  int64_t s;
};

// The filter of the partners of a task with this length and s.
TaskFilter filter_of(const Case& c) {
  TaskFilter filter;
  filter.length = {static_cast<int64_t>(c.length),
                   static_cast<int64_t>(c.length)};
  filter.s = {c.s, c.s};
  return filter;
}

std::string describe(const Case& c) {
  return std::to_string(c.bounds.lower) + ".." +
         std::to_string(c.bounds.upper) + ", |w| " + std::to_string(c.length) +
         ", s " + std::to_string(c.s);
}

// How many tasks each direction w of the length has, with s and every t of
// the box, by arithmetic; and how many each t has.
struct Shares {
  std::map<Point, double> by_direction;
  std::map<int64_t, double> by_t;
};

Shares shares_of(const Case& c) {
  const Range box = box_of(c.bounds);
  const auto n = static_cast<int64_t>(c.length);
  Shares shares;
  double total = 0;
  for (int64_t x = -n; x <= n; ++x) {
    for (int64_t y = -n; y <= n; ++y) {
      for (int64_t z = -n; z <= n; ++z) {
        const Point w{x, y, z};
        if (squared_length(w) != c.length * c.length) continue;
        for (int64_t t = box.lo; t <= box.hi; ++t) {
          const auto tasks =
              static_cast<double>(count_base_points(c.bounds, w, t, c.s));
          if (tasks == 0) continue;
          shares.by_direction[w] += tasks;
          shares.by_t[t] += tasks;
          total += tasks;
        }
      }
    }
  }
  for (auto& [w, share] : shares.by_direction) share /= total;
  for (auto& [t, share] : shares.by_t) share /= total;
  return shares;
}

// Each draw from a sampler of its own, so that the draws are independent:
// every task of the length and s equally likely, told by the shares of the
// directions (a wrong weight of multiples, of a turn or of signs) and of t
// (a wrong weight of spans). The boxes hold both signs, one sign (where
// each coordinate of w is turned to it), lie to one side, take a length
// with multiples (25 = 5·5, with (0, 15, 20) = 5·(0, 3, 4)) and an even one
// (6 = 2·3).
TEST(SphereSamplerTest, DrawsEveryTaskOfOneLengthAndSWithTheSameChance) {
  const Case cases[] = {
      {{-20, 20}, 25, 1}, {{0, 80}, 25, 1},  {{-80, 0}, 25, 1},
      {{-7, 53}, 13, 2},  {{-30, 30}, 6, 3}, {{3, 150}, 21, 3},
  };
  constexpr int kDraws = 6000;
  for (const Case& c : cases) {
    const Shares shares = shares_of(c);
    ASSERT_FALSE(shares.by_direction.empty()) << describe(c);
    std::map<Point, int64_t> index;
    std::map<int64_t, double> direction_share;
    for (const auto& [w, share] : shares.by_direction) {
      const auto k = static_cast<int64_t>(index.size());
      index[w] = k;
      direction_share[k] = share;
    }
    std::map<int64_t, int> by_direction;
    std::map<int64_t, int> by_t;
    for (int i = 0; i < kDraws; ++i) {
      SphereSampler sampler(c.bounds, filter_of(c));
      std::mt19937_64 rng(static_cast<uint64_t>(i));
      const std::optional<Task> task = sampler.next(rng);
      ASSERT_TRUE(task) << describe(c) << ", draw " << i;
      ASSERT_EQ(task->length, c.length) << describe(c);
      ASSERT_EQ(task->s, c.s) << describe(c);
      ASSERT_TRUE(make_task(c.bounds, task->P, task->w, task->t, task->s))
          << describe(c);
      const auto it = index.find(task->w);
      ASSERT_NE(it, index.end()) << describe(c) << ": a direction with none";
      ++by_direction[it->second];
      ++by_t[task->t];
    }
    const ChiSquare directions =
        chi_square(direction_share, by_direction, kDraws);
    EXPECT_LT(directions.statistic, chi_square_limit(directions.degrees))
        << describe(c) << ", directions, " << directions.degrees
        << " degrees of freedom";
    const ChiSquare ts = chi_square(shares.by_t, by_t, kDraws);
    EXPECT_LT(ts.statistic, chi_square_limit(ts.degrees))
        << describe(c) << ", t, " << ts.degrees << " degrees of freedom";
  }
}

// Where every task of the length and s can be listed, the draws match them
// one by one, not only by direction and t: a fault that ties P to w or t
// shows here.
TEST(SphereSamplerTest, EachTaskOfASmallBoxIsDrawnEquallyOften) {
  const Case cases[] = {
      {{-6, 6}, 7, 1}, {{0, 14}, 7, 1}, {{-14, -1}, 7, 1}, {{0, 24}, 9, 1}};
  for (const Case& c : cases) {
    const Range box = box_of(c.bounds);
    const auto n = static_cast<int64_t>(c.length);
    std::map<Candidate, int64_t> index;
    for (int64_t x = -n; x <= n; ++x) {
      for (int64_t y = -n; y <= n; ++y) {
        for (int64_t z = -n; z <= n; ++z) {
          if (squared_length({x, y, z}) != c.length * c.length) continue;
          for (int64_t t = box.lo; t <= box.hi; ++t) {
            for (int64_t px = box.lo; px <= box.hi; ++px) {
              for (int64_t py = box.lo; py <= box.hi; ++py) {
                for (int64_t pz = box.lo; pz <= box.hi; ++pz) {
                  const std::optional<Task> task =
                      make_task(c.bounds, {px, py, pz}, {x, y, z}, t, c.s);
                  if (task) {
                    const auto k = static_cast<int64_t>(index.size());
                    index.emplace(candidate_of(*task), k);
                  }
                }
              }
            }
          }
        }
      }
    }
    ASSERT_GE(index.size(), 10u) << describe(c);
    ASSERT_LE(index.size(), 4000u) << describe(c);
    const int kDraws = 10 * static_cast<int>(index.size());
    std::map<int64_t, double> share;
    for (const auto& [task, k] : index) {
      share[k] = 1.0 / static_cast<double>(index.size());
    }
    std::map<int64_t, int> observed;
    for (int i = 0; i < kDraws; ++i) {
      SphereSampler sampler(c.bounds, filter_of(c));
      std::mt19937_64 rng(static_cast<uint64_t>(i) + 100000);
      const std::optional<Task> task = sampler.next(rng);
      ASSERT_TRUE(task) << describe(c);
      const auto it = index.find(candidate_of(*task));
      ASSERT_NE(it, index.end()) << describe(c) << ": not a task of these";
      ++observed[it->second];
    }
    const ChiSquare test = chi_square(share, observed, kDraws);
    EXPECT_LT(test.statistic, chi_square_limit(test.degrees))
        << describe(c) << ", " << index.size() << " tasks";
  }
}

// The number of directions of each length without a coordinate 0, by the
// formula, against the vectors counted one by one.
TEST(SphereSamplerTest, DirectionsOfALengthAreCountedByTheFormula) {
  constexpr int64_t kMost = 60;
  std::vector<uint64_t> counted(kMost + 1, 0);
  for (int64_t x = -kMost; x <= kMost; ++x) {
    for (int64_t y = -kMost; y <= kMost; ++y) {
      for (int64_t z = -kMost; z <= kMost; ++z) {
        const uint64_t square = squared_length({x, y, z});
        const std::optional<uint64_t> n = exact_sqrt(square);
        if (x == 0 || y == 0 || z == 0) continue;
        if (n && *n <= kMost) ++counted[*n];
      }
    }
  }
  for (uint64_t n = 1; n <= kMost; ++n) {
    EXPECT_EQ(directions_without_zero(n), static_cast<Wide>(counted[n]))
        << "|w| = " << n;
  }
}

// Filters of |w| and d over several lengths: every feature of the drawn
// tasks matches the tasks that pass, in boxes holding 0, lopsided and on
// one side.
TEST(SphereSamplerTest, DrawsOfAFilterFollowTheTasksThatPass) {
  const auto filter = [](Range length, Range s, Range d) {
    TaskFilter f;
    f.length = length;
    f.s = s;
    f.d = d;
    return f;
  };
  constexpr Range kAll = TaskFilter::kAll;
  const std::pair<Bounds, TaskFilter> cases[] = {
      {{-12, 12}, filter({3, 9}, kAll, kAll)},
      {{-10, 10}, filter(kAll, kAll, {4, 12})},
      {{-7, 25}, filter({5, 11}, {1, 2}, kAll)},
      {{0, 30}, filter({3, 9}, kAll, kAll)},
      {{-30, -1}, filter(kAll, {2, 3}, {9, 21})},
      // No filter, far from 0: every length the box leaves.
      {{3, 80}, TaskFilter{}},
      {{-70, -2}, TaskFilter{}},
      // Lengths weighted by their t: |w| 7 leaves spans up to 27/5 = 5,
      // |t| up to 4 with s = 1, one past the three negative t; counting
      // that reach twice draws |w| 7 a third too often.
      {{-3, 24}, filter({2, 14}, {1, 1}, kAll)},
  };
  constexpr int kDraws = 3000;
  for (const auto& [bounds, f] : cases) {
    const std::vector<Task> tasks = all_tasks(bounds, f);
    const std::string name = describe(bounds, f);
    ASSERT_GT(tasks.size(), 4u * kDraws) << name;
    SphereSampler sampler(bounds, f);
    ASSERT_TRUE(sampler.existence() != Existence::kNone) << name;
    const std::vector<Task> drawn = draw_tasks(sampler, 3, kDraws);
    for (const Task& task : drawn) {
      ASSERT_TRUE(f.passes(task.length, task.t, task.s))
          << name << ": |w| " << task.length << ", s " << task.s;
    }
    EXPECT_EQ(features_off(tasks, drawn), "") << name;
  }
}

// Drawn until it gives up, a sampler of several lengths in a box on one
// side of 0 with a d filter gives exactly the tasks that pass: a task
// outside the proposal would be missing, one that does not pass would be
// there.
TEST(SphereSamplerTest, DrawnToTheEndItGivesEveryTaskThatPassesOnce) {
  const Bounds bounds{1, 20};
  TaskFilter filter;
  filter.length = {3, 9};
  filter.d = {4, 30};
  std::set<Candidate> expected;
  for (const Task& task : all_tasks(bounds, filter)) {
    expected.insert(candidate_of(task));
  }
  ASSERT_GT(expected.size(), 100u);
  SphereSampler sampler(bounds, filter, uint64_t{1} << 24);
  std::mt19937_64 rng(5);
  std::set<Candidate> drawn;
  while (const std::optional<Task> task = sampler.next(rng)) {
    ASSERT_TRUE(drawn.insert(candidate_of(*task)).second) << "drawn twice";
  }
  EXPECT_TRUE(sampler.gave_up());
  size_t missing = 0;
  for (const Candidate& task : expected) {
    if (!drawn.contains(task)) ++missing;
  }
  size_t extra = 0;
  for (const Candidate& task : drawn) {
    if (!expected.contains(task)) ++extra;
  }
  EXPECT_EQ(missing, 0u) << "of " << expected.size() << " tasks";
  EXPECT_EQ(extra, 0u) << "drawn that do not pass";
}

// Drawn without replacement, a sampler gives every task once and then,
// knowing no more, gives up after its trials; so does one whose tasks are
// all taken. Where no span fits the length, or s lies outside the box,
// nothing is given at once.
TEST(SphereSamplerTest, GivesUpOnceEveryTaskIsDrawnOrTaken) {
  const Case c{{-6, 6}, 7, 1};  // (2, 3, 6) and its turns and signs
  constexpr uint64_t kTrials = uint64_t{1} << 24;
  SphereSampler sampler(c.bounds, filter_of(c), kTrials);
  std::mt19937_64 rng(1);
  TaskSet all;
  while (const std::optional<Task> task = sampler.next(rng)) {
    ASSERT_TRUE(all.insert(candidate_of(*task))) << describe(c);
  }
  EXPECT_TRUE(sampler.gave_up());
  EXPECT_FALSE(sampler.next(rng));  // and again, having given up
  uint64_t tasks = 0;
  for (int64_t x = -7; x <= 7; ++x) {
    for (int64_t y = -7; y <= 7; ++y) {
      for (int64_t z = -7; z <= 7; ++z) {
        if (x * x + y * y + z * z != 49) continue;
        for (int64_t t = -6; t <= 6; ++t) {
          tasks += static_cast<uint64_t>(
              count_base_points(c.bounds, {x, y, z}, t, c.s));
        }
      }
    }
  }
  EXPECT_EQ(all.size(), tasks) << describe(c);

  SphereSampler taken(c.bounds, filter_of(c), kTrials);
  EXPECT_FALSE(taken.next(rng, &all));
  EXPECT_TRUE(taken.gave_up());

  const Case none[] = {{{-6, 6}, 7, 4}, {{-6, 6}, 13, 1}, {{2, 6}, 7, 1}};
  for (const Case& n : none) {
    SphereSampler empty(n.bounds, filter_of(n), kTrials);
    EXPECT_FALSE(empty.next(rng)) << describe(n);
    EXPECT_FALSE(empty.gave_up()) << describe(n);
  }
}

}  // namespace
}  // namespace aufgaben
