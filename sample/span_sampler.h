// SpanSampler: a Sampler (sampler.h) of every task of some bounds of at
// most kMostValues values, whatever its w, t or s, by the spans of (t, s).
//
// Two ways, chosen by the bounds alone:
//  - Few tasks (boxes of at most 40 values that hold at most kMostListed
//    tasks): all tasks are listed in search order and drawn by a shuffle
//    made one step per draw.
//  - Otherwise by rejection from a proposal that covers every task: the
//    pair (t, s) fixes the span L of line parameters that P, M, A and B
//    need; for it each coordinate w_i can take |w_i| <= (W − 1)/L of the W
//    values of the box, and P_i then has W − L·|w_i| places. Drawing (t, s)
//    with weight Σ over w of the number of places of P, then each w_i with
//    weight W − L·|w_i|, then P uniformly, gives every (P, w, t, s) of the
//    proposal the same chance; proposals that are no task (length not whole,
//    values repeated) or were drawn before are drawn again. All weights are
//    exact 128-bit whole numbers. Where draws in a box of at most 100
//    values find more tasks drawn before than new ones, the tasks are
//    counted; if few, the ones not yet drawn are listed and shuffled from
//    there on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "sample/random.h"
#include "sample/sampler.h"
#include "sample/spans.h"
#include "search/bounds.h"
#include "search/box.h"
#include "search/search.h"
#include "search/status.h"
#include "search/task.h"

namespace aufgaben {

class SpanSampler final : public ProposalSampler {
 public:
  static constexpr uint64_t kMostListed = uint64_t{1} << 21;
  // Widest box taken: its proposal weights fit 128 bits with room to spare
  // (their sum stays below 1.3·W⁶ for W values), and a proposal is a task
  // about once in W draws, so wider boxes would take too long to draw from.
  static constexpr int64_t kMostValues = 1'000'001;

  // Whether the bounds can be drawn from at all; when not, why
  // (Status::Code::kBoxTooWide).
  static Status takes(const Bounds& bounds);

  enum class Method {
    kAuto,      // listed or by proposal, as the bounds call for
    kProposal,  // by proposal, also where listing would do (for tests)
  };

  // Requires takes(bounds).ok().
  explicit SpanSampler(const Bounds& bounds, Method method = Method::kAuto);

  // Decided exactly.
  Existence existence() const override {
    return has_tasks_ ? Existence::kSome : Existence::kNone;
  }

 private:
  Turn before_proposal(const DrawnTasks& drawn) override;
  std::optional<Task> propose(std::mt19937_64& rng) override;
  void list_tasks(const std::function<void(const Task&)>& add) override;

  void list_all_tasks();
  void prepare_proposal();
  bool search_for_any_task() const;
  std::array<Range, 2> coordinate_sides(int64_t span) const;
  Wide coordinate_weight(int64_t span) const;
  // The magnitudes a coordinate takes for one span and their weight.
  struct CoordinateDraw {
    std::array<Range, 2> sides;
    std::array<int64_t, 2> side_weight;  // of each side's magnitudes
    Wide weight;                         // of both
  };
  CoordinateDraw coordinate_draw(int64_t span) const;
  int64_t draw_coordinate(std::mt19937_64& rng, int64_t span,
                          const CoordinateDraw& draw) const;

  Ranges s_values_;
  bool has_tasks_ = false;
  std::optional<uint64_t> total_;  // the number of tasks, where known

  // The proposal: weights by span, cumulated.
  std::vector<Wide> cumulative_;  // cumulative_[L] = Σ weights up to L
};

}  // namespace aufgaben
