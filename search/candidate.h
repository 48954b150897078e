// The acceptance test: the one definition of which combinations of base
// point, direction and line parameters make an exercise.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "search/bounds.h"
#include "search/box.h"
#include "search/exercise.h"
#include "search/whole_numbers.h"

namespace aufgaben {

// One combination of the search: base point P, direction w and the line
// parameters t (of M) and s (of A and B relative to M).
struct Candidate {
  Point P;
  Point w;
  int32_t t = 0;
  int32_t s = 0;
};

namespace candidate_detail {

// Requires bounds.lower <= bounds.upper.
inline bool is_within(const Bounds& bounds, const Point& v) {
  // One unsigned comparison per coordinate, combined without branches: the
  // outcome is close to random, and mispredicted branches would dominate the
  // exhaustive search.
  const auto span = static_cast<uint64_t>(int64_t{bounds.upper} - bounds.lower);
  const auto in = [&](int64_t c) {
    return static_cast<int>(static_cast<uint64_t>(c - bounds.lower) <= span);
  };
  return (in(v[0]) & in(v[1]) & in(v[2])) != 0;
}

inline bool are_pairwise_different(const std::array<int64_t, 9>& values) {
  // Quick answer first: if the values' lowest six bits are already pairwise
  // different, so are the values. That settles every set of different values
  // that fits in 64 consecutive numbers, the usual case.
  uint64_t seen = 0;
  uint64_t collided = 0;
  for (const int64_t v : values) {
    const uint64_t bit = uint64_t{1} << (v & 63);
    collided |= seen & bit;
    seen |= bit;
  }
  if (collided == 0) return true;
  for (size_t i = 0; i < values.size(); ++i) {
    for (size_t j = i + 1; j < values.size(); ++j) {
      if (values[i] == values[j]) return false;
    }
  }
  return true;
}

inline Vec3 to_doubles(const Point& v) {
  return {static_cast<double>(v[0]), static_cast<double>(v[1]),
          static_cast<double>(v[2])};
}

}  // namespace candidate_detail

// Derives M = P + t·w, A = M + s·w and B = M − s·w and returns the exercise
// when the candidate is accepted: s and t are not zero, P and w lie within the
// bounds, w.x is not zero, M, A and B lie within the bounds, the distance d
// from M to A is a whole number and the nine given coordinates of P, w and M
// are pairwise different. Returns nothing otherwise. The arithmetic is exact
// for every candidate, however large its values. Defined here so that the
// exhaustive search, which calls it for every candidate, can inline it.
inline std::optional<Exercise> check_candidate(const Bounds& bounds,
                                               const Candidate& candidate) {
  using namespace candidate_detail;  // NOLINT(google-build-using-namespace)
  const int64_t t = candidate.t;
  const int64_t s = candidate.s;
  if (s == 0 || t == 0) return std::nullopt;
  if (bounds.lower > bounds.upper) return std::nullopt;  // nothing lies within
  // Within the bounds, P and w are 32-bit values, like t and s: no product
  // or sum below can overflow, and M is checked before A and B are formed.
  const Point P = candidate.P;
  const Point w = candidate.w;
  if (!is_within(bounds, P) || !is_within(bounds, w)) return std::nullopt;
  if (w[0] == 0) return std::nullopt;
  const Point M = along(P, t, w);
  if (!is_within(bounds, M)) return std::nullopt;
  const Point A = along(M, s, w);
  const Point B = along(M, -s, w);
  if (!is_within(bounds, A) || !is_within(bounds, B)) return std::nullopt;
  // A − M = s·w, so d = |s|·|w|: whole exactly when |w|² is a perfect square.
  const std::optional<uint64_t> length = exact_sqrt(squared_length(w));
  if (!length) return std::nullopt;
  if (!are_pairwise_different(
          {P[0], P[1], P[2], w[0], w[1], w[2], M[0], M[1], M[2]})) {
    return std::nullopt;
  }
  const auto abs_s = static_cast<uint64_t>(s < 0 ? -s : s);
  return Exercise{.P = to_doubles(P),
                  .w = to_doubles(w),
                  .M = to_doubles(M),
                  .A = to_doubles(A),
                  .B = to_doubles(B),
                  .t = static_cast<double>(t),
                  .s = static_cast<double>(s),
                  .d = static_cast<double>(abs_s * *length)};
}

}  // namespace aufgaben
