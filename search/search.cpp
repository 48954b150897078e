#include "search/search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "search/box.h"
#include "search/candidate.h"
#include "search/direction_table.h"
#include "search/pattern_index.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// Whether v is one of p's coordinates. Without short-circuit: the scan asks
// this where the answer is close to random.
bool holds(const Point& p, int64_t v) {
  return (static_cast<int>(p[0] == v) | static_cast<int>(p[1] == v) |
          static_cast<int>(p[2] == v)) != 0;
}

// Walks the candidates in enumeration order but steps over every one that
// cannot pass. For each P (with pairwise different coordinates) it finds the
// (w, t) worth trying in one of two ways:
//  - in a box of at most 64 values, from a PatternIndex, which answers for a
//    whole P at once;
//  - in a wider box, from the table of whole-length directions (d = |s|·|w|
//    must be whole), visiting only the w with P + 2w or P − 2w in the box:
//    some t ≠ 0, s ≠ 0 must put P + t·w and P + (t ± s)·w there, and the
//    parameters of g inside the box form one range holding 0, t and t ± s,
//    which is at least 2 long on the side of t. On each axis those w form
//    one range, so w.x, w.y and w.z are walked over ranges, never value by
//    value through values that cannot serve; w's and M's coordinates must
//    differ from each other and from P's, and t is limited to where M, A
//    and B can lie in the box.
// Either way A and B in the box bound |s|, and each candidate left still goes
// through check_candidate, so acceptance has a single definition and the
// skipping can only ever cost speed.
// Each (P, w, t) found is handed to `on_run` with the reach S of its run of
// s, which the caller turns into exercises or counts; once `on_run` returns
// false, the walk ends without another candidate.
template <typename OnRun>
class FastSearch {
 public:
  FastSearch(const Bounds& bounds, OnRun on_run, SearchMethod method)
      : method_(method),
        box_(box_of(bounds)),
        direction_range_(direction_range(box_)),
        directions_(static_cast<int32_t>(direction_range_.lo),
                    static_cast<int32_t>(direction_range_.hi)),
        on_run_(std::move(on_run)) {}

  void run() {
    if (box_.size() < kFewestValues) return;
    if (method_ == SearchMethod::kAuto &&
        box_.size() <= PatternIndex::kMostValues) {
      const PatternIndex patterns(box_, directions_, direction_range_);
      for_each_base_point([&](const Point& P) {
        patterns.for_each_match(P, [&](const PatternIndex::Pattern& p) {
          hand_over_run(P, p.w, p.t, along(P, p.t, p.w));
          return !stopped_;
        });
      });
    } else {
      for_each_base_point([&](const Point& P) { search_from(P); });
    }
  }

 private:
  template <typename Visit>
  void for_each_base_point(Visit&& visit) const {
    for (int64_t x = box_.lo; x <= box_.hi; ++x) {
      for (int64_t y = box_.lo; y <= box_.hi; ++y) {
        if (y == x) continue;
        for (int64_t z = box_.lo; z <= box_.hi; ++z) {
          if (z == x || z == y) continue;
          visit(Point{x, y, z});
          if (stopped_) return;
        }
      }
    }
  }

  // Every coordinate of w must lie in the box and satisfy |2·w_i| <= U − L.
  static Range direction_range(const Range& box) {
    const int64_t half_width = (box.hi - box.lo) / 2;
    return box.intersect({-half_width, half_width});
  }

