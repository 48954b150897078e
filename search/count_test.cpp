#include "search/count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "search/candidate.h"
#include "search/filter.h"
#include "search/search.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

std::string describe(const Bounds& b) {
  return "bounds " + std::to_string(b.lower) + " and " +
         std::to_string(b.upper);
}

std::string describe(const Range& r) {
  return std::to_string(r.lo) + ".." + std::to_string(r.hi);
}

std::string describe(const Bounds& b, const TaskFilter& f) {
  return describe(b) + ", |w| " + describe(f.length) + ", s " + describe(f.s) +
         ", d " + describe(f.d);
}

// The base points of (w, t, s) the acceptance test takes, one by one.
Wide base_points_by_trial(const Bounds& bounds, const Point& w, int64_t t,
                          int64_t s) {
  Wide n = 0;
  for (int64_t x = bounds.lower; x <= bounds.upper; ++x) {
    for (int64_t y = bounds.lower; y <= bounds.upper; ++y) {
      for (int64_t z = bounds.lower; z <= bounds.upper; ++z) {
        if (accepted_task(bounds, {{x, y, z}, w, t, s})) ++n;
      }
    }
  }
  return n;
}

int64_t max_magnitude(const Point& w) {
  return static_cast<int64_t>(
      std::max({magnitude(w[0]), magnitude(w[1]), magnitude(w[2])}));
}

int64_t width(const Bounds& b) { return int64_t{b.upper} - b.lower + 1; }

// Every direction of the box that has a whole length (zero and repeated
// coordinates too: they must count nothing), with every t and s of the box.
TEST(CountTest, BasePointsAreThoseTheAcceptanceTestTakes) {
  for (const Bounds bounds :
       {Bounds{-6, 6}, Bounds{-3, 9}, Bounds{0, 14}, Bounds{-9, 2}}) {
    int checked = 0;
    for (int64_t a = bounds.lower; a <= bounds.upper; ++a) {
      for (int64_t b = bounds.lower; b <= bounds.upper; ++b) {
        for (int64_t c = bounds.lower; c <= bounds.upper; ++c) {
          const Point w{a, b, c};
          if (!exact_sqrt(squared_length(w))) continue;
          for (int64_t t = bounds.lower; t <= bounds.upper; ++t) {
            for (int64_t s = bounds.lower; s <= bounds.upper; ++s) {
              // Where P, M, A and B are too far apart for the box, no
              // base point can serve; spare the trial.
              const int64_t s_size = s < 0 ? -s : s;
              const int64_t span = std::max<int64_t>({0, t + s_size}) -
                                   std::min<int64_t>({0, t - s_size});
              const bool fits = span * max_magnitude(w) < width(bounds);
              const Wide expected =
                  fits ? base_points_by_trial(bounds, w, t, s) : 0;
              ASSERT_EQ(count_base_points(bounds, w, t, s), expected)
                  << describe(bounds) << ", w (" << a << ", " << b << ", " << c
                  << "), t " << t << ", s " << s;
              checked += expected > 0 ? 1 : 0;
            }
          }
        }
      }
    }
    EXPECT_GT(checked, 0) << describe(bounds) << ": nothing to compare";
  }
}

