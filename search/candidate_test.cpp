#include "search/candidate.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "search/test_support.h"

namespace aufgaben {
namespace {

constexpr Bounds kDefault{};
constexpr Bounds kWidest{INT32_MIN, INT32_MAX};

TEST(CandidateTest, AcceptedCandidateCarriesItsDerivedPoints) {
  const auto exercise = check_candidate(
      kDefault, {.P = {-5, -4, 3}, .w = {1, 2, -2}, .t = 2, .s = -2});
  ASSERT_TRUE(exercise.has_value());
  EXPECT_EQ(*exercise, kFirstDefaultExercise);
}

struct Rejection {
  std::string why;
  Bounds bounds;
  Candidate candidate;
};

TEST(CandidateTest, EachRuleRejectsOnItsOwn) {
  // Each case breaks one rule of an accepted candidate, (-5, -3, 5), (1, 2,
  // -2), t = 1, s = 1, or of one near it. Where rules imply one another (t = 0
  // or w.x = 0 make M share a coordinate with P) the case breaks both.
  const Rejection cases[] = {
      {"s is zero", kDefault, {{-5, -3, 5}, {1, 2, -2}, 1, 0}},
      {"t is zero", kDefault, {{-5, -3, 5}, {1, 2, -2}, 0, 1}},
      {"P outside", {-5, 4}, {{5, 4, -5}, {1, 2, -2}, -2, 1}},
      {"w outside", {0, 12}, {{3, 5, 10}, {1, 2, -2}, 1, 1}},
      {"w.x is zero", kDefault, {{-5, -3, 5}, {0, 3, -4}, 1, 1}},
      {"M outside", kDefault, {{-5, -3, 5}, {1, 2, -2}, 6, 1}},
      {"A outside", kDefault, {{-5, -3, 5}, {1, 2, -2}, 1, -2}},
      {"B outside", kDefault, {{-5, -3, 5}, {1, 2, -2}, 1, 2}},
      {"length not whole", kDefault, {{-5, -3, 5}, {1, 3, -1}, 1, 1}},
      {"P.x equals P.y", kDefault, {{-5, -5, 5}, {1, 2, -2}, 1, 1}},
      {"P.z equals w.y", kDefault, {{-5, -3, 2}, {1, 2, -2}, 1, 1}},
      {"M.z equals w.y", kDefault, {{-5, -3, 4}, {1, 2, -2}, 1, 1}},
      {"M.x equals P.y", kDefault, {{-4, -3, 5}, {1, 2, -2}, 1, 1}},
      {"M.y equals M.z", kDefault, {{-5, -4, 4}, {1, 2, -2}, 2, 1}},
  };
  ASSERT_TRUE(
      check_candidate(kDefault, {{-5, -3, 5}, {1, 2, -2}, 1, 1}).has_value());

  for (const Rejection& c : cases) {
    EXPECT_FALSE(check_candidate(c.bounds, c.candidate).has_value()) << c.why;
  }
}

TEST(CandidateTest, SoughtPointsMayCoincideWithBasePoint) {
  // B = M − s·w = P here; only the nine given values must differ.
  const auto exercise =
      check_candidate(kDefault, {{-5, -4, 3}, {1, 2, -2}, 2, 2});
  ASSERT_TRUE(exercise.has_value());
  EXPECT_EQ(exercise->B, (Vec3{-5, -4, 3}));
}

TEST(CandidateTest, ValuesThatShareTheirLowestBitsCanStillBeDifferent) {
  // P.y = 62 and w.z = -2 agree in their lowest six bits but are different
  // numbers, as all nine given values are here.
  const auto exercise =
      check_candidate({-100, 100}, {{-5, 62, 5}, {1, 2, -2}, 1, 1});
  ASSERT_TRUE(exercise.has_value());
  EXPECT_EQ(exercise->M, (Vec3{-4, 64, 3}));
  EXPECT_EQ(exercise->B, (Vec3{-5, 62, 5}));
}

TEST(CandidateTest, DistanceBeyondThirtyTwoBitsStillCountsAsWhole) {
  // w = 160,000,000 · (2, 3, 6) has length 7 · 160,000,000; with s = 2 the
  // distance 2,240,000,000 is whole but does not fit a 32-bit integer.
  const Candidate candidate{
      .P = {-2'000'000'000, -2'100'000'000, -2'000'000'001},
      .w = {320'000'000, 480'000'000, 960'000'000},
      .t = 2,
      .s = 2};
  const auto exercise = check_candidate(kWidest, candidate);
  ASSERT_TRUE(exercise.has_value());
  EXPECT_EQ(exercise->d, 2'240'000'000.0);
  EXPECT_EQ(exercise->A, (Vec3{-720'000'000, -180'000'000, 1'839'999'999}));
  EXPECT_EQ(exercise->B,
            (Vec3{-2'000'000'000, -2'100'000'000, -2'000'000'001}));
}

TEST(CandidateTest, ExtremeValuesAreRejectedWithoutOverflow) {
  const Candidate cases[] = {
      {{INT32_MIN, INT32_MAX, 0},
       {INT32_MAX, INT32_MIN, 1},
       INT32_MIN,
       INT32_MIN},
      {{INT32_MAX, INT32_MAX - 1, INT32_MAX - 2},
       {INT32_MIN, INT32_MIN, INT32_MIN},
       INT32_MAX,
       INT32_MAX},
      {{0, 1, 2}, {INT32_MIN, -1, INT32_MAX}, -1, INT32_MIN},
  };
  for (const Candidate& c : cases) {
    EXPECT_FALSE(check_candidate(kWidest, c).has_value())
        << c.P[0] << " " << c.w[0] << " " << c.t << " " << c.s;
  }
}

}  // namespace
}  // namespace aufgaben