  void search_from(const Point& P) {
    // Some t, s put P + 2w or P − 2w in the box (see the class comment):
    // w lies in `forward` or in its mirror image, with one sign for all three
    // coordinates. Each contains 0, so their union on an axis is one range.
    std::array<Range, 3> forward{};
    std::array<Range, 3> mirror{};
    for (size_t i = 0; i < 3; ++i) {
      const Range reach{ceil_div(box_.lo - P[i], 2),
                        floor_div(box_.hi - P[i], 2)};
      forward[i] = reach.intersect(direction_range_);
      mirror[i] = Range{-reach.hi, -reach.lo}.intersect(direction_range_);
    }
    const auto either = [](bool plus, const Range& f, bool minus,
                           const Range& m) {
      const Range none{1, 0};
      const Range p = plus ? f : none;
      const Range q = minus ? m : none;
      if (p.size() == 0) return q;
      if (q.size() == 0) return p;
      return Range{std::min(p.lo, q.lo), std::max(p.hi, q.hi)};
    };
    const Range as = either(true, forward[0], true, mirror[0]);
    for (int64_t a = as.lo; a <= as.hi && !stopped_; ++a) {
      if (a == 0 || holds(P, a)) continue;
      const bool plus_a = forward[0].contains(a);
      const bool minus_a = mirror[0].contains(a);
      const Range bs = either(plus_a, forward[1], minus_a, mirror[1]);
      directions_.for_each_tail(a, bs, [&](const DirectionTable::Tail& tail) {
        const int64_t b = tail.b;
        const int64_t c = tail.c;
        const bool plus =
            plus_a && forward[1].contains(b) && forward[2].contains(c);
        const bool minus =
            minus_a && mirror[1].contains(b) && mirror[2].contains(c);
        // Most entries fail here; one branch on the combined outcome
        // mispredicts far less than one branch per test.
        if ((static_cast<int>(plus || minus) & static_cast<int>(!holds(P, b)) &
             static_cast<int>(!holds(P, c))) != 0) {
          search_line(P, Point{a, b, c});
        }
        return !stopped_;
      });
    }
  }

  void search_line(const Point& P, const Point& w) {
    // The parameters k with P + k·w in the box form one range; M = P + t·w
    // needs t − 1 and t + 1 in it too, for A and B with some s ≠ 0. Every t
    // left gives exercises unless M repeats a given value.
    Range line{std::numeric_limits<int64_t>::min() / 2,
               std::numeric_limits<int64_t>::max() / 2};
    for (size_t i = 0; i < 3; ++i) {
      const int64_t to_lo = box_.lo - P[i];
      const int64_t to_hi = box_.hi - P[i];
      line = line.intersect(
          w[i] > 0 ? Range{ceil_div(to_lo, w[i]), floor_div(to_hi, w[i])}
                   : Range{ceil_div(to_hi, w[i]), floor_div(to_lo, w[i])});
    }
    // t itself is one of the enumerated values.
    const Range ts = box_.intersect({line.lo + 1, line.hi - 1});
    for (int64_t k = ts.lo; k <= ts.hi && !stopped_; ++k) {
      if (k == 0) continue;
      const Point M = along(P, k, w);
      if (M[0] == M[1] || M[0] == M[2] || M[1] == M[2]) continue;
      if (holds(P, M[0]) || holds(P, M[1]) || holds(P, M[2]) ||
          holds(w, M[0]) || holds(w, M[1]) || holds(w, M[2])) {
        continue;
      }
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
      reach = std::min(reach, room / static_cast<int64_t>(magnitude(w[i])));
    }
    stopped_ = !on_run_(P, w, t, reach);
  }

  SearchMethod method_;
  Range box_;
  Range direction_range_;
  DirectionTable directions_;
  OnRun on_run_;
  bool stopped_ = false;
};

template <typename OnRun>
void run_fast_search(const Bounds& bounds, OnRun on_run, SearchMethod method) {
  FastSearch<OnRun>(bounds, std::move(on_run), method).run();
}

// Every candidate of the fast search's runs, s ≠ 0, in the search's order,
// handed to visit(candidate) for as long as it returns true.
template <typename Visit>
void for_each_candidate(const Bounds& bounds, SearchMethod method,
                        Visit visit) {
  const Range box = box_of(bounds);
  run_fast_search(
      bounds,
      [&](const Point& P, const Point& w, int64_t t, int64_t reach) {
        const Range s = box.intersect({-reach, reach});
        bool go_on = true;
        for (int64_t k = s.lo; k <= s.hi && go_on; ++k) {
          if (k != 0) go_on = visit(Candidate{P, w, t, k});
        }
        return go_on;
      },
      method);
}

}  // namespace

