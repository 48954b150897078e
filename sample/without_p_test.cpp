// Draws that leave out the tasks whose A or B is P: by the shape sampler's
// own pair counts, and checked around the other methods. Each route gives
// only tasks that pass, uniformly among them, ends exactly where every one
// is drawn, tells exactly when none exists, and matches groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sample/draw.h"
#include "sample/quaternion_sampler.h"
#include "sample/sampler.h"
#include "sample/shape_sampler.h"
#include "sample/span_sums.h"
#include "sample/spans.h"
#include "search/search.h"
#include "testing/all_tasks.h"
#include "testing/chi_square.h"
#include "testing/describe.h"
#include "testing/print_status.h"
#include "testing/task_features.h"

namespace aufgaben {
namespace {

constexpr Range kAll = TaskFilter::kAll;
using Method = ShapeSampler::Method;

TaskFilter without_p(Range length = kAll, Range s = kAll, Range d = kAll) {
  TaskFilter filter;
  filter.length = length;
  filter.s = s;
  filter.d = d;
  filter.ohne_p = true;
  return filter;
}

bool gives_p_away(const Task& task) {
  return TaskFilter::gives_p_away(task.t, task.s);
}

// The pairs of every span, listed one by one and left out where t = ±s,
// are those the counts and the k-th pair give without them; and the sums
// over spans are those of the counts.
TEST(WithoutPTest, PairsOfASpanAreThoseWithTNotPlusOrMinusS) {
  for (const Range box : {Range{-5, 5}, Range{-3, 9}, Range{2, 40},
                          Range{-40, -2}, Range{-17, 6}, Range{-1, 30}}) {
    const Ranges s_values = s_values_of(box);
    SpanSums sums(box, s_values, true);
    UInt256 total = 0;
    for (int64_t span = 2; span <= (box.size() - 1) / 2; ++span) {
      const Wide all = pairs_with_span(box, s_values, span);
      const Wide kept = pairs_with_span(box, s_values, span, true);
      Wide expected = 0;
      for (Wide k = 0; k < all; ++k) {
        const auto [t, s] = nth_pair_with_span(box, s_values, span, k);
        if (!TaskFilter::gives_p_away(t, s)) ++expected;
      }
      ASSERT_EQ(kept, expected)
          << "box " << box.lo << ".." << box.hi << ", span " << span;
      std::set<std::pair<int64_t, int64_t>> seen;
      for (Wide k = 0; k < kept; ++k) {
        const auto pair = nth_pair_with_span(box, s_values, span, k, true);
        EXPECT_FALSE(TaskFilter::gives_p_away(pair.first, pair.second))
            << "span " << span << ", k " << static_cast<uint64_t>(k);
        EXPECT_TRUE(seen.insert(pair).second) << "span " << span;
      }
      total += UInt256(static_cast<uint64_t>(kept));
      EXPECT_EQ(sums.pairs_up_to(span), total)
          << "box " << box.lo << ".." << box.hi << ", span " << span;
    }
    EXPECT_EQ(sums.halvings(), 0u) << "box " << box.lo << ".." << box.hi;
  }
}

// Drawn to the end, a sheet holds every task that passes once, as many as
// the count by arithmetic, and says how many there were; a box whose every
// task gives P away has none, told at once, not given up on.
TEST(WithoutPTest, SmallBoxesDrawEveryTaskThatPassesOnceOrSayThereIsNone) {
  const struct {
    Bounds bounds;
    TaskFilter filter;
  } cases[] = {
      {{-5, 5}, without_p()},
      {{-6, 6}, without_p()},
      {{-3, 9}, without_p({3, 3})},
      {{0, 16}, without_p(kAll, {1, 2})},
      {{-10, 10}, without_p({3, 7}, {1, 2}, {6, 11})},
      {{-12, 4}, without_p(kAll, kAll, {6, 14})},
      // Every task here has t = ±s: none is left.
      {{-11, 1}, without_p()},
      {{-1, 11}, without_p()},
      {{1, 13}, without_p()},
      {{-5, 5}, without_p(kAll, {2, 2})},
  };
  for (const auto& c : cases) {
    const auto expected =
        static_cast<uint64_t>(count_exercises(c.bounds, c.filter).tasks);
    ASSERT_EQ(expected, all_tasks(c.bounds, c.filter).size())
        << describe(c.bounds, c.filter);
    DrawRequest request;
    request.bounds = c.bounds;
    request.count = 100000;
    request.seed = 3;
    request.filter = c.filter;
    const DrawnSheet sheet = draw_sheet(request);
    if (expected == 0) {
      EXPECT_EQ(sheet.error.code(), Status::Code::kNoTasks)
          << describe(c.bounds, c.filter) << ": " << sheet.error;
      continue;
    }
    ASSERT_TRUE(sheet.drawn()) << describe(c.bounds, c.filter);
    std::set<Candidate> seen;
    for (const Task& task : sheet.tasks) {
      EXPECT_TRUE(c.filter.passes(task.length, task.t, task.s))
          << describe(c.bounds, c.filter) << ": t " << task.t << ", s "
          << task.s;
      EXPECT_TRUE(seen.insert(candidate_of(task)).second)
          << describe(c.bounds, c.filter);
    }
    EXPECT_EQ(seen.size(), expected) << describe(c.bounds, c.filter);
    ASSERT_FALSE(sheet.notes.empty()) << describe(c.bounds, c.filter);
    EXPECT_EQ(sheet.notes.back().code(), Status::Code::kFewerTasks)
        << describe(c.bounds, c.filter);
  }
}

// Both ways of the shape sampler, listing and proposing, decide existence
// exactly and end after every task once.
TEST(WithoutPTest, TheShapeSamplerEndsAfterEveryTaskOnceEitherWay) {
  const struct {
    Bounds bounds;
    TaskFilter filter;
  } cases[] = {
      {{-5, 5}, without_p()},
      {{-7, 7}, without_p({3, 9}, {1, 3})},
      {{-1, 11}, without_p()},
      {{-4, 12}, without_p(kAll, kAll, {3, 12})},
  };
  for (const auto& c : cases) {
    const size_t expected = all_tasks(c.bounds, c.filter).size();
    for (const Method method : {Method::kAuto, Method::kProposal}) {
      ShapeSampler sampler(c.bounds, c.filter, method);
      ASSERT_EQ(sampler.existence(),
                expected > 0 ? Existence::kSome : Existence::kNone)
          << describe(c.bounds, c.filter);
      std::mt19937_64 rng(8);
      std::set<Candidate> seen;
      while (const std::optional<Task> task = sampler.next(rng)) {
        EXPECT_FALSE(gives_p_away(*task)) << describe(c.bounds, c.filter);
        ASSERT_TRUE(seen.insert(candidate_of(*task)).second)
            << describe(c.bounds, c.filter);
      }
      EXPECT_FALSE(sampler.gave_up()) << describe(c.bounds, c.filter);
      EXPECT_EQ(seen.size(), expected)
          << describe(c.bounds, c.filter) << ", method "
          << static_cast<int>(method);
    }
  }
}

// The first draw under many seeds is uniform over the tasks that pass, one
// category per task, by the shape sampler's pairs listed and proposed (the
// checked quaternion sampler is tried on the features of wider boxes
// below: in a box this small its proposals almost never fit).
TEST(WithoutPTest, TheFirstDrawIsUniformOverTheTasksThatPass) {
  const Bounds bounds{-6, 6};
  const TaskFilter filter = without_p();
  const std::vector<Task> tasks = all_tasks(bounds, filter);
  ASSERT_GE(tasks.size(), 200u);
  std::map<Candidate, int64_t> index;
  std::map<int64_t, double> share;
  for (size_t i = 0; i < tasks.size(); ++i) {
    index[candidate_of(tasks[i])] = static_cast<int64_t>(i);
    share[static_cast<int64_t>(i)] = 1.0 / static_cast<double>(tasks.size());
  }
  const int draws = static_cast<int>(20 * tasks.size());
  const ShapeSampler listed(bounds, filter, Method::kAuto);
  const ShapeSampler proposed(bounds, filter, Method::kProposal);
  const auto first_of = [](Sampler& sampler, uint64_t seed) {
    std::mt19937_64 rng(seed);
    return *sampler.next(rng);
  };
  const std::vector<std::pair<std::string, std::function<Task(uint64_t)>>>
      first_draws = {{"shapes, listed",
                      [&](uint64_t seed) {
                        ShapeSampler sampler = listed;
                        return first_of(sampler, seed);
                      }},
                     {"shapes, proposed", [&](uint64_t seed) {
                        ShapeSampler sampler = proposed;
                        return first_of(sampler, seed);
                      }}};
  for (const auto& [name, first] : first_draws) {
    std::map<int64_t, int> observed;
    for (int seed = 0; seed < draws; ++seed) {
      const Task task = first(static_cast<uint64_t>(seed));
      const auto at = index.find(candidate_of(task));
      ASSERT_NE(at, index.end())
          << name << ": a task that does not pass, t " << task.t << ", s "
          << task.s << ", |w| " << task.length;
      ++observed[at->second];
    }
    const ChiSquare test = chi_square(share, observed, draws);
    EXPECT_LT(test.statistic, chi_square_limit(test.degrees)) << name;
  }
}

// Sheets by proposal follow every feature of the tasks that pass (|w|, s,
// |t|, the extent and the rest, features_off), where these can be listed.
TEST(WithoutPTest, DrawsFollowTheFeaturesOfTheTasksThatPass) {
  constexpr int kDraws = 4000;
  const struct {
    Bounds bounds;
    TaskFilter filter;
  } cases[] = {
      {{-12, 12}, without_p()},
      {{-7, 25}, without_p(kAll, {1, 3})},
      {{-14, 14}, without_p({3, 11}, kAll, {6, 30})},
  };
  for (const auto& c : cases) {
    const std::vector<Task> tasks = all_tasks(c.bounds, c.filter);
    ASSERT_GT(tasks.size(), 5u * kDraws) << describe(c.bounds, c.filter);
    ShapeSampler shapes(c.bounds, c.filter, Method::kProposal);
    EXPECT_EQ(features_off(tasks, draw_tasks(shapes, 11, kDraws)), "")
        << describe(c.bounds, c.filter) << ", shapes";
    if (!TaskFilter::is_all(c.filter.length) ||
        !TaskFilter::is_all(c.filter.d)) {
      continue;
    }
    CheckedSampler checked(
        c.bounds, std::make_unique<QuaternionSampler>(c.bounds, c.filter.s),
        [](const Task& task) { return !gives_p_away(task); });
    EXPECT_EQ(features_off(tasks, draw_tasks(checked, 12, kDraws)), "")
        << describe(c.bounds, c.filter) << ", quaternions checked";
  }
}

// Wider than the shape sampler takes a filter of t alone, the draw is the
// quaternion sampler's, checked: the classes of s and of |w| among its
// tasks match their counts by arithmetic with the filter.
TEST(WithoutPTest, WideBoxesFollowTheCountsOfEachClass) {
  const Bounds bounds{-1100, 1100};
  ASSERT_FALSE(ShapeSampler::takes(bounds, without_p()).ok());
  DrawRequest request;
  request.bounds = bounds;
  request.count = 3000;
  request.seed = 21;
  request.filter = without_p();
  const DrawnSheet sheet = draw_sheet(request);
  ASSERT_TRUE(sheet.drawn()) << sheet.error;
  ASSERT_EQ(sheet.tasks.size(), 3000u);
  std::vector<TaskFilter> classes;
  for (const Range s : {Range{1, 1}, Range{2, 3}, Range{4, 15}, Range{16, 63},
                        Range{64, TaskFilter::kMost}}) {
    classes.push_back(without_p(kAll, s));
  }
  for (const Task& task : sheet.tasks) EXPECT_FALSE(gives_p_away(task));
  const std::vector<Task> drawn(sheet.tasks.begin(), sheet.tasks.end());
  const ChiSquare test = class_test(bounds, without_p(), classes, drawn);
  EXPECT_LT(test.statistic, chi_square_limit(test.degrees));
}

// At the widest bounds and far from 0 a sheet draws at once, every task
// passing, and its first tasks are the sheet of fewer.
TEST(WithoutPTest, WideSheetsDrawAtOnceAndKeepTheirPrefix) {
  const struct {
    Bounds bounds;
    TaskFilter filter;
  } cases[] = {
      {{INT32_MIN, INT32_MAX}, without_p()},
      {{INT32_MIN, INT32_MAX}, without_p(kAll, {1, 1})},
      {{INT32_MIN, INT32_MAX}, without_p({3, 7}, {1, 2})},
      {{INT32_MIN, INT32_MAX}, without_p({1001, 1001})},
      {{INT32_MIN, INT32_MAX}, without_p({3, 30}, kAll, {100, 100000})},
      {{-1000000, 3000000}, without_p(kAll, {2, TaskFilter::kMost})},
  };
  for (const auto& c : cases) {
    DrawRequest request;
    request.bounds = c.bounds;
    request.count = 40;
    request.seed = 1;
    request.filter = c.filter;
    const DrawnSheet sheet = draw_sheet(request);
    ASSERT_TRUE(sheet.drawn())
        << describe(c.bounds, c.filter) << ": " << sheet.error;
    ASSERT_EQ(sheet.tasks.size(), 40u) << describe(c.bounds, c.filter);
    for (const Task& task : sheet.tasks) {
      EXPECT_TRUE(c.filter.passes(task.length, task.t, task.s))
          << describe(c.bounds, c.filter);
      EXPECT_TRUE(make_task(c.bounds, task.P, task.w, task.t, task.s));
    }
    request.count = 7;
    const DrawnSheet fewer = draw_sheet(request);
    ASSERT_EQ(fewer.tasks.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
      EXPECT_EQ(fewer.tasks[k], sheet.tasks[k])
          << describe(c.bounds, c.filter) << ", task " << k;
    }
  }
}

// Groups: every task of every group passes, task k has group A's |w| and
// s in every group, no task is used twice, and the sheet of fewer tasks is
// the start of the longer one; where the partners run out (a small box),
// a group repeats A's task rather than taking one that gives P away.
TEST(WithoutPTest, GroupsAreMatchedAndTheirPartnersPassToo) {
  const struct {
    Bounds bounds;
    TaskFilter filter;
    int groups;
    uint64_t count;
  } cases[] = {
      {{-5, 5}, without_p(), 3, 20},
      {{-10, 10}, without_p({3, 7}, {1, 2}, {6, 11}), 2, 12},
      {{-30, 30}, without_p(kAll, {2, TaskFilter::kMost}), 4, 8},
      {{INT32_MIN, INT32_MAX}, without_p(), 3, 6},
      {{INT32_MIN, INT32_MAX}, without_p({1001, 1001}), 2, 4},
  };
  for (const auto& c : cases) {
    DrawRequest request;
    request.bounds = c.bounds;
    request.count = c.count;
    request.seed = 9;
    request.groups = c.groups;
    request.filter = c.filter;
    const DrawnSheet sheet = draw_sheet(request);
    ASSERT_TRUE(sheet.drawn())
        << describe(c.bounds, c.filter) << ": " << sheet.error;
    const size_t each = sheet.per_group();
    ASSERT_GT(each, 0u) << describe(c.bounds, c.filter);
    std::set<Candidate> used;
    for (size_t k = 0; k < each; ++k) {
      const Task& first = sheet.tasks[k];
      for (int g = 0; g < c.groups; ++g) {
        const Task& task = sheet.tasks[static_cast<size_t>(g) * each + k];
        EXPECT_TRUE(c.filter.passes(task.length, task.t, task.s))
            << describe(c.bounds, c.filter) << ", group " << g << ", task " << k
            << ": t " << task.t << ", s " << task.s;
        EXPECT_EQ(task.length, first.length) << describe(c.bounds, c.filter);
        EXPECT_EQ(task.s, first.s) << describe(c.bounds, c.filter);
        if (g > 0 && task == first) continue;  // a repeat, told in a note
        EXPECT_TRUE(used.insert(candidate_of(task)).second)
            << describe(c.bounds, c.filter) << ", group " << g << ", task "
            << k;
      }
    }
    request.count = c.count / 2;
    const DrawnSheet fewer = draw_sheet(request);
    ASSERT_EQ(fewer.per_group(), std::min<size_t>(each, c.count / 2));
    for (int g = 0; g < c.groups; ++g) {
      for (size_t k = 0; k < fewer.per_group(); ++k) {
        EXPECT_EQ(fewer.tasks[static_cast<size_t>(g) * fewer.per_group() + k],
                  sheet.tasks[static_cast<size_t>(g) * each + k])
            << describe(c.bounds, c.filter) << ", group " << g << ", task "
            << k;
      }
    }
  }
}

}  // namespace
}  // namespace aufgaben
