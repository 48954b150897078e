#include "sample/quaternion_sampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sample/draw.h"
#include "search/count.h"
#include "search/search.h"
#include "search/status.h"
#include "testing/all_tasks.h"
#include "testing/chi_square.h"
#include "testing/print_status.h"
#include "testing/task_features.h"

namespace aufgaben {
namespace {

std::string describe(const Bounds& b) {
  return std::to_string(b.lower) + ".." + std::to_string(b.upper);
}

std::string describe(const Point& v) {
  return "(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " +
         std::to_string(v[2]) + ")";
}

// The sampler rests on this: every primitive vector of whole length n whose
// first coordinate is odd is q·i·q̄ for exactly four quaternions q, all of
// length n, and a primitive q·i·q̄ always has its odd coordinate first. All
// q with coordinates up to 8 reach every such vector up to length 64 (a q
// of that vector has q_j² <= n), found here by brute force instead.
TEST(QuaternionDirectionTest,
     EveryPrimitiveVectorWithOddFirstCoordinateComesFromFourQ) {
  constexpr int64_t kMostLength = 64;
  std::map<Point, int> hits;
  for (int64_t m = -8; m <= 8; ++m) {
    for (int64_t n = -8; n <= 8; ++n) {
      for (int64_t p = -8; p <= 8; ++p) {
        for (int64_t r = -8; r <= 8; ++r) {
          const QuaternionDirection d = quaternion_direction({m, n, p, r});
          ASSERT_EQ(squared_length(d.v), d.length * d.length)
              << m << " " << n << " " << p << " " << r;
          if (d.length > kMostLength || gcd_of(d.v) != 1) continue;
          ASSERT_NE(d.v[0] % 2, 0) << describe(d.v);
          ++hits[d.v];
        }
      }
    }
  }
  int vectors = 0;
  for (int64_t a = -kMostLength; a <= kMostLength; a += 1) {
    if (a % 2 == 0) continue;
    for (int64_t b = -kMostLength; b <= kMostLength; ++b) {
      for (int64_t c = -kMostLength; c <= kMostLength; ++c) {
        const Point v{a, b, c};
        const std::optional<uint64_t> n = exact_sqrt(squared_length(v));
        if (!n || *n > kMostLength || gcd_of(v) != 1) continue;
        ++vectors;
        const auto it = hits.find(v);
        EXPECT_EQ(it == hits.end() ? 0 : it->second, 4) << describe(v);
      }
    }
  }
  EXPECT_EQ(hits.size(), static_cast<size_t>(vectors));
  EXPECT_GT(vectors, 1000);
}

// The chance with which (L, k) is kept is (2r + 1)⁴·M² / (kCubeBound·
// (W − 1)²): at most 1 only if (2r + 1)⁴ / R² never exceeds the bound. It
// is reached at R = 3; beyond R = 20 the header's argument holds, tried
// here far beyond that.
TEST(QuaternionSamplerTest, TheCubeBoundHoldsForEveryReachAndIsReached) {
  bool reached = false;
  for (uint64_t reach = 2; reach <= 200'000; ++reach) {
    const uint64_t r = floor_sqrt(floor_sqrt(3 * reach * reach));
    const Wide side = 2 * r + 1;
    const Wide lhs = kCubeBound.denominator * side * side * side * side;
    const Wide rhs = static_cast<Wide>(kCubeBound.numerator) * reach * reach;
    ASSERT_LE(lhs, rhs) << "R = " << reach;
    reached = reached || lhs == rhs;
  }
  EXPECT_TRUE(reached);
}

// As for SpanSampler: for small and shifted bounds the shares of each
// feature of testing/task_features.h among the drawn tasks match their
// shares among all tasks. The sampler does not look at the width beyond its
// arithmetic, so this is how it draws at ±2^31 as well.
TEST(QuaternionSamplerTest, DrawsFollowTheDistributionOfAllTasks) {
  // Boxes this small hold few tasks for the proposal's size, and one-sided
  // ones fewer still, so draws take a millisecond or more here; one-sided
  // boxes are tried with counts below.
  const Bounds cases[] = {{-12, 12}, {-7, 25}};
  constexpr int kDraws = 4000;
  for (const Bounds& bounds : cases) {
    const std::vector<Task> tasks = all_tasks(bounds);
    ASSERT_GT(tasks.size(), 10u * kDraws) << describe(bounds);
    QuaternionSampler sampler(bounds);
    EXPECT_EQ(features_off(tasks, draw_tasks(sampler, 11, kDraws)), "")
        << describe(bounds);
  }
}

// Where listing every task costs too much, counts by arithmetic still give
// the share of each class of s and of |w| exactly.
TEST(QuaternionSamplerTest, DrawsFollowTheCountsOfEachClassInWiderBoxes) {
  const auto by_s = [](int64_t lo, int64_t hi) {
    TaskFilter f;
    f.s = {lo, hi};
    return f;
  };
  const auto by_length = [](int64_t lo, int64_t hi) {
    TaskFilter f;
    f.length = {lo, hi};
    return f;
  };
  const std::vector<TaskFilter> classes_s = {
      by_s(1, 1), by_s(2, 2),  by_s(3, 4),
      by_s(5, 8), by_s(9, 16), by_s(17, TaskFilter::kMost)};
  const std::vector<TaskFilter> classes_length = {
      by_length(1, 9),   by_length(10, 19),  by_length(20, 39),
      by_length(40, 79), by_length(80, 159), by_length(160, TaskFilter::kMost)};
  const std::pair<Bounds, int> cases[] = {
      {{-60, 60}, 6000}, {{-20, 100}, 6000}, {{0, 120}, 2500}};
  for (const auto& [bounds, kDraws] : cases) {
    QuaternionSampler sampler(bounds);
    const std::vector<Task> drawn = draw_tasks(sampler, 5, kDraws);
    for (const auto* classes : {&classes_s, &classes_length}) {
      const ChiSquare test = class_test(bounds, {}, *classes, drawn);
      EXPECT_LT(test.statistic, chi_square_limit(test.degrees))
          << describe(bounds)
          << (classes == &classes_s ? ", classes of s" : ", classes of |w|");
    }
  }
}

// With s restricted (a filter of s alone) the pairs are drawn by
// themselves, outer (|t| >= s) by their span and inner (|t| < s) by their
// s: every feature matches the tasks that pass where these can be listed,
// and the classes of s and |w| their counts in wider boxes. The ranges hold
// s = 1 alone (no inner pairs), one s with both kinds, a few s, and s
// whose spans start far from 1.
TEST(QuaternionSamplerTest, DrawsOfSomeSFollowTheTasksThatPass) {
  const auto s_range = [](int64_t lo, int64_t hi) {
    TaskFilter f;
    f.s = {lo, hi};
    return f;
  };
  const std::pair<Bounds, TaskFilter> listed[] = {
      {{-12, 12}, s_range(1, 1)},
      {{-9, 20}, s_range(2, 2)},
      {{-7, 25}, s_range(1, 4)},
  };
  constexpr int kDraws = 3000;
  for (const auto& [bounds, filter] : listed) {
    const std::vector<Task> tasks = all_tasks(bounds, filter);
    ASSERT_GT(tasks.size(), 4u * kDraws) << describe(bounds);
    QuaternionSampler sampler(bounds, filter.s);
    ASSERT_TRUE(sampler.existence() == Existence::kSome) << describe(bounds);
    const std::vector<Task> drawn = draw_tasks(sampler, 13, kDraws);
    for (const Task& task : drawn) {
      ASSERT_TRUE(filter.passes(task.length, task.t, task.s))
          << describe(bounds);
    }
    EXPECT_EQ(features_off(tasks, drawn), "")
        << describe(bounds) << ", s " << filter.s.lo << ".." << filter.s.hi;
  }
  const auto by_length = [](int64_t lo, int64_t hi) {
    TaskFilter f;
    f.length = {lo, hi};
    return f;
  };
  const std::tuple<Bounds, TaskFilter, std::vector<TaskFilter>> counted[] = {
      {{-60, 60},
       s_range(1, 6),
       {s_range(1, 1), s_range(2, 2), s_range(3, 3), s_range(4, 6)}},
      {{-20, 100},
       s_range(5, 9),
       {s_range(5, 5), s_range(6, 7), s_range(8, 9)}},
      {{-3, 117},
       s_range(2, 12),
       {s_range(2, 2), s_range(3, 5), s_range(6, 12)}},
  };
  for (const auto& [bounds, filter, s_classes] : counted) {
    QuaternionSampler sampler(bounds, filter.s);
    ASSERT_TRUE(sampler.existence() == Existence::kSome) << describe(bounds);
    const std::vector<Task> drawn = draw_tasks(sampler, 17, 4000);
    std::vector<TaskFilter> length_classes;
    for (const Range& r : {Range{1, 9}, Range{10, 29}, Range{30, 4000}}) {
      TaskFilter c = by_length(r.lo, r.hi);
      c.s = filter.s;
      length_classes.push_back(c);
    }
    const std::vector<TaskFilter>* both[] = {&s_classes, &length_classes};
    for (const std::vector<TaskFilter>* classes : both) {
      const ChiSquare test = class_test(bounds, filter, *classes, drawn);
      EXPECT_LT(test.statistic, chi_square_limit(test.degrees))
          << describe(bounds) << ", s " << filter.s.lo << ".." << filter.s.hi
          << (classes == &s_classes ? ", classes of s" : ", classes of |w|");
    }
  }
}

// How many tasks of `bounds` with this s have t = ±reach: the base points
// of every direction of whole length that leaves the span room.
Wide tasks_with_reach(const Bounds& bounds, int64_t reach, int64_t s) {
  const Range box = box_of(bounds);
  const int64_t span = std::max(reach + s, 2 * s);
  const int64_t most = (box.size() - 1) / span;
  Wide tasks = 0;
  for (int64_t x = -most; x <= most; ++x) {
    for (int64_t y = -most; y <= most; ++y) {
      for (int64_t z = -most; z <= most; ++z) {
        const Point w{x, y, z};
        if (x == 0 || y == 0 || z == 0 || !exact_sqrt(squared_length(w))) {
          continue;
        }
        tasks += count_base_points(bounds, w, reach, s) +
                 count_base_points(bounds, w, -reach, s);
      }
    }
  }
  return tasks;
}

// An outer pair is kept with the chance its span's pairs leave under the
// level's bound, exactly: with s = 1 a span of 3 has two pairs, kept 8
// times in 18, where one more in 18 would draw |t| = 2 an eighth too often
// (a span of 2 is always kept). The shares of |t| = 1, 2 and the rest, by
// arithmetic, in a box wide enough for the sampler to draw quickly.
TEST(QuaternionSamplerTest, PairsOfShortSpansAreKeptWithTheirExactChance) {
  const Bounds bounds{-100, 100};
  TaskFilter filter;
  filter.s = {1, 1};
  constexpr int kDraws = 40000;
  const auto all = static_cast<double>(
      static_cast<uint64_t>(count_exercises(bounds, filter).tasks));
  std::map<int64_t, double> share;
  double rest = 1;
  for (int64_t reach = 1; reach <= 2; ++reach) {
    share[reach] =
        static_cast<double>(tasks_with_reach(bounds, reach, 1)) / all;
    rest -= share[reach];
  }
  ASSERT_GT(rest, 0.1);
  share[3] = rest;
  QuaternionSampler sampler(bounds, filter.s);
  std::map<int64_t, int> observed;
  for (const Task& task : draw_tasks(sampler, 19, kDraws)) {
    ASSERT_EQ(task.s, 1);
    ++observed[std::min<int64_t>(task.t < 0 ? -task.t : task.t, 3)];
  }
  const ChiSquare test = chi_square(share, observed, kDraws);
  EXPECT_LT(test.statistic, chi_square_limit(test.degrees))
      << describe(bounds) << ", s 1, |t| = 1: " << observed[1] << " of "
      << kDraws << " (expected " << share[1] * kDraws
      << "), |t| = 2: " << observed[2] << " (expected " << share[2] * kDraws
      << ")";
}

// Sheets at the widest bounds: tasks of those bounds, none twice, the
// first k of a sheet of n the sheet of k. Away from 0 every coordinate of
// w, t and s is at least as far out as the nearer bound m: beyond
// 2m² > W − 1 there is no task; boxes that hold tasks only thinly for the
// proposal (W − 1 < 128·m²) are drawn on the spheres of their few lengths
// instead, and refused where even those thin out (< 8·m²).
TEST(QuaternionSamplerTest, SheetsAtTheWidestBoundsAreTasksAndKeepTheirPrefix) {
  constexpr int32_t kLowest = -2147483647 - 1;
  constexpr int32_t kHighest = 2147483647;
  using Code = Status::Code;
  const std::pair<Bounds, Code> cases[] = {
      {{kLowest, kHighest}, Code::kOk},
      {{kLowest, 0}, Code::kOk},
      {{0, kHighest}, Code::kOk},
      {{-3, 1'000'001}, Code::kOk},
      {{1, 1'000'001}, Code::kOk},
      {{-1'000'001, 1}, Code::kOk},
      {{kLowest, 5}, Code::kOk},
      {{-5, kHighest}, Code::kOk},
      {{4000, kHighest}, Code::kOk},
      {{kLowest, -4000}, Code::kOk},
      // Farther from 0 the sphere sampler draws, up to W − 1 >= 8·m².
      {{5000, kHighest}, Code::kOk},
      {{kLowest, -16000}, Code::kOk},
      {{16384, kHighest}, Code::kBoxTooFarFromZero},
      {{kLowest, -16384}, Code::kBoxTooFarFromZero},
      {{1'000'000, kHighest}, Code::kNoTasks},
      {{kLowest, -32'768}, Code::kNoTasks},
  };
  for (const auto& [bounds, code] : cases) {
    const DrawnSheet sheet = draw_sheet(bounds, 40, 9);
    ASSERT_EQ(sheet.error.code(), code)
        << describe(bounds) << ": " << sheet.error;
    if (code != Code::kOk) continue;
    ASSERT_EQ(sheet.tasks.size(), 40u) << describe(bounds);
    std::set<Candidate> seen;
    for (const Task& task : sheet.tasks) {
      const std::optional<Task> again =
          make_task(bounds, task.P, task.w, task.t, task.s);
      ASSERT_TRUE(again.has_value()) << describe(bounds);
      EXPECT_EQ(*again, task);
      EXPECT_TRUE(seen.insert(candidate_of(task)).second) << describe(bounds);
    }
    const DrawnSheet shorter = draw_sheet(bounds, 7, 9);
    ASSERT_EQ(shorter.tasks.size(), 7u);
    EXPECT_TRUE(std::equal(shorter.tasks.begin(), shorter.tasks.end(),
                           sheet.tasks.begin()))
        << describe(bounds);
  }
}

// The wide draws reach every scale: at ±2^31 the drawn directions run from
// short to nearly as long as the box allows, and s from 1 to large.
TEST(QuaternionSamplerTest, DrawsAtTheWidestBoundsSpreadOverEveryScale) {
  const Bounds bounds{-2147483647 - 1, 2147483647};
  QuaternionSampler sampler(bounds);
  ASSERT_TRUE(sampler.existence() == Existence::kSome);
  std::mt19937_64 rng(3);
  std::set<uint64_t> length_scales;
  std::set<uint64_t> s_scales;
  for (int i = 0; i < 2000; ++i) {
    const Task task = *sampler.next(rng);
    length_scales.insert(std::bit_width(task.length) / 4u);
    s_scales.insert(std::bit_width(static_cast<uint64_t>(task.s)) / 4u);
  }
  // Lengths of 2 to 31 bits, s of 1 to 30 bits, in groups of four bits.
  EXPECT_GE(length_scales.size(), 7u);
  EXPECT_GE(s_scales.size(), 7u);
}

}  // namespace
}  // namespace aufgaben
