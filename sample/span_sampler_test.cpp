#include "sample/span_sampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "search/search.h"
#include "testing/all_tasks.h"
#include "testing/chi_square.h"
#include "testing/describe.h"
#include "testing/task_features.h"

namespace aufgaben {
namespace {

using Method = SpanSampler::Method;

TEST(SpanSamplerTest, DrawsAreTasksWithoutRepeatsInBothMethods) {
  const Bounds cases[] = {{-5, 5},   {-3, 5},     {-7, 25},
                          {-30, -1}, {-100, 100}, {1, 60}};
  for (const Bounds& bounds : cases) {
    for (const Method method : {Method::kAuto, Method::kProposal}) {
      SpanSampler sampler(bounds, method);
      ASSERT_TRUE(sampler.existence() == Existence::kSome) << describe(bounds);
      std::mt19937_64 rng(7);
      std::set<Candidate> seen;
      for (int i = 0; i < 150; ++i) {
        const std::optional<Task> task = sampler.next(rng);
        if (!task) break;
        const auto again =
            make_task(bounds, task->P, task->w, task->t, task->s);
        ASSERT_TRUE(again.has_value()) << describe(bounds);
        EXPECT_EQ(*again, *task);
        EXPECT_TRUE(seen.insert(candidate_of(*task)).second)
            << describe(bounds);
      }
    }
  }
}

TEST(SpanSamplerTest, ExistenceIsDecidedExactly) {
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
      EXPECT_EQ(SpanSampler(c.bounds, method).existence() == Existence::kSome,
                c.has_tasks)
          << describe(c.bounds);
    }
  }
}

// Boxes on one side of 0 are decided by a search for one task, which walks
// the directions from the shortest outward; a part of the directions left
// out shows where the tasks are few, at the narrowest boxes that still hold
// some, and on either side of 0. Checked against the count, the box and its
// mirror image alike.
TEST(SpanSamplerTest, ExistenceOnEitherSideOfZeroAgreesWithTheCount) {
  const Bounds cases[] = {{2, 41},  {3, 42}, {1, 40}, {0, 39},
                          {-1, 38}, {1, 12}, {0, 20}, {-2, 30}};
  for (const Bounds& box : cases) {
    for (const Bounds& bounds : {box, Bounds{-box.upper, -box.lower}}) {
      const bool exists = count_exercises(bounds).tasks > 0;
      EXPECT_EQ(SpanSampler(bounds, Method::kProposal).existence() ==
                    Existence::kSome,
                exists)
          << describe(bounds);
    }
  }
}

TEST(SpanSamplerTest, SmallBoundsGiveEveryTaskOnceThenNothing) {
  for (const Method method : {Method::kAuto, Method::kProposal}) {
    SpanSampler sampler({-5, 5}, method);
    std::mt19937_64 rng(3);
    std::set<Candidate> seen;
    while (const std::optional<Task> task = sampler.next(rng)) {
      seen.insert(candidate_of(*task));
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
TEST(SpanSamplerTest, FirstDrawIsUniformOverAllTasks) {
  const Bounds bounds{-5, 5};
  const std::vector<Task> tasks = all_tasks(bounds);
  ASSERT_EQ(tasks.size(), 192u);
  std::map<Candidate, int64_t> index;
  for (size_t i = 0; i < tasks.size(); ++i) {
    index[candidate_of(tasks[i])] = static_cast<int64_t>(i);
  }
  std::map<int64_t, double> share;
  for (size_t i = 0; i < tasks.size(); ++i) {
    share[static_cast<int64_t>(i)] = 1.0 / static_cast<double>(tasks.size());
  }
  constexpr int kDraws = 19'200;
  for (const Method method : {Method::kAuto, Method::kProposal}) {
    const SpanSampler fresh(bounds, method);
    std::map<int64_t, int> observed;
    for (int seed = 0; seed < kDraws; ++seed) {
      SpanSampler sampler = fresh;
      std::mt19937_64 rng(static_cast<uint64_t>(seed));
      ++observed[index.at(candidate_of(*sampler.next(rng)))];
    }
    // 191 degrees of freedom: 260 is beyond the 99.9th percentile (255).
    EXPECT_LT(chi_square(share, observed, kDraws).statistic, 260.0)
        << "method " << static_cast<int>(method);
  }
}

// For wider and shifted bounds, the shares of each feature of
// testing/task_features.h among the drawn tasks match their shares among
// all tasks.
TEST(SpanSamplerTest, DrawsFollowTheDistributionOfAllTasks) {
  const Bounds cases[] = {{-12, 12}, {-7, 25}, {-30, -1}};
  constexpr int kDraws = 8000;
  for (const Bounds& bounds : cases) {
    const std::vector<Task> tasks = all_tasks(bounds);
    ASSERT_GT(tasks.size(), 10u * kDraws) << describe(bounds);
    SpanSampler sampler(bounds, Method::kProposal);
    EXPECT_EQ(features_off(tasks, draw_tasks(sampler, 11, kDraws)), "")
        << describe(bounds);
  }
}

// Raw 64-bit values handed out in the order given, standing in for
// std::mt19937_64 so that the draws at the edge of the kept range can be
// chosen.
class ScriptedRaws {
 public:
  explicit ScriptedRaws(std::vector<uint64_t> raws) : raws_(std::move(raws)) {}
  uint64_t operator()() {
    if (used_ == raws_.size()) {
      ADD_FAILURE() << "more raw values drawn than the " << raws_.size()
                    << " given";
      return 0;
    }
    return raws_[used_++];
  }
  size_t used() const { return used_; }

 private:
  std::vector<uint64_t> raws_;
  size_t used_ = 0;
};

std::string decimal(Wide v) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + v % 10));
    v /= 10;
  } while (v != 0);
  return digits;
}

