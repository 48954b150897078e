// A class test (Klassenarbeit): the points of every solution step, the
// totals, and the grade key that turns a student's points into a grade.
//
// Points are whole numbers; only the least points of a grade may be half
// points, because each is its threshold's share of the total rounded down
// to a half point, in the students' favour. All of it is worked out in
// whole numbers (half points counted as units), never in floating point,
// so that 85 % of 20 is 17 and not 16.999….
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace aufgaben {

// The four steps of every solution, in the order the sheets write them:
// |w⃗|, s = d / |w⃗|, OA→ = OM→ + s·w⃗ and OB→ = OM→ − s·w⃗ (the text
// sheet's words: |w|, s, A = M + s*w and B = M - s*w).
inline constexpr size_t kSolutionSteps = 4;

// The points a teacher gives each step, in that order (1 each unless
// set). Each from 0 to kMostStepPoints; a task is worth their sum.
struct StepPoints {
  std::array<int, kSolutionSteps> step = {1, 1, 1, 1};

  int64_t per_task() const;
  bool operator==(const StepPoints&) const = default;
};
inline constexpr int kMostStepPoints = 100;

// The percent of the total from which the grades 1 to 5 are given,
// strictly falling, each from 0 to 100; below the last, grade 6.
using GradeThresholds = std::array<int, 5>;
inline constexpr GradeThresholds kDefaultGradeThresholds = {85, 70, 55, 40, 20};

// The longest time a class test may be given, in minutes (a school day).
inline constexpr int kMostMinutes = 600;

// What frames the tasks of a class test: the points of each step, the
// time allowed (0: not stated) and the grade key's thresholds.
struct ClassTest {
  StepPoints points;
  int minutes = 0;
  GradeThresholds thresholds = kDefaultGradeThresholds;
};

// The least points for the grades 1 to 6 out of `total` (≥ 0), in half
// points: each threshold's share of `total`, rounded down to a half
// point; grade 6 from 0. A grade whose least points equal the better
// one's (a tiny total, or thresholds close together) cannot be reached:
// the better grade is given.
using GradeKey = std::array<int64_t, 6>;
GradeKey grade_key(int64_t total, const GradeThresholds& thresholds);

// Half points as a German reads them: 34 halves are "17", 13 are "6,5".
std::string half_points_text(int64_t halves);

// "1 Punkt", "0 Punkte", "4 Punkte".
std::string points_text(int64_t points);

}  // namespace aufgaben
