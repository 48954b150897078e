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

// A place's direction from its anchor: the box's centre lies dx·(half
// its width + gap) across and dy·(half its height + gap) up. The eight
// main directions first, then the eight between them, which let a name
// slide along its mark's side past a neighbour.
struct Direction {
  double dx;
  double dy;
};
constexpr size_t kDirectionCount = 16;
constexpr std::array<Direction, kDirectionCount> kDirections = {{{1, 1},
                                                                 {-1, 1},
                                                                 {1, -1},
                                                                 {-1, -1},
                                                                 {1, 0},
                                                                 {0, 1},
                                                                 {-1, 0},
                                                                 {0, -1},
                                                                 {1, 0.5},
                                                                 {0.5, 1},
                                                                 {-0.5, 1},
                                                                 {-1, 0.5},
                                                                 {-1, -0.5},
                                                                 {-0.5, -1},
                                                                 {0.5, -1},
                                                                 {1, -0.5}}};

// How well `d` points the way of `preferred`: the cosine of the angle.
double agreement(const Direction& d, const Point2& preferred) {
  const double length = length_of(preferred.x, preferred.y);
  if (length == 0) return 0;
  return (d.dx * preferred.x + d.dy * preferred.y) /
         (length * length_of(d.dx, d.dy));
}

// The directions, those nearest to `preferred` first.
std::array<Direction, kDirectionCount> ranked(const Point2& preferred) {
  std::array<Direction, kDirectionCount> order = kDirections;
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
  return length_of(centre.x - x, centre.y - y) < radius;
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
    if (length_of(centre.x - anchor.x, centre.y - anchor.y) < 1e-9) {
      radius = std::max(radius, r);
    }
  }
  return radius;
}

// How much nearer a name must lie to its own anchor than to another, in
// font sizes, so that a reader sees the difference.
constexpr double kPlainly = 0.05;

// The cost of a place where a name could be read as another's, or whose
// leader line crosses a label or passes a dot: taken only where no place
// is without it, so that the tests find it.
constexpr double kMisleadingCost = 1000;

bool is_name(const Label& label) {
  return label.kind == Label::Kind::kPoint ||
         label.kind == Label::Kind::kAxisName;
}

double distance(const Point2& p, const Box& box) {
  return length_of(p.x - std::clamp(p.x, box.left, box.right),
                   p.y - std::clamp(p.y, box.bottom, box.top));
}

bool same_place(const Point2& a, const Point2& b) {
  return length_of(a.x - b.x, a.y - b.y) < 1e-9;
}

// A name's box as estimated (on the safe side of every font), and the
// least the fonts make of it: their letters are narrower (a sans-serif
// "A = P" by a fifth, a lone "P" by a quarter) and lower (TikZ sets a
// capital 0.7 font sizes high, not 1.25), each by its own share. What a
// reader sees lies between, so the distances must keep their order for
// the box as estimated, narrowed, lowered, and both.
constexpr double kInnerAcrossShare = 0.15;  // of the width, on each side
constexpr double kInnerAcross = 0.1;        // font sizes, on each side
constexpr double kInnerUp = 0.35;           // font sizes, above and below
constexpr size_t kNameBoxes = 4;
using NameBoxes = std::array<Box, kNameBoxes>;

NameBoxes boxes_of(const Label& label) {
  const Box outer = label.box();
  const double across = kInnerAcrossShare * (outer.right - outer.left) +
                        kInnerAcross * label.font;
  const double up = kInnerUp * label.font;
  NameBoxes boxes;
  for (size_t i = 0; i < kNameBoxes; ++i) {
    const double x = (i & 1U) != 0 ? across : 0;
    const double y = (i & 2U) != 0 ? up : 0;
    boxes[i] = {outer.left + x, outer.bottom + y, outer.right - x,
                outer.top - y};
  }
  return boxes;
}

struct PlacedName {
  Point2 anchor;
  NameBoxes boxes;
  bool leader;
};

struct Placed {
  std::vector<Box> boxes;
  std::vector<std::pair<Point2, Point2>> leaders;
  std::vector<PlacedName> names;
};

