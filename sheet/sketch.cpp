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
// the region drawn starts at (0, 0) and scaled.
struct Frame {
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
  void widen_by(double margin) {
    min_x -= margin;
    min_y -= margin;
    max_x += margin;
    max_y += margin;
  }
};

// The region drawn is the box lo..hi on every axis, which holds the origin
// where the axes start; its eight corners bound the projection.
Frame frame_around(double lo, double hi) {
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
  return f;
}

// A margin of 8 % of the larger side keeps arrows and names inside, and
// the larger side is scaled to `size`, so that the figure keeps its size
// whatever the bounds.
Frame make_frame(double lo, double hi, double size) {
  Frame f = frame_around(lo, hi);
  f.widen_by(0.08 * std::max(f.max_x - f.min_x, f.max_y - f.min_y));
  f.scale = size / std::max(f.max_x - f.min_x, f.max_y - f.min_y);
  return f;
}

// 1, 2, 5, 10, 20, 50, …: the round numbers a scale or a tick step takes.
int64_t round_number(size_t index) {
  constexpr std::array<int64_t, 3> kMantissas = {1, 2, 5};
  int64_t power = 1;
  for (size_t i = 0; i < index / 3; ++i) power *= 10;
  return kMantissas[index % 3] * power;
}

// Squared paper on an A4 page with margins of 2 cm (17 cm of text width):
// the picture takes at most this much, in centimetres, a margin of
// kGridMargin included.
constexpr double kGridWidth = 17.0;
constexpr double kGridHeight = 22.0;
constexpr double kGridMargin = 1.0;
constexpr double kSquare = 0.5;

// One unit is 1 cm, or 1/k cm for the smallest round k that fits the page.
Frame make_grid_frame(double lo, double hi, int64_t& units_per_cm) {
  Frame f = frame_around(lo, hi);
  for (size_t i = 0;; ++i) {
    units_per_cm = round_number(i);
    const double scale = 1.0 / static_cast<double>(units_per_cm);
    if ((f.max_x - f.min_x) * scale + 2 * kGridMargin <= kGridWidth &&
        (f.max_y - f.min_y) * scale + 2 * kGridMargin <= kGridHeight) {
      f.widen_by(kGridMargin / scale);
      f.scale = scale;
      return f;
    }
  }
}

// "1 Einheit = 2 mm", or for tiny units "1 cm = 500 Einheiten".
std::string scale_note(int64_t units_per_cm) {
  if (units_per_cm == 1) return "1 Einheit = 1 cm";
  if (units_per_cm > 100) {
    return "1 cm = " + std::to_string(units_per_cm) + " Einheiten";
  }
  // 10 mm / k for k = 2, 5, 10, 20, 50, 100: 5, 2, 1, 0,5, 0,2, 0,1 mm.
  const int64_t tenths = 100 / units_per_cm;
  std::string mm = std::to_string(tenths / 10);
  if (tenths % 10 != 0) mm += "," + std::to_string(tenths % 10);
  return "1 Einheit = " + mm + " mm";
}

// The values that get a tick: the bounds on a plain sketch (0 needs none,
// the axes meet there), every `step` units on squared paper.
std::vector<int64_t> tick_values(const Bounds& bounds, int64_t step) {
  std::vector<int64_t> values;
  if (step == 0) {
    for (const int64_t v : {int64_t{bounds.lower}, int64_t{bounds.upper}}) {
      if (v != 0) values.push_back(v);
    }
    return values;
  }
  const int64_t first = (bounds.lower / step) * step;
  for (int64_t v = first; v <= bounds.upper; v += step) {
    if (v != 0 && v >= bounds.lower) values.push_back(v);
  }
  return values;
}

