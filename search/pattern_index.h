// PatternIndex: for a box of at most 64 values, the pairs (w, t) that can
// complete a base point P to an exercise, found for a whole P at once.
//
// A pattern is a direction w of whole length with pairwise different
// coordinates and a parameter t ≠ 0 within the box. Whether a pattern fits P
// splits into conditions on one coordinate of P at a time (M_i and M_i ± w_i
// in the box, P_i and M_i not among w's coordinates) and on the difference of
// two coordinates (M_i differs from P_j and M_j). Each condition is a bit set
// over all patterns, so matching P costs six bit-set ANDs. A match still
// needs its run of s checked; a pattern that does not match cannot give an
// exercise.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "search/box.h"
#include "search/direction_table.h"

namespace aufgaben {

class PatternIndex {
 public:
  struct Pattern {
    Point w;
    int64_t t;
  };

  static constexpr int64_t kMostValues = 64;

  // Requires 1 <= box.size() <= kMostValues; `directions` must cover the
  // direction coordinates the search allows.
  PatternIndex(const Range& box, DirectionTable& directions,
               const Range& direction_range);

  // Calls visit(pattern) for every pattern that fits P, in ascending order of
  // (w.x, w.y, w.z, t), for as long as it returns true. P's coordinates must
  // lie in the box.
  template <typename Visit>
  void for_each_match(const Point& P, Visit&& visit) const {
    const std::array<const uint64_t*, 6> sets = {
        axis_set(0, P[0]),        axis_set(1, P[1]),
        axis_set(2, P[2]),        pair_set(0, P[0] - P[1]),
        pair_set(1, P[0] - P[2]), pair_set(2, P[1] - P[2])};
    for (size_t word = 0; word < words_; ++word) {
      uint64_t bits = ~uint64_t{0};
      for (const uint64_t* set : sets) bits &= set[word];
      while (bits != 0) {
        if (!visit(patterns_[word * 64 +
                             static_cast<size_t>(std::countr_zero(bits))])) {
          return;
        }
        bits &= bits - 1;
      }
    }
  }

 private:
  const uint64_t* axis_set(size_t axis, int64_t value) const;
  const uint64_t* pair_set(size_t pair, int64_t difference) const;
  uint64_t* mutable_axis_set(size_t axis, int64_t value);
  uint64_t* mutable_pair_set(size_t pair, int64_t difference);

  Range box_;
  int64_t values_;  // box_.size()
  std::vector<Pattern> patterns_;
  size_t words_ = 0;
  // Bit sets of words_ words each: one per axis and value of P_i, then one
  // per pair of axes and difference P_i − P_j.
  std::vector<uint64_t> axis_sets_;
  std::vector<uint64_t> pair_sets_;
};

}  // namespace aufgaben
