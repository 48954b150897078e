#include "sheet/class_test.h"

#include <numeric>

namespace aufgaben {

int64_t StepPoints::per_task() const {
  return std::accumulate(step.begin(), step.end(), int64_t{0});
}

GradeKey grade_key(int64_t total, const GradeThresholds& thresholds) {
  GradeKey key{};
  for (size_t grade = 0; grade < thresholds.size(); ++grade) {
    // total · percent / 100 in half points is 2 · total · percent / 100,
    // and the division of whole numbers rounds it down. Totals stay far
    // below 2^63 / 200 (at most 400 points a task, a million tasks).
    key[grade] = 2 * total * thresholds[grade] / 100;
  }
  key.back() = 0;
  return key;
}

std::string half_points_text(int64_t halves) {
  std::string text = std::to_string(halves / 2);
  if (halves % 2 != 0) text += ",5";
  return text;
}

std::string points_text(int64_t points) {
  return std::to_string(points) + (points == 1 ? " Punkt" : " Punkte");
}

}  // namespace aufgaben
