/*
 * Draws tasks by rejection: next() asks the method for a turn, then for a proposal, and repeats
 * until one is new. A kList turn moves the draw for good to a shuffled list. CheckedSampler runs
 * the same loop, forwarding each hook to the method it wraps and dropping tasks that fail its
 * check.
 */
#include "sample/sampler.h"

#include <utility>

namespace aufgaben {

std::optional<Task> ProposalSampler::next(std::mt19937_64& rng,
                                          const TaskSet* taken) {
  if (existence() == Existence::kNone || gave_up_) return std::nullopt;
  if (listing_) return listed_.next(rng, taken);
  begin_draw();
  while (true) {
    switch (before_proposal(drawn_)) {
      case Turn::kPropose:
        break;
      case Turn::kNoneLeft:
        return std::nullopt;
      case Turn::kList:
        // Listed once; the tasks drawn so far stay drawn.
        list_now();
        listed_.remove(drawn_);
        return listed_.next(rng, taken);
      case Turn::kGiveUp:
        gave_up_ = true;
        return std::nullopt;
    }
    const std::optional<Task> task = propose(rng);
    if (task && drawn_.take(*task, taken)) return task;
  }
}

void ProposalSampler::list_now() {
  list_tasks([this](const Task& task) { listed_.add(task); });
  listing_ = true;
}

CheckedSampler::CheckedSampler(const Bounds& bounds,
                               std::unique_ptr<ProposalSampler> method,
                               Check check, Existence passing)
    : ProposalSampler(bounds),
      method_(std::move(method)),
      check_(std::move(check)),
      passing_(passing) {
  // Must follow the setting of method_ and check_: list_now() calls this class's list_tasks(),
  // which uses both.
  if (method_->listing_) list_now();
}

Existence CheckedSampler::existence() const {
  return method_->existence() == Existence::kNone ? Existence::kNone : passing_;
}

void CheckedSampler::begin_draw() {
  proposals_ = 0;
  method_->begin_draw();
}

ProposalSampler::Turn CheckedSampler::before_proposal(const DrawnTasks& drawn) {
  // begin_draw() resets the count, so each next() may make 2^20 proposals; the turn after those
  // gives up.
  if (++proposals_ > kMostChecked) return Turn::kGiveUp;
  // The method judges by this sampler's drawn tasks, since its own drawn_ stays empty.
  return method_->before_proposal(drawn);
}

std::optional<Task> CheckedSampler::propose(std::mt19937_64& rng) {
  std::optional<Task> task = method_->propose(rng);
  if (task && !check_(*task)) return std::nullopt;
  return task;
}

void CheckedSampler::list_tasks(const std::function<void(const Task&)>& add) {
  method_->list_tasks([&](const Task& task) {
    if (check_(task)) add(task);
  });
}

}  // namespace aufgaben
