#include "search/pattern_index.h"

#include <array>
#include <utility>

namespace aufgaben {
namespace {

// The axes compared by each pair set: M_i against P_j, M_j against P_i, and
// M_i against M_j.
constexpr std::array<std::array<size_t, 2>, 3> kPairs = {
    {{0, 1}, {0, 2}, {1, 2}}};

void set_bit(uint64_t* set, size_t index) {
  set[index / 64] |= uint64_t{1} << (index % 64);
}

void clear_bit(uint64_t* set, size_t index) {
  set[index / 64] &= ~(uint64_t{1} << (index % 64));
}

// The values v of P_i that keep v + (t − 1)·w_i and v + (t + 1)·w_i, and so
// M_i = v + t·w_i between them, in the box: what any s ≠ 0 needs, since A
// and B lie at least one step of w from M.
Range axis_range(const Range& box, int64_t w_i, int64_t t) {
  const int64_t before = (t - 1) * w_i;
  const int64_t after = (t + 1) * w_i;
  return Range{box.lo - std::min(before, after),
               box.hi - std::max(before, after)}
      .intersect(box);
}

}  // namespace

PatternIndex::PatternIndex(const Range& box, DirectionTable& directions,
                           const Range& direction_range)
    : box_(box), values_(box.size()) {
  for (int64_t a = direction_range.lo; a <= direction_range.hi; ++a) {
    if (a == 0) continue;
    directions.for_each_tail(
        a, direction_range, [&](const DirectionTable::Tail& tail) {
          const Point w{a, tail.b, tail.c};
          for (int64_t t = box.lo; t <= box.hi; ++t) {
            if (t == 0) continue;
            bool fits = true;
            for (const int64_t w_i : w) {
              fits = fits && axis_range(box, w_i, t).size() > 0;
            }
            if (fits) patterns_.push_back({w, t});
          }
          return true;
        });
  }

  words_ = (patterns_.size() + 63) / 64;
  const auto values = static_cast<size_t>(values_);
  axis_sets_.assign(3 * values * words_, 0);
  // Pair sets start with every pattern in; each pattern then leaves the few
  // differences it cannot take.
  pair_sets_.assign(3 * (2 * values - 1) * words_, ~uint64_t{0});
  const size_t tail_bits = patterns_.size() % 64;
  if (tail_bits != 0) {
    for (size_t word = words_ - 1; word < pair_sets_.size(); word += words_) {
      pair_sets_[word] = (uint64_t{1} << tail_bits) - 1;
    }
  }

  for (size_t index = 0; index < patterns_.size(); ++index) {
    const Point& w = patterns_[index].w;
    const int64_t t = patterns_[index].t;
    const auto is_coordinate_of_w = [&w](int64_t v) {
      return v == w[0] || v == w[1] || v == w[2];
    };
    for (size_t axis = 0; axis < 3; ++axis) {
      const Range r = axis_range(box_, w[axis], t);
      for (int64_t v = r.lo; v <= r.hi; ++v) {
        if (!is_coordinate_of_w(v) && !is_coordinate_of_w(v + t * w[axis])) {
          set_bit(mutable_axis_set(axis, v), index);
        }
      }
    }
    for (size_t pair = 0; pair < kPairs.size(); ++pair) {
      const int64_t wi = w[kPairs[pair][0]];
      const int64_t wj = w[kPairs[pair][1]];
      // P_i − P_j = d makes P_i = P_j, M_i = P_j, M_j = P_i or M_i = M_j.
      for (const int64_t d : {int64_t{0}, -t * wi, t * wj, t * (wj - wi)}) {
        if (static_cast<int64_t>(magnitude(d)) < values_) {
          clear_bit(mutable_pair_set(pair, d), index);
        }
      }
    }
  }
}

const uint64_t* PatternIndex::axis_set(size_t axis, int64_t value) const {
  const auto row = axis * static_cast<size_t>(values_) +
                   static_cast<size_t>(value - box_.lo);
  return axis_sets_.data() + row * words_;
}

const uint64_t* PatternIndex::pair_set(size_t pair, int64_t difference) const {
  const auto row = pair * static_cast<size_t>(2 * values_ - 1) +
                   static_cast<size_t>(difference + values_ - 1);
  return pair_sets_.data() + row * words_;
}

uint64_t* PatternIndex::mutable_axis_set(size_t axis, int64_t value) {
  return const_cast<uint64_t*>(std::as_const(*this).axis_set(axis, value));
}

uint64_t* PatternIndex::mutable_pair_set(size_t pair, int64_t difference) {
  return const_cast<uint64_t*>(std::as_const(*this).pair_set(pair, difference));
}

}  // namespace aufgaben
