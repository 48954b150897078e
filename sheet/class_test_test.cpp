#include "sheet/class_test.h"

#include <gtest/gtest.h>

#include <string>

namespace aufgaben {
namespace {

std::string key_text(const GradeKey& key) {
  std::string text;
  for (const int64_t halves : key) {
    if (!text.empty()) text += " ";
    text += half_points_text(halves);
  }
  return text;
}

// Every row worked out by hand: the share p % of the total T is T·p/100
// points, rounded down to the half point below (or on) it.
TEST(ClassTestTest, GradeKeysGiveTheLeastPointsRoundedDownToHalfPoints) {
  struct Case {
    int64_t total;
    GradeThresholds thresholds;
    std::string least;  // grades 1 to 6
  };
  const Case cases[] = {
      // 17, 14, 11, 8 and 4 exactly.
      {20, kDefaultGradeThresholds, "17 14 11 8 4 0"},
      // 11.05, 9.1, 7.15, 5.2, 2.6.
      {13, kDefaultGradeThresholds, "11 9 7 5 2,5 0"},
      // 5.95, 4.9, 3.85, 2.8, 1.4.
      {7, kDefaultGradeThresholds, "5,5 4,5 3,5 2,5 1 0"},
      // 31.45, 25.9, 20.35, 14.8, 7.4.
      {37, kDefaultGradeThresholds, "31 25,5 20 14,5 7 0"},
      // 17.85, 14.7, 11.55, 8.4, 4.2.
      {21, kDefaultGradeThresholds, "17,5 14,5 11,5 8 4 0"},
      // Equal steps of 15 %: 21.6, 18, 14.4, 10.8, 7.2.
      {24, {90, 75, 60, 45, 30}, "21,5 18 14 10,5 7 0"},
      // Equal steps of 20 %: 14.4, 11.2, 8, 4.8, 1.6.
      {16, {90, 70, 50, 30, 10}, "14 11 8 4,5 1,5 0"},
      // The ends of the range: all points for a 1, nothing for a 5.
      {10, {100, 80, 60, 40, 0}, "10 8 6 4 0 0"},
      // A tiny total: 0.85, 0.7 and 0.55 are all half a point.
      {1, kDefaultGradeThresholds, "0,5 0,5 0,5 0 0 0"},
      // Large totals stay exact: 85 % of 400,000,000 and 1 % of 3.
      {400'000'000,
       {99, 85, 50, 2, 1},
       "396000000 340000000 200000000 "
       "8000000 4000000 0"},
      {3, {5, 4, 3, 2, 1}, "0 0 0 0 0 0"},
  };
  for (const Case& c : cases) {
    std::string thresholds;
    for (const int p : c.thresholds) thresholds += std::to_string(p) + " ";
    EXPECT_EQ(key_text(grade_key(c.total, c.thresholds)), c.least)
        << "total " << c.total << ", thresholds " << thresholds;
  }
}

TEST(ClassTestTest, PointsAreWrittenWithADecimalCommaAndTheirNoun) {
  const std::pair<int64_t, std::string> halves[] = {
      {0, "0"}, {1, "0,5"}, {2, "1"}, {13, "6,5"}, {34, "17"}, {201, "100,5"}};
  for (const auto& [value, text] : halves) {
    EXPECT_EQ(half_points_text(value), text) << value << " halves";
  }
  const std::pair<int64_t, std::string> points[] = {
      {0, "0 Punkte"}, {1, "1 Punkt"}, {2, "2 Punkte"}, {21, "21 Punkte"}};
  for (const auto& [value, text] : points) {
    EXPECT_EQ(points_text(value), text) << value << " points";
  }
}

TEST(ClassTestTest, ATaskIsWorthTheSumOfItsSteps) {
  const std::pair<StepPoints, int64_t> cases[] = {
      {StepPoints{}, 4},
      {StepPoints{{2, 1, 2, 2}}, 7},
      {StepPoints{{0, 0, 0, 1}}, 1},
      {StepPoints{{100, 100, 100, 100}}, 400},
  };
  for (const auto& [points, total] : cases) {
    EXPECT_EQ(points.per_task(), total)
        << points.step[0] << "," << points.step[1] << "," << points.step[2]
        << "," << points.step[3];
  }
}

}  // namespace
}  // namespace aufgaben