// A bounded draw keeps a raw value r only below the largest multiple of n
// that the raw range holds (2^64 values for n < 2^64, else 2^128 from two
// raws, the first the high half): then every remainder r % n comes from
// equally many raws. Each case gives the largest raw kept, or the smallest
// raw rejected followed by one kept. A bound off by one either way fails.
TEST(DrawBelowTest, RejectsExactlyTheRawValuesBeyondTheLastWholeMultiple) {
  constexpr uint64_t kMax = UINT64_MAX;  // 2^64 − 1
  constexpr uint64_t k2To63 = uint64_t{1} << 63;
  const Wide k2To64 = Wide{1} << 64;
  struct Case {
    std::string name;
    Wide n;
    std::vector<uint64_t> raws;
    Wide expected;
  };
  const Case cases[] = {
      // 2^64 is a multiple of 1, 2 and 2^63: nothing is rejected.
      {"1, the largest raw", 1, {kMax}, 0},
      {"2, the largest raw", 2, {kMax}, 1},
      {"2^63, the largest raw", k2To63, {kMax}, k2To63 - 1},
      // 2^64 ≡ 1 (mod 3): the one raw 2^64 − 1 is rejected.
      {"3, the largest kept", 3, {kMax - 1}, 2},
      {"3, the smallest rejected", 3, {kMax, 5}, 2},
      // 2^64 ≡ 4 (mod 6): the raws from 2^64 − 4 on are rejected.
      {"6, the largest kept", 6, {kMax - 4}, 5},
      {"6, the smallest rejected", 6, {kMax - 3, 1}, 1},
      {"6, the largest rejected", 6, {kMax, 4}, 4},
      // 2^64 = (2^63 + 1) + (2^63 − 1): only 0..2^63 are kept.
      {"2^63 + 1, the largest kept", k2To63 + 1, {k2To63}, k2To63},
      {"2^63 + 1, the smallest rejected", k2To63 + 1, {k2To63 + 1, 7}, 7},
      // 2^64 ≡ 1 (mod 2^64 − 1).
      {"2^64 - 1, the largest kept", kMax, {kMax - 1}, kMax - 1},
      {"2^64 - 1, the smallest rejected", kMax, {kMax, 4}, 4},
      // From 2^64 on, two raws, high then low. 2^128 ≡ 1 (mod 2^64 + 1).
      {"2^64 + 1, the largest kept", k2To64 + 1, {kMax, kMax - 1}, k2To64},
      {"2^64 + 1, the smallest rejected", k2To64 + 1, {kMax, kMax, 0, 9}, 9},
      // 2^128 ≡ 2^64 (mod 3·2^64): every pair with the high raw 2^64 − 1
      // is rejected.
      {"3·2^64, the largest kept",
       3 * k2To64,
       {kMax - 1, kMax},
       3 * k2To64 - 1},
      {"3·2^64, the smallest rejected",
       3 * k2To64,
       {kMax, 0, 1, 2},
       k2To64 + 2},
      // 2^128 = 2·(2^127 + 1) − 2: only 0..2^127 are kept.
      {"2^127 + 1, the largest kept",
       (k2To64 << 63) + 1,
       {k2To63, 0},
       k2To64 << 63},
      {"2^127 + 1, the smallest rejected",
       (k2To64 << 63) + 1,
       {k2To63, 1, 0, 9},
       9},
  };
  for (const Case& c : cases) {
    ScriptedRaws raws(c.raws);
    EXPECT_EQ(decimal(draw_below(raws, c.n)), decimal(c.expected)) << c.name;
    EXPECT_EQ(raws.used(), c.raws.size()) << c.name << ": raws drawn";
    // A 256-bit bound below 2^128 draws the same from the same raws.
    ScriptedRaws again(c.raws);
    EXPECT_EQ(draw_below(again, UInt256(c.n)), UInt256(c.expected)) << c.name;
    EXPECT_EQ(again.used(), c.raws.size()) << c.name << ": raws drawn";
  }
}

