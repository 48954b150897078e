#include "sample/sampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sample/quaternion_sampler.h"
#include "sample/shape_sampler.h"
#include "sample/span_sampler.h"
#include "testing/all_tasks.h"

namespace aufgaben {
namespace {

bool s_odd(const Task& task) { return task.s % 2 == 1; }

struct Case {
  std::string name;
  Bounds bounds;
  std::function<std::unique_ptr<ProposalSampler>(const Bounds&)> method;
};

const Case kCases[] = {
    {"spans, listed",
     {-5, 5},
     [](const Bounds& b) { return std::make_unique<SpanSampler>(b); }},
    {"spans, by proposal",
     {-5, 5},
     [](const Bounds& b) {
       return std::make_unique<SpanSampler>(b, SpanSampler::Method::kProposal);
     }},
    {"shapes, by proposal",
     {-6, 6},
     [](const Bounds& b) {
       return std::make_unique<ShapeSampler>(b, TaskFilter{},
                                             ShapeSampler::Method::kProposal);
     }},
    {"quaternions",
     {-5, 5},
     [](const Bounds& b) { return std::make_unique<QuaternionSampler>(b); }},
};

// Around any method the check leaves exactly the tasks that pass, each
// drawn once, and none that fails; where the method cannot tell the end,
// the draw gives up, having drawn most of them.
TEST(CheckedSamplerTest, AroundEveryMethodItDrawsEachTaskThatPassesOnce) {
  for (const Case& c : kCases) {
    CheckedSampler sampler(c.bounds, c.method(c.bounds), s_odd);
    EXPECT_EQ(sampler.existence(), Existence::kPerhaps) << c.name;
    std::set<Candidate> expected;
    for (const Task& task : all_tasks(c.bounds)) {
      if (s_odd(task)) expected.insert(candidate_of(task));
    }
    ASSERT_FALSE(expected.empty()) << c.name;
    std::mt19937_64 rng(3);
    std::set<Candidate> drawn;
    while (const std::optional<Task> task = sampler.next(rng)) {
      EXPECT_TRUE(s_odd(*task)) << c.name << ": s " << task->s;
      EXPECT_TRUE(drawn.insert(candidate_of(*task)).second)
          << c.name << ": drawn twice";
    }
    EXPECT_FALSE(sampler.next(rng)) << c.name << ": a task after the end";
    if (sampler.gave_up()) {
      // The last tasks of a small box come once in millions of proposals.
      EXPECT_TRUE(std::includes(expected.begin(), expected.end(), drawn.begin(),
                                drawn.end()))
          << c.name;
      EXPECT_GT(drawn.size(), expected.size() / 2) << c.name;
    } else {
      EXPECT_EQ(drawn, expected) << c.name;
    }
  }
}

// A task that fails is drawn again before it counts, so the checked draw
// is the method's own draw with the tasks that fail left out, engine draw
// for engine draw.
TEST(CheckedSamplerTest, TheCheckedDrawIsTheMethodsDrawWithoutWhatFails) {
  const Bounds bounds{-1'000'000, 1'000'000};
  QuaternionSampler plain(bounds);
  CheckedSampler checked(bounds, std::make_unique<QuaternionSampler>(bounds),
                         s_odd);
  std::mt19937_64 plain_rng(11);
  std::mt19937_64 checked_rng(11);
  for (int i = 0; i < 30; ++i) {
    std::optional<Task> expected = plain.next(plain_rng);
    while (expected && !s_odd(*expected)) expected = plain.next(plain_rng);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(checked.next(checked_rng), expected) << "task " << i;
  }
  EXPECT_EQ(plain_rng(), checked_rng()) << "the engines drew apart";
}

}  // namespace
}  // namespace aufgaben
