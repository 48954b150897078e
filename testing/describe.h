// How a failing test names the bounds and the filter it drew from, e.g.
// "bounds -3..24, |w| 2..14, s 1..1, d 1..2147483647, without P", so that
// every table of the samplers and counts prints its failing row alike.
#pragma once

#include <random>
#include <string>

#include "search/bounds.h"
#include "search/box.h"
#include "search/filter.h"
#include "search/task.h"

namespace aufgaben {

inline std::string describe(const Range& r) {
  return std::to_string(r.lo) + ".." + std::to_string(r.hi);
}

inline std::string describe(const Bounds& b) {
  return "bounds " + std::to_string(b.lower) + ".." + std::to_string(b.upper);
}

inline std::string describe(const TaskFilter& f) {
  return "|w| " + describe(f.length) + ", s " + describe(f.s) + ", d " +
         describe(f.d) + (f.ohne_p ? ", without P" : "");
}

inline std::string describe(const Bounds& b, const TaskFilter& f) {
  return describe(b) + ", " + describe(f);
}

// The first `count` tasks a sampler draws from `rng`, a line
// "(P) (w) t s" each: what the tables of a seed's first draws hold.
template <typename Sampler>
std::string first_draws(Sampler& sampler, std::mt19937_64& rng, int count) {
  std::string drawn;
  for (int i = 0; i < count; ++i) {
    const Task t = *sampler.next(rng);
    for (const Point* p : {&t.P, &t.w}) {
      drawn += "(" + std::to_string((*p)[0]) + "," + std::to_string((*p)[1]) +
               "," + std::to_string((*p)[2]) + ") ";
    }
    drawn += std::to_string(t.t) + " " + std::to_string(t.s) + "\n";
  }
  return drawn;
}

}  // namespace aufgaben
