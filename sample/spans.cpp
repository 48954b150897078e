/*
 * Counts and picks the pairs (t, s) of a span, finds the places they leave the base point, and
 * remembers drawn tasks. Counting intersects ranges of s instead of walking them, and the k-th
 * pair is found through the same ranges in the same order. With t and s fixed, base_places gives
 * each coordinate's interval, on which the draws of P and has_base_point rest. TaskSet is a hash
 * table of candidates that lets DrawnTasks refuse repeats, while ShuffledTasks draws from a full
 * list.
 */
#include "sample/spans.h"

#include <algorithm>
#include <bit>

#include "sample/random.h"

namespace aufgaben {

void Ranges::add(const Range& r) {
  // Empty ranges are dropped, so that empty() can go by count alone; the room for two is not
  // checked here.
  if (r.size() > 0) parts[count++] = r;
}

Wide Ranges::size() const {
  Wide n = 0;
  for (size_t i = 0; i < count; ++i) n += static_cast<Wide>(parts[i].size());
  return n;
}

int64_t Ranges::nth(Wide k) const {
  for (size_t i = 0; i < count; ++i) {
    const auto n = static_cast<Wide>(parts[i].size());
    if (k < n) return parts[i].lo + static_cast<int64_t>(k);
    k -= n;
  }
  return 0;  // not reached for k < size()
}

Ranges Ranges::intersect(const Range& r) const {
  Ranges out;
  for (size_t i = 0; i < count; ++i) out.add(parts[i].intersect(r));
  return out;
}

Ranges s_values_of(const Range& box) {
  Ranges values;
  const Range direct = box.intersect({1, box.hi});
  const Range mirrored = Range{-box.hi, -box.lo}.intersect({1, -box.lo});
  // Overlapping or touching ranges are joined, or an s in both would count twice. Box −300..200
  // gives 1..200 and 1..300, joined to 1..300; box 3..40 has no mirrored part and keeps 3..40.
  if (direct.size() > 0 && mirrored.size() > 0 &&
      direct.lo <= mirrored.hi + 1 && mirrored.lo <= direct.hi + 1) {
    values.add(
        {std::min(direct.lo, mirrored.lo), std::max(direct.hi, mirrored.hi)});
    return values;
  }
  const bool direct_first =
      direct.size() == 0 || mirrored.size() == 0 || direct.lo < mirrored.lo;
  values.add(direct_first ? direct : mirrored);
  values.add(direct_first ? mirrored : direct);
  return values;
}

namespace {

// The s of the outer pairs of a span: s <= L/2, below it without A or B at
// P (t = ±(L − s) = ±s where s = L/2).
Ranges outer_s(const Ranges& s_values, int64_t span, bool ohne_p) {
  return s_values.intersect({1, ohne_p ? (span - 1) / 2 : span / 2});
}

}  // namespace

Wide outer_pairs_with_span(const Range& box, const Ranges& s_values,
                           int64_t span, bool ohne_p) {
  const Ranges short_s = outer_s(s_values, span, ohne_p);
  // t = L − s is in the box for s in L − hi .. L − lo, t = s − L for s in L + lo .. L + hi. With
  // box −5..5, s in 1..5 and L = 6, each leaves s = 1..3: 6 pairs.
  return short_s.intersect({span - box.hi, span - box.lo}).size() +
         short_s.intersect({span + box.lo, span + box.hi}).size();
}

Wide inner_pairs_with_span(const Range& box, const Ranges& s_values,
                           int64_t span) {
  if (span % 2 != 0 || s_values.intersect({span / 2, span / 2}).empty()) {
    return 0;
  }
  // In the same example s = 3 and t runs over −2..2 without 0: 4 more pairs, 10 in all.
  const int64_t s = span / 2;
  const Range ts = box.intersect({1 - s, s - 1});
  return static_cast<Wide>(ts.size() - (ts.contains(0) ? 1 : 0));
}

Wide pairs_with_span(const Range& box, const Ranges& s_values, int64_t span,
                     bool ohne_p) {
  return outer_pairs_with_span(box, s_values, span, ohne_p) +
         inner_pairs_with_span(box, s_values, span);
}

std::pair<int64_t, int64_t> nth_pair_with_span(const Range& box,
                                               const Ranges& s_values,
                                               int64_t span, Wide k,
                                               bool ohne_p) {
  const Ranges short_s = outer_s(s_values, span, ohne_p);
  const Ranges ahead = short_s.intersect({span - box.hi, span - box.lo});
  if (k < ahead.size()) {
    const int64_t s = ahead.nth(k);
    return {span - s, s};
  }
  // From here k counts within the next group: in that example k = 7 drops to 4, then to 1, the
  // second of −2, −1, 1, 2, which is the pair (−1, 3).
  k -= ahead.size();
  const Ranges behind = short_s.intersect({span + box.lo, span + box.hi});
  if (k < behind.size()) {
    const int64_t s = behind.nth(k);
    return {s - span, s};
  }
  k -= behind.size();
  const int64_t s = span / 2;
  const Range ts = box.intersect({1 - s, s - 1});
  Ranges nonzero;
  nonzero.add(ts.intersect({ts.lo, -1}));
  nonzero.add(ts.intersect({1, ts.hi}));
  return {nonzero.nth(k), s};
}

Range base_places(const Range& box, int64_t w_i, int64_t t, int64_t s) {
  // As s > 0, t − s and t + s are the outermost parameters, and 0 stands for P itself; what fits
  // at both ends fits between. Taking min and max of both products covers a negative w_i: box
  // −5..5, w_i = −1, t = 1, s = 2 gives −2..4, which is 11 − 4·1 = 7 places.
  const int64_t k_min = std::min<int64_t>(0, t - s);
  const int64_t k_max = std::max<int64_t>(0, t + s);
  return {box.lo - std::min(k_min * w_i, k_max * w_i),
          box.hi - std::max(k_min * w_i, k_max * w_i)};
}

Point draw_base_point(std::mt19937_64& rng, const Range& box, const Point& w,
                      int64_t t, int64_t s) {
  Point P{};
  for (size_t i = 0; i < 3; ++i) {
    const Range places = base_places(box, w[i], t, s);
    P[i] = places.lo + static_cast<int64_t>(
                           draw_below(rng, static_cast<Wide>(places.size())));
  }
  return P;
}

std::optional<Point> draw_base_point_in_box(std::mt19937_64& rng,
                                            const Range& box, const Point& w,
                                            int64_t t, int64_t s) {
  Point P{};
  for (size_t i = 0; i < 3; ++i) {
    P[i] = box.lo +
           static_cast<int64_t>(draw_below(rng, static_cast<Wide>(box.size())));
    if (!base_places(box, w[i], t, s).contains(P[i])) return std::nullopt;
  }
  return P;
}

bool has_base_point(const Bounds& bounds, const Point& w, int64_t t,
                    int64_t s) {
  const Range box = box_of(bounds);
  std::array<Range, 3> tried{};
  for (size_t i = 0; i < 3; ++i) {
    const Range places = base_places(box, w[i], t, s);
    // A coordinate without places leaves its loop empty, so the answer is false; otherwise at most
    // 15³ = 3375 points are tried.
    tried[i] = places.intersect({places.lo, places.lo + 14});
  }
  for (int64_t x = tried[0].lo; x <= tried[0].hi; ++x) {
    for (int64_t y = tried[1].lo; y <= tried[1].hi; ++y) {
      for (int64_t z = tried[2].lo; z <= tried[2].hi; ++z) {
        if (make_task(bounds, {x, y, z}, w, t, s)) return true;
      }
    }
  }
  return false;
}

namespace {

// Where the slots of a table of 2^(64 − shift) slots begin to look for a
// candidate: its values mixed by FNV-1a, the top bits of a multiplication
// by 2^64 over the golden ratio, which spreads even nearby candidates.
size_t first_slot(const Candidate& candidate, int shift) {
  uint64_t h = 1469598103934665603u;
  for (const int32_t v : candidate.values()) {
    // The cast to 32 bits keeps a negative value from setting the upper half of h.
    h = (h ^ static_cast<uint32_t>(v)) * 1099511628211u;
  }
  return static_cast<size_t>((h * 0x9e3779b97f4a7c15u) >> shift);
}

}  // namespace

size_t TaskSet::slot_of(const Candidate& candidate) const {
  // The mask needs a power of two as table size, and the search ends because at least half the
  // slots are empty. The table must not be empty.
  const size_t mask = slots_.size() - 1;
  size_t slot = first_slot(candidate, shift_);
  while (slots_[slot] != 0 && kept_[slots_[slot] - 1] != candidate) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

bool TaskSet::contains(const Candidate& candidate) const {
  return !slots_.empty() && slots_[slot_of(candidate)] != 0;
}

bool TaskSet::insert(const Candidate& candidate) {
  // Growing comes before the search, as it moves the slots: 16 slots take 8 candidates, and the
  // ninth doubles them first.
  if (2 * (kept_.size() + 1) > slots_.size()) grow();
  const size_t slot = slot_of(candidate);
  if (slots_[slot] != 0) return false;
  kept_.push_back(candidate);
  slots_[slot] = static_cast<uint32_t>(kept_.size());
  return true;
}

void TaskSet::grow() {
  constexpr size_t kFirstSlots = 16;
  const size_t slots = slots_.empty() ? kFirstSlots : 2 * slots_.size();
  shift_ = 64 - std::countr_zero(slots);
  slots_.assign(slots, 0);
  const size_t mask = slots - 1;
  for (size_t i = 0; i < kept_.size(); ++i) {
    // The kept candidates all differ, so the first empty slot will do without comparing.
    size_t slot = first_slot(kept_[i], shift_);
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<uint32_t>(i + 1);
  }
}

bool DrawnTasks::take(const Task& task, const TaskSet* taken) {
  const Candidate candidate = candidate_of(task);
  const bool free = taken == nullptr || !taken->contains(candidate);
  // The insertion stands first so that a taken task is recorded too; it adds to repeats_ even when
  // first seen.
  if (seen_.insert(candidate) && free) return true;
  ++repeats_;
  return false;
}

void ShuffledTasks::remove(const DrawnTasks& drawn) {
  // Erasing shifts the list but leaves drawn_ as it is, hence the call before any draw.
  std::erase_if(tasks_,
                [&](const Candidate& task) { return drawn.contains(task); });
}

std::optional<Task> ShuffledTasks::next(std::mt19937_64& rng,
                                        const TaskSet* taken) {
  while (drawn_ < tasks_.size()) {
    const size_t left = tasks_.size() - drawn_;
    // Places below drawn_ are done with: of 5 tasks with 2 drawn, the pick is among places 2..4.
    const size_t pick = drawn_ + static_cast<size_t>(draw_below(rng, left));
    std::swap(tasks_[drawn_], tasks_[pick]);
    const Candidate& task = tasks_[drawn_++];
    if (taken != nullptr && taken->contains(task)) continue;
    // Listed as a task of these bounds, it is one again.
    return accepted_task(bounds_, task);
  }
  return std::nullopt;
}

}  // namespace aufgaben
