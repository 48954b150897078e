// QuaternionSampler: a Sampler (sampler.h) of every task of bounds too
// wide for the SpanSampler (more than SpanSampler::kMostValues values, up
// to the whole 32-bit range), with s in a range, by directions drawn from
// quaternions.
//
// In such a box the directions of whole length are far too many to list
// (some 10^19 at ±2^31) and a direction drawn coordinate by coordinate has a
// whole length about once in W draws. They are drawn instead from the
// quaternions q = m + n·i + p·j + r·k: q·i·q̄ is the vector
//   (m² + n² − p² − r², 2(m·r + n·p), 2(n·r − m·p))
// of length m² + n² + p² + r², and every primitive vector of whole length
// whose first coordinate is odd is q·i·q̄ for exactly four q (q times ±1 and
// ±i; quaternion_direction_test.cpp checks this on every vector up to
// length 64). Every direction of whole length is k times such a vector v,
// turned so that its odd coordinate lies first, second or third.
//
// A proposal is (P, w, t, s) with w = k·v, L the span of (t, s): L with
// weight pairs(L)/L², k with weight 1/k², then with M = L·k every
// coordinate of v may have a magnitude up to R = (W − 1)/M, which bounds
// the coordinates of q by r = ⌊√⌊√(3R²)⌋⌋; (L, k) is kept with a chance
// proportional to (2r + 1)⁴·M² (bounded by kCubeBound), and q is drawn
// uniformly from [−r, r]⁴, the turn uniformly from three, (t, s) uniformly from
// the pairs with span L and P uniformly from the box. Then every (P, w, t, s)
// with w of whole length that fits the box has the same chance, 4 / (3·W³·Z)
// for the total weight Z; proposals that are no task (the vector not primitive
// or too long, P not fitting, values repeated) or were drawn before are drawn
// again. Every chance is a ratio of whole numbers, tried exactly.
//
// Where the box does not hold 0, t, s and every coordinate of w have at
// least the magnitude m of the bound nearer 0, so the spans run from 2m to
// (W − 1)/m, and no task exists where 2m² > W − 1. The proposal is thin
// where the spans cover a short stretch, so the sampler takes the boxes
// whose spans cover a factor of kLeastSpanReach, (W − 1) >= 128·m².
//
// A range of s (a filter of s alone) restricts the pairs: the spans then
// start at 2s' for the least s' and the sampler takes the boxes where they
// still cover that factor, (W − 1) >= 128·m·s'. Their number is no longer
// close to 2L, so a pair is drawn by itself with chance 1/L²: an outer one
// (|t| >= s) by its span, from levels 2^e <= L < 2^(e+1) weighted by a
// bound 2·min(|S|, 2^e) on their outer pairs, kept with the chance the
// bound leaves; an inner one (|t| < s, L = 2s) by its s, from levels of s
// weighted by 2s/(4s²) the same way. Either way every pair has the chance
// 1/L² up to one constant.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "sample/sampler.h"
#include "sample/spans.h"
#include "search/bounds.h"
#include "search/box.h"
#include "search/filter.h"
#include "search/status.h"
#include "search/task.h"

namespace aufgaben {

// q·i·q̄ for q = (m, n, p, r), and its length m² + n² + p² + r².
struct QuaternionDirection {
  Point v;
  uint64_t length;
};
QuaternionDirection quaternion_direction(const std::array<int64_t, 4>& q);

// k·v turned by one of three places, drawn uniformly: v's odd coordinate
// first, second or third.
Point draw_turn(std::mt19937_64& rng, const Point& v, int64_t k);

// The largest (2r + 1)⁴ / R² over R >= 2, for r = ⌊√⌊√(3R²)⌋⌋: 625/9, at
// R = 3. From r = 6 on r⁴ <= 3R² gives at most 3·(2 + 1/r)⁴ < 66.2; r < 6
// means R <= 20, where it is tried (quaternion_sampler_test.cpp).
struct CubeBound {
  uint64_t numerator;
  uint64_t denominator;
};
inline constexpr CubeBound kCubeBound{625, 9};

class QuaternionSampler final : public ProposalSampler {
 public:
  static constexpr int64_t kLeastSpanReach = 64;

  // Whether the bounds can be drawn from with s in `s`; when not, why
  // (Status::Code::kWideBoxTooFarFromZero).
  static Status takes(const Bounds& bounds, const Range& s = TaskFilter::kAll);

  // Requires takes(bounds, s).ok(), or bounds SpanSampler takes (for
  // tests, with every s).
  explicit QuaternionSampler(const Bounds& bounds,
                             const Range& s = TaskFilter::kAll);

  // Decided exactly.
  Existence existence() const override {
    return has_tasks_ ? Existence::kSome : Existence::kNone;
  }

  // Whether a task exists whose A and B are not P (t ≠ ±s), for a filter
  // that leaves those out around this sampler: none where no task exists,
  // some where one was found, perhaps otherwise (the boxes SpanSampler
  // takes, which the sampler draws for tests only).
  Existence existence_without_p() const {
    if (!has_tasks_) return Existence::kNone;
    return has_task_without_p_ ? Existence::kSome : Existence::kPerhaps;
  }

 private:
  // A span L and the number of its pairs (t, s).
  struct Span {
    int64_t length;
    Wide pairs;
  };
  Span draw_span(std::mt19937_64& rng) const;
  // With s restricted: a span and one of its pairs (t, s), with chance 1/L².
  struct Pair {
    int64_t span;
    int64_t t;
    int64_t s;
  };
  std::optional<Pair> draw_pair(std::mt19937_64& rng) const;
  std::optional<Pair> draw_outer_pair(std::mt19937_64& rng, size_t level) const;
  std::optional<Pair> draw_inner_pair(std::mt19937_64& rng, size_t level) const;
  void weigh_pair_levels();
  std::optional<Task> propose(std::mt19937_64& rng) override;

  Ranges s_values_;
  int64_t least_span_ = 0;     // 2m, for the least magnitude m of t and s
  int64_t most_span_ = 0;      // (W − 1)/m at most: each |w_i| >= m
  int64_t most_multiple_ = 0;  // the largest M = L·k that leaves R >= 2
  bool has_tasks_ = false;
  bool has_task_without_p_ = false;
  bool all_s_ = true;
  // With s restricted, the levels of outer pairs (by span) and of inner
  // ones (by s): their ranges, the bound on the pairs of each, and their
  // weights in units of 1/4^top_level_.
  struct Level {
    Ranges values;
    Wide bound;
    Wide weight;
  };
  std::vector<Level> outer_levels_;
  std::vector<Level> inner_levels_;
  int top_level_ = 0;
  Wide level_weight_ = 0;
};

}  // namespace aufgaben
