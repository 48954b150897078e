// Task: one question of a worksheet, an exercise up to exchanging A and B,
// in whole numbers; the record every whole-number part of the suite works
// with (the console program alone keeps its Exercise in doubles). The
// exercises (P, w, t, s) and (P, w, t, −s) ask the same question; the task is
// written with s > 0: A = M + s·w, B = M − s·w and d = s·|w|.
#pragma once

#include <cstdint>
#include <optional>

#include "search/bounds.h"
#include "search/box.h"

namespace aufgaben {

struct Task {
  Point P;
  Point w;
  int64_t t = 0;
  int64_t s = 0;  // > 0
  Point M;
  Point A;
  Point B;
  uint64_t length = 0;  // |w|
  uint64_t d = 0;

  friend bool operator==(const Task&, const Task&) = default;
};

// The task (P, w, t, s) for s > 0 when it is one within `bounds`: when P, w
// and t lie within the bounds, s or −s does too, and the acceptance test
// (accepted_task in search/candidate.h) accepts it.
std::optional<Task> make_task(const Bounds& bounds, const Point& P,
                              const Point& w, int64_t t, int64_t s);

}  // namespace aufgaben
