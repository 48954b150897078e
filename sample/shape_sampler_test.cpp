#include "sample/shape_sampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "search/search.h"
#include "testing/all_tasks.h"
#include "testing/chi_square.h"
#include "testing/describe.h"
#include "testing/task_features.h"

namespace aufgaben {
namespace {

using Method = ShapeSampler::Method;
constexpr Range kAll{1, TaskFilter::kMost};

TaskFilter filter_of(Range length, Range s, Range d) {
  TaskFilter filter;
  filter.length = length;
  filter.s = s;
  filter.d = d;
  return filter;
}

TaskFilter without_p(TaskFilter filter) {
  filter.ohne_p = true;
  return filter;
}

struct Case {
  Bounds bounds;
  TaskFilter filter;
};

// Every draw is a task that passes, none comes twice, and once the sampler
// says no more, it has handed out exactly the tasks the search counts.
TEST(ShapeSamplerTest, DrawsPassTheFilterAndEndAfterEveryTaskOnce) {
  const Case cases[] = {
      {{-5, 5}, filter_of(kAll, {2, 2}, kAll)},
      {{-5, 5}, filter_of(kAll, kAll, {3, 3})},
      {{-3, 5}, filter_of({3, 3}, {1, 1}, kAll)},
      {{-6, 6}, filter_of({7, 7}, kAll, kAll)},
      {{-7, 7}, filter_of({3, 9}, {1, 3}, {7, 9})},
      {{0, 16}, filter_of(kAll, kAll, {7, 7})},
      {{-16, 0}, filter_of({7, 7}, kAll, kAll)},
  };
  for (const Case& c : cases) {
    const uint64_t expected =
        static_cast<uint64_t>(count_exercises(c.bounds, c.filter).tasks);
    for (const Method method : {Method::kAuto, Method::kProposal}) {
      ShapeSampler sampler(c.bounds, c.filter, method);
      ASSERT_EQ(sampler.existence() == Existence::kSome, expected > 0)
          << describe(c.bounds, c.filter);
      std::mt19937_64 rng(5);
      std::set<Candidate> seen;
      while (const std::optional<Task> task = sampler.next(rng)) {
        const auto again =
            make_task(c.bounds, task->P, task->w, task->t, task->s);
        ASSERT_TRUE(again.has_value()) << describe(c.bounds, c.filter);
        EXPECT_EQ(*again, *task);
        EXPECT_TRUE(c.filter.passes(task->length, task->t, task->s))
            << describe(c.bounds, c.filter) << ": |w| = " << task->length
            << ", s = " << task->s;
        ASSERT_TRUE(seen.insert(candidate_of(*task)).second)
            << describe(c.bounds, c.filter);
        ASSERT_LE(seen.size(), expected) << describe(c.bounds, c.filter);
      }
      EXPECT_EQ(seen.size(), expected)
          << describe(c.bounds, c.filter) << ", method "
          << static_cast<int>(method);
    }
  }
}

// Filters that leave a vanishing share of a wide box, or nothing: existence
// is decided at once, and the thin ones draw.
TEST(ShapeSamplerTest, ThinFiltersOfAWideBoxAreDecidedAndDrawn) {
  struct Thin {
    TaskFilter filter;
    bool has_tasks;
  };
  const Bounds wide{-1000, 1000};
  const Thin cases[] = {
      {filter_of({3, 3}, {499, 499}, kAll), true},
      {filter_of(kAll, {500, 500}, kAll), false},
      {filter_of(kAll, {1000, kAll.hi}, kAll), false},
      {filter_of(kAll, kAll, {1, 2}), false},
      {filter_of(kAll, kAll, {1732, 1732}), false},
      {filter_of({1700, 1732}, kAll, kAll), true},
      {filter_of(kAll, kAll, {1000, 1000}), true},
  };
  for (const Thin& c : cases) {
    ShapeSampler sampler(wide, c.filter);
    ASSERT_EQ(sampler.existence() == Existence::kSome, c.has_tasks)
        << describe(wide, c.filter);
    if (!c.has_tasks) continue;
    std::mt19937_64 rng(1);
    for (int i = 0; i < 20; ++i) {
      const std::optional<Task> task = sampler.next(rng);
      ASSERT_TRUE(task.has_value()) << describe(wide, c.filter);
      EXPECT_TRUE(make_task(wide, task->P, task->w, task->t, task->s));
      EXPECT_TRUE(c.filter.passes(task->length, task->t, task->s))
          << describe(wide, c.filter);
    }
  }
}

// The tasks a template generator would favour: a direction first, uniformly
// among those the tasks use, then one of the tasks with it. A test that
// cannot tell this from a uniform draw proves nothing.
class DirectionFirst {
 public:
  explicit DirectionFirst(const std::vector<Task>& tasks) {
    for (size_t i = 0; i < tasks.size(); ++i) {
      by_direction_[tasks[i].w].push_back(i);
    }
    for (const auto& entry : by_direction_) directions_.push_back(entry.first);
  }
  size_t draw(std::mt19937_64& rng) const {
    const Point& w = directions_[rng() % directions_.size()];
    const std::vector<size_t>& with_w = by_direction_.at(w);
    return with_w[rng() % with_w.size()];
  }

