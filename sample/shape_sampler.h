// ShapeSampler: a Sampler (sampler.h) of the tasks of some bounds that
// pass a TaskFilter, by the shapes of their directions.
//
// A filter can leave a vanishing share of the tasks (|w| = 3 and s = 499
// between −1000 and 1000 leave a few dozen among some 10^15), so drawing
// from all tasks and throwing away what fails could take for ever. Instead
// the proposal is built from the directions themselves: every w of whole
// length that the filter lets through, up to the order and signs of its
// coordinates, is listed once (a "shape": magnitudes x <= y <= z), and
// weighted exactly by how many (t, s, order and signs, P) it leaves:
//   Σ over spans L of pairs(L) · Π_i (W − L·m_i)
// for the m_i of the shape, the pairs (t, s) with span L whose s passes
// together with its length (and, where the filter leaves out A or B at P,
// whose t is not ±s), and a box of W values. Drawing a shape by that
// weight, then L, the pair, the order and signs and P uniformly, gives
// every (P, w, t, s) the filter allows the same chance; what is no task
// (values repeated) or was drawn before is drawn again. Where the proposals
// are few (at most kMostListed) all tasks are listed and shuffled instead,
// which also decides exactly whether any exists.
//
// The sums over spans are taken in closed form (SpanSums), so the width of
// the box costs nothing; what costs is the number of shapes. The sampler
// takes every box of up to kMostValues values and wider ones where the
// filter keeps every magnitude of w at kMostMagnitude or below (by the
// length, by the distance over the least s, or by an s so large that longer
// directions leave no place): then its shapes (z <= 1000, 85,490 of them
// where every length passes) are listed as Pythagorean quadruples
// (quadruples.h) in a few milliseconds. They are kept as they are listed,
// eight bytes each, with the running sum of their weights at the end of
// every block of kBlock; a draw finds its block by these sums and adds the
// weights of that block's shapes again, which draws exactly as the running
// sum of every shape would.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "sample/quadruples.h"
#include "sample/sampler.h"
#include "sample/span_sums.h"
#include "sample/spans.h"
#include "search/bounds.h"
#include "search/filter.h"
#include "search/status.h"
#include "search/task.h"

namespace aufgaben {

class ShapeSampler final : public ProposalSampler {
 public:
  static constexpr int64_t kMostValues = 2001;
  static constexpr int64_t kMostMagnitude = 1000;
  static constexpr Wide kMostListed = Wide{1} << 18;

  // Whether the bounds can be drawn from with `filter` (for the partners
  // of groups, one |w| and one s); when not, why
  // (Status::Code::kBoxTooWideForFilter).
  static Status takes(const Bounds& bounds, const TaskFilter& filter);

  enum class Method {
    kAuto,      // listed or by proposal, as the weights call for
    kProposal,  // by proposal, also where listing would do (for tests)
  };

  // Requires takes(bounds, filter).ok().
  ShapeSampler(const Bounds& bounds, const TaskFilter& filter,
               Method method = Method::kAuto);

  // Decided exactly.
  Existence existence() const override {
    return has_tasks_ ? Existence::kSome : Existence::kNone;
  }

 private:
  // A shape: its magnitudes x <= y <= z and its length n.
  using Shape = Quadruple;
  // The running sums of the weights are kept at the end of every kBlock
  // shapes; a draw adds up the weights of the one block it falls in again.
  static constexpr size_t kBlock = 16;

  void list_shapes();
  Ranges s_values_for(int64_t length) const;
  // The sums over the spans of the s values, made when first asked for.
  SpanSums& sums_for(const Ranges& s_values);
  // The sums of the shape's s values.
  SpanSums& sums_of(const Shape& shape);
  // Its arrangements in the box times its sum over the spans (0 where it
  // has no arrangement).
  UInt256 weight_of(const Shape& shape, SpanSums& sums) const;
  // The shape whose running sum of weights first exceeds a draw below the
  // total, each with the chance of its weight.
  const Shape& draw_shape(std::mt19937_64& rng);
  int64_t longest_span(const Shape& shape) const;
  // Calls visit(w, t, s) for every direction and pair (t, s) the proposal
  // can make, shape by shape, for as long as it returns true; returns
  // whether it always did.
  template <typename Visit>
  bool for_each_line(Visit&& visit) const;
  bool search_for_any_task();
  Turn before_proposal(const DrawnTasks& drawn) override;
  void list_tasks(const std::function<void(const Task&)>& add) override;
  std::optional<Task> propose(std::mt19937_64& rng) override;

  TaskFilter filter_;
  Ranges s_values_;

  std::vector<Shape> shapes_;  // ascending, each of weight above 0
  // [b] = Σ weights of the shapes up to the end of block b, the last the
  // total.
  std::vector<UInt256> block_sums_;
  bool has_tasks_ = false;
  // By the parts of the s values: (lo, hi) twice, unused parts empty.
  std::map<std::array<int64_t, 4>, SpanSums> sums_;
  // Without a filter of d every length has the same s values: their sums.
  SpanSums* same_sums_ = nullptr;
};

}  // namespace aufgaben
