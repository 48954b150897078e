// Small value types shared by the search's strategies: points and closed
// ranges of whole numbers, in 64 bits so that sums and products of 32-bit
// coordinates cannot overflow.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace aufgaben {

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

// Nine pairwise different whole numbers must fit between the bounds, so a
// box of fewer values holds no exercise.
constexpr int64_t kFewestValues = 9;

inline uint64_t magnitude(int64_t v) {
  return static_cast<uint64_t>(v < 0 ? -v : v);
}

}  // namespace aufgaben
