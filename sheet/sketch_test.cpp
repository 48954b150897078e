#include "sheet/sketch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aufgaben {
namespace {

TEST(SketchTest, ProjectionMapsTheUnitPointsAsGermanSchoolsDraw) {
  struct Case {
    std::array<double, 3> point;
    Point2 expected;
  };
  const Case cases[] = {{{0, 0, 0}, {0, 0}},
                        {{1, 0, 0}, {-0.5, -0.5}},
                        {{0, 1, 0}, {1, 0}},
                        {{0, 0, 1}, {0, 1}},
                        {{2, -3, 4}, {-4, 3}}};
  for (const Case& c : cases) {
    const Point2 p = project(c.point[0], c.point[1], c.point[2]);
    EXPECT_DOUBLE_EQ(p.x, c.expected.x)
        << c.point[0] << c.point[1] << c.point[2];
    EXPECT_DOUBLE_EQ(p.y, c.expected.y)
        << c.point[0] << c.point[1] << c.point[2];
  }
}

TEST(SketchTest, CoincidingPointsGetOneMarkWithAJointLabel) {
  const Bounds bounds{-5, 5};
  // A = P here; M and B stand alone.
  const Task a_at_p = *make_task(bounds, {0, 5, -5}, {1, 2, -2}, -1, 1);
  ASSERT_EQ(a_at_p.A, a_at_p.P);
  std::vector<std::string> labels;
  for (const Sketch::Mark& m : make_sketch(a_at_p, bounds, 300).marks) {
    labels.push_back(m.label);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"A = P", "B", "M"}));
  // B = P.
  const Task b_at_p = *make_task(bounds, {-5, -4, 3}, {1, 2, -2}, 2, 2);
  ASSERT_EQ(b_at_p.B, b_at_p.P);
  labels.clear();
  for (const Sketch::Mark& m : make_sketch(b_at_p, bounds, 300).marks) {
    labels.push_back(m.label);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"A", "B = P", "M"}));
}

TEST(SketchTest, TheFigureKeepsItsSizeWhateverTheBounds) {
  const Task small = *make_task({-5, 5}, {0, 5, -5}, {1, 2, -2}, -1, 1);
  const Task wide =
      *make_task({-1000, 1000}, {0, 500, -500}, {100, 200, -200}, -1, 1);
  const Sketch a = make_sketch(small, {-5, 5}, 300);
  const Sketch b = make_sketch(wide, {-1000, 1000}, 300);
  EXPECT_NEAR(a.width, b.width, 1e-9);
  EXPECT_NEAR(a.height, b.height, 1e-9);
  EXPECT_LE(std::max(a.width, a.height), 300 + 1e-9);
  // Every mark lies inside the figure.
  for (const Sketch& s : {a, b}) {
    for (const Sketch::Mark& m : s.marks) {
      EXPECT_GE(m.at.x, 0);
      EXPECT_LE(m.at.x, s.width);
      EXPECT_GE(m.at.y, 0);
      EXPECT_LE(m.at.y, s.height);
    }
  }
}

}  // namespace
}  // namespace aufgaben
