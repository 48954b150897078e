// TaskFilter: what a teacher sets beyond the bounds, as three inclusive
// ranges over a task's numbers: the length |w| of its direction, its line
// parameter s (> 0) and its distance d = s·|w|; and whether a task may give
// its Aufpunkt away, A or B being P (t = ±s: P, M, A and B lie at the
// parameters 0, t, t + s and t − s). A task passes when all hold; an
// exercise passes when its task does, so both signs of s of a passing task
// pass. The default lets every task through.
#pragma once

#include <cstdint>
#include <limits>

#include "search/box.h"

namespace aufgaben {

struct TaskFilter {
  static constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  // A range that lets everything through.
  static constexpr Range kAll{1, kMost};
  static bool is_all(const Range& r) {
    return r.lo == kAll.lo && r.hi == kAll.hi;
  }

  Range length = kAll;
  Range s = kAll;
  Range d = kAll;
  // Leaves out the tasks whose A or B is P.
  bool ohne_p = false;

  // Whether A or B is P: the tasks ohne_p leaves out.
  static constexpr bool gives_p_away(int64_t t, int64_t task_s) {
    return t == task_s || t == -task_s;
  }

  // Whether any range is narrower than the default or ohne_p is set.
  bool narrows() const {
    return !is_all(length) || !is_all(s) || !is_all(d) || ohne_p;
  }

  // The s > 0 that pass together with a direction of length `len`: the
  // s range and the d range divided by `len`. Empty where `len` fails. A
  // range left as it was holds no bound, not even kMost: at the widest
  // bounds |w| and d pass 2^31.
  Range s_for_length(uint64_t len) const {
    if (len == 0) return {1, 0};
    if (!is_all(length) && !length.contains(static_cast<int64_t>(len))) {
      return {1, 0};
    }
    if (is_all(d)) return s;
    const auto n = static_cast<int64_t>(len);
    return s.intersect({(d.lo + n - 1) / n, d.hi / n});
  }

  bool passes(uint64_t len, int64_t t, int64_t task_s) const {
    if (ohne_p && gives_p_away(t, task_s)) return false;
    return s_for_length(len).contains(task_s);
  }
};

}  // namespace aufgaben
