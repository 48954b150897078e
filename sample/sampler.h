// Sampler: the one interface of every draw of tasks in sample/, whatever
// the method behind it. A sampler gives the tasks of its bounds (and its
// filter) one after another, uniformly at random without replacement:
// every task not yet drawn is equally likely at each draw, and the sequence
// depends only on what it was made from and the random engine, so a seed
// gives the same tasks in the same order on every platform and the first k
// of a longer sheet are the sheet of k.
//
// Every method draws the same way (ProposalSampler): it proposes, the loop
// rejects what is no new task and proposes again; a method may end the
// draw (no task left), give up (too long), or once switch to listing the
// tasks not drawn yet and shuffling them. A filter that a method cannot
// apply exactly is one predicate around any of them (CheckedSampler).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "sample/spans.h"
#include "search/bounds.h"
#include "search/box.h"
#include "search/task.h"

namespace aufgaben {

// Whether a sampler's tasks exist: decided exactly either way, or perhaps
// (where rejection may find some but cannot tell that none exists).
enum class Existence : uint8_t { kNone, kPerhaps, kSome };

class Sampler {
 public:
  virtual ~Sampler() = default;

  virtual Existence existence() const = 0;

  // The next task not drawn before and not in `taken` (the tasks other
  // draws have used; no draw is made for them), or nothing once none is
  // left or the sampler gave up.
  virtual std::optional<Task> next(std::mt19937_64& rng,
                                   const TaskSet* taken = nullptr) = 0;

  // Whether a next() gave nothing for want of time, not of tasks. Once it
  // gave up it gives up at once: asked again, it would wait as long again
  // for as little.
  virtual bool gave_up() const = 0;
};

// The loop of every method: a proposal, rejected where it is no task or
// was drawn (or taken) before, until a new task comes. A method says what
// a proposal is and, before each, whether to go on.
class ProposalSampler : public Sampler {
 public:
  std::optional<Task> next(std::mt19937_64& rng,
                           const TaskSet* taken = nullptr) final;
  bool gave_up() const final { return gave_up_; }

 protected:
  explicit ProposalSampler(const Bounds& bounds)
      : bounds_(bounds),
        box_(box_of(bounds)),
        width_(std::max<int64_t>(0, box_.size())),
        listed_(bounds) {}

  const Bounds& bounds() const { return bounds_; }
  const Range& box() const { return box_; }
  int64_t width() const { return width_; }  // W, the number of values

  // What the loop does before a proposal.
  enum class Turn : uint8_t {
    kPropose,
    kNoneLeft,  // gives nothing: every task is drawn
    kList,      // from now on shuffles the tasks not drawn yet
    kGiveUp,    // gives nothing, now and from now on
  };
  // At the start of each next() that proposes.
  virtual void begin_draw() {}
  virtual Turn before_proposal(const DrawnTasks& drawn) {
    (void)drawn;
    return Turn::kPropose;
  }
  // A proposal, or nothing where it is rejected on the way.
  virtual std::optional<Task> propose(std::mt19937_64& rng) = 0;
  // Every task, for a method that lists (list_now or Turn::kList).
  virtual void list_tasks(const std::function<void(const Task&)>& add) {
    (void)add;
  }

  // Lists every task now: the draws shuffle them from the first on.
  void list_now();
  size_t listed() const { return listed_.size(); }

 private:
  friend class CheckedSampler;  // proposes through the method it wraps

  Bounds bounds_;
  Range box_;
  int64_t width_;
  DrawnTasks drawn_;
  ShuffledTasks listed_;
  bool listing_ = false;
  bool gave_up_ = false;
};

// The tasks of a method that pass `check`: those that fail are proposed
// again before they count as drawn (so that they take no memory), which
// keeps the draw uniform among those that pass. Whether any passes is only
// perhaps known, unless the maker knows more (`passing`: kSome where it
// found a task that passes; none pass where the method has none), and a
// draw gives up after kMostChecked proposals. The method lends its
// proposals; its own next() is never asked.
class CheckedSampler final : public ProposalSampler {
 public:
  using Check = std::function<bool(const Task&)>;
  static constexpr uint64_t kMostChecked = uint64_t{1} << 20;

  CheckedSampler(const Bounds& bounds, std::unique_ptr<ProposalSampler> method,
                 Check check, Existence passing = Existence::kPerhaps);

  Existence existence() const override;

 private:
  void begin_draw() override;
  Turn before_proposal(const DrawnTasks& drawn) override;
  std::optional<Task> propose(std::mt19937_64& rng) override;
  void list_tasks(const std::function<void(const Task&)>& add) override;

  std::unique_ptr<ProposalSampler> method_;
  Check check_;
  Existence passing_;
  uint64_t proposals_ = 0;
};

}  // namespace aufgaben
