#include "search/task.h"

#include "search/candidate.h"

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
  // test is the same for s and −s. The enumerated one also fits 32 bits
  // where s = 2^31 does not.
  const int64_t enumerated = box.contains(s) ? s : -s;
  if (!box.contains(enumerated)) return std::nullopt;
  return accepted_task(bounds, {P, w, t, enumerated});
}

}  // namespace aufgaben
