#include "sheet/sketch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace aufgaben {
namespace {

// Where the drawing puts a point of space: its projection, moved so that
// the region drawn starts at (0, 0) and scaled to the size asked for.
struct Frame {
  // The region drawn, margins included, in units of the projection.
  double min_x = std::numeric_limits<double>::max();
  double min_y = std::numeric_limits<double>::max();
  double max_x = -std::numeric_limits<double>::max();
  double max_y = -std::numeric_limits<double>::max();
  double scale = 1;

  Point2 place(double x1, double x2, double x3) const {
    const Point2 p = project(x1, x2, x3);
    return {(p.x - min_x) * scale, (p.y - min_y) * scale};
  }
  Point2 place(const Point& p) const {
    return place(static_cast<double>(p[0]), static_cast<double>(p[1]),
                 static_cast<double>(p[2]));
  }
  double width() const { return (max_x - min_x) * scale; }
  double height() const { return (max_y - min_y) * scale; }
};

// The region drawn is the box lo..hi on every axis, which holds the origin
// where the axes start; its eight corners bound the projection. A margin
// of 8 % of the larger side keeps ticks and names inside, and the larger
// side is scaled to `size`, so that the figure keeps its size whatever the
// bounds.
Frame make_frame(double lo, double hi, double size) {
  Frame f;
  for (const double a : {lo, hi}) {
    for (const double b : {lo, hi}) {
      for (const double c : {lo, hi}) {
        const Point2 p = project(a, b, c);
        f.min_x = std::min(f.min_x, p.x);
        f.max_x = std::max(f.max_x, p.x);
        f.min_y = std::min(f.min_y, p.y);
        f.max_y = std::max(f.max_y, p.y);
      }
    }
  }
  const double margin = 0.08 * std::max(f.max_x - f.min_x, f.max_y - f.min_y);
  f.min_x -= margin;
  f.min_y -= margin;
  f.max_x += margin;
  f.max_y += margin;
  f.scale = size / std::max(f.max_x - f.min_x, f.max_y - f.min_y);
  return f;
}

// Axis `axis` (0 for x₁) from lo to a little past hi, where its arrow
// ends, with its name further out, clear of the arrowhead and of the last
// tick. Ticks mark the bounds; 0 needs none, the axes meet there.
Sketch::Axis make_axis(const Frame& frame, size_t axis, const Bounds& bounds,
                       double lo, double hi) {
  const auto along = [&](double v) {
    std::array<double, 3> c{0, 0, 0};
    c[axis] = v;
    return frame.place(c[0], c[1], c[2]);
  };
  Sketch::Axis a;
  a.name = "x" + std::to_string(axis + 1);
  a.from = along(lo);
  a.to = along(hi + (hi - lo) * 0.06);
  a.name_at = along(hi + (hi - lo) * 0.16);
  for (const double v :
       {static_cast<double>(bounds.lower), static_cast<double>(bounds.upper)}) {
    if (v != 0) a.ticks.emplace_back(along(v), static_cast<int64_t>(v));
  }
  return a;
}

// The ends of g drawn within the box of the bounds: P + k_lo·w and
// P + k_hi·w, where k_lo..k_hi are the parameters that keep every
// coordinate inside.
std::pair<Point2, Point2> line_in_box(const Task& task, const Bounds& bounds,
                                      const Frame& frame) {
  double k_lo = -std::numeric_limits<double>::max();
  double k_hi = std::numeric_limits<double>::max();
  for (size_t i = 0; i < 3; ++i) {
    const double p = static_cast<double>(task.P[i]);
    const double w = static_cast<double>(task.w[i]);
    const double a = (bounds.lower - p) / w;
    const double b = (bounds.upper - p) / w;
    k_lo = std::max(k_lo, std::min(a, b));
    k_hi = std::min(k_hi, std::max(a, b));
  }
  const auto on_g = [&](double k) {
    const auto at = [&](size_t i) {
      return static_cast<double>(task.P[i]) +
             k * static_cast<double>(task.w[i]);
    };
    return frame.place(at(0), at(1), at(2));
  };
  return {on_g(k_lo), on_g(k_hi)};
}

// One mark per place, in the order A, B, M, P: a point that coincides with
// one before it adds its name to that mark's label ("A = P") instead of
// drawing a second dot and label over the first.
std::vector<Sketch::Mark> make_marks(const Task& task, const Frame& frame) {
  const std::array<std::pair<const char*, const Point*>, 4> points = {
      {{"A", &task.A}, {"B", &task.B}, {"M", &task.M}, {"P", &task.P}}};
  std::vector<Sketch::Mark> marks;
  std::vector<const Point*> placed;  // the point of each mark
  for (const auto& [name, point] : points) {
    bool joined = false;
    for (size_t i = 0; i < placed.size(); ++i) {
      if (*placed[i] == *point) {
        marks[i].label.append(" = ").append(name);
        joined = true;
      }
    }
    if (!joined) {
      placed.push_back(point);
      marks.push_back({name, frame.place(*point)});
    }
  }
  return marks;
}

// g is named at whichever end of it lies farther from every mark, so that
// its name does not fall on a point's label; at the first end on a tie.
Point2 line_name_place(const Sketch& sketch) {
  const auto clearance = [&sketch](const Point2& end) {
    double nearest = std::numeric_limits<double>::max();
    for (const Sketch::Mark& m : sketch.marks) {
      nearest = std::min(nearest, std::hypot(m.at.x - end.x, m.at.y - end.y));
    }
    return nearest;
  };
  return clearance(sketch.line_from) >= clearance(sketch.line_to)
             ? sketch.line_from
             : sketch.line_to;
}

}  // namespace

Point2 project(double x1, double x2, double x3) {
  return {-0.5 * x1 + x2, -0.5 * x1 + x3};
}

Sketch make_sketch(const Task& task, const Bounds& bounds, double size) {
  // The axes start at the origin, so the region drawn always holds it.
  const double lo = std::min<double>(bounds.lower, 0);
  const double hi = std::max<double>(bounds.upper, 0);
  const Frame frame = make_frame(lo, hi, size);
  Sketch sketch;
  sketch.width = frame.width();
  sketch.height = frame.height();
  for (size_t axis = 0; axis < 3; ++axis) {
    sketch.axes[axis] = make_axis(frame, axis, bounds, lo, hi);
  }
  const auto [from, to] = line_in_box(task, bounds, frame);
  sketch.line_from = from;
  sketch.line_to = to;
  sketch.marks = make_marks(task, frame);
  sketch.line_name_at = line_name_place(sketch);
  return sketch;
}

}  // namespace aufgaben
