// The sketch of a solution: the line g through the region of the bounds
// with P, M, A and B, in the oblique projection of German schools: the x₁
// axis drawn toward the viewer, down and to the left at 45° and shortened by
// ½√2, x₂ to the right, x₃ upward. As a map to the drawing plane with y up:
// e₁ ↦ (−½, −½), e₂ ↦ (1, 0), e₃ ↦ (0, 1).
//
// The drawing is scaled so that the box of the bounds always takes the same
// room, whatever the bounds; writers (TikZ, SVG) only place what is here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "search/bounds.h"
#include "search/task.h"

namespace aufgaben {

struct Point2 {
  double x = 0;
  double y = 0;
};

// The projection itself, unscaled.
Point2 project(double x1, double x2, double x3);

struct Sketch {
  struct Axis {
    std::string name;  // "x1", "x2", "x3"
    Point2 from;
    Point2 to;
    Point2 name_at;  // beyond the arrow, clear of the last tick
    // Ticks with their values.
    std::vector<std::pair<Point2, int64_t>> ticks;
  };
  struct Mark {
    std::string label;  // "M", or "A = P" where points coincide
    Point2 at;
  };
  double width = 0;  // the drawing spans [0, width] × [0, height], y up
  double height = 0;
  std::array<Axis, 3> axes;
  Point2 line_from;  // g within the box of the bounds
  Point2 line_to;
  Point2 line_name_at;  // the end of g farther from the marks
  std::vector<Mark> marks;
};

// The sketch of `task` for `bounds`, `size` units wide and high at most.
Sketch make_sketch(const Task& task, const Bounds& bounds, double size);

}  // namespace aufgaben