// Whether `label`, a name, could be read as naming something else,
// measured with the `which`th of its boxes and of the names placed before:
// it lies not plainly nearer its own anchor than to another (unless on a
// leader), it comes as near to another's anchor as that one's own name,
// or its own anchor has another name as near.
bool misleads_at(const Label& label, const NameBoxes& boxes, size_t which,
                 const Obstacles& obstacles, const Placed& placed) {
  const Box& box = boxes[which];
  const double margin = kPlainly * label.font;
  const double own = distance(label.anchor, box);
  if (!label.leader) {
    for (const Point2& other : obstacles.named) {
      if (!same_place(other, label.anchor) &&
          distance(other, box) < own + margin) {
        return true;
      }
    }
  }
  const auto near_another = [&](const PlacedName& name) {
    if (same_place(name.anchor, label.anchor)) return false;
    const Box& name_box = name.boxes[which];
    return (!name.leader && distance(name.anchor, box) <
                                distance(name.anchor, name_box) + margin) ||
           (!label.leader && distance(label.anchor, name_box) < own + margin);
  };
  return std::any_of(placed.names.begin(), placed.names.end(), near_another);
}

bool misleads(const Label& label, const Obstacles& obstacles,
              const Placed& placed) {
  const NameBoxes boxes = boxes_of(label);
  for (size_t which = 0; which < kNameBoxes; ++which) {
    if (misleads_at(label, boxes, which, obstacles, placed)) return true;
  }
  return false;
}

// Whether the leader from `label`'s anchor to its box crosses a label
// placed before or passes a dot other than those that touch its own.
bool leader_misleads(const Label& label, const Obstacles& obstacles,
                     const Placed& placed, double own_radius) {
  const Point2 end = leader_end(label);
  const auto crossed = [&](const Box& other) {
    return crosses(other, label.anchor, end);
  };
  const auto passed = [&](const std::pair<Point2, double>& dot) {
    const Point2& centre = dot.first;
    const double apart =
        length_of(centre.x - label.anchor.x, centre.y - label.anchor.y);
    return apart >= own_radius + dot.second &&
           distance_to_segment(centre, label.anchor, end) < dot.second;
  };
  return std::any_of(placed.boxes.begin(), placed.boxes.end(), crossed) ||
         std::any_of(obstacles.dots.begin(), obstacles.dots.end(), passed);
}

// The cost of putting `label` at its current place, or nothing when the
// place is not free.
std::optional<double> cost_of(const Label& label, const Obstacles& obstacles,
                              const Placed& placed, double own_radius) {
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
                  runs_through)) {
    cost += kCrossingCost;
  }
  const bool on_leader =
      std::any_of(placed.leaders.begin(), placed.leaders.end(), runs_through);
  // A tick value would rather go unsaid than lie across a leader line.
  if (on_leader && label.kind == Label::Kind::kTickValue) return std::nullopt;
  if (on_leader ||
      (label.leader && leader_misleads(label, obstacles, placed, own_radius)) ||
      (is_name(label) && misleads(label, obstacles, placed))) {
    cost += kMisleadingCost;
  }
  return cost;
}

void place(Label& label, const Obstacles& obstacles, Placed& placed) {
  const double width = text_width(label.text, label.font);
  const double height = text_height(label.font);
  const double radius = dot_radius_at(label.anchor, obstacles);
  const size_t gaps =
      label.kind == Label::Kind::kTickValue ? kCloseGaps : kGaps.size();
  const std::array<Direction, kDirectionCount> directions =
      ranked(label.preferred);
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
      const std::optional<double> cost =
          cost_of(candidate, obstacles, placed, radius);
      if (!cost) continue;
      double total = *cost + 10.0 * static_cast<double>(g) +
                     0.5 * static_cast<double>(rank);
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
  if (is_name(label)) {
    placed.names.push_back({label.anchor, boxes_of(label), label.leader});
  }
}

}  // namespace

double length_of(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double distance_to_segment(const Point2& p, const Point2& a, const Point2& b) {
  const Point2 ab = {b.x - a.x, b.y - a.y};
  const double length2 = ab.x * ab.x + ab.y * ab.y;
  const double t =
      length2 == 0
          ? 0
          : std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0,
                       1.0);
  return length_of(p.x - (a.x + t * ab.x), p.y - (a.y + t * ab.y));
}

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
