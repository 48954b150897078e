#include "sheet/sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sample/span_sampler.h"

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

// Figures worked out by hand. The box of the bounds, with the origin,
// projects onto a square of side 1.5·(hi − lo) (hi and lo the bounds with 0
// taken in), widened by 8 % of that side all round and scaled to `size`;
// each size here makes the scale a round number.
struct Frame {
  Bounds bounds;
  double size;
  double scale;   // drawing units per unit of the projection
  Point2 origin;  // where (0, 0, 0) is drawn
  std::vector<int64_t> ticks;
};
const Frame kFrames[] = {
    // The projection spans −7.5..7.5 both ways, 17.4 with the margins.
    {{-5, 5}, 34.8, 2, {17.4, 17.4}, {-5, 5}},
    // −5.5..6.5 both ways, margins 0.96: 13.92.
    {{-3, 5}, 13.92, 1, {6.46, 6.46}, {-3, 5}},
    // −20..10 both ways, margins 2.4: 34.8. The bound 0 gets no tick.
    {{-20, 0}, 17.4, 0.5, {11.2, 11.2}, {-20}},
};

// (x1, x2, x3) as the figure of `f` draws it: e1 ↦ (−½, −½), e2 ↦ (1, 0),
// e3 ↦ (0, 1), then scaled and moved.
Point2 drawn(const Frame& f, double x1, double x2, double x3) {
  return {f.origin.x + f.scale * (-0.5 * x1 + x2),
          f.origin.y + f.scale * (-0.5 * x1 + x3)};
}

Point2 drawn(const Frame& f, const std::array<double, 3>& p) {
  return drawn(f, p[0], p[1], p[2]);
}

// The point v·e_axis as drawn.
Point2 on_axis(const Frame& f, size_t axis, double v) {
  std::array<double, 3> p{0, 0, 0};
  p[axis] = v;
  return drawn(f, p);
}

