// Pythagorean quadruples: the magnitudes least <= x <= y <= z <= most whose
// x² + y² + z² is the square of a whole length n in a range, listed in
// ascending order of (x, y, z). They are the shapes of the directions the
// filtered sampler draws from.
//
// Every such quadruple has exactly one u = n − z >= 1, and then
//   x² + y² = (n − z)(n + z) = u·(u + 2z),
// so z = (x² + y² − u²)/(2u) wherever 2u divides x² + y² − u². The list is
// made u by u: the y that make x² + y² ≡ u² (mod 2u) are a few residues
// modulo 2u, read off a list of the square roots modulo 2u; along each
// residue's progression z grows, and so does z − y, so the y with y <= z
// and n in the range are one stretch of it, found by adding instead of
// factoring. Only the x that leave such a y below the largest z are tried.
// The quadruples then are sorted, which costs less than finding them.
#pragma once

#include <cstdint>
#include <vector>

#include "search/box.h"

namespace aufgaben {

struct Quadruple {
  uint16_t x;
  uint16_t y;
  uint16_t z;
  uint16_t n;  // the length, √(x² + y² + z²)

  friend bool operator==(const Quadruple&, const Quadruple&) = default;
};

// The largest `most` the list takes: n < √3·2^15 fits in 16 bits.
inline constexpr int64_t kMostQuadrupleMagnitude = (int64_t{1} << 15) - 1;

// Requires most <= kMostQuadrupleMagnitude; nothing where least > most,
// least < 1 or no length lies in `lengths`.
std::vector<Quadruple> pythagorean_quadruples(int64_t least, int64_t most,
                                              const Range& lengths);

}  // namespace aufgaben