// Beyond 2^128 a draw takes one raw per 64 bits of the bound, the last cut
// to the bound's own bits, and keeps it only below the bound: each value
// below comes from exactly one raw pattern.
TEST(DrawBelowTest, WideBoundsKeepExactlyTheValuesBelowThem) {
  constexpr uint64_t kMax = UINT64_MAX;
  // n = 5·2^128 + 3: three raws, the third cut to three bits.
  const UInt256 n = UInt256::of_limbs({3, 0, 5, 0});
  struct Case {
    std::string name;
    UInt256 bound;
    std::vector<uint64_t> raws;
    UInt256 expected;
  };
  const Case cases[] = {
      {"the largest kept", n, {2, 0, 5}, UInt256::of_limbs({2, 0, 5, 0})},
      {"the bound itself is rejected",
       n,
       {3, 0, 5, 7, 8, 4},
       UInt256::of_limbs({7, 8, 4, 0})},
      {"high bits beyond the bound's are cut",
       n,
       {1, 2, kMax - 3},  // 2^64 − 4 keeps its lowest three bits: 4
       UInt256::of_limbs({1, 2, 4, 0})},
      {"a cut value above the bound is rejected",
       n,
       {0, 0, 6, 0, 0, 0},
       UInt256(0)},
      {"four raws for a bound beyond 2^192",
       UInt256::of_limbs({0, 0, 0, kMax}),
       {9, 8, 7, kMax - 1},
       UInt256::of_limbs({9, 8, 7, kMax - 1})},
  };
  for (const Case& c : cases) {
    ScriptedRaws raws(c.raws);
    EXPECT_EQ(draw_below(raws, c.bound), c.expected) << c.name;
    EXPECT_EQ(raws.used(), c.raws.size()) << c.name << ": raws drawn";
  }
}

// The first tasks a seed draws by proposal, as the previous release drew
// them: a draw that takes a coordinate one magnitude off, or the random
// numbers in another order, changes every seed's sheet.
TEST(SpanSamplerTest, ProposalsForAFixedSeedStayTheSame) {
  struct Golden {
    Bounds bounds;
    std::string expected;  // "P w t s" per task
  };
  const Golden cases[] = {
      {{-50, 50},
       "(-3,-18,27) (-9,6,2) -3 1\n"
       "(26,2,-46) (7,6,-6) -1 1\n"
       "(43,18,-19) (36,28,6) -1 1\n"
       "(3,-27,-4) (-2,2,-1) 3 5\n"
       "(-30,26,47) (-8,8,4) -6 1\n"
       "(-8,26,27) (-4,2,4) -7 7\n"},
      {{-1000, 1000},
       "(458,696,767) (12,-14,-84) 12 8\n"
       "(-806,-358,-765) (36,60,50) 10 10\n"
       "(626,-67,71) (-2,-14,-23) 18 16\n"
       "(-669,-570,327) (288,285,184) 2 1\n"
       "(-303,277,-619) (-92,-23,-256) -2 2\n"
       "(468,-544,-719) (36,108,-27) 5 1\n"},
      {{-999, 1000},
       "(585,-323,-486) (-2,26,-7) 19 4\n"
       "(202,-436,-180) (34,27,-18) 14 3\n"
       "(-249,-24,-465) (-9,-42,-2) 13 10\n"
       "(-76,860,-85) (3,-24,-12) 38 36\n"
       "(645,473,-318) (178,97,-134) -3 3\n"
       "(-430,-493,-754) (-14,-6,57) 18 5\n"},
      {{0, 2000},
       "(112,1850,367) (10,8,40) 11 7\n"
       "(653,1254,1371) (20,4,5) 26 8\n"
       "(1542,287,1204) (2,6,9) 21 22\n"
       "(180,1489,816) (182,49,50) 2 1\n"
       "(1178,1479,317) (1,8,32) 14 10\n"
       "(961,313,873) (18,14,21) 34 11\n"},
      {{-1000000, 1},
       "(-6872,-57129,-501573) (-41346,-52870,-170655) 1 1\n"
       "(-970638,-920176,-586632) (-44,-64,-32) -3141 390\n"
       "(-215796,-988182,-757356) (-3,-24,-16) -26696 1641\n"
       "(-854281,-867769,-884610) (-1320,-792,-1630) -357 107\n"
       "(-398442,-410241,-836055) (-38178,-20961,-69254) -2 2\n"
       "(-975342,-608827,-233512) (-12,-60,-10) -4263 4582\n"},
  };
  for (const Golden& g : cases) {
    SpanSampler sampler(g.bounds, Method::kProposal);
    std::mt19937_64 rng(5);
    const std::string drawn = first_draws(sampler, rng, 6);
    EXPECT_EQ(drawn, g.expected) << describe(g.bounds);
  }
}

}  // namespace
}  // namespace aufgaben
