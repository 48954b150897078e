// Test support for the search's records: gtest printers, so a failing
// comparison shows values rather than bytes, and a well-known exercise.
// (Point is a std::array, which gtest prints by itself.)
#pragma once

#include <ostream>

#include "search/box.h"
#include "search/candidate.h"
#include "search/exercise.h"
#include "search/task.h"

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

inline void print_point(const char* name, const Point& p, std::ostream* os) {
  *os << name << "(" << p[0] << ", " << p[1] << ", " << p[2] << ")";
}

inline void PrintTo(const Candidate& c, std::ostream* os) {
  print_point("P", c.P(), os);
  print_point(" w", c.w(), os);
  *os << " t=" << c.t() << " s=" << c.s();
}

inline void PrintTo(const Task& task, std::ostream* os) {
  PrintTo(candidate_of(task), os);
  print_point(" M", task.M, os);
  print_point(" A", task.A, os);
  print_point(" B", task.B, os);
  *os << " |w|=" << task.length << " d=" << task.d;
}

}  // namespace aufgaben
