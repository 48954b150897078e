#include "search/candidate.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "search/test_support.h"

namespace aufgaben {
namespace {

constexpr Bounds kDefault{};
constexpr Bounds kWidest{INT32_MIN, INT32_MAX};

TEST(CandidateTest, AcceptedCandidateCarriesItsDerivedPoints) {
  const auto exercise =
      check_candidate(kDefault, {{-5, -4, 3}, {1, 2, -2}, 2, -2});
  ASSERT_TRUE(exercise.has_value());
  EXPECT_EQ(*exercise, kFirstDefaultExercise);
}

TEST(CandidateTest, AcceptedTaskIsWrittenWithPositiveSForEitherSign) {
  struct Case {
    Candidate candidate;
    Task task;
  };
  // Worked by hand: M = P + t·w, A = M + |s|·w, B = M − |s|·w.
  const Case cases[] = {
      {{{-5, -4, 3}, {1, 2, -2}, 2, -2},
       {.P = {-5, -4, 3},
        .w = {1, 2, -2},
        .t = 2,
        .s = 2,
        .M = {-3, 0, -1},
        .A = {-1, 4, -5},
        .B = {-5, -4, 3},
        .length = 3,
        .d = 6}},
      {{{-5, -3, 5}, {1, 2, -2}, 1, 1},
       {.P = {-5, -3, 5},
        .w = {1, 2, -2},
        .t = 1,
        .s = 1,
        .M = {-4, -1, 3},
        .A = {-3, 1, 1},
        .B = {-5, -3, 5},
        .length = 3,
        .d = 3}},
  };
  for (const Case& c : cases) {
    const Candidate mirrored(c.candidate.P(), c.candidate.w(), c.candidate.t(),
                             -c.candidate.s());
    for (const Candidate& candidate : {c.candidate, mirrored}) {
      EXPECT_EQ(accepted_task(kDefault, candidate), c.task)
          << testing::PrintToString(candidate);
    }
    // As a sheet keeps the task and reads it back.
    EXPECT_EQ(task_of(candidate_of(c.task)), c.task)
        << testing::PrintToString(c.candidate);
  }
}

// Over every w, t and s of the default bounds from two base points: the
// exercise is the accepted task with the candidate's own s, A = M + s·w.
TEST(CandidateTest, ExerciseIsTheAcceptedTaskWithTheCandidatesSignOfS) {
  const auto doubles = [](const Point& p) {
    return Vec3{static_cast<double>(p[0]), static_cast<double>(p[1]),
                static_cast<double>(p[2])};
  };
  int accepted = 0;
  for (const Point& P : {Point{-5, -4, 3}, Point{0, 5, -5}}) {
    for (int64_t a = -5; a <= 5; ++a) {
      for (int64_t b = -5; b <= 5; ++b) {
        for (int64_t c = -5; c <= 5; ++c) {
          for (int64_t t = -5; t <= 5; ++t) {
            for (int64_t s = -5; s <= 5; ++s) {
              const Point w{a, b, c};
              const Candidate candidate(P, w, t, s);
              const auto task = accepted_task(kDefault, candidate);
              const auto exercise = check_candidate(kDefault, candidate);
              const std::string what = testing::PrintToString(candidate);
              ASSERT_EQ(task.has_value(), exercise.has_value()) << what;
              if (!task) continue;
              ++accepted;
              const Point M = along(P, t, w);
              EXPECT_EQ(task->s, s < 0 ? -s : s) << what;
              EXPECT_EQ(task->A, along(M, task->s, w)) << what;
              EXPECT_EQ(exercise->s, static_cast<double>(s)) << what;
              EXPECT_EQ(exercise->t, static_cast<double>(t)) << what;
              EXPECT_EQ(exercise->P, doubles(P)) << what;
              EXPECT_EQ(exercise->w, doubles(w)) << what;
              EXPECT_EQ(exercise->M, doubles(M)) << what;
              EXPECT_EQ(exercise->A, doubles(along(M, s, w))) << what;
              EXPECT_EQ(exercise->B, doubles(along(M, -s, w))) << what;
              EXPECT_EQ(exercise->d, static_cast<double>(task->d)) << what;
            }
          }
        }
      }
    }
  }
  // The first base point starts the default bounds' exercises, four of
  // them with w = (1, 2, −2) alone.
  EXPECT_GE(accepted, 4);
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
  const Candidate candidate({-2'000'000'000, -2'100'000'000, -2'000'000'001},
                            {320'000'000, 480'000'000, 960'000'000}, 2, 2);
  const auto exercise = check_candidate(kWidest, candidate);
  ASSERT_TRUE(exercise.has_value());
  EXPECT_EQ(exercise->d, 2'240'000'000.0);
  EXPECT_EQ(exercise->A, (Vec3{-720'000'000, -180'000'000, 1'839'999'999}));
  EXPECT_EQ(exercise->B,
            (Vec3{-2'000'000'000, -2'100'000'000, -2'000'000'001}));
  // Read back from its candidate, the task's distance stays whole too.
  const std::optional<Task> task = accepted_task(kWidest, candidate);
  ASSERT_TRUE(task.has_value());
  EXPECT_EQ(task_of(candidate_of(*task)), *task);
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
        << c.P()[0] << " " << c.w()[0] << " " << c.t() << " " << c.s();
  }
}

}  // namespace
}  // namespace aufgaben
