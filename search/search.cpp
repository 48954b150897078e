#include "search/search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "search/candidate.h"
#include "search/direction_table.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

using Point = std::array<int64_t, 3>;

struct Range {
  int64_t lo;
  int64_t hi;

  bool contains(int64_t v) const { return lo <= v && v <= hi; }
  Range intersect(const Range& other) const {
    return {std::max(lo, other.lo), std::min(hi, other.hi)};
  }
};

bool holds(const Point& p, int64_t v) {
  return p[0] == v || p[1] == v || p[2] == v;
}

Triple narrow(const Point& p) {
  return {static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]),
          static_cast<int32_t>(p[2])};
}

// Nine pairwise different whole numbers must fit between the bounds.
constexpr int64_t kFewestValues = 9;

// Walks the candidates in enumeration order but steps over every one that
// cannot pass, deciding that from bounds on w, t and s derived per level:
//  - P's coordinates are pairwise different;
//  - some t ≠ 0 and s ≠ 0 put P + t·w and P + (t ± s)·w into the box, which
//    needs P + 2w or P − 2w in the box: that bounds w per P;
//  - |w|² is a perfect square (d = |s|·|w| must be whole): w comes from the
//    table of whole-length directions;
//  - w's and M's coordinates differ from each other and from P's;
//  - M in the box bounds t, and A, B in the box bound |s|.
// Each surviving candidate still goes through check_candidate, so acceptance
// has a single definition and the skipping can only ever lose speed.
class FastSearch {
 public:
  FastSearch(const Bounds& bounds, const ExerciseHandler& on_exercise)
      : bounds_(bounds),
        box_{bounds.lower, bounds.upper},
        direction_range_(direction_range(box_)),
        directions_(static_cast<int32_t>(direction_range_.lo),
                    static_cast<int32_t>(direction_range_.hi)),
        on_exercise_(on_exercise) {}

  void run() {
    if (box_.hi - box_.lo + 1 < kFewestValues) return;
    for (int64_t x = box_.lo; x <= box_.hi; ++x) {
      for (int64_t y = box_.lo; y <= box_.hi; ++y) {
        if (y == x) continue;
        for (int64_t z = box_.lo; z <= box_.hi; ++z) {
          if (z == x || z == y) continue;
          search_from({x, y, z});
        }
      }
    }
  }

 private:
  // Every coordinate of w must lie in the box and satisfy |2·w_i| <= U − L.
  static Range direction_range(const Range& box) {
    const int64_t half_width = (box.hi - box.lo) / 2;
    return box.intersect({-half_width, half_width});
  }

  void search_from(const Point& P) {
    // w with P + 2w in the box, and its mirror image for P − 2w.
    std::array<Range, 3> forward{};
    std::array<Range, 3> hull{};
    for (size_t i = 0; i < 3; ++i) {
      forward[i] = {ceil_div(box_.lo - P[i], 2), floor_div(box_.hi - P[i], 2)};
      hull[i] = Range{std::min(forward[i].lo, -forward[i].hi),
                      std::max(forward[i].hi, -forward[i].lo)}
                    .intersect(direction_range_);
    }
    const auto reaches_two_steps = [&](const Point& w) {
      const auto fits = [&](int64_t sign) {
        for (size_t i = 0; i < 3; ++i) {
          if (!forward[i].contains(sign * w[i])) return false;
        }
        return true;
      };
      return fits(1) || fits(-1);
    };

    for (int64_t a = hull[0].lo; a <= hull[0].hi; ++a) {
      if (a == 0 || holds(P, a)) continue;
      const std::span<const DirectionTable::Tail> row = directions_.row(a);
      auto tail = std::lower_bound(
          row.begin(), row.end(), hull[1].lo,
          [](const DirectionTable::Tail& t, int64_t b) { return t.b < b; });
      for (; tail != row.end() && tail->b <= hull[1].hi; ++tail) {
        const int64_t b = tail->b;
        const int64_t c = tail->c;
        if (!hull[2].contains(c)) continue;
        if (b == a || c == a || b == c || holds(P, b) || holds(P, c)) continue;
        const Point w{a, b, c};
        if (reaches_two_steps(w)) search_line(P, w);
      }
    }
  }