std::string describe(const Point2& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The label of `kind` that says `text`; the test fails where there is none.
const Label& label_of(const Sketch& sketch, Label::Kind kind,
                      const std::string& text) {
  static const Label kNone;
  for (const Label& label : sketch.labels) {
    if (label.kind == kind && label.text == text) return label;
  }
  ADD_FAILURE() << "no label " << text;
  return kNone;
}

bool same(const Point2& a, const Point2& b) {
  return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

TEST(SketchTest, AxesCarryTheirBoundsAsTicksAndTheirNamesBeyondTheArrow) {
  for (const Frame& f : kFrames) {
    const std::string where = std::to_string(f.bounds.lower) + ".." +
                              std::to_string(f.bounds.upper) + " axis ";
    // The axes depend on the bounds alone: any task will do.
    const Sketch sketch = make_sketch(
        *make_task({-5, 5}, {0, 5, -5}, {1, 2, -2}, -1, 1), f.bounds, f.size);
    const double lo = std::min<double>(f.bounds.lower, 0);
    const double hi = std::max<double>(f.bounds.upper, 0);
    for (size_t axis = 0; axis < 3; ++axis) {
      const Sketch::Axis& a = sketch.axes[axis];
      const std::string name = where + std::to_string(axis + 1);
      EXPECT_EQ(a.name, "x" + std::to_string(axis + 1));
      EXPECT_TRUE(same(a.from, on_axis(f, axis, lo)))
          << name << " starts at " << describe(a.from);
      std::vector<int64_t> values;
      for (const auto& [at, value] : a.ticks) {
        values.push_back(value);
        EXPECT_TRUE(same(at, on_axis(f, axis, static_cast<double>(value))))
            << name << " tick " << value << " at " << describe(at);
      }
      EXPECT_EQ(values, f.ticks) << name;
      // The arrow passes the box, and the name lies on the axis past the
      // arrow's end: where along the axis a drawn point lies, in units of
      // the axis, and how far it is off the axis.
      const Point2 unit = {on_axis(f, axis, 1).x - f.origin.x,
                           on_axis(f, axis, 1).y - f.origin.y};
      const auto along = [&](const Point2& p) {
        return ((p.x - f.origin.x) * unit.x + (p.y - f.origin.y) * unit.y) /
               (unit.x * unit.x + unit.y * unit.y);
      };
      const auto off = [&](const Point2& p) {
        return (p.x - f.origin.x) * unit.y - (p.y - f.origin.y) * unit.x;
      };
      EXPECT_NEAR(off(a.to), 0, 1e-9) << name << " arrow " << describe(a.to);
      EXPECT_GT(along(a.to), hi) << name << " arrow " << describe(a.to);
      // The name's text lies past the arrow's tip, clear of it.
      const Label& label = label_of(sketch, Label::Kind::kAxisName, a.name);
      EXPECT_GT(along(label.at), along(a.to))
          << name << " name " << describe(label.at) << ", arrow "
          << describe(a.to);
      const Box box = label.box();
      EXPECT_FALSE(box.left <= a.to.x && a.to.x <= box.right &&
                   box.bottom <= a.to.y && a.to.y <= box.top)
          << name << " name " << describe(label.at) << " covers the arrow";
    }
  }
}

TEST(SketchTest, GCrossesTheWholeBoxAndIsNamedAtItsEndFartherFromTheMarks) {
  struct Case {
    size_t frame;  // in kFrames
    Point P;
    Point w;
    int64_t t;
    int64_t s;
    // Where P + k·w leaves the box: the end named, then the other.
    std::array<double, 3> named_end;
    std::array<double, 3> other_end;
  };
  const Case cases[] = {
      // A = P lies on the end (0, 5, −5): g is named at the other.
      {0, {0, 5, -5}, {1, 2, -2}, -1, 1, {-5, -5, 5}, {0, 5, -5}},
      // B = P on the end (−5, 1, 5), A at (−1, −1, 1).
      {0, {-5, 1, 5}, {2, -1, -2}, 1, 1, {5, -4, -5}, {-5, 1, 5}},
      // P lies on one end; the other, at k = 3.5, between whole points.
      {1, {-3, 4, 5}, {2, -2, -1}, 2, 1, {4, -3, 1.5}, {-3, 4, 5}},
      // A = P on the end k = 0; k = −3 reaches the top of the box.
      {2, {-16, -20, -18}, {-2, -3, -6}, -1, 1, {-10, -11, 0}, {-16, -20, -18}},
  };
  for (const Case& c : cases) {
    const Frame& f = kFrames[c.frame];
    const std::optional<Task> task = make_task(f.bounds, c.P, c.w, c.t, c.s);
    ASSERT_TRUE(task.has_value()) << c.P[0] << " " << c.P[1] << " " << c.P[2];
    const Sketch sketch = make_sketch(*task, f.bounds, f.size);
    const std::string name = "P(" + std::to_string(c.P[0]) + "|" +
                             std::to_string(c.P[1]) + "|" +
                             std::to_string(c.P[2]) + ")";
    const Point2 end = drawn(f, c.named_end);
    const Point2 other_end = drawn(f, c.other_end);
    EXPECT_TRUE(
        (same(sketch.line_from, end) && same(sketch.line_to, other_end)) ||
        (same(sketch.line_from, other_end) && same(sketch.line_to, end)))
        << name << ": g from " << describe(sketch.line_from) << " to "
        << describe(sketch.line_to) << ", ends " << describe(end) << " and "
        << describe(other_end);
    EXPECT_TRUE(same(sketch.line_name_at, end))
        << name << ": named at " << describe(sketch.line_name_at);
    // Every mark lies on the drawn piece of g.
    const Point2 span = {sketch.line_to.x - sketch.line_from.x,
                         sketch.line_to.y - sketch.line_from.y};
    for (const Sketch::Mark& m : sketch.marks) {
      const Point2 from_start = {m.at.x - sketch.line_from.x,
                                 m.at.y - sketch.line_from.y};
      const double cross = from_start.x * span.y - from_start.y * span.x;
      const double dot = from_start.x * span.x + from_start.y * span.y;
      EXPECT_NEAR(cross, 0, 1e-9) << name << " " << m.label;
      EXPECT_GE(dot, -1e-9) << name << " " << m.label;
      EXPECT_LE(dot, span.x * span.x + span.y * span.y + 1e-9)
          << name << " " << m.label;
    }
  }
}

constexpr uint64_t kTasksSeed = 20261215;

// Tasks of `bounds`: all of them where they are few, else the first
// `count` of a sheet with a fixed seed.
std::vector<Task> tasks_of(const Bounds& bounds, size_t count) {
  SpanSampler sampler(bounds);
  std::mt19937_64 rng(kTasksSeed);
  std::vector<Task> tasks;
  while (tasks.size() < count) {
    const std::optional<Task> task = sampler.next(rng);
    if (!task) break;
    tasks.push_back(*task);
  }
  return tasks;
}

std::string describe(const Task& t) {
  const auto point = [](const Point& p) {
    return "(" + std::to_string(p[0]) + "|" + std::to_string(p[1]) + "|" +
           std::to_string(p[2]) + ")";
  };
  return "P" + point(t.P) + " w" + point(t.w) + " t=" + std::to_string(t.t) +
         " s=" + std::to_string(t.s);
}

std::string describe(const Label& label) {
  return "'" + label.text + "' at " + describe(label.at);
}

// Whether the segment from `a` to `b` enters `box`: where it is not
// parallel to an edge, found by clipping it to each slab in turn.
bool crosses(const Box& box, const Point2& a, const Point2& b) {
  double enter = 0;
  double leave = 1;
  const auto clip = [&](double from, double delta, double low, double high) {
    if (delta == 0) return low < from && from < high;
    double t0 = (low - from) / delta;
    double t1 = (high - from) / delta;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    return enter < leave;
  };
  return clip(a.x, b.x - a.x, box.left, box.right) &&
         clip(a.y, b.y - a.y, box.bottom, box.top);
}

// What no sketch may show: a label over another, over a point's mark or a
// tick, or outside the picture; a name left out.
std::optional<std::string> clash_in(const Sketch& s) {
  std::vector<std::pair<Point2, double>> dots;
  for (const Sketch::Mark& m : s.marks) dots.emplace_back(m.at, s.mark_radius);
  for (const Sketch::Axis& a : s.axes) {
    for (const auto& tick : a.ticks)
      dots.emplace_back(tick.first, s.tick_radius);
  }
  const Box frame{0, 0, s.width, s.height};
  for (size_t i = 0; i < s.labels.size(); ++i) {
    const Label& label = s.labels[i];
    if (!label.shown) {
      if (label.kind != Label::Kind::kTickValue) {
        return describe(label) + " is left out";
      }
      continue;
    }
    const Box box = label.box();
    if (!frame.contains(box)) return describe(label) + " leaves the picture";
    for (const auto& [centre, radius] : dots) {
      const double x = std::clamp(centre.x, box.left, box.right);
      const double y = std::clamp(centre.y, box.bottom, box.top);
      if (std::hypot(centre.x - x, centre.y - y) < radius) {
        return describe(label) + " covers the dot at " + describe(centre);
      }
    }
    for (size_t j = 0; j < i; ++j) {
      if (s.labels[j].shown && box.overlaps(s.labels[j].box())) {
        return describe(label) + " overlaps " + describe(s.labels[j]);
      }
    }
  }
  // A leader line leads to its own label only: it passes no other label
  // and no other mark.
  for (const Label& label : s.labels) {
    if (!label.shown || !label.leader) continue;
    const Point2 end = leader_end(label);
    for (const Label& other : s.labels) {
      if (&other == &label || !other.shown) continue;
      if (crosses(other.box(), label.anchor, end)) {
        return "the leader of " + describe(label) + " crosses " +
               describe(other);
      }
    }
    // Marks that touch the label's own are passed unavoidably.
    for (const Sketch::Mark& m : s.marks) {
      const double apart =
          std::hypot(m.at.x - label.anchor.x, m.at.y - label.anchor.y);
      if (apart >= 2 * s.mark_radius &&
          distance_to_segment(m.at, label.anchor, end) < s.mark_radius) {
        return "the leader of " + describe(label) + " passes the mark at " +
               describe(m.at);
      }
    }
  }
  return std::nullopt;
}

// How far `p` lies from `box` (0 inside it).
double distance(const Point2& p, const Box& box) {
  return std::hypot(p.x - std::clamp(p.x, box.left, box.right),
                    p.y - std::clamp(p.y, box.bottom, box.top));
}

// Where a reader would name the wrong point: a name (of a point or an
// axis) whose box lies at least as near to another point's mark or arrow's
// tip as to its own, or a point's mark with another name at least as near
// as its own. A name on a leader line names its mark plainly whatever the
// distances. One line per fault.
std::vector<std::string> misnamings_in(const Sketch& s) {
  std::vector<Point2> anchors;  // the marks, then the arrows' tips
  for (const Sketch::Mark& m : s.marks) anchors.push_back(m.at);
  for (const Sketch::Axis& a : s.axes) anchors.push_back(a.to);
  std::vector<const Label*> names;
  for (const Label& label : s.labels) {
    if (label.shown && (label.kind == Label::Kind::kPoint ||
                        label.kind == Label::Kind::kAxisName)) {
      names.push_back(&label);
    }
  }
  std::vector<std::string> faults;
  for (const Label* name : names) {
    if (name->leader) continue;
    const Box box = name->box();
    const double own = distance(name->anchor, box);
    for (const Point2& other : anchors) {
      if (same(other, name->anchor) || distance(other, box) > own) continue;
      faults.push_back(describe(*name) + " lies as near to " + describe(other) +
                       " as to its own " + describe(name->anchor));
      break;
    }
  }
  for (const Sketch::Mark& m : s.marks) {
    const auto own = std::find_if(names.begin(), names.end(), [&](auto* n) {
      return n->kind == Label::Kind::kPoint && same(n->anchor, m.at);
    });
    if (own == names.end() || (*own)->leader) continue;
    const double own_distance = distance(m.at, (*own)->box());
    for (const Label* other : names) {
      if (other == *own || distance(m.at, other->box()) > own_distance) {
        continue;
      }
      faults.push_back("the mark of '" + m.label + "' at " + describe(m.at) +
                       " has " + describe(*other) + " as near as its name");
      break;
    }
  }
  return faults;
}

// The sketches of the sheets: HTML, LaTeX and squared paper.
constexpr std::array<const char*, 3> kSketchKinds = {"HTML", "LaTeX",
                                                     "squared paper"};
Sketch sketch_of(size_t kind, const Task& task, const Bounds& bounds) {
  if (kind == 0) return make_sketch(task, bounds, 300);
  if (kind == 1) return make_sketch(task, bounds, 6);
  return make_grid_sketch(task, bounds);
}

// All 192 tasks of the default bounds, and many of wide and lopsided ones,
// where A, M and B crowd together and near the arrows.
struct CrowdCase {
  Bounds bounds;
  size_t count;
};
constexpr CrowdCase kCrowdCases[] = {{{-5, 5}, 192},
                                     {{-20, 20}, 300},
                                     {{-1000, 1000}, 300},
                                     {{-7, 100000}, 300}};

TEST(SketchLabelTest, EveryNameLiesNearerToWhatItNamesThanToAnythingElse) {
  for (const CrowdCase& c : kCrowdCases) {
    const std::vector<Task> tasks = tasks_of(c.bounds, c.count);
    ASSERT_EQ(tasks.size(), c.count);
    for (size_t kind = 0; kind < kSketchKinds.size(); ++kind) {
      size_t faults = 0;
      std::string first;  // the first sketch at fault, and how
      for (size_t k = 0; k < tasks.size(); ++k) {
        const Sketch sketch = sketch_of(kind, tasks[k], c.bounds);
        const std::vector<std::string> found = misnamings_in(sketch);
        if (!found.empty() && faults == 0) {
          first = "task " + std::to_string(k + 1) + " drawn with seed " +
                  std::to_string(kTasksSeed) + ", " + describe(tasks[k]) +
                  ": " + found[0];
        }
        faults += found.size();
      }
      EXPECT_EQ(faults, 0U) << c.bounds.lower << ".." << c.bounds.upper << ", "
                            << kSketchKinds[kind] << " sketches; " << first;
    }
  }
}

TEST(SketchLabelTest, NoLabelOverlapsAnotherOrAMarkInAnySketch) {
  for (const CrowdCase& c : kCrowdCases) {
    const std::vector<Task> tasks = tasks_of(c.bounds, c.count);
    ASSERT_EQ(tasks.size(), c.count);
    size_t values_shown = 0;
    size_t values = 0;
    for (const Task& task : tasks) {
      // The sizes of the HTML and LaTeX sketches, and squared paper.
      for (const Sketch& sketch :
           {make_sketch(task, c.bounds, 300), make_sketch(task, c.bounds, 6),
            make_grid_sketch(task, c.bounds)}) {
        const std::optional<std::string> clash = clash_in(sketch);
        ASSERT_FALSE(clash.has_value())
            << c.bounds.lower << ".." << c.bounds.upper << " " << describe(task)
            << ": " << *clash;
        for (const Label& label : sketch.labels) {
          if (label.kind != Label::Kind::kTickValue) continue;
          ++values;
          values_shown += label.shown ? 1 : 0;
        }
      }
    }
    // Tick values give way only where nothing else fits: rarely.
    EXPECT_GE(values_shown * 100, values * 95)
        << c.bounds.lower << ".." << c.bounds.upper << ": " << values_shown
        << " of " << values << " tick values shown";
  }
}

TEST(SketchLabelTest, HandPickedCrowdsGetTheirPlaces) {
  struct Case {
    const char* what;
    Bounds bounds;
    Point P;
    Point w;
    int64_t t;
    int64_t s;
    std::string label;  // the label to look at
    bool leader;        // whether it hangs on a leader line
  };
  const Case cases[] = {
      {"A = P, upper right of its mark",
       {-5, 5},
       {0, 5, -5},
       {1, 2, -2},
       -1,
       1,
       "A = P",
       false},
      {"A, M and B closer than a label is wide",
       {-1000, 1000},
       {228, 443, 559},
       {9, 6, 2},
       -30,
       1,
       "M",
       true},
      {"a mark next to the arrow of x1",
       {-20, 20},
       {15, -7, -6},
       {-2, 2, -1},
       4,
       2,
       "x1",
       true},
      {"the tip of x1 beside the mark of A",
       {-5, 5},
       {-4, -5, 3},
       {2, 1, -2},
       2,
       1,
       "x1",
       false},
      {"the mark of B = P beside the tip of x2, in the corner",
       {-5, 5},
       {-5, 5, -3},
       {1, -2, 2},
       1,
       1,
       "B = P",
       true},
  };
  for (const Case& c : cases) {
    const Task task = *make_task(c.bounds, c.P, c.w, c.t, c.s);
    const Sketch sketch = make_sketch(task, c.bounds, 300);
    const std::optional<std::string> clash = clash_in(sketch);
    EXPECT_FALSE(clash.has_value()) << c.what << ": " << *clash;
    const std::vector<std::string> misnamed = misnamings_in(sketch);
    EXPECT_TRUE(misnamed.empty()) << c.what << ": " << misnamed[0];
    const Label* label = nullptr;
    for (const Label& l : sketch.labels) {
      if (l.text == c.label) label = &l;
    }
    ASSERT_NE(label, nullptr) << c.what;
    const std::string where = std::string(c.what) + ": " + describe(*label) +
                              ", anchor " + describe(label->anchor);
    EXPECT_TRUE(label->shown) << where;
    EXPECT_EQ(label->leader, c.leader) << where;
    // A label never lies on its own anchor, leader or not.
    const Box box = label->box();
    EXPECT_FALSE(box.left <= label->anchor.x && label->anchor.x <= box.right &&
                 box.bottom <= label->anchor.y && label->anchor.y <= box.top)
        << where;
  }
  // The first case: up and to the right, as a textbook puts names.
  const Task joint = *make_task({-5, 5}, {0, 5, -5}, {1, 2, -2}, -1, 1);
  for (const Label& l : make_sketch(joint, {-5, 5}, 300).labels) {
    if (l.text != "A = P") continue;
    EXPECT_GT(l.at.x, l.anchor.x) << describe(l);
    EXPECT_GT(l.at.y, l.anchor.y) << describe(l);
  }
  // The third case crowds the arrow's tip: a mark lies within two font
  // sizes of it, which is what pushes the name out.
  const Task crowded = *make_task({-20, 20}, {15, -7, -6}, {-2, 2, -1}, 4, 2);
  const Sketch s = make_sketch(crowded, {-20, 20}, 300);
  double nearest = 1e9;
  for (const Sketch::Mark& m : s.marks) {
    nearest = std::min(
        nearest, std::hypot(m.at.x - s.axes[0].to.x, m.at.y - s.axes[0].to.y));
  }
  EXPECT_LT(nearest, 2 * s.font);
}

}  // namespace
}  // namespace aufgaben
