// What the samplers share about a task's line parameters: the spans of
// (t, s), the places of the base point they leave, and the set of drawn
// tasks.
//
// A task (P, w, t, s) puts P, M, A and B at the line parameters 0, t, t − s
// and t + s, which cover the span L = max(0, t+s) − min(0, t−s): |t| + s
// where |t| >= s, 2s where |t| < s. A box of W values then leaves each
// coordinate P_i exactly W − L·|w_i| places, whatever t and s are beyond L.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "search/bounds.h"
#include "search/box.h"
#include "search/candidate.h"
#include "search/task.h"
#include "search/whole_numbers.h"

namespace aufgaben {

// A union of at most two disjoint ranges, ascending: the values of s come
// from a box and its mirror image, which intersecting keeps two at most.
struct Ranges {
  std::array<Range, 2> parts{};
  size_t count = 0;

  void add(const Range& r);  // ascending, disjoint from what is there
  Wide size() const;
  int64_t nth(Wide k) const;  // requires k < size()
  Ranges intersect(const Range& r) const;
  bool empty() const { return count == 0; }
  int64_t least() const { return parts[0].lo; }  // requires !empty()
};

// The s > 0 of a task in `box`: s or −s must be one of its values.
Ranges s_values_of(const Range& box);

// The pairs (t, s), t ≠ 0 in `box`, s in `s_values`, with span `span`; and
// the k-th of them (k < pairs_with_span), in a fixed order: first the outer
// pairs, |t| >= s (t = ±(L − s)), then the inner ones, |t| < s (s = L/2).
// With `ohne_p` the pairs t = ±s are left out, where A or B is P: the outer
// pairs of s = L/2, so that the outer s stay below L/2.
Wide pairs_with_span(const Range& box, const Ranges& s_values, int64_t span,
                     bool ohne_p = false);
Wide outer_pairs_with_span(const Range& box, const Ranges& s_values,
                           int64_t span, bool ohne_p = false);
Wide inner_pairs_with_span(const Range& box, const Ranges& s_values,
                           int64_t span);
std::pair<int64_t, int64_t> nth_pair_with_span(const Range& box,
                                               const Ranges& s_values,
                                               int64_t span, Wide k,
                                               bool ohne_p = false);

// The places of P_i that keep P_i + k·w_i in `box` for every line parameter
// k of the task: W − L·|w_i| of them.
Range base_places(const Range& box, int64_t w_i, int64_t t, int64_t s);

// P drawn uniformly among the places base_places leaves each coordinate.
Point draw_base_point(std::mt19937_64& rng, const Range& box, const Point& w,
                      int64_t t, int64_t s);

// P drawn uniformly from the whole box, coordinate by coordinate, nothing
// as soon as one lies outside its places: where the places are too many to
// weigh, a proposal kept with the chance they leave.
std::optional<Point> draw_base_point_in_box(std::mt19937_64& rng,
                                            const Range& box, const Point& w,
                                            int64_t t, int64_t s);

// Whether some P makes (P, w, t, s) a task within `bounds`. Trying each
// coordinate's first 15 places is enough: once the other two are fixed, the
// nine values rule out at most 14 places of any one coordinate, so if any P
// works, one of these does. For the same reason a (w, t, s) that leaves
// every coordinate 15 places or more always has one.
bool has_base_point(const Bounds& bounds, const Point& w, int64_t t, int64_t s);
inline constexpr int64_t kPlacesThatAlwaysFit = 15;

// A set of tasks by their candidates (P, w, t, s), the rest following from
// these, in little memory: the draws of a big sheet keep a million of them.
// Each candidate is kept once, in blocks that never move (32 bytes a task),
// and found again through an open table of its place among them (4 bytes a
// slot, at most half the slots taken): some 40 bytes a task, where a set of
// nodes took 72, and growing copies no candidate. Holds fewer than 2^32
// tasks.
class TaskSet {
 public:
  // Adds `candidate`; whether it was not in the set before.
  bool insert(const Candidate& candidate);
  bool contains(const Candidate& candidate) const;
  size_t size() const { return kept_.size(); }

 private:
  // The slot that holds `candidate`, or the empty one where it would go.
  size_t slot_of(const Candidate& candidate) const;
  void grow();

  std::deque<Candidate> kept_;   // in the order added
  std::vector<uint32_t> slots_;  // 0 empty, else a place in kept_ plus 1
  int shift_ = 64;               // 64 − log2 of the number of slots
};

// What a sampler drawing by proposal has drawn so far (or found taken), and
// how often a proposal was one of these again.
class DrawnTasks {
 public:
  // Whether `task` is new and not in `taken`; either way it counts as seen
  // from now on, and a proposal seen before counts as a repeat.
  bool take(const Task& task, const TaskSet* taken);
  // More repeats than tasks seen: perhaps half of all tasks are seen.
  bool mostly_repeats() const { return repeats_ > seen_.size(); }
  size_t size() const { return seen_.size(); }
  bool contains(const Candidate& task) const { return seen_.contains(task); }

 private:
  TaskSet seen_;
  uint64_t repeats_ = 0;
};

// Tasks listed in full and drawn by a shuffle made one step per draw: each
// draw is uniform among the tasks not drawn yet. One in `taken` is set
// aside like a drawn one and the draw made again, which is uniform over the
// tasks still free. The list keeps each task by its candidate, a fifth of
// the whole record, and makes the record again when drawn.
class ShuffledTasks {
 public:
  explicit ShuffledTasks(const Bounds& bounds) : bounds_(bounds) {}

  void add(const Task& task) { tasks_.push_back(candidate_of(task)); }
  size_t size() const { return tasks_.size(); }
  // Removes the tasks of `drawn` before the first draw.
  void remove(const class DrawnTasks& drawn);

  std::optional<Task> next(std::mt19937_64& rng, const TaskSet* taken);

 private:
  Bounds bounds_;
  std::vector<Candidate> tasks_;
  size_t drawn_ = 0;
};

}  // namespace aufgaben
