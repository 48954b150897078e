// The labels of a sketch and where they go. Every text of a picture (point
// names such as "A = P", axis names, tick values, the name of g) is a Label
// with an anchor, the thing it names. place_labels() chooses each label's
// place among candidates around its anchor (sixteen directions, several
// distances) so that no label overlaps another label or any dot (a point's
// mark, a tick), every label stays inside the picture, and labels keep off
// the lines (g, the axes) where a free place exists. A name must not be
// read as another's: the box of a point's or an axis's name lies nearer to
// its own mark or arrow's tip than to any other, and no mark has another
// name nearer than its own. Where no close place keeps that (marks lying
// closer together than a label is large), the name moves outward and is
// drawn with a thin leader line to its mark, which crosses no other label.
//
// A label's extent is estimated from its text and font size on the safe
// side of what the writers' fonts (TikZ math, a sans-serif face in SVG)
// make of it. The placement is deterministic and cheap: a few thousand box
// tests per label.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace aufgaben {

struct Point2 {
  double x = 0;
  double y = 0;
};

// A rectangle of the drawing plane, y up.
struct Box {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;

  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top &&
           other.bottom < top;
  }
  bool contains(const Box& other) const {
    return left <= other.left && other.right <= right &&
           bottom <= other.bottom && other.top <= top;
  }
};

// The extent of `text` set at `font` (the font size, in drawing units).
// Letters, digits and signs are counted at the widest the fonts set them;
// "x1", "x2", "x3" are axis names with a subscript digit.
double text_width(std::string_view text, double font);
double text_height(double font);

// The length of (dx, dy), as the square root of dx² + dy², which IEEE
// rounds exactly on every platform: the page's std::hypot is the
// browser's Math.hypot, whose last bit differs between engines, and a
// sketch is the same wherever it is drawn.
double length_of(double dx, double dy);

// How far `p` lies from the segment from `a` to `b` (from `a` where the
// two ends are one point): what a leader line passes by.
double distance_to_segment(const Point2& p, const Point2& a, const Point2& b);

struct Label {
  enum class Kind { kPoint, kAxisName, kTickValue, kLineName };

  Kind kind = Kind::kPoint;
  std::string text;
  Point2 anchor;  // what the label names
  // The way the label would rather lie from its anchor (need not be of
  // unit length): up and right for points, beyond the arrow for axes.
  Point2 preferred = {1, 1};
  double font = 1;
  // Chosen by place_labels:
  Point2 at;            // the centre of the text
  bool leader = false;  // drawn with a thin line from its anchor
  bool shown = true;    // a tick value without a free place is left out

  Box box() const;
};

// What labels must keep clear of or should keep off.
struct Obstacles {
  Box frame;                                    // labels stay inside
  std::vector<std::pair<Point2, double>> dots;  // centre and radius
  std::vector<std::pair<Point2, Point2>> lines;
  // What names stand for: the points' marks and the arrows' tips. A name
  // (of a point or an axis) must lie plainly nearer to its own anchor than
  // to any other of these, and each of them must have its own name nearer
  // than any other name; a name on a leader line is exempt from the first.
  std::vector<Point2> named;
};

// Places the labels in their order, each clear of those placed before it.
void place_labels(std::vector<Label>& labels, const Obstacles& obstacles);

// Where a label's leader line meets its box: the point of the box nearest
// to the anchor.
Point2 leader_end(const Label& label);

}  // namespace aufgaben