  void search_line(const Point& P, const Point& w) {
    Range t = box_;  // t itself is one of the enumerated values
    for (size_t i = 0; i < 3; ++i) {
      if (w[i] > 0) {
        t = t.intersect(
            {ceil_div(box_.lo - P[i], w[i]), floor_div(box_.hi - P[i], w[i])});
      } else if (w[i] < 0) {
        t = t.intersect(
            {ceil_div(box_.hi - P[i], w[i]), floor_div(box_.lo - P[i], w[i])});
      }
    }
    for (int64_t k = t.lo; k <= t.hi; ++k) {
      if (k == 0) continue;
      const Point M{P[0] + k * w[0], P[1] + k * w[1], P[2] + k * w[2]};
      if (M[0] == M[1] || M[0] == M[2] || M[1] == M[2]) continue;
      if (holds(P, M[0]) || holds(P, M[1]) || holds(P, M[2])) continue;
      if (holds(w, M[0]) || holds(w, M[1]) || holds(w, M[2])) continue;
      hand_over_run(P, w, k, M);
    }
  }

  // The s with both M ± s·w in the box form one symmetric run [−S, S].
  void hand_over_run(const Point& P, const Point& w, int64_t t,
                     const Point& M) {
    int64_t reach = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < 3; ++i) {
      if (w[i] == 0) continue;
      const int64_t room = std::min(box_.hi - M[i], M[i] - box_.lo);
      reach = std::min(reach, room / (w[i] < 0 ? -w[i] : w[i]));
    }
    const Range s = box_.intersect({-reach, reach});
    const Candidate base{
        .P = narrow(P), .w = narrow(w), .t = static_cast<int32_t>(t), .s = 0};
    for (int64_t k = s.lo; k <= s.hi; ++k) {
      if (k == 0) continue;
      Candidate candidate = base;
      candidate.s = static_cast<int32_t>(k);
      if (const auto exercise = check_candidate(bounds_, candidate)) {
        on_exercise_(*exercise);
      }
    }
  }

  Bounds bounds_;
  Range box_;
  Range direction_range_;
  DirectionTable directions_;
  const ExerciseHandler& on_exercise_;
};

}  // namespace

void search_exercises(const Bounds& bounds,
                      const ExerciseHandler& on_exercise) {
  FastSearch(bounds, on_exercise).run();
}

void search_exercises_exhaustively(const Bounds& bounds,
                                   const ExerciseHandler& on_exercise) {
  // 64-bit loop variables: stepping past an upper bound of 2^31 − 1 neither
  // overflows nor wraps round into an endless loop.
  // A copy: the handler could otherwise be assumed to change the bounds,
  // which would keep the compiler from hoisting anything out of the loops.
  const Bounds box = bounds;
  const int64_t lo = box.lower;
  const int64_t hi = box.upper;
  const auto value = [](int64_t v) { return static_cast<int32_t>(v); };
  // NOLINTBEGIN(readability-function-cognitive-complexity)
  for (int64_t px = lo; px <= hi; ++px) {
    for (int64_t py = lo; py <= hi; ++py) {
      for (int64_t pz = lo; pz <= hi; ++pz) {
        for (int64_t wx = lo; wx <= hi; ++wx) {
          for (int64_t wy = lo; wy <= hi; ++wy) {
            for (int64_t wz = lo; wz <= hi; ++wz) {
              for (int64_t t = lo; t <= hi; ++t) {
                for (int64_t s = lo; s <= hi; ++s) {
                  const Candidate candidate{
                      .P = {value(px), value(py), value(pz)},
                      .w = {value(wx), value(wy), value(wz)},
                      .t = value(t),
                      .s = value(s)};
                  if (const auto exercise = check_candidate(box, candidate)) {
                    on_exercise(*exercise);
                  }
                }
              }
            }
          }
        }
      }
    }
  }
  // NOLINTEND(readability-function-cognitive-complexity)
}

}  // namespace aufgaben
