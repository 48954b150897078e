// Small value types of the exact arithmetic: points (and direction
// vectors) and closed ranges of whole numbers, in 64 bits so that sums and
// products of 32-bit coordinates cannot overflow.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "search/bounds.h"

namespace aufgaben {

// A point or a vector with whole coordinates x₁, x₂, x₃. Every coordinate
// the suite computes with exactly has this one type; only the console
// program's Exercise carries doubles.
using Point = std::array<int64_t, 3>;

// The whole numbers lo..hi; empty when lo > hi.
struct Range {
  int64_t lo;
  int64_t hi;

  // Without short-circuit: the search asks this where the answer is close to
  // random, and a mispredicted branch costs more than the second comparison.
  bool contains(int64_t v) const {
    return (static_cast<int>(lo <= v) & static_cast<int>(v <= hi)) != 0;
  }
  Range intersect(const Range& other) const {
    return {std::max(lo, other.lo), std::min(hi, other.hi)};
  }
  int64_t size() const { return hi < lo ? 0 : hi - lo + 1; }
};

// The values between the bounds.
inline Range box_of(const Bounds& bounds) {
  return {bounds.lower, bounds.upper};
}

// Nine pairwise different whole numbers must fit between the bounds, so a
// box of fewer values holds no exercise.
constexpr int64_t kFewestValues = 9;

inline uint64_t magnitude(int64_t v) {
  return static_cast<uint64_t>(v < 0 ? -v : v);
}

// The greatest common divisor of the magnitudes of v's coordinates: 1 for
// a primitive vector, k for k times one.
inline uint64_t gcd_of(const Point& v) {
  return std::gcd(std::gcd(magnitude(v[0]), magnitude(v[1])), magnitude(v[2]));
}

// from + k·dir. Exact where from, k and dir are 32-bit values, or where
// from + k·dir is known to be.
inline Point along(const Point& from, int64_t k, const Point& dir) {
  return {from[0] + k * dir[0], from[1] + k * dir[1], from[2] + k * dir[2]};
}

// |v|² for 32-bit coordinates: each square is at most 2^62, so the sum
// stays below 2^64.
inline uint64_t squared_length(const Point& v) {
  const auto square = [](int64_t c) { return magnitude(c) * magnitude(c); };
  return square(v[0]) + square(v[1]) + square(v[2]);
}

}  // namespace aufgaben
