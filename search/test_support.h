// Test support for the search's records: gtest printers, so a failing
// comparison shows values rather than bytes, and a well-known exercise.
#pragma once

#include <ostream>

#include "search/exercise.h"

namespace aufgaben {

// The first exercise of the default bounds.
inline constexpr Exercise kFirstDefaultExercise{.P = {-5, -4, 3},
                                                .w = {1, 2, -2},
                                                .M = {-3, 0, -1},
                                                .A = {-5, -4, 3},
                                                .B = {-1, 4, -5},
                                                .t = 2,
                                                .s = -2,
                                                .d = 6};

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
