// Features of a task whose shares among drawn tasks the sampler tests
// compare with their shares among all tasks (chi-square), each telling a
// different fault apart: |w| and the gcd of w a wrong weight of directions
// or their multiples, s and |t| a wrong weight of spans or pairs, the three
// together what the single ones miss, the odd coordinate of w / gcd a
// direction turned one way only, and the extent, the widest stretch of an
// axis that P, M, A and B cover, how tightly a task fits the box (a base
// point weight off by one place shifts it clearly).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "search/bounds.h"
#include "search/filter.h"
#include "search/search.h"
#include "search/task.h"
#include "testing/chi_square.h"

namespace aufgaben {

using TaskFeature = std::pair<std::string, std::function<int64_t(const Task&)>>;

inline const std::vector<TaskFeature>& task_features() {
  static const std::vector<TaskFeature> kFeatures = {
      {"|w|", [](const Task& t) { return static_cast<int64_t>(t.length); }},
      {"s", [](const Task& t) { return t.s; }},
      {"|t|", [](const Task& t) { return t.t < 0 ? -t.t : t.t; }},
      {"(|w|, s, |t|)",
       [](const Task& t) {
         const auto length = static_cast<int64_t>(t.length);
         return (length * 1000 + t.s) * 1000 + (t.t < 0 ? -t.t : t.t);
       }},
      {"gcd of w",
       [](const Task& t) { return static_cast<int64_t>(gcd_of(t.w)); }},
      {"odd coordinate of w / gcd",
       [](const Task& t) {
         const auto g = static_cast<int64_t>(gcd_of(t.w));
         for (size_t i = 0; i < 3; ++i) {
           if ((t.w[i] / g) % 2 != 0) return static_cast<int64_t>(i);
         }
         return int64_t{-1};
       }},
      {"extent", [](const Task& t) {
         int64_t widest = 0;
         for (size_t i = 0; i < 3; ++i) {
           const auto [lo, hi] = std::minmax({t.P[i], t.M[i], t.A[i], t.B[i]});
           widest = std::max(widest, hi - lo);
         }
         return widest;
       }}};
  return kFeatures;
}

// The chi-square test of a feature's values among `drawn` against their
// shares among `all`.
inline ChiSquare feature_test(const std::vector<Task>& all,
                              const std::vector<Task>& drawn,
                              const TaskFeature& feature) {
  std::map<int64_t, double> share;
  for (const Task& t : all) {
    share[feature.second(t)] += 1.0 / static_cast<double>(all.size());
  }
  std::map<int64_t, int> observed;
  for (const Task& t : drawn) ++observed[feature.second(t)];
  return chi_square(share, observed, static_cast<int>(drawn.size()));
}

// The names of the features whose shares among `drawn` fail the chi-square
// test against `all` (with their degrees of freedom), "" where none does.
inline std::string features_off(const std::vector<Task>& all,
                                const std::vector<Task>& drawn) {
  std::string off;
  for (const TaskFeature& feature : task_features()) {
    const ChiSquare test = feature_test(all, drawn, feature);
    if (test.statistic >= chi_square_limit(test.degrees)) {
      off += (off.empty() ? "" : ", ") + feature.first + " (" +
             std::to_string(test.degrees) + " degrees of freedom)";
    }
  }
  return off;
}

// The chi-square test of classes of tasks, where listing every task costs
// too much: each class's share is its count by arithmetic over that of
// `all`, against how many of `drawn` pass its filter.
inline ChiSquare class_test(const Bounds& bounds, const TaskFilter& all,
                            const std::vector<TaskFilter>& classes,
                            const std::vector<Task>& drawn) {
  const auto tasks = [&](const TaskFilter& f) {
    return static_cast<double>(
        static_cast<uint64_t>(count_exercises(bounds, f).tasks));
  };
  const double total = tasks(all);
  std::map<int64_t, double> share;
  std::map<int64_t, int> observed;
  for (size_t k = 0; k < classes.size(); ++k) {
    share[static_cast<int64_t>(k)] = tasks(classes[k]) / total;
    for (const Task& t : drawn) {
      if (classes[k].passes(t.length, t.t, t.s))
        ++observed[static_cast<int64_t>(k)];
    }
  }
  return chi_square(share, observed, static_cast<int>(drawn.size()));
}

// The first n tasks a sampler draws; each draw must find one.
template <typename Sampler>
std::vector<Task> draw_tasks(Sampler& sampler, uint64_t seed, int n) {
  std::mt19937_64 rng(seed);
  std::vector<Task> drawn;
  drawn.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) drawn.push_back(*sampler.next(rng));
  return drawn;
}

}  // namespace aufgaben
