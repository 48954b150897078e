// gtest printers for the search's records, so a failing comparison shows the
// values rather than bytes.
#pragma once

#include <ostream>

#include "search/exercise.h"

namespace aufgaben {

inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(const Exercise& e, std::ostream* os) {
  *os << "P";
  PrintTo(e.P, os);
  *os << " w";
  PrintTo(e.w, os);
  *os << " t=" << e.t << " s=" << e.s << " M";
  PrintTo(e.M, os);
  *os << " A";
  PrintTo(e.A, os);
  *os << " B";
  PrintTo(e.B, os);
  *os << " d=" << e.d;
}

}  // namespace aufgaben