void search_exercises(const Bounds& bounds, const ExerciseHandler& on_exercise,
                      SearchMethod method) {
  for_each_candidate(bounds, method, [&](const Candidate& candidate) {
    const auto exercise = check_candidate(bounds, candidate);
    return !exercise || on_exercise(*exercise);
  });
}

void search_tasks(const Bounds& bounds, const TaskHandler& on_task) {
  const Range box = box_of(bounds);
  for_each_candidate(bounds, SearchMethod::kAuto,
                     [&](const Candidate& candidate) {
                       // The run is symmetric but for the box: where −s is in
                       // the box, the same task comes with −s > 0.
                       if (candidate.s() < 0 && box.contains(-candidate.s()))
                         return true;
                       const auto task = accepted_task(bounds, candidate);
                       return !task || on_task(*task);
                     });
}

Counts count_exercises_by_listing(const Bounds& bounds,
                                  const TaskFilter& filter,
                                  const ProgressHandler& progress) {
  const Range box = box_of(bounds);
  const bool narrowed = filter.narrows();
  Counts counts;
  int64_t last_x = std::numeric_limits<int64_t>::min();
  run_fast_search(
      bounds,
      [&](const Point& P, const Point& w, int64_t t, int64_t reach) {
        if (progress && P[0] != last_x) {
          last_x = P[0];
          progress(P[0]);
        }
        const Range s = box.intersect({-reach, reach});
        if (s.size() == 0) return true;
        // The run's exercises differ only in s, which no rule but s ≠ 0
        // looks at beyond A and B, and the run keeps those in the box: one
        // check stands for all of them.
        const int64_t any_s = s.contains(1) ? 1 : s.contains(-1) ? -1 : s.lo;
        if (any_s == 0) return true;
        const std::optional<Task> task =
            accepted_task(bounds, {P, w, t, any_s});
        if (!task) return true;
        // The s > 0 that pass; all of them without a filter.
        const Range passing =
            narrowed ? filter.s_for_length(task->length) : Range{1, reach};
        // Exercises: the s of the run whose magnitude passes. Tasks: the
        // passing s > 0 with s or −s in the run.
        const Range positive = s.intersect(passing);
        const Range mirrored = Range{-s.hi, -s.lo}.intersect(passing);
        const Range both = positive.intersect(mirrored);
        int64_t exercises = positive.size() + mirrored.size();
        int64_t tasks = exercises - both.size();
        // Without A or B at P: not the s > 0 of magnitude |t|, in either
        // sign.
        if (filter.ohne_p) {
          const int64_t given_away = t < 0 ? -t : t;
          const bool direct = positive.contains(given_away);
          const bool mirror = mirrored.contains(given_away);
          exercises -=
              static_cast<int64_t>(direct) + static_cast<int64_t>(mirror);
          tasks -= static_cast<int64_t>(direct || mirror);
        }
        counts.exercises += static_cast<uint64_t>(exercises);
        counts.tasks += static_cast<uint64_t>(tasks);
        return true;
      },
      SearchMethod::kAuto);
  return counts;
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
  // The handler's answer is kept aside and looked at once per base
  // coordinate: a way out of the inner loops, or a test in them, makes the
  // compiler keep more in flight there and the walk several times slower.
  // Once stopped, the guard no longer passes exercises on.
  bool stopped = false;
  const ExerciseHandler guarded = [&stopped,
                                   &on_exercise](const Exercise& exercise) {
    if (!stopped) stopped = !on_exercise(exercise);
    return !stopped;
  };
  for (int64_t px = lo; px <= hi && !stopped; ++px) {
    for (int64_t py = lo; py <= hi; ++py) {
      for (int64_t pz = lo; pz <= hi; ++pz) {
        for (int64_t wx = lo; wx <= hi; ++wx) {
          for (int64_t wy = lo; wy <= hi; ++wy) {
            for (int64_t wz = lo; wz <= hi; ++wz) {
              for (int64_t t = lo; t <= hi; ++t) {
                for (int64_t s = lo; s <= hi; ++s) {
                  const Candidate candidate({px, py, pz}, {wx, wy, wz}, t, s);
                  if (const auto exercise = check_candidate(box, candidate)) {
                    guarded(*exercise);
                  }
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace aufgaben
