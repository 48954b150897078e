// How a failing test names the bounds and the filter it drew from, e.g.
// "bounds -3..24, |w| 2..14, s 1..1, d 1..2147483647, without P", so that
// every table of the samplers and counts prints its failing row alike.
#pragma once

#include <string>

#include "search/bounds.h"
#include "search/box.h"
#include "search/filter.h"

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

}  // namespace aufgaben
