#include "search/task.h"

#include "search/candidate.h"
#include "search/whole_numbers.h"

namespace aufgaben {

std::optional<Task> make_task(const Bounds& bounds, const Point& P,
                              const Point& w, int64_t t, int64_t s) {
  if (s <= 0) return std::nullopt;
  const Range box = box_of(bounds);
  const auto fits = [&](const Point& p) {
    return box.contains(p[0]) && box.contains(p[1]) && box.contains(p[2]);
  };
  if (!fits(P) || !fits(w) || !box.contains(t)) return std::nullopt;
  // Only s itself has to be one of the enumerated values; the rest of the
  // test is the same for s and −s.
  const int64_t enumerated = box.contains(s) ? s : -s;
  if (!box.contains(enumerated)) return std::nullopt;
  // t and s lie in the box, so they are 32-bit values.
  const auto exercise =
      check_candidate(bounds, {.P = P,
                               .w = w,
                               .t = static_cast<int32_t>(t),
                               .s = static_cast<int32_t>(enumerated)});
  if (!exercise) return std::nullopt;
  Task task;
  task.P = P;
  task.w = w;
  task.t = t;
  task.s = s;
  task.M = along(P, t, w);
  task.A = along(task.M, s, w);
  task.B = along(task.M, -s, w);
  // check_candidate has just found the length whole.
  task.length = exact_sqrt(squared_length(w)).value_or(0);
  task.d = static_cast<uint64_t>(s) * task.length;
  return task;
}

Task task_of(const Exercise& exercise) {
  // The exercise's doubles hold whole numbers below 2^53, which convert
  // exactly.
  const auto point = [](const Vec3& v) {
    return Point{static_cast<int64_t>(v.x), static_cast<int64_t>(v.y),
                 static_cast<int64_t>(v.z)};
  };
  const auto s = static_cast<int64_t>(exercise.s);
  Task task;
  task.P = point(exercise.P);
  task.w = point(exercise.w);
  task.t = static_cast<int64_t>(exercise.t);
  task.s = s < 0 ? -s : s;
  task.M = point(exercise.M);
  task.A = point(s < 0 ? exercise.B : exercise.A);
  task.B = point(s < 0 ? exercise.A : exercise.B);
  task.d = static_cast<uint64_t>(exercise.d);
  task.length = task.d / static_cast<uint64_t>(task.s);
  return task;
}

}  // namespace aufgaben
