#include "sample/task.h"

#include "search/candidate.h"
#include "search/whole_numbers.h"

namespace aufgaben {

std::optional<Task> make_task(const Bounds& bounds, const Point& P,
                              const Point& w, int64_t t, int64_t s) {
  if (s <= 0) return std::nullopt;
  const Range box{bounds.lower, bounds.upper};
  const auto fits = [&](const Point& p) {
    return box.contains(p[0]) && box.contains(p[1]) && box.contains(p[2]);
  };
  if (!fits(P) || !fits(w) || !box.contains(t)) return std::nullopt;
  // Only s itself has to be one of the enumerated values; the rest of the
  // test is the same for s and −s.
  const int64_t enumerated = box.contains(s) ? s : -s;
  if (!box.contains(enumerated)) return std::nullopt;
  const auto narrow = [](const Point& p) {
    return Triple{static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]),
                  static_cast<int32_t>(p[2])};
  };
  const auto exercise =
      check_candidate(bounds, {.P = narrow(P),
                               .w = narrow(w),
                               .t = static_cast<int32_t>(t),
                               .s = static_cast<int32_t>(enumerated)});
  if (!exercise) return std::nullopt;
  Task task;
  task.P = P;
  task.w = w;
  task.t = t;
  task.s = s;
  task.M = {P[0] + t * w[0], P[1] + t * w[1], P[2] + t * w[2]};
  for (size_t i = 0; i < 3; ++i) {
    task.A[i] = task.M[i] + s * w[i];
    task.B[i] = task.M[i] - s * w[i];
  }
  const auto square = [](int64_t v) { return magnitude(v) * magnitude(v); };
  // check_candidate has just found the length whole.
  task.length =
      exact_sqrt(square(w[0]) + square(w[1]) + square(w[2])).value_or(0);
  task.d = static_cast<uint64_t>(s) * task.length;
  return task;
}

}  // namespace aufgaben