 private:
  std::map<Point, std::vector<size_t>> by_direction_;
  std::vector<Point> directions_;
};

// The first draw under many seeds, in both methods, is uniform over the
// tasks that pass: one category per task. The direction-first draw fails
// the same test.
TEST(ShapeSamplerTest, FirstDrawIsUniformOverTheTasksThatPass) {
  const Case cases[] = {
      {{-6, 6}, filter_of(kAll, {1, 1}, kAll)},
      {{-7, 7}, filter_of({3, 9}, kAll, {7, 9})},
  };
  for (const Case& c : cases) {
    const std::vector<Task> tasks = all_tasks(c.bounds, c.filter);
    ASSERT_GE(tasks.size(), 200u) << describe(c.bounds, c.filter);
    std::map<Candidate, int64_t> index;
    std::map<int64_t, double> share;
    for (size_t i = 0; i < tasks.size(); ++i) {
      index[candidate_of(tasks[i])] = static_cast<int64_t>(i);
      share[static_cast<int64_t>(i)] = 1.0 / static_cast<double>(tasks.size());
    }
    const int draws = static_cast<int>(20 * tasks.size());
    for (const Method method : {Method::kAuto, Method::kProposal}) {
      const ShapeSampler fresh(c.bounds, c.filter, method);
      std::map<int64_t, int> observed;
      for (int seed = 0; seed < draws; ++seed) {
        ShapeSampler sampler = fresh;
        std::mt19937_64 rng(static_cast<uint64_t>(seed));
        ++observed[index.at(candidate_of(*sampler.next(rng)))];
      }
      const ChiSquare test = chi_square(share, observed, draws);
      EXPECT_LT(test.statistic, chi_square_limit(test.degrees))
          << describe(c.bounds, c.filter) << ", method "
          << static_cast<int>(method);
    }
    const DirectionFirst biased(tasks);
    std::map<int64_t, int> observed;
    std::mt19937_64 rng(1);
    for (int i = 0; i < draws; ++i) {
      ++observed[static_cast<int64_t>(biased.draw(rng))];
    }
    const ChiSquare test = chi_square(share, observed, draws);
    EXPECT_GT(test.statistic, chi_square_limit(test.degrees))
        << "the direction-first draw passes for "
        << describe(c.bounds, c.filter);
  }
}

// Boxes where the proposal draws: the shares of |w|, s, |t|, d and the
// extent (the widest stretch of an axis that P, M, A and B cover, which a
// place weight off by one shifts) among the drawn tasks match those among
// all tasks that pass.
TEST(ShapeSamplerTest, DrawsFollowTheDistributionOfTheTasksThatPass) {
  const Case cases[] = {
      {{-12, 12}, filter_of({3, 11}, {1, 2}, kAll)},
      {{-7, 25}, filter_of(kAll, kAll, {10, 30})},
      {{-40, -1}, filter_of(kAll, {2, 3}, kAll)},
  };
  const std::vector<std::pair<std::string, std::function<int64_t(const Task&)>>>
      features = {
          {"|w|", [](const Task& t) { return static_cast<int64_t>(t.length); }},
          {"s", [](const Task& t) { return t.s; }},
          {"|t|", [](const Task& t) { return t.t < 0 ? -t.t : t.t; }},
          {"d", [](const Task& t) { return static_cast<int64_t>(t.d); }},
          {"extent", [](const Task& t) {
             int64_t widest = 0;
             for (size_t i = 0; i < 3; ++i) {
               const auto [lo, hi] =
                   std::minmax({t.P[i], t.M[i], t.A[i], t.B[i]});
               widest = std::max(widest, hi - lo);
             }
             return widest;
           }}};
  constexpr int kDraws = 8000;
  for (const Case& c : cases) {
    std::vector<std::map<int64_t, double>> shares(features.size());
    uint64_t total = 0;
    for_each_task(c.bounds, c.filter, [&](const Task& t) {
      ++total;
      for (size_t f = 0; f < features.size(); ++f) {
        shares[f][features[f].second(t)] += 1;
      }
    });
    ASSERT_GT(total, 10u * kDraws) << describe(c.bounds, c.filter);
    for (auto& share : shares) {
      for (auto& entry : share) entry.second /= static_cast<double>(total);
    }
    ShapeSampler sampler(c.bounds, c.filter, Method::kProposal);
    std::mt19937_64 rng(11);
    std::vector<std::map<int64_t, int>> observed(features.size());
    for (int i = 0; i < kDraws; ++i) {
      const Task t = *sampler.next(rng);
      for (size_t f = 0; f < features.size(); ++f) {
        ++observed[f][features[f].second(t)];
      }
    }
    for (size_t f = 0; f < features.size(); ++f) {
      const ChiSquare test = chi_square(shares[f], observed[f], kDraws);
      EXPECT_LT(test.statistic, chi_square_limit(test.degrees))
          << describe(c.bounds, c.filter) << " " << features[f].first << ", "
          << test.degrees << " degrees of freedom";
    }
  }
}

// The draw by proposal, where a box is small enough for its weights to be
// small too: the same engine gives the same tasks, here and on every
// platform. Drawn once (the tests above check that such draws are tasks
// that pass). A weight or the bound of a draw off by one moves nearly every
// draw here, which the tests of the distribution above cannot see.
// Boxes wider than 2,001 values, whose tasks are too many to list: the
// shares of classes of s and of |w| among the drawn tasks match the counts
// of each class by arithmetic.
TEST(ShapeSamplerTest, WideBoxesFollowTheCountsOfEachClass) {
  const auto classes_of = [](const TaskFilter& base,
                             const std::vector<Range>& s_ranges,
                             const std::vector<Range>& length_ranges) {
    std::vector<TaskFilter> classes;
    for (const Range& s : s_ranges) {
      classes.push_back(base);
      classes.back().s = base.s.intersect(s);
    }
    for (const Range& length : length_ranges) {
      classes.push_back(base);
      classes.back().length = base.length.intersect(length);
    }
    return classes;
  };
  const std::vector<Range> s_ranges = {
      {1, 1}, {2, 2}, {3, 4}, {5, 8}, {9, 16}, {17, TaskFilter::kMost}};
  const std::vector<Range> length_ranges = {
      {3, 3}, {6, 7}, {9, 11}, {12, 19}, {20, 30}, {31, TaskFilter::kMost}};
  const Case cases[] = {
      {{-1500, 1500}, filter_of({3, 40}, {1, 40}, kAll)},
      {{-200, 2400}, filter_of({3, 40}, {1, 40}, kAll)},
      {{-1500, 1500}, filter_of(kAll, kAll, {1, 60})},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ShapeSampler::takes(c.bounds, c.filter).ok())
        << describe(c.bounds, c.filter);
    ShapeSampler sampler(c.bounds, c.filter);
    const std::vector<Task> drawn = draw_tasks(sampler, 3, 6000);
    const std::pair<const char*, std::vector<TaskFilter>> kinds[] = {
        {"classes of s", classes_of(c.filter, s_ranges, {})},
        {"classes of |w|", classes_of(c.filter, {}, length_ranges)}};
    for (const auto& [kind, classes] : kinds) {
      const ChiSquare test = class_test(c.bounds, c.filter, classes, drawn);
      EXPECT_LT(test.statistic, chi_square_limit(test.degrees))
          << describe(c.bounds, c.filter) << ", " << kind;
    }
  }
}

TEST(ShapeSamplerTest, ProposalsForAFixedSeedStayTheSame) {
  struct Golden {
    Case c;
    std::string expected;  // "P w t s" per task
  };
  const Golden cases[] = {
      {{{-7, 7}, filter_of({3, 9}, {1, 3}, kAll)},
       "(-5,7,-1) (2,-2,1) 5 1\n"
       "(-3,-6,5) (2,-2,1) -1 1\n"
       "(-1,6,-7) (-2,-6,3) 1 1\n"
       "(1,7,-4) (2,-2,-1) 2 1\n"
       "(3,1,-5) (-2,4,-4) -1 1\n"
       "(5,-7,-5) (-2,1,2) 1 1\n"},
      {{{-12, 12}, filter_of({3, 11}, {1, 2}, kAll)},
       "(-12,-1,10) (4,2,-4) 1 1\n"
       "(3,-4,10) (-1,2,-2) 2 1\n"
       "(-5,7,12) (2,-1,-2) 1 1\n"
       "(6,-1,-7) (-3,-6,2) -1 1\n"
       "(11,8,-3) (7,6,-6) -1 1\n"
       "(-4,-7,6) (-1,-2,2) -1 2\n"},
      // Thin filters of a wide box, thousands of blocks of shapes: the
      // first tasks of `aufgaben blatt --grenzen -1000 1000 --seed 5`
      // with --faktor 1 and with --ohne-p.
      {{{-1000, 1000}, filter_of(kAll, {1, 1}, kAll)},
       "(-122,760,806) (6,-2,3) 11 1\n"
       "(713,885,-643) (83,-302,94) 1 1\n"
       "(-716,809,-839) (-180,275,-288) -2 1\n"
       "(160,67,485) (312,-16,-570) 1 1\n"
       "(-540,849,208) (-1,8,4) -153 1\n"
       "(5,-230,-357) (-370,-64,248) 1 1\n"},
      {{{-1000, 1000}, without_p(filter_of(kAll, kAll, kAll))},
       "(910,-95,617) (62,-5,10) -19 11\n"
       "(4,852,-690) (14,-29,22) 27 5\n"
       "(37,703,-476) (-2,-1,2) 269 2\n"
       "(750,-964,188) (89,-24,-132) -1 2\n"
       "(-783,786,719) (-98,266,163) -2 1\n"
       "(1000,708,-212) (-342,-190,255) 3 1\n"},
  };
  for (const Golden& g : cases) {
    ShapeSampler sampler(g.c.bounds, g.c.filter, Method::kProposal);
    std::mt19937_64 rng(5);
    const std::string drawn = first_draws(sampler, rng, 6);
    EXPECT_EQ(drawn, g.expected) << describe(g.c.bounds, g.c.filter);
  }
}

// The pairs (t, s) of a span, which both samplers count to weigh and index
// to draw, are exactly those a walk over t and s finds: t in the box and
// not 0 (M = P is no task, and a proposal of it would only be drawn
// again), s among the values given, t and s covering the span.
TEST(SpansTest, ThePairsOfASpanAreEveryTNotZeroAndSThatCoverIt) {
  struct Case {
    Range box;
    Range s_filter;
  };
  const Case cases[] = {
      {{-5, 5}, kAll},   {{-3, 8}, kAll},   {{2, 9}, kAll},
      {{-9, -1}, kAll},  {{-7, 7}, {2, 3}}, {{-12, 4}, {3, 5}},
      {{0, 16}, {1, 1}}, {{-1, 11}, kAll},
  };
  for (const Case& c : cases) {
    const Ranges s_values = s_values_of(c.box).intersect(c.s_filter);
    const int64_t widest = 2 * (c.box.hi - c.box.lo + 1);
    for (int64_t span = 1; span <= widest; ++span) {
      std::set<std::pair<int64_t, int64_t>> walked;
      for (int64_t t = c.box.lo; t <= c.box.hi; ++t) {
        for (int64_t s = 1; s <= widest; ++s) {
          bool in_values = false;
          for (size_t i = 0; i < s_values.count; ++i) {
            in_values = in_values || s_values.parts[i].contains(s);
          }
          const int64_t covered =
              std::max<int64_t>(0, t + s) - std::min<int64_t>(0, t - s);
          if (t != 0 && in_values && covered == span) walked.insert({t, s});
        }
      }
      const std::string where = "box " + std::to_string(c.box.lo) + ".." +
                                std::to_string(c.box.hi) + ", s " +
                                std::to_string(c.s_filter.lo) + "..., span " +
                                std::to_string(span);
      const Wide pairs = pairs_with_span(c.box, s_values, span);
      ASSERT_EQ(pairs, static_cast<Wide>(walked.size())) << where;
      std::set<std::pair<int64_t, int64_t>> indexed;
      for (Wide k = 0; k < pairs; ++k) {
        indexed.insert(nth_pair_with_span(c.box, s_values, span, k));
      }
      EXPECT_EQ(indexed, walked) << where;
    }
  }
}

// Tasks taken elsewhere (by another group) are never handed out, and the
// sampler ends when every task is drawn or taken.
TEST(ShapeSamplerTest, TakenTasksAreSkippedInBothMethods) {
  const Bounds bounds{-5, 5};
  const TaskFilter filter = filter_of(kAll, {1, 1}, kAll);
  const std::vector<Task> tasks = all_tasks(bounds, filter);
  TaskSet taken;
  for (size_t i = 0; i < tasks.size(); i += 2)
    taken.insert(candidate_of(tasks[i]));
  for (const Method method : {Method::kAuto, Method::kProposal}) {
    ShapeSampler sampler(bounds, filter, method);
    std::mt19937_64 rng(9);
    size_t drawn = 0;
    while (const std::optional<Task> task = sampler.next(rng, &taken)) {
      EXPECT_FALSE(taken.contains(candidate_of(*task)));
      ASSERT_LE(++drawn, tasks.size());
    }
    EXPECT_EQ(drawn, tasks.size() - taken.size())
        << "method " << static_cast<int>(method);
  }
}

}  // namespace
}  // namespace aufgaben
