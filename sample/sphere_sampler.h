// SphereSampler: draws the tasks of one |w| = n and one s within bounds of
// any width, uniformly at random without replacement: the partners of a
// group's task where the directions of that length are far too many to list
// (some 10^9 of them for n near 2^31).
//
// A proposal is (L, t, P, w): a span L with one of its pairs (t, s), every
// pair of every span up to the longest any direction of length n leaves
// equally likely; a direction w uniformly among all of length n; P
// uniformly from the box. What does not fit is drawn again from the start,
// so every task has the same chance. The direction is k·v with k a divisor
// of n and v = q·i·q̄ primitive of length N = n/k (wide_sampler.h): four q
// of length N give each such v with its odd coordinate first, then turned
// to one of three places. A q of length N is drawn as three coordinates
// uniformly in [−⌊√N⌋, ⌊√N⌋] with the fourth the root of what is left, kept
// where that is a whole number (about once in 2·√N draws), with k taken in
// proportion to the (2⌊√N⌋ + 1)³ draws of its N: each (k, q) then has the
// same chance.
//
// Rejection cannot tell that no task is left, and where the tasks of n and
// s are a vanishing share of the proposals (the box leaves room only for
// directions close to a diagonal) it would take for ever; the draw gives up
// after kMostTrials trials (a few seconds) and says so.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "sample/spans.h"
#include "search/bounds.h"
#include "search/box.h"
#include "search/task.h"

namespace aufgaben {

class SphereSampler {
 public:
  static constexpr uint64_t kMostTrials = uint64_t{1} << 26;

  // Requires length >= 1 and s >= 1. Tests give fewer trials.
  SphereSampler(const Bounds& bounds, uint64_t length, int64_t s,
                uint64_t most_trials = kMostTrials);

  // A task not drawn before and not in `taken`, or nothing where none was
  // found within kMostTrials trials (none may be left). Once it gave up it
  // gives up at once: asked again for the same length and s, it would wait
  // as long again for as little.
  std::optional<Task> next(std::mt19937_64& rng,
                           const TaskSet* taken = nullptr);
  // Whether the last next() gave nothing for want of time, not of tasks.
  bool gave_up() const { return gave_up_; }

 private:
  // A divisor k of the length with N = length/k odd, and how many draws of
  // three coordinates its q take.
  struct Multiple {
    int64_t k;
    int64_t length;  // N
    int64_t root;    // ⌊√N⌋
    Wide draws;      // (2·root + 1)³
  };

  // Nothing where the trial did not give a direction; counts the trials.
  std::optional<Point> draw_direction(std::mt19937_64& rng);
  std::optional<Task> propose(std::mt19937_64& rng);

  Bounds bounds_;
  Range box_;
  int64_t width_;
  int64_t s_;
  Ranges s_values_;
  int64_t least_span_ = 0;
  int64_t most_span_ = -1;        // below least_span_: no task at all
  Wide least_pairs_ = 0;          // the pairs of the least span
  std::vector<int64_t> t_signs_;  // of t beyond it: the box's signs
  int64_t one_sign_ = 0;          // the one sign of w's coordinates, if one
  std::vector<Multiple> multiples_;
  Wide all_draws_ = 0;
  uint64_t most_trials_;
  uint64_t trials_ = 0;
  bool gave_up_ = false;
  DrawnTasks drawn_;
};

}  // namespace aufgaben