// Which ties a direction has is worked out once for all its t, while the
// values a coordinate must avoid meet only at some t: there two of them are
// one value, to be avoided once. Each row a direction and a t where two
// such values meet (and a t beside it where they do not), against the
// acceptance test point by point over a box wide enough for several s.
TEST(CountTest, ValuesToAvoidThatMeetAtOneTAreAvoidedOnce) {
  struct Case {
    Point w;
    int64_t t;
    const char* meeting;
  };
  const std::vector<Case> cases = {
      {{2, 3, 6}, 2, "P_1 != w_1 and M_1 != w_3: 2 = 6 - 2*2"},
      {{2, 3, 6}, 3, "none (beside t = 2)"},
      {{2, 3, 6}, -1, "P_2 != w_3 and M_2 != w_1: 6 = 2 + 3"},
      {{-6, 6, 7}, 2, "a value of x_1 and one of x_2 shifted, in a tie"},
      {{-6, 6, 7}, -2, "the same at -t"},
      {{-4, 4, 7}, 3, "a value of x_3 shifted by b in the tie (0, 9)"},
      {{-4, 4, 7}, -3, "the same at -t"},
      {{-4, -8, 8}, -3, "values of two coordinates, in a tie"},
      {{-4, -8, 8}, 4, "values of two coordinates, in a tie"},
  };
  const Bounds bounds{-30, 30};
  int with_points = 0;
  for (const Case& c : cases) {
    for (int64_t s = 1; s <= 4; ++s) {
      const Wide expected = base_points_by_trial(bounds, c.w, c.t, s);
      EXPECT_EQ(count_base_points(bounds, c.w, c.t, s), expected)
          << "w (" << c.w[0] << ", " << c.w[1] << ", " << c.w[2] << "), t "
          << c.t << ", s " << s << " (" << c.meeting << ")";
      EXPECT_EQ(sum_base_points(bounds, c.w, c.t, s, s), UInt256(expected))
          << "summed, w (" << c.w[0] << ", " << c.w[1] << ", " << c.w[2]
          << "), t " << c.t << ", s " << s;
      with_points += expected > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(with_points, 20) << "too few rows with base points";
}

// A stretch of s summed at once (in closed form where it is long) against
// the same base points counted s by s: boxes symmetric, lopsided, on one
// side of 0 and at the ends of 32 bits, directions short and long, t of
// either sign, stretches from s = 1, across s = |t| and past the last s
// that fits.
TEST(CountTest, BasePointsSummedOverSAreThoseCountedOneByOne) {
  struct Case {
    Bounds bounds;
    std::vector<Point> directions;
    std::vector<int64_t> ts;
  };
  const int64_t k = int64_t{1} << 20;
  const std::vector<Case> cases = {
      {{-100, 100},
       {{1, 2, -2}, {-2, 3, 6}, {2, -3, 6}, {1, 4, 8}, {-4, -4, 7}},
       {-9, -2, -1, 1, 3, 8, 20}},
      {{-37, 80}, {{1, 2, -2}, {2, 3, 6}, {-6, 2, 3}}, {-5, -1, 2, 7, 15}},
      {{0, 150}, {{2, 3, 6}, {1, 4, 8}, {4, 5, 20}}, {-4, -1, 1, 6, 11}},
      {{-150, -1}, {{-2, -3, -6}, {-8, -4, -1}}, {-3, 1, 2, 9}},
      {{INT32_MIN, INT32_MAX},
       {{k, 2 * k, -2 * k}, {-2 * k, 3 * k, 6 * k}, {3 * k, -2 * k, 6 * k}},
       {-700, -1, 1, 2, 300}},
      {{INT32_MAX - 3000, INT32_MAX}, {{2, 3, 6}}, {}},
  };
  int summed = 0;
  for (const Case& c : cases) {
    for (const Point& w : c.directions) {
      for (const int64_t t : c.ts) {
        const int64_t size = t < 0 ? -t : t;
        for (const auto& [first, last] :
             std::vector<std::pair<int64_t, int64_t>>{
                 {1, 5000}, {size, size + 60}, {size + 1, 3000}, {7, 40}}) {
          UInt256 one_by_one = 0;
          for (int64_t s = first; s <= last; ++s) {
            const Wide points = count_base_points(c.bounds, w, t, s);
            one_by_one += points;
            // Past the last s that fits, none fits again.
            if (points == 0 && s > size) break;
          }
          ASSERT_EQ(sum_base_points(c.bounds, w, t, first, last), one_by_one)
              << describe(c.bounds) << ", w (" << w[0] << ", " << w[1] << ", "
              << w[2] << "), t " << t << ", s " << first << ".." << last;
          summed += one_by_one > 0 ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(summed, 100) << "too few stretches with base points";
}

void expect_counts_as_listed(const Bounds& bounds, const TaskFilter& filter) {
  const Counts listed = count_exercises_by_listing(bounds, filter);
  const Counts counted = count_exercises(bounds, filter);
  EXPECT_EQ(counted.exercises, listed.exercises) << describe(bounds, filter);
  EXPECT_EQ(counted.tasks, listed.tasks) << describe(bounds, filter);
}

TEST(CountTest, EveryBoxWithinSixCountsWhatTheListingCounts) {
  for (int32_t lower = -6; lower <= 6; ++lower) {
    for (int32_t upper = lower - 1; upper <= 6; ++upper) {
      expect_counts_as_listed({lower, upper}, {});
    }
  }
}

TEST(CountTest, LopsidedAndWiderBoxesCountWhatTheListingCounts) {
  for (const Bounds bounds :
       {Bounds{-3, 9}, Bounds{0, 12}, Bounds{-12, 0}, Bounds{5, 20},
        Bounds{-20, -4}, Bounds{-13, 7}, Bounds{-2, 14}, Bounds{-11, 11},
        Bounds{INT32_MIN, INT32_MIN + 40}, Bounds{INT32_MAX - 40, INT32_MAX}}) {
    expect_counts_as_listed(bounds, {});
  }
}

TEST(CountTest, FilteredCountsAreWhatTheListingCounts) {
  const Range all = TaskFilter::kAll;
  const std::vector<TaskFilter> filters = {
      {.length = {3, 3}, .s = all, .d = all},
      {.length = {7, 9}, .s = all, .d = all},
      {.length = all, .s = {1, 1}, .d = all},
      {.length = all, .s = {2, 4}, .d = all},
      {.length = all, .s = all, .d = {6, 14}},
      {.length = {3, 7}, .s = {1, 2}, .d = {7, 12}},
      {.length = {11, 11}, .s = all, .d = all},
      {.length = all, .s = {40, 50}, .d = all},  // none: s too large
      {.length = all, .s = all, .d = {1, 2}},    // none: d >= 3
      {.length = {4, 6}, .s = all, .d = all},    // 4 and 6 no length
  };
  for (const Bounds bounds :
       {Bounds{-6, 6}, Bounds{-3, 9}, Bounds{-10, 10}, Bounds{0, 16}}) {
    for (const TaskFilter& filter : filters) {
      expect_counts_as_listed(bounds, filter);
    }
  }
  // Filters that leave nothing give nothing, not a stray count.
  const Counts none =
      count_exercises({-10, 10}, {.length = all, .s = all, .d = {1, 2}});
  EXPECT_EQ(none.exercises, 0u);
  EXPECT_EQ(none.tasks, 0u);
}

// The exercises of the search whose task passes `filter`, taken one by
// one as aufgaben alle lists them, and the tasks among them (s > 0, or
// s < 0 where −s is no value of the box): the reference of a filter on t,
// which the listing's runs take in one step each.
Counts counts_by_search(const Bounds& bounds, const TaskFilter& filter) {
  const Range box = box_of(bounds);
  Counts counts;
  search_exercises(bounds, [&](const Exercise& e) {
    const auto s = static_cast<int64_t>(e.s);
    const int64_t size = s < 0 ? -s : s;
    const auto length =
        static_cast<uint64_t>(e.d) / static_cast<uint64_t>(size);
    if (!filter.passes(length, static_cast<int64_t>(e.t), size)) return true;
    counts.exercises += 1;
    if (s > 0 || !box.contains(-s)) counts.tasks += 1;
    return true;
  });
  return counts;
}

void expect_counts_as_searched(const Bounds& bounds, const TaskFilter& filter) {
  const Counts searched = counts_by_search(bounds, filter);
  const Counts listed = count_exercises_by_listing(bounds, filter);
  const Counts counted = count_exercises(bounds, filter);
  const std::string what = describe(bounds, filter) + ", without P";
  EXPECT_EQ(counted.exercises, searched.exercises) << what;
  EXPECT_EQ(counted.tasks, searched.tasks) << what;
  EXPECT_EQ(listed.exercises, searched.exercises) << what << ", listing";
  EXPECT_EQ(listed.tasks, searched.tasks) << what << ", listing";
}

// Without A or B at P, alone and with the other filters: every box within
// six, and lopsided and wider ones, count what the search finds.
TEST(CountTest, CountsWithoutPAreWhatTheSearchFindsInEveryBoxWithinSix) {
  const Range all = TaskFilter::kAll;
  const std::vector<TaskFilter> filters = {
      {.length = all, .s = all, .d = all, .ohne_p = true},
      {.length = {3, 3}, .s = {1, 1}, .d = all, .ohne_p = true},
      {.length = all, .s = {2, 4}, .d = all, .ohne_p = true},
      {.length = {3, 7}, .s = all, .d = {6, 14}, .ohne_p = true},
  };
  for (int32_t lower = -6; lower <= 6; ++lower) {
    for (int32_t upper = lower - 1; upper <= 6; ++upper) {
      for (const TaskFilter& filter : filters) {
        expect_counts_as_searched({lower, upper}, filter);
      }
    }
  }
}

TEST(CountTest, CountsWithoutPAreWhatTheSearchFindsInLopsidedBoxes) {
  const Range all = TaskFilter::kAll;
  const std::vector<TaskFilter> filters = {
      {.length = all, .s = all, .d = all, .ohne_p = true},
      {.length = {3, 7}, .s = {1, 2}, .d = {6, 11}, .ohne_p = true},
      {.length = all,
       .s = {2, TaskFilter::kMost},
       .d = {12, TaskFilter::kMost},
       .ohne_p = true},
      {.length = {7, 9}, .s = all, .d = all, .ohne_p = true},
  };
  for (const Bounds bounds :
       {Bounds{-3, 9}, Bounds{0, 12}, Bounds{-12, 0}, Bounds{-11, 1},
        Bounds{1, 13}, Bounds{5, 20}, Bounds{-20, -4}, Bounds{-13, 7},
        Bounds{-10, 10}, Bounds{INT32_MIN, INT32_MIN + 40},
        Bounds{INT32_MAX - 40, INT32_MAX}}) {
    for (const TaskFilter& filter : filters) {
      expect_counts_as_searched(bounds, filter);
    }
  }
}

// The share the issue of the filter is about: of 384 exercises between −5
// and 5, 216 give P away, all with s = 1 or 2; what is left has s = 1.
TEST(CountTest, WithoutPTheDefaultBoundsKeepTheirExercisesOfSOne) {
  TaskFilter without_p;
  without_p.ohne_p = true;
  EXPECT_EQ(count_exercises({-5, 5}, without_p).exercises, 384u - 216u);
  TaskFilter s_one = without_p;
  s_one.s = {1, 1};
  EXPECT_EQ(count_exercises({-5, 5}, s_one).exercises, 384u - 216u);
}

TEST(CountTest, WellKnownBoundsGiveTheirCounts) {
  struct Known {
    Bounds bounds;
    uint64_t exercises;
  };
  for (const Known& known : {Known{{-5, 5}, 384}, Known{{-10, 10}, 352032},
                             Known{{-20, 20}, 60096984}}) {
    const Counts counts = count_exercises(known.bounds);
    EXPECT_EQ(counts.exercises, known.exercises) << describe(known.bounds);
    // A symmetric box has −s for every s.
    EXPECT_EQ(counts.tasks * 2, counts.exercises) << describe(known.bounds);
  }
}

TEST(CountTest, ProgressRunsUpwardsWithinTheBounds) {
  for (const Bounds bounds : {Bounds{-30, 30}, Bounds{0, 40}}) {
    std::vector<int64_t> seen;
    count_exercises(bounds, [&](int64_t x) { seen.push_back(x); });
    ASSERT_GE(seen.size(), 2u) << describe(bounds);
    for (size_t k = 0; k < seen.size(); ++k) {
      EXPECT_GE(seen[k], bounds.lower) << describe(bounds) << ", call " << k;
      EXPECT_LE(seen[k], bounds.upper) << describe(bounds) << ", call " << k;
      if (k > 0) {
        EXPECT_GT(seen[k], seen[k - 1]) << describe(bounds);
      }
    }
    // The last report is near the end: the bar does not stop halfway.
    EXPECT_GE(seen.back() - bounds.lower,
              (bounds.upper - bounds.lower) * 9 / 10)
        << describe(bounds);
  }
}

// Far out in 32 bits, where the places' products would pass 64 bits: the
// count must not overflow (UndefinedBehaviorSanitizer watches), and a
// direction counts the same in any order of its coordinates.
TEST(CountTest, BasePointsOfHugeDirectionsDoNotDependOnTheOrder) {
  const Bounds widest{INT32_MIN, INT32_MAX};
  const int64_t k = int64_t{1} << 28;
  const Point w{k, 2 * k, -2 * k};  // |w| = 3k
  for (const auto& [t, s] : std::vector<std::pair<int64_t, int64_t>>{
           {1, 1}, {-1, 1}, {2, 1}, {1, 3}, {-3, 1}, {INT32_MAX, 1}}) {
    const Wide in_order = count_base_points(widest, w, t, s);
    EXPECT_EQ(count_base_points(widest, {w[2], w[0], w[1]}, t, s), in_order)
        << "t " << t << ", s " << s;
    EXPECT_EQ(count_base_points(widest, {w[1], w[2], w[0]}, t, s), in_order)
        << "t " << t << ", s " << s;
  }
  // Span 2: W − 2·|w_i| places for each P_i, less at most 6 holes each and
  // 12 planes of fewer than W² points where two values meet: fewer than
  // 20·(W − 2·|w_i|)² points in all.
  const Wide some = count_base_points(widest, w, 1, 1);
  const Wide box = Wide{1} << 32;
  const auto places = [&](int64_t times, int64_t less) {
    return box - static_cast<Wide>(times * k + less);
  };
  EXPECT_LE(some, places(2, 0) * places(4, 0) * places(4, 0));
  EXPECT_GE(some, places(2, 20) * places(4, 20) * places(4, 20));
}

// Counts the program printed before the count was taken in closed form
// (aufgaben anzahl of release 16ae5d4, which summed the base points of every
// w, t and s one by one): facts found independently of the code under test.
// The levels are aufgaben's --stufe (request/levels.h), each without A or
// B at P.
struct Printed {
  Bounds bounds;
  TaskFilter filter;
  const char* exercises;
};

constexpr Range kAllOf = TaskFilter::kAll;
constexpr TaskFilter kLeicht{
    .length = {3, 3}, .s = {1, 1}, .d = kAllOf, .ohne_p = true};
constexpr TaskFilter kMittel{
    .length = {3, 7}, .s = {1, 2}, .d = {6, 11}, .ohne_p = true};
constexpr TaskFilter kSchwer{.length = kAllOf,
                             .s = {2, TaskFilter::kMost},
                             .d = {12, TaskFilter::kMost},
                             .ohne_p = true};

void expect_printed_counts(const std::vector<Printed>& rows,
                           unsigned threads = 1) {
  for (const Printed& row : rows) {
    const Counts counts =
        count_exercises(row.bounds, row.filter, nullptr, threads);
    EXPECT_EQ(to_decimal(counts.exercises), row.exercises)
        << describe(row.bounds, row.filter)
        << (row.filter.ohne_p ? ", without P" : "") << " on " << threads
        << " threads";
  }
}

// As aufgaben anzahl counts: on every core, at least two.
void expect_printed_counts_on_every_core(const std::vector<Printed>& rows) {
  expect_printed_counts(rows,
                        std::max(2U, std::thread::hardware_concurrency()));
}

TEST(CountTest, CountsAreThoseThePreviousReleasePrinted) {
  constexpr Range all = kAllOf;
  expect_printed_counts({
      {{-100, 100}, kLeicht, "8912447376"},
      {{-100, 100}, kMittel, "26150358648"},
      {{-100, 100}, {.length = {3, 3}, .s = all, .d = all}, "156519710856"},
      {{-100, 100}, {.length = {7, 9}, .s = all, .d = all}, "197456355936"},
      {{-1000, 1000}, kLeicht, "109512220662816"},
      {{-1000, 1000}, kMittel, "348949148643576"},
      {{-1000, 1000},
       {.length = {3, 3}, .s = {499, 499}, .d = all},
       "47410152"},
      {{0, INT32_MAX}, {.length = {3, 3}, .s = all, .d = all}, "0"},
      {{INT32_MIN, 0}, {.length = {3, 3}, .s = all, .d = all}, "0"},
      {{-100, 100}, {.length = all, .s = all, .d = {30, 60}}, "418591215504"},
      {{-100, 100}, {.length = all, .s = {2, 5}, .d = all}, "416860180320"},
      {{-100, 100},
       {.length = {3, 30}, .s = {2, 4}, .d = {10, 80}},
       "280694910072"},
      {{-500, 1},
       {.length = all, .s = all, .d = all, .ohne_p = true},
       "4937712939852"},
      {{-100, 100}, kSchwer, "541272049824"},
      {{-100, 100}, {.length = all, .s = {1, 1}, .d = all}, "414728764008"},
      {{-10000, 10000}, kLeicht, "1117491232032537216"},
      {{-100, 100},
       {.length = all, .s = all, .d = all, .ohne_p = true},
       "782605455336"},
      {{-100, 100}, {.length = all, .s = all, .d = all}, "1057262211528"},
      {{-1000, 0}, {.length = all, .s = all, .d = all}, "185582599581900"},
      {{1, 1000}, {.length = all, .s = all, .d = all}, "182939559132324"},
      {{0, 1000}, {.length = all, .s = all, .d = all}, "183735270492186"},
      {{-1000, 1000},
       {.length = all, .s = all, .d = {1000, 1000}},
       "42426125780424"},
      {{-1000, 1000}, {.length = all, .s = {500, 500}, .d = all}, "0"},
      {{-2000, -5}, {.length = all, .s = all, .d = all}, "1236241698227556"},
      {{-1000, 1000},
       {.length = {3, 3}, .s = all, .d = all},
       "18816306000006984"},
      {{5, 2000}, {.length = all, .s = all, .d = all}, "1228437399681174"},
      {{-1000, 1000},
       {.length = all, .s = all, .d = {30, 60}},
       "9942175760792448"},
      {{-100000, 100000}, kLeicht, "11197489123303123281216"},
      {{-1000, 1000},
       {.length = {3, 7}, .s = all, .d = all},
       "36655631492078904"},
      {{-300, 300}, {.length = all, .s = all, .d = all}, "450894738312360"},
      {{-1000, 1000},
       {.length = all, .s = {20, 40}, .d = all},
       "29965499433241104"},
      {{-1000, 1000},
       {.length = {100, 200}, .s = all, .d = all},
       "39892846051590408"},
      {{-1000000, 1000000},
       {.length = all, .s = all, .d = {3, 3}},
       "111997872905611352702630496"},
      {{-1000000, 1000000}, kLeicht, "111997488912331311230721216"},
      {{-1000000, 1000000},
       {.length = {3, 3}, .s = {1, 1}, .d = all},
       "111997872905611352702630496"},
  });
}

// The same for the boxes that took the previous release seconds each,
// counted on every core.
TEST(CountTest, WideCountsAreThoseThePreviousReleasePrinted) {
  constexpr Range all = kAllOf;
  expect_printed_counts_on_every_core({
      {{-300, 700}, {.length = all, .s = all, .d = all}, "6917617055843436"},
      {{-1000, 1000},
       {.length = all, .s = {1, 1}, .d = all, .ohne_p = true},
       "36639582033611184"},
      {{-1000, 1000},
       {.length = all, .s = {1, 1}, .d = all},
       "61499697815129712"},
      {{-1000, 1000}, kSchwer, "201120585744518208"},
      {{-1000, 1000},
       {.length = all, .s = all, .d = all, .ohne_p = true},
       "237978061505669832"},
      {{-1000, 1000},
       {.length = all, .s = all, .d = all},
       "277555046015329344"},
      {{-1000000, 1000000},
       {.length = {3, 7}, .s = {1, 1}, .d = all},
       "359991494947764373933783344"},
      {{-999, 1000}, {.length = all, .s = all, .d = all}, "276824388043174968"},
      {{-1000000, 1000000},
       {.length = all, .s = all, .d = {3, 10}},
       "812257398221505961772944704"},
      {{-1000, 999}, {.length = all, .s = all, .d = all}, "276824388043174968"},
      {{-10000, 10000},
       {.length = {3, 3}, .s = all, .d = all},
       "1916132724329821406112"},
      {{-2000, 2000},
       {.length = all, .s = all, .d = all},
       "10594264544897174592"},
      {{-3000, 5000},
       {.length = {3, 30}, .s = all, .d = all},
       "112417369927162895736"},
  });
}

// A count shared among threads adds up what one thread adds up, however
// many there are (more than magnitudes to hand out, too), and reports its
// progress on the calling thread only, upwards.
TEST(CountTest, CountsDoNotDependOnTheThreads) {
  constexpr Range all = kAllOf;
  const std::vector<Printed> boxes{
      {{-30, 30}, {}, ""},
      {{-7, 40}, {}, ""},
      {{0, 25}, {}, ""},
      {{-25, -3}, {}, ""},
      {{-5, 5}, {}, ""},
      {{-40, 40}, kMittel, ""},
      {{-20, 21}, {.length = all, .s = all, .d = all, .ohne_p = true}, ""},
      {{-30, 30}, {.length = {7, 9}, .s = {2, 3}, .d = all}, ""},
  };
  for (const Printed& box : boxes) {
    const Counts alone = count_exercises(box.bounds, box.filter);
    for (const unsigned threads : {0U, 2U, 3U, 8U, 1000U}) {
      std::vector<int64_t> seen;
      bool elsewhere = false;
      const std::thread::id caller = std::this_thread::get_id();
      const Counts shared = count_exercises(
          box.bounds, box.filter,
          [&](int64_t x) {
            elsewhere |= std::this_thread::get_id() != caller;
            seen.push_back(x);
          },
          threads);
      const std::string where = describe(box.bounds, box.filter) + " on " +
                                std::to_string(threads) + " threads";
      EXPECT_EQ(shared.exercises, alone.exercises) << where;
      EXPECT_EQ(shared.tasks, alone.tasks) << where;
      EXPECT_FALSE(elsewhere) << where;
      EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << where;
      EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [&](int64_t x) {
        return x >= box.bounds.lower && x <= box.bounds.upper;
      })) << where;
    }
  }
}

}  // namespace
}  // namespace aufgaben
