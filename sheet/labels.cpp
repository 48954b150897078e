#include "sheet/labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace aufgaben {
namespace {

// Widths in units of the font size, each at least what TikZ's math fonts
// and DejaVu Sans (the usual sans-serif face of a browser on Linux) set:
// a minus sign or "=" takes more than a digit, "M" more than other
// capitals.
double char_width(char c, bool subscript) {
  if (subscript) return 0.5;
  if (c == 'M' || c == 'W') return 1.0;
  if (c >= 'A' && c <= 'Z') return 0.8;
  if (c == '-' || c == '=') return 0.9;
  if (c == ' ') return 0.35;
  return 0.66;  // digits and lower-case letters
}

bool is_axis_name(std::string_view text) {
  return text.size() == 2 && text[0] == 'x' && text[1] >= '1' && text[1] <= '3';
}

// The space kept between a label and its anchor's dot, in font sizes: two
// close places, then farther ones that get a leader line.
constexpr std::array<double, 7> kGaps = {0.2, 0.7, 1.6, 2.6, 3.8, 5.2, 7.0};
constexpr size_t kCloseGaps = 2;

// The cost of a place that a line runs through, against the next gap out
// (10) and the next direction (1): a close place with a line through it is
// still better than a leader line, but a free one beats both.
constexpr double kCrossingCost = 15;

struct Direction {
  int dx;
  int dy;
};
constexpr std::array<Direction, 8> kDirections = {
    {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

// How well `d` points the way of `preferred`: the cosine of the angle.
double agreement(const Direction& d, const Point2& preferred) {
  const double length = std::hypot(preferred.x, preferred.y);
  if (length == 0) return 0;
  return (d.dx * preferred.x + d.dy * preferred.y) /
         (length * std::hypot(d.dx, d.dy));
}

// The eight directions, those nearest to `preferred` first.
std::array<Direction, 8> ranked(const Point2& preferred) {
  std::array<Direction, 8> order = kDirections;
  std::stable_sort(
      order.begin(), order.end(), [&](const Direction& a, const Direction& b) {
        return agreement(a, preferred) > agreement(b, preferred) + 1e-12;
      });
  return order;
}

// An axis's name belongs beyond its arrow: a place beside or behind the
// tip costs more than a line through the name.
constexpr double kNotBeyondCost = 20;

Box box_around(const Point2& centre, double width, double height) {
  return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2,
          centre.y + height / 2};
}

bool touches_dot(const Box& box, const Point2& centre, double radius) {
  const double x = std::clamp(centre.x, box.left, box.right);
  const double y = std::clamp(centre.y, box.bottom, box.top);
  return std::hypot(centre.x - x, centre.y - y) < radius;
}

// Whether the segment from `a` to `b` passes through `box` (Liang–Barsky).
bool crosses(const Box& box, const Point2& a, const Point2& b) {
  double enter = 0;
  double leave = 1;
  const std::array<std::pair<double, double>, 4> edges = {{
      {-(b.x - a.x), a.x - box.left},
      {b.x - a.x, box.right - a.x},
      {-(b.y - a.y), a.y - box.bottom},
      {b.y - a.y, box.top - a.y},
  }};
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  return true;
}

// The radius of the dot at `anchor`, if one is there.
double dot_radius_at(const Point2& anchor, const Obstacles& obstacles) {
  double radius = 0;
  for (const auto& [centre, r] : obstacles.dots) {
    if (std::hypot(centre.x - anchor.x, centre.y - anchor.y) < 1e-9) {
      radius = std::max(radius, r);
    }
  }
  return radius;
}

struct Placed {
  std::vector<Box> boxes;
  std::vector<std::pair<Point2, Point2>> leaders;
};

// The cost of putting `label` at its current place, or nothing when the
// place is not free.
std::optional<double> cost_of(const Label& label, const Obstacles& obstacles,
                              const Placed& placed) {
  const Box box = label.box();
  if (!obstacles.frame.contains(box)) return std::nullopt;
  for (const Box& other : placed.boxes) {
    if (box.overlaps(other)) return std::nullopt;
  }
  for (const auto& [centre, radius] : obstacles.dots) {
    if (touches_dot(box, centre, radius)) return std::nullopt;
  }
  double cost = 0;
  const auto runs_through = [&box](const std::pair<Point2, Point2>& line) {
    return crosses(box, line.first, line.second);
  };
  if (std::any_of(obstacles.lines.begin(), obstacles.lines.end(),
                  runs_through) ||
      std::any_of(placed.leaders.begin(), placed.leaders.end(), runs_through)) {
    cost += kCrossingCost;
  }
  if (label.leader) {
    const Point2 end = leader_end(label);
    for (const Box& other : placed.boxes) {
      if (crosses(other, label.anchor, end)) cost += kCrossingCost;
    }
  }
  return cost;
}

void place(Label& label, const Obstacles& obstacles, Placed& placed) {
  const double width = text_width(label.text, label.font);
  const double height = text_height(label.font);
  const double radius = dot_radius_at(label.anchor, obstacles);
  const size_t gaps =
      label.kind == Label::Kind::kTickValue ? kCloseGaps : kGaps.size();
  const std::array<Direction, 8> directions = ranked(label.preferred);
  double best_cost = std::numeric_limits<double>::max();
  Label best = label;
  bool found = false;
  for (size_t g = 0; g < gaps; ++g) {
    const double gap = radius + kGaps[g] * label.font;
    for (size_t rank = 0; rank < directions.size(); ++rank) {
      const Direction d = directions[rank];
      Label candidate = label;
      candidate.at = {label.anchor.x + d.dx * (width / 2 + gap),
                      label.anchor.y + d.dy * (height / 2 + gap)};
      candidate.leader = g >= kCloseGaps;
      const std::optional<double> cost = cost_of(candidate, obstacles, placed);
      if (!cost) continue;
      double total =
          *cost + 10.0 * static_cast<double>(g) + static_cast<double>(rank);
      if (label.kind == Label::Kind::kAxisName &&
          agreement(d, label.preferred) < 1e-9) {
        total += kNotBeyondCost;
      }
      if (total < best_cost) {
        best_cost = total;
        best = candidate;
        found = true;
      }
    }
    // Nothing farther out can beat a free place found at this gap.
    if (found && best_cost < 10.0 * static_cast<double>(g + 1)) break;
  }
  if (!found) {
    // Only a tick value may go unsaid; the rest is needed, so it takes its
    // first place and the overlap is the tests' to find.
    label.shown = label.kind != Label::Kind::kTickValue;
    label.at = {label.anchor.x + width / 2 + radius,
                label.anchor.y + height / 2 + radius};
    if (!label.shown) return;
  } else {
    label = best;
  }
  placed.boxes.push_back(label.box());
  if (label.leader)
    placed.leaders.emplace_back(label.anchor, leader_end(label));
}

}  // namespace

double text_width(std::string_view text, double font) {
  const bool axis = is_axis_name(text);
  double width = 0.2;  // a little room either side
  for (size_t i = 0; i < text.size(); ++i) {
    width += char_width(text[i], axis && i == 1);
  }
  return width * font;
}

double text_height(double font) { return 1.25 * font; }

Box Label::box() const {
  return box_around(at, text_width(text, font), text_height(font));
}

Point2 leader_end(const Label& label) {
  const Box box = label.box();
  return {std::clamp(label.anchor.x, box.left, box.right),
          std::clamp(label.anchor.y, box.bottom, box.top)};
}

void place_labels(std::vector<Label>& labels, const Obstacles& obstacles) {
  Placed placed;
  for (Label& label : labels) place(label, obstacles, placed);
}

}  // namespace aufgaben
