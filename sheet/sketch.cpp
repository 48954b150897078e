#include "sheet/sketch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace aufgaben {

Point2 project(double x1, double x2, double x3) {
  return {-0.5 * x1 + x2, -0.5 * x1 + x3};
}

Sketch make_sketch(const Task& task, const Bounds& bounds, double size) {
  const double lo = std::min<double>(bounds.lower, 0);
  const double hi = std::max<double>(bounds.upper, 0);
  // The region drawn: the box of the bounds with the origin, whose eight
  // corners bound the projection.
  double min_x = std::numeric_limits<double>::max();
  double min_y = min_x;
  double max_x = -min_x;
  double max_y = -min_x;
  for (const double a : {lo, hi}) {
    for (const double b : {lo, hi}) {
      for (const double c : {lo, hi}) {
        const Point2 p = project(a, b, c);
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
      }
    }
  }
  const double margin = 0.08 * std::max(max_x - min_x, max_y - min_y);
  min_x -= margin;
  min_y -= margin;
  max_x += margin;
  max_y += margin;
  const double scale = size / std::max(max_x - min_x, max_y - min_y);
  const auto place = [&](double x1, double x2, double x3) {
    const Point2 p = project(x1, x2, x3);
    return Point2{(p.x - min_x) * scale, (p.y - min_y) * scale};
  };
  const auto place_point = [&](const Point& p) {
    return place(static_cast<double>(p[0]), static_cast<double>(p[1]),
                 static_cast<double>(p[2]));
  };

  Sketch sketch;
  sketch.width = (max_x - min_x) * scale;
  sketch.height = (max_y - min_y) * scale;
  for (size_t axis = 0; axis < 3; ++axis) {
    const auto along = [&](double v) {
      std::array<double, 3> c{0, 0, 0};
      c[axis] = v;
      return place(c[0], c[1], c[2]);
    };
    Sketch::Axis& a = sketch.axes[axis];
    a.name = "x" + std::to_string(axis + 1);
    a.from = along(lo);
    a.to = along(hi + (hi - lo) * 0.06);
    a.name_at = along(hi + (hi - lo) * 0.16);
    for (const double v : {static_cast<double>(bounds.lower),
                           static_cast<double>(bounds.upper)}) {
      if (v != 0) a.ticks.emplace_back(along(v), static_cast<int64_t>(v));
    }
  }
  // g within the box: the parameters k with P + k·w inside on every axis.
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
    return place(at(0), at(1), at(2));
  };
  sketch.line_from = on_g(k_lo);
  sketch.line_to = on_g(k_hi);

  // One mark per place: coinciding points share it and its label.
  const std::array<std::pair<const char*, const Point*>, 4> points = {
      {{"A", &task.A}, {"B", &task.B}, {"M", &task.M}, {"P", &task.P}}};
  std::vector<const Point*> placed;
  for (const auto& [name, point] : points) {
    bool joined = false;
    for (size_t i = 0; i < placed.size(); ++i) {
      if (*placed[i] == *point) {
        sketch.marks[i].label += std::string(" = ") + name;
        joined = true;
      }
    }
    if (!joined) {
      placed.push_back(point);
      sketch.marks.push_back({name, place_point(*point)});
    }
  }
  // g is named at whichever end lies farther from every mark, so that its
  // name does not fall on a point's label.
  const auto clearance = [&sketch](const Point2& end) {
    double nearest = std::numeric_limits<double>::max();
    for (const Sketch::Mark& m : sketch.marks) {
      nearest = std::min(nearest, std::hypot(m.at.x - end.x, m.at.y - end.y));
    }
    return nearest;
  };
  sketch.line_name_at = clearance(sketch.line_from) >= clearance(sketch.line_to)
                            ? sketch.line_from
                            : sketch.line_to;
  return sketch;
}

}  // namespace aufgaben
