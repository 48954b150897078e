// The sketch of a solution: the line g through the region of the bounds
// with P, M, A and B, in the oblique projection of German schools: the x₁
// axis drawn toward the viewer, down and to the left at 45° and shortened by
// ½√2, x₂ to the right, x₃ upward. As a map to the drawing plane with y up:
// e₁ ↦ (−½, −½), e₂ ↦ (1, 0), e₃ ↦ (0, 1).
//
// Everything a picture shows is decided here, down to where each label
// goes (labels.h), so that every format draws the same picture; writers
// (TikZ, SVG) only place what is here, in the sketch's units and font size.
// A plain sketch is scaled so that the box of the bounds always takes the
// same room; a sketch on squared paper is drawn in centimetres as a
// textbook draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "search/bounds.h"
#include "search/task.h"
#include "sheet/labels.h"

namespace aufgaben {

// The projection itself, unscaled.
Point2 project(double x1, double x2, double x3);

struct Sketch {
  struct Axis {
    std::string name;  // "x1", "x2", "x3"
    Point2 from;
    Point2 to;  // the arrow's tip
    // Ticks with their values.
    std::vector<std::pair<Point2, int64_t>> ticks;
  };
  struct Mark {
    std::string label;  // "M", or "A = P" where points coincide
    Point2 at;
  };
  double width = 0;  // the drawing spans [0, width] × [0, height], y up
  double height = 0;
  double font = 0;  // the font size of every label, in the sketch's units
  double mark_radius = 0;
  double tick_radius = 0;
  std::array<Axis, 3> axes;
  Point2 line_from;  // g within the box of the bounds
  Point2 line_to;
  Point2 line_name_at;  // the end of g farther from the marks, named there
  std::vector<Mark> marks;
  // Every text of the picture, placed clear of each other and of the dots:
  // axis names, point names, the name of g, tick values.
  std::vector<Label> labels;

  // Squared paper: the units are centimetres, `grid` holds the lines of
  // its squares (0.5 cm, one of them through the origin) and `scale_note`
  // says what one unit is ("1 Einheit = 1 cm"). Empty for a plain sketch.
  std::vector<std::pair<Point2, Point2>> grid;
  std::string scale_note;
};

// The sketch of `task` for `bounds`, `size` units wide and high at most.
Sketch make_sketch(const Task& task, const Bounds& bounds, double size);

// The sketch of `task` on squared paper as German exercise books have it:
// squares of 0.5 cm, one unit of x₂ and x₃ two squares (1 cm), one unit of
// x₁ the diagonal of a square, ticks at every unit. Bounds too wide for a
// page at that scale are drawn smaller by a whole ratio (1 unit = 5 mm,
// 2 mm, 1 mm, …) and ticked every few units.
Sketch make_grid_sketch(const Task& task, const Bounds& bounds);

// The font size of a plain sketch's labels, as a share of its size.
inline constexpr double kFontShare = 0.045;

}  // namespace aufgaben
