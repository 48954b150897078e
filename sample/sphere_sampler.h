// SphereSampler: a Sampler (sampler.h) of the tasks that pass a filter
// within bounds of any width, where the directions the filter lets through
// are far too many to list (some 10^9 of one length near 2^31) but their
// lengths are few (at most kMostLengths): the partners of a group's task
// (one |w|, one s) and filters of |w| or d whose directions reach beyond
// what the ShapeSampler lists. Whether a task exists it only tells
// perhaps.
//
// A proposal is (n, s, t, w, P): a length n of the filter with s and t
// such that the span of (t, s) fits some direction of that length, a
// direction w uniformly among all of length n, P uniformly from the box;
// what does not fit is drawn again from the start. The span L fits some
// direction where L·⌈n/√3⌉ <= W − 1, and exactly the t with |t| <= L_n − s
// then have span L_n or less (L_n the longest such span), so the pairs of
// n number Σ over its s of the t in the box within ±(L_n − s), summed in
// closed form. Drawing n with weight z(n)·pairs(n) (z(n) the number of
// directions of length n without a coordinate 0, which no task has, from
// the factors of n), the pair uniformly, w uniformly among those gives
// every task the same chance.
//
// The direction is k·v with k a divisor of n and v = q·i·q̄ primitive of
// length N = n/k (quaternion_sampler.h): four q of length N give each such v
// with its odd coordinate first, then turned to one of three places. A q of
// length N is drawn as three coordinates uniformly in [−⌊√N⌋, ⌊√N⌋] with
// the fourth the root of what is left, kept where that is a whole number
// (about once in 2·√N draws), with k taken in proportion to the
// (2⌊√N⌋ + 1)³ draws of its N: each (k, q) then has the same chance. In a
// box on one side of 0 every coordinate of w is turned to that side, which
// reaches each direction from eight.
//
// Rejection cannot tell that no task is left, and where the tasks are a
// vanishing share of the proposals (the box leaves room only for
// directions close to a diagonal) it would take for ever; the draw gives up
// after kMostTrials trials (a few seconds) and says so.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "sample/sampler.h"
#include "sample/spans.h"
#include "search/bounds.h"
#include "search/box.h"
#include "search/filter.h"
#include "search/status.h"
#include "search/task.h"

namespace aufgaben {

// How many whole-number vectors of length n have no coordinate 0: r3(n²)
// by Hurwitz's formula, 6·Π over the odd primes p^a of n of
// σ(p^a) − (−1|p)·σ(p^(a−1)), less those in the coordinate planes,
// 3·r2(n²) − 6. None for n = 2^a and 5·2^a.
Wide directions_without_zero(uint64_t n);

class SphereSampler final : public ProposalSampler {
 public:
  static constexpr uint64_t kMostTrials = uint64_t{1} << 26;
  static constexpr uint64_t kMostLengths = uint64_t{1} << 19;

  static constexpr int64_t kMostScanned = int64_t{1} << 22;
  // A box that does not hold 0 is taken where W − 1 >= kLeastRoom·m² for
  // its bound m nearer 0.
  static constexpr uint64_t kLeastRoom = 8;

  // The lengths |w| for which the filter and the box leave an s whose
  // spans fit some direction of that length, ascending, where they number
  // at most kMostLengths; `too_many` otherwise, with how many there are (or
  // may be, where more than kMostScanned lengths would have to be looked
  // through).
  struct Lengths {
    std::vector<uint64_t> values;
    bool too_many = false;
    int64_t at_most = 0;
  };
  static Lengths lengths(const Bounds& bounds, const TaskFilter& filter);

  // Whether the sampler takes the filter (at most kMostLengths lengths) and
  // the box (kLeastRoom); when not, why (Status::Code::kBoxTooFarFromZero,
  // kTooManyLengths). The lengths looked through go to `found`, where
  // given, for the constructor.
  static Status takes(const Bounds& bounds, const TaskFilter& filter,
                      Lengths* found = nullptr);

  // Requires takes(bounds, filter).ok(); `found` as takes gave them, or
  // looked through here. Tests give fewer trials.
  SphereSampler(const Bounds& bounds, const TaskFilter& filter,
                uint64_t most_trials = kMostTrials);
  SphereSampler(const Bounds& bounds, const TaskFilter& filter,
                const Lengths& found, uint64_t most_trials = kMostTrials);

  // Perhaps where the filter leaves any length and pair: a task may still
  // not exist. A draw gives up after kMostTrials trials (none may be left).
  Existence existence() const override {
    return cumulative_.empty() ? Existence::kNone : Existence::kPerhaps;
  }

 private:
  // A divisor k of a length with N = length/k odd, and how many draws of
  // three coordinates its q take.
  struct Multiple {
    int64_t k;
    int64_t length;  // N
    int64_t root;    // ⌊√N⌋
    Wide draws;      // (2·root + 1)³
  };
  struct Multiples {
    std::vector<Multiple> each;
    Wide draws = 0;
  };
  // What the pairs of a length are drawn from.
  struct Pairs {
    int64_t most_span;  // L_n
    Ranges s_values;    // the s of the filter with 2s <= L_n
  };

  Pairs pairs_of(uint64_t length) const;
  // How many t in the box, t ≠ 0, have |t| <= reach, summed over the
  // reaches from `first` to `last`.
  Wide t_count(int64_t first, int64_t last) const;
  Wide pair_count(const Pairs& pairs) const;
  const Multiples& multiples_of(uint64_t length);
  // Nothing where the trial did not give a direction; counts the trials.
  std::optional<Point> draw_direction(std::mt19937_64& rng,
                                      const Multiples& multiples);
  void begin_draw() override { trials_ = 0; }
  Turn before_proposal(const DrawnTasks& drawn) override;
  std::optional<Task> propose(std::mt19937_64& rng) override;

  TaskFilter filter_;
  Ranges s_values_;
  int64_t one_sign_ = 0;           // the one sign of w's coordinates, if one
  std::vector<uint64_t> lengths_;  // with any pair
  std::vector<Wide> cumulative_;   // Σ z(n)·pairs(n) up to lengths_[i]
  std::unordered_map<uint64_t, Multiples> multiples_;
  uint64_t most_trials_;
  uint64_t trials_ = 0;
};

}  // namespace aufgaben
