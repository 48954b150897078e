#include "search/search.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "search/test_support.h"

namespace aufgaben {
namespace {

using SearchFunction = void (*)(const Bounds&, const ExerciseHandler&);

std::vector<Exercise> collect(SearchFunction search, const Bounds& bounds) {
  std::vector<Exercise> found;
  search(bounds, [&](const Exercise& e) {
    found.push_back(e);
    return true;
  });
  return found;
}

void search_fast(const Bounds& bounds, const ExerciseHandler& on_exercise) {
  search_exercises(bounds, on_exercise);
}

void search_exhaustively(const Bounds& bounds,
                         const ExerciseHandler& on_exercise) {
  search_exercises_exhaustively(bounds, on_exercise);
}

std::string describe(const Bounds& b) {
  return "bounds " + std::to_string(b.lower) + " and " +
         std::to_string(b.upper);
}

Exercise make(Vec3 P, Vec3 w, double t, double s, Vec3 M, Vec3 A, Vec3 B,
              double d) {
  return {.P = P, .w = w, .M = M, .A = A, .B = B, .t = t, .s = s, .d = d};
}

TEST(SearchTest, DefaultBoundsGiveTheKnownExercises) {
  const std::vector<Exercise> found = collect(search_fast, Bounds{});
  ASSERT_EQ(found.size(), 384u);
  EXPECT_EQ(found[0], kFirstDefaultExercise);
  EXPECT_EQ(found[1], make({-5, -4, 3}, {1, 2, -2}, 2, -1, {-3, 0, -1},
                           {-4, -2, 1}, {-2, 2, -3}, 3));
  EXPECT_EQ(found[2], make({-5, -4, 3}, {1, 2, -2}, 2, 1, {-3, 0, -1},
                           {-2, 2, -3}, {-4, -2, 1}, 3));
  EXPECT_EQ(found[382], make({5, 4, -3}, {-1, -2, 2}, 2, 1, {3, 0, 1},
                             {2, -2, 3}, {4, 2, -1}, 3));
  EXPECT_EQ(found[383], make({5, 4, -3}, {-1, -2, 2}, 2, 2, {3, 0, 1},
                             {1, -4, 5}, {5, 4, -3}, 6));

  int short_ones = 0;
  int a_at_p = 0;
  int b_at_p = 0;
  std::set<double> ts;
  std::set<double> ss;
  std::set<std::tuple<double, double, double>> directions;
  for (const Exercise& e : found) {
    EXPECT_TRUE(e.d == 3 || e.d == 6) << e.d;
    if (e.d == 3) ++short_ones;
    if (e.A == e.P) ++a_at_p;
    if (e.B == e.P) ++b_at_p;
    ts.insert(e.t);
    ss.insert(e.s);
    directions.emplace(e.w.x, e.w.y, e.w.z);
  }
  EXPECT_EQ(short_ones, 240);
  EXPECT_EQ(a_at_p, 108);
  EXPECT_EQ(b_at_p, 108);
  EXPECT_EQ(ts, (std::set<double>{-4, -2, -1, 1, 2, 4}));
  EXPECT_EQ(ss, (std::set<double>{-2, -1, 1, 2}));
  EXPECT_EQ(directions.size(), 24u);
}

TEST(SearchTest, TheOnlyNineValueRangesWithExercisesGiveTwelve) {
  const std::vector<Exercise> upper = collect(search_fast, {-3, 5});
  ASSERT_EQ(upper.size(), 12u);
  EXPECT_EQ(upper[0], make({-3, 4, 5}, {2, -2, -1}, 2, -1, {1, 0, 3},
                           {-1, 2, 4}, {3, -2, 2}, 3));
  const std::vector<Exercise> lower = collect(search_fast, {-5, 3});
  ASSERT_EQ(lower.size(), 12u);
  EXPECT_EQ(lower[0], make({-5, -4, 3}, {1, 2, -2}, 2, -1, {-3, 0, -1},
                           {-4, -2, 1}, {-2, 2, -3}, 3));
  for (const auto& e : upper) EXPECT_EQ(e.d, 3);
  for (const auto& e : lower) EXPECT_EQ(e.d, 3);
}

TEST(SearchTest, BoundsWithoutExercisesYieldNothingInEitherSearch) {
  const Bounds cases[] = {{-4, 4},
                          {0, 8},
                          {1, 9},
                          {-8, 0},
                          {-3, 3},
                          {5, -5},
                          {INT32_MAX - 8, INT32_MAX},
                          {INT32_MIN, INT32_MIN + 8},
                          {INT32_MAX, INT32_MIN},
                          {INT32_MAX, INT32_MAX}};
  for (const Bounds& bounds : cases) {
    EXPECT_TRUE(collect(search_fast, bounds).empty()) << describe(bounds);
    EXPECT_TRUE(collect(search_exercises_exhaustively, bounds).empty())
        << describe(bounds);
  }
}

TEST(SearchTest, WideBoundsReachTheirFirstExerciseAtOnce) {
  // The handler stops the search at its first exercise. Would the search
  // enumerate naively, this would run for ages rather than fail. The
  // expected exercises were found by an independent search.
  struct Case {
    Bounds bounds;
    Exercise first;
  };
  const Case cases[] = {
      {{-1000, 1000},
       make({-1000, -999, -998}, {-997, -992, -136}, -1, -1, {-3, -7, -862},
            {994, 985, -726}, {-1000, -999, -998}, 1413)},
      {{-1'000'000, 3},
       make({-1'000'000, -999'999, -999'998}, {-500'001, -499'994, -140'358},
            -1, -1, {-499'999, -500'005, -859'640}, {2, -11, -719'282},
            {-1'000'000, -999'999, -999'998}, 720'899)},
  };
  for (const Case& c : cases) {
    std::vector<Exercise> found;
    search_exercises(c.bounds, [&found](const Exercise& e) {
      found.push_back(e);
      return false;
    });
    ASSERT_EQ(found.size(), 1u) << describe(c.bounds);
    EXPECT_EQ(found[0], c.first) << describe(c.bounds);
  }
}

TEST(SearchTest, AHandlerThatSaysStopGetsNoFurtherExercise) {
  const std::pair<const char*, SearchFunction> searches[] = {
      {"fast", search_fast}, {"exhaustive", search_exhaustively}};
  for (const auto& [name, search] : searches) {
    for (const int wanted : {1, 3, 383}) {
      int handed = 0;
      search({-5, 5}, [&](const Exercise&) { return ++handed < wanted; });
      EXPECT_EQ(handed, wanted) << name << " search, stop after " << wanted;
    }
  }
}

Vec3 doubles(const Point& p) {
  return {static_cast<double>(p[0]), static_cast<double>(p[1]),
          static_cast<double>(p[2])};
}

// Each exercise's task in the search's order: the exercise with s > 0, or
// with s < 0 where −s is no value of the box, with A and B exchanged for
// s < 0. Boxes that reach further below 0 than above (−11..2, −13..0) list
// tasks of the second kind.
TEST(SearchTest, TaskSearchHandsOverEachExercisesTaskOnceInOrder) {
  const Bounds cases[] = {{-5, 5}, {-3, 5}, {-11, 2}, {-13, 0}, {0, 12}};
  for (const Bounds& bounds : cases) {
    const std::vector<Exercise> exercises = collect(search_fast, bounds);
    std::vector<Task> tasks;
    search_tasks(bounds, [&](const Task& task) {
      tasks.push_back(task);
      return true;
    });
    size_t next = 0;
    for (const Exercise& e : exercises) {
      if (e.s < 0 && -e.s <= bounds.upper) continue;  // listed with −s
      ASSERT_LT(next, tasks.size()) << describe(bounds);
      const Task& task = tasks[next++];
      const bool exchanged = e.s < 0;
      const std::string where =
          describe(bounds) + ", task of exercise " + testing::PrintToString(e);
      EXPECT_EQ(doubles(task.P), e.P) << where;
      EXPECT_EQ(doubles(task.w), e.w) << where;
      EXPECT_EQ(static_cast<double>(task.t), e.t) << where;
      EXPECT_EQ(static_cast<double>(task.s), exchanged ? -e.s : e.s) << where;
      EXPECT_EQ(doubles(task.M), e.M) << where;
      EXPECT_EQ(doubles(task.A), exchanged ? e.B : e.A) << where;
      EXPECT_EQ(doubles(task.B), exchanged ? e.A : e.B) << where;
      EXPECT_EQ(static_cast<double>(task.d), e.d) << where;
      EXPECT_EQ(task.length * static_cast<uint64_t>(task.s), task.d) << where;
    }
    EXPECT_EQ(next, tasks.size()) << describe(bounds);
    EXPECT_EQ(tasks.size(), count_exercises(bounds).tasks) << describe(bounds);
  }
}

TEST(SearchTest, TaskSearchStopsWhenTheHandlerSaysSo) {
  for (const int wanted : {1, 3, 192}) {
    int handed = 0;
    search_tasks({-5, 5}, [&](const Task&) { return ++handed < wanted; });
    EXPECT_EQ(handed, wanted) << "stop after " << wanted;
  }
}

// Filtered counts against the listing of the same bounds, filtered by hand:
// a task passes when its |w|, |s| and d = |s|·|w| lie in the three ranges.
// The listing of the small boxes is the exhaustive one.
struct FilterCase {
  Bounds bounds;
  TaskFilter filter;
  const char* what;
};

TEST(SearchTest, FilteredCountsEqualAListingFilteredByHand) {
  const Range all{1, TaskFilter::kMost};
  const FilterCase cases[] = {
      {{-5, 5}, {}, "no filter"},
      {{-5, 5}, {.length = {3, 3}, .s = all, .d = all}, "|w| = 3"},
      {{-5, 5}, {.length = all, .s = {1, 1}, .d = all}, "s = 1"},
      {{-5, 5}, {.length = all, .s = all, .d = {6, 6}}, "d = 6"},
      {{-5, 5}, {.length = all, .s = {3, 9}, .d = all}, "nothing: s >= 3"},
      {{-3, 5}, {.length = all, .s = {1, 1}, .d = all}, "few: s = 1"},
      {{-9, 9},
       {.length = {4, 7}, .s = {1, 2}, .d = {7, 12}},
       "all three ranges"},
      {{-9, 9}, {.length = {7, 7}, .s = all, .d = all}, "|w| = 7"},
      {{0, 16}, {.length = {7, 9}, .s = all, .d = all}, "one-sided box"},
      {{-9, 9}, {.length = all, .s = all, .d = {1, 2}}, "nothing: d <= 2"},
  };
  std::map<std::pair<int32_t, int32_t>, std::vector<Exercise>> listings;
  for (const FilterCase& c : cases) {
    std::vector<Exercise>& listed = listings[{c.bounds.lower, c.bounds.upper}];
    if (listed.empty()) {
      const bool small = c.bounds.upper - c.bounds.lower <= 10;
      listed = collect(small ? search_exhaustively : search_fast, c.bounds);
    }
    Counts expected;
    for (const Exercise& e : listed) {
      const auto s = static_cast<int64_t>(e.s < 0 ? -e.s : e.s);
      const auto d = static_cast<int64_t>(e.d);
      const int64_t length = d / s;
      if (c.filter.length.contains(length) && c.filter.s.contains(s) &&
          c.filter.d.contains(d)) {
        ++expected.exercises;
        // A task once: by its s > 0, or by −s where s is not in the box.
        const bool mirror_listed =
            e.s < 0 && e.s >= c.bounds.lower && -e.s <= c.bounds.upper;
        if (!mirror_listed) ++expected.tasks;
      }
    }
    const Counts counts = count_exercises(c.bounds, c.filter);
    EXPECT_EQ(counts.exercises, expected.exercises)
        << c.what << ", " << describe(c.bounds);
    EXPECT_EQ(counts.tasks, expected.tasks)
        << c.what << ", " << describe(c.bounds);
    if (std::string_view(c.what).starts_with("nothing")) {
      EXPECT_EQ(counts.exercises, 0u) << c.what;
    } else if (c.filter.narrows()) {
      // Exchanging coordinates keeps |w|, s and d: a filter that leaves any
      // task leaves at least four.
      EXPECT_GE(counts.tasks, 4u) << c.what << ", " << describe(c.bounds);
    }
  }
}

// The fast search must hand over exactly what the exhaustive one does, in the
// same order, for every pair of bounds with -6 <= lower <= upper <= 6 and a
// few wider or shifted ones.
class SearchEquivalenceTest : public testing::TestWithParam<Bounds> {};

TEST_P(SearchEquivalenceTest, FastSearchHandsOverWhatExhaustiveSearchDoes) {
  const Bounds bounds = GetParam();
  const std::vector<Exercise> plain =
      collect(search_exercises_exhaustively, bounds);
  for (const SearchMethod method :
       {SearchMethod::kAuto, SearchMethod::kRowScan}) {
    std::vector<Exercise> fast;
    search_exercises(
        bounds,
        [&](const Exercise& e) {
          fast.push_back(e);
          return true;
        },
        method);
    const std::string where = describe(bounds) + ", method " +
                              std::to_string(static_cast<int>(method));
    ASSERT_EQ(fast.size(), plain.size()) << where;
    for (size_t i = 0; i < fast.size(); ++i) {
      ASSERT_EQ(fast[i], plain[i]) << where << ", exercise " << i;
    }
  }
}

std::vector<Bounds> small_bounds() {
  std::vector<Bounds> all;
  for (int32_t lower = -6; lower <= 6; ++lower) {
    for (int32_t upper = lower; upper <= 6; ++upper) {
      all.push_back({lower, upper});
    }
  }
  return all;
}

std::string bounds_name(const testing::TestParamInfo<Bounds>& info) {
  std::string name =
      std::to_string(info.param.lower) + "_" + std::to_string(info.param.upper);
  for (char& c : name) {
    if (c == '-') c = 'm';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Small, SearchEquivalenceTest,
                         testing::ValuesIn(small_bounds()), bounds_name);
INSTANTIATE_TEST_SUITE_P(Wider, SearchEquivalenceTest,
                         testing::Values(Bounds{-7, 7}, Bounds{0, 12},
                                         Bounds{-9, 1}),
                         bounds_name);

}  // namespace
}  // namespace aufgaben