// Axis `axis` (0 for x₁) from lo to a little past hi, where its arrow
// ends.
Sketch::Axis make_axis(const Frame& frame, size_t axis,
                       const std::vector<int64_t>& ticks, double lo,
                       double hi) {
  const auto along = [&](double v) {
    std::array<double, 3> c{0, 0, 0};
    c[axis] = v;
    return frame.place(c[0], c[1], c[2]);
  };
  Sketch::Axis a;
  a.name = "x" + std::to_string(axis + 1);
  a.from = along(lo);
  a.to = along(hi + (hi - lo) * 0.06);
  for (const int64_t v : ticks) {
    a.ticks.emplace_back(along(static_cast<double>(v)), v);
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
// its name does not fall among the points' labels; at the first end on a
// tie.
Point2 line_name_place(const Sketch& sketch) {
  const auto clearance = [&sketch](const Point2& end) {
    double nearest = std::numeric_limits<double>::max();
    for (const Sketch::Mark& m : sketch.marks) {
      nearest = std::min(nearest, length_of(m.at.x - end.x, m.at.y - end.y));
    }
    return nearest;
  };
  return clearance(sketch.line_from) >= clearance(sketch.line_to)
             ? sketch.line_from
             : sketch.line_to;
}

// Tick values lie away from their axis: below x₂, left of x₃, and to the
// lower right of x₁, which runs down to the left.
constexpr std::array<Point2, 3> kTickSides = {{{1, -1}, {0, -1}, {-1, 0}}};

// The labels in the order they are placed: the names first, then the tick
// values, which give way where nothing else fits.
std::vector<Label> make_labels(const Sketch& s) {
  std::vector<Label> labels;
  const auto add = [&](Label::Kind kind, std::string text, Point2 anchor,
                       Point2 preferred) {
    Label label;
    label.kind = kind;
    label.text = std::move(text);
    label.anchor = anchor;
    label.preferred = preferred;
    label.font = s.font;
    labels.push_back(std::move(label));
  };
  for (const Sketch::Axis& a : s.axes) {
    add(Label::Kind::kAxisName, a.name, a.to,
        {a.to.x - a.from.x, a.to.y - a.from.y});
  }
  for (const Sketch::Mark& m : s.marks) {
    add(Label::Kind::kPoint, m.label, m.at, {1, 1});
  }
  const Point2& other_end =
      (s.line_name_at.x == s.line_from.x && s.line_name_at.y == s.line_from.y)
          ? s.line_to
          : s.line_from;
  add(Label::Kind::kLineName, "g", s.line_name_at,
      {s.line_name_at.x - other_end.x, s.line_name_at.y - other_end.y});
  for (size_t axis = 0; axis < 3; ++axis) {
    for (const auto& [at, value] : s.axes[axis].ticks) {
      add(Label::Kind::kTickValue, std::to_string(value), at, kTickSides[axis]);
    }
  }
  return labels;
}

void place_all_labels(Sketch& s) {
  Obstacles obstacles;
  obstacles.frame = {0, 0, s.width, s.height};
  for (const Sketch::Mark& m : s.marks) {
    obstacles.dots.emplace_back(m.at, s.mark_radius);
    obstacles.named.push_back(m.at);
  }
  for (const Sketch::Axis& a : s.axes) {
    obstacles.named.push_back(a.to);
    obstacles.lines.emplace_back(a.from, a.to);
    for (const auto& tick : a.ticks) {
      obstacles.dots.emplace_back(tick.first, s.tick_radius);
    }
  }
  obstacles.lines.emplace_back(s.line_from, s.line_to);
  s.labels = make_labels(s);
  place_labels(s.labels, obstacles);
}

// Everything but the frame's own choices: axes, g, marks and labels.
Sketch draw(const Task& task, const Bounds& bounds, const Frame& frame,
            double lo, double hi, const std::vector<int64_t>& ticks) {
  Sketch sketch;
  sketch.width = frame.width();
  sketch.height = frame.height();
  for (size_t axis = 0; axis < 3; ++axis) {
    sketch.axes[axis] = make_axis(frame, axis, ticks, lo, hi);
  }
  const auto [from, to] = line_in_box(task, bounds, frame);
  sketch.line_from = from;
  sketch.line_to = to;
  sketch.marks = make_marks(task, frame);
  sketch.line_name_at = line_name_place(sketch);
  return sketch;
}

// The lines of the squares, one of them through the origin of space.
std::vector<std::pair<Point2, Point2>> grid_lines(const Sketch& s,
                                                  const Point2& origin) {
  std::vector<std::pair<Point2, Point2>> lines;
  // Counted in whole squares from the origin, so that no sum of steps
  // drifts off the grid.
  const auto positions = [](double origin_at, double extent) {
    std::vector<double> at;
    const auto first =
        static_cast<int64_t>(std::ceil(-origin_at / kSquare - 1e-9));
    const auto last =
        static_cast<int64_t>(std::floor((extent - origin_at) / kSquare + 1e-9));
    for (int64_t n = first; n <= last; ++n) {
      at.push_back(origin_at + static_cast<double>(n) * kSquare);
    }
    return at;
  };
  for (const double x : positions(origin.x, s.width)) {
    lines.push_back({{x, 0}, {x, s.height}});
  }
  for (const double y : positions(origin.y, s.height)) {
    lines.push_back({{0, y}, {s.width, y}});
  }
  return lines;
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
  Sketch sketch = draw(task, bounds, frame, lo, hi, tick_values(bounds, 0));
  sketch.font = kFontShare * size;
  sketch.mark_radius = 0.01 * size;
  sketch.tick_radius = 0.005 * size;
  place_all_labels(sketch);
  return sketch;
}

Sketch make_grid_sketch(const Task& task, const Bounds& bounds) {
  const double lo = std::min<double>(bounds.lower, 0);
  const double hi = std::max<double>(bounds.upper, 0);
  int64_t units_per_cm = 1;
  const Frame frame = make_grid_frame(lo, hi, units_per_cm);
  // Ticks at least 1 cm apart along x₂ and x₃ (0.7 cm along x₁).
  int64_t step = 1;
  for (size_t i = 0; step < units_per_cm; ++i) step = round_number(i);
  Sketch sketch = draw(task, bounds, frame, lo, hi, tick_values(bounds, step));
  sketch.font = 0.3;
  sketch.mark_radius = 0.07;
  sketch.tick_radius = 0.035;
  sketch.grid = grid_lines(sketch, frame.place(0, 0, 0));
  sketch.scale_note = scale_note(units_per_cm);
  place_all_labels(sketch);
  return sketch;
}

}  // namespace aufgaben
