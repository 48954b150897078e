#include "sample/sampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "search/search.h"

namespace aufgaben {
namespace {

using Method = TaskSampler::Method;
using Key = std::tuple<Point, Point, int64_t, int64_t>;

Key key_of(const Task& t) { return {t.P, t.w, t.t, t.s}; }

std::string describe(const Bounds& b) {
  return std::to_string(b.lower) + ".." + std::to_string(b.upper);
}

// Every task of the bounds, from the search: exercises with s > 0, and those
// with s < 0 whose −s is no enumerated value.
std::vector<Task> all_tasks(const Bounds& bounds) {
  std::vector<Task> tasks;
  search_exercises(bounds, [&](const Exercise& e) {
    const auto s = static_cast<int64_t>(e.s);
    if (s < 0 && -s <= bounds.upper) return;
    const auto p = [](const Vec3& v) {
      return Point{static_cast<int64_t>(v.x), static_cast<int64_t>(v.y),
                   static_cast<int64_t>(v.z)};
    };
    tasks.push_back(*make_task(bounds, p(e.P), p(e.w),
                               static_cast<int64_t>(e.t), s < 0 ? -s : s));
  });
  return tasks;
}

// Pearson's statistic of `observed` against `expected` shares (summing to
// 1), categories with fewer than 5 expected merged into one.
double chi_square(const std::map<int64_t, double>& expected_share,
                  const std::map<int64_t, int>& observed, int draws) {
  double statistic = 0;
  double rest_expected = 0;
  double rest_observed = 0;
  for (const auto& [category, share] : expected_share) {
    const double e = share * draws;
    const auto it = observed.find(category);
    const double o = it == observed.end() ? 0 : it->second;
    if (e < 5) {
      rest_expected += e;
      rest_observed += o;
      continue;
    }
    statistic += (o - e) * (o - e) / e;
  }
  if (rest_expected > 0) {
    statistic += (rest_observed - rest_expected) *
                 (rest_observed - rest_expected) / rest_expected;
  }
  return statistic;
}

TEST(SamplerTest, DrawsAreTasksWithoutRepeatsInBothMethods) {
  const Bounds cases[] = {{-5, 5},   {-3, 5},     {-7, 25},
                          {-30, -1}, {-100, 100}, {1, 60}};
  for (const Bounds& bounds : cases) {
    for (const Method method : {Method::kAuto, Method::kProposal}) {
      TaskSampler sampler(bounds, method);
      ASSERT_TRUE(sampler.has_tasks()) << describe(bounds);
      std::mt19937_64 rng(7);
      std::set<Key> seen;
      for (int i = 0; i < 150; ++i) {
        const std::optional<Task> task = sampler.next(rng);
        if (!task) break;
        const auto again =
            make_task(bounds, task->P, task->w, task->t, task->s);
        ASSERT_TRUE(again.has_value()) << describe(bounds);
        EXPECT_EQ(*again, *task);
        EXPECT_TRUE(seen.insert(key_of(*task)).second) << describe(bounds);
      }
    }
  }
}

TEST(SamplerTest, ExistenceIsDecidedExactly) {
  struct Case {
    Bounds bounds;
    bool has_tasks;
  };
  const Case cases[] = {
      {{-5, 5}, true},     {{-3, 5}, true},     {{-5, 3}, true},
      {{-4, 4}, false},    {{0, 8}, false},     {{-3, 3}, false},
      {{30, 2000}, false}, {{1, 9}, false},     {{1, 200}, true},
      {{-200, -1}, true},  {{100, 300}, false},
  };
  for (const Case& c : cases) {
    for (const Method method : {Method::kAuto, Method::kProposal}) {
      EXPECT_EQ(TaskSampler(c.bounds, method).has_tasks(), c.has_tasks)
          << describe(c.bounds);
    }
  }
}

TEST(SamplerTest, SmallBoundsGiveEveryTaskOnceThenNothing) {
  for (const Method method : {Method::kAuto, Method::kProposal}) {
    TaskSampler sampler({-5, 5}, method);
    std::mt19937_64 rng(3);
    std::set<Key> seen;
    while (const std::optional<Task> task = sampler.next(rng)) {
      seen.insert(key_of(*task));
      if (seen.size() > 192) break;
      if (method == Method::kProposal && seen.size() == 192) break;
    }
    EXPECT_EQ(seen.size(), 192u);
  }
}

// Each task of the default bounds, drawn first under many seeds, comes up
// equally often: a chi-square test over all 192. A method that favours some
// directions or parameters (say, a direction first, then a point) fails it
// by far.
TEST(SamplerTest, FirstDrawIsUniformOverAllTasks) {
  const Bounds bounds{-5, 5};
  const std::vector<Task> tasks = all_tasks(bounds);
  ASSERT_EQ(tasks.size(), 192u);
  std::map<Key, int64_t> index;
  for (size_t i = 0; i < tasks.size(); ++i) {
    index[key_of(tasks[i])] = static_cast<int64_t>(i);
  }
  std::map<int64_t, double> share;
  for (size_t i = 0; i < tasks.size(); ++i) {
    share[static_cast<int64_t>(i)] = 1.0 / static_cast<double>(tasks.size());
  }
  constexpr int kDraws = 19'200;
  for (const Method method : {Method::kAuto, Method::kProposal}) {
    const TaskSampler fresh(bounds, method);
    std::map<int64_t, int> observed;
    for (int seed = 0; seed < kDraws; ++seed) {
      TaskSampler sampler = fresh;
      std::mt19937_64 rng(static_cast<uint64_t>(seed));
      ++observed[index.at(key_of(*sampler.next(rng)))];
    }
    // 191 degrees of freedom: 260 is beyond the 99.9th percentile (255).
    EXPECT_LT(chi_square(share, observed, kDraws), 260.0)
        << "method " << static_cast<int>(method);
  }
}

// For wider and shifted bounds, the shares of |w|, s and |t| among the
// drawn tasks match their shares among all tasks.
TEST(SamplerTest, DrawsFollowTheDistributionOfAllTasks) {
  const Bounds cases[] = {{-12, 12}, {-7, 25}, {-30, -1}};
  const std::vector<std::pair<std::string, std::function<int64_t(const Task&)>>>
      features = {
          {"|w|", [](const Task& t) { return static_cast<int64_t>(t.length); }},
          {"s", [](const Task& t) { return t.s; }},
          {"|t|", [](const Task& t) { return t.t < 0 ? -t.t : t.t; }}};
  constexpr int kDraws = 4000;
  for (const Bounds& bounds : cases) {
    const std::vector<Task> tasks = all_tasks(bounds);
    ASSERT_GT(tasks.size(), 10u * kDraws) << describe(bounds);
    TaskSampler sampler(bounds, Method::kProposal);
    std::mt19937_64 rng(11);
    std::vector<Task> drawn;
    drawn.reserve(kDraws);
    for (int i = 0; i < kDraws; ++i) drawn.push_back(*sampler.next(rng));
    for (const auto& [name, feature] : features) {
      std::map<int64_t, double> share;
      for (const Task& t : tasks)
        share[feature(t)] += 1.0 / static_cast<double>(tasks.size());
      std::map<int64_t, int> observed;
      for (const Task& t : drawn) ++observed[feature(t)];
      // Well beyond the 99.9th percentile for the categories these have.
      const double limit = 30 + 3.0 * static_cast<double>(share.size());
      EXPECT_LT(chi_square(share, observed, kDraws), limit)
          << describe(bounds) << " " << name;
    }
  }
}

}  // namespace
}  // namespace aufgaben
