#include "sample/sampler.h"

#include <algorithm>
#include <array>
#include <utility>

#include "search/direction_table.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

constexpr int64_t kMostValuesListed = 40;
// Counting all tasks takes seconds around 100 values, far longer beyond.
constexpr int64_t kMostValuesCounted = 100;

Wide sum_of_range(int64_t a, int64_t b) {  // a + (a+1) + … + b, a <= b
  const int64_t count = b - a + 1;
  const auto n = static_cast<Wide>(count);
  return n * (static_cast<Wide>(a) + static_cast<Wide>(b)) / 2;
}

bool contains_range(const Range& box, int64_t lo, int64_t hi) {
  return box.lo <= lo && hi <= box.hi;
}

// The places of P_i that keep P_i + k·w_i in the box for every line
// parameter k from min(0, t − s) to max(0, t + s): P, M, A and B. There are
// W − L·|w_i| of them for a box of W values and the span L of (t, s).
Range base_places(const Range& box, int64_t w_i, int64_t t, int64_t s) {
  const int64_t k_min = std::min<int64_t>(0, t - s);
  const int64_t k_max = std::max<int64_t>(0, t + s);
  return {box.lo - std::min(k_min * w_i, k_max * w_i),
          box.hi - std::max(k_min * w_i, k_max * w_i)};
}

}  // namespace

Wide TaskSampler::Ranges::size() const {
  Wide n = 0;
  for (const Range& r : parts) n += static_cast<Wide>(r.size());
  return n;
}

int64_t TaskSampler::Ranges::nth(Wide k) const {
  for (const Range& r : parts) {
    const auto n = static_cast<Wide>(r.size());
    if (k < n) return r.lo + static_cast<int64_t>(k);
    k -= n;
  }
  return 0;  // not reached for k < size()
}

TaskSampler::Ranges TaskSampler::Ranges::intersect(const Range& r) const {
  Ranges out;
  for (const Range& part : parts) {
    const Range both = part.intersect(r);
    if (both.size() > 0) out.parts.push_back(both);
  }
  return out;
}

size_t TaskSampler::KeyHash::operator()(const Key& key) const {
  uint64_t h = 1469598103934665603u;
  for (const int32_t v : key) {
    h = (h ^ static_cast<uint32_t>(v)) * 1099511628211u;
  }
  return static_cast<size_t>(h ^ (h >> 29));
}

std::optional<std::string> TaskSampler::unsupported(const Bounds& bounds) {
  const int64_t width = int64_t{bounds.upper} - bounds.lower + 1;
  if (width > kMostValues) {
    return "Grenzen zu weit: ein Aufgabenblatt nimmt höchstens " +
           std::to_string(kMostValues) + " ganze Zahlen zwischen den Grenzen";
  }
  return std::nullopt;
}

TaskSampler::TaskSampler(const Bounds& bounds, Method method)
    : bounds_(bounds),
      box_(box_of(bounds)),
      width_(std::max<int64_t>(0, box_.size())) {
  if (width_ < kFewestValues) return;
  // s > 0 is a task's when s or −s is one of the enumerated values.
  const Range direct = box_.intersect({1, box_.hi});
  const Range mirrored = Range{-box_.hi, -box_.lo}.intersect({1, -box_.lo});
  if (direct.size() > 0 && mirrored.size() > 0 &&
      direct.lo <= mirrored.hi + 1 && mirrored.lo <= direct.hi + 1) {
    s_values_.parts.push_back(
        {std::min(direct.lo, mirrored.lo), std::max(direct.hi, mirrored.hi)});
  } else {
    for (const Range& r : {direct, mirrored}) {
      if (r.size() > 0) s_values_.parts.push_back(r);
    }
    std::sort(s_values_.parts.begin(), s_values_.parts.end(),
              [](const Range& a, const Range& b) { return a.lo < b.lo; });
  }
  if (width_ <= kMostValuesListed) {
    const Counts counts = count_exercises(bounds_);
    if (method == Method::kAuto && counts.tasks <= kMostListed) {
      list_all_tasks();
      return;
    }
    total_ = static_cast<uint64_t>(counts.tasks);
  }
  prepare_proposal();
}

void TaskSampler::list_all_tasks() {
  search_exercises(bounds_, [&](const Exercise& e) {
    const auto s = static_cast<int64_t>(e.s);
    // Both s and −s are exercises when both are enumerated: keep s > 0.
    if (s >= 0 || !box_.contains(-s)) listed_.push_back(task_of(e));
    return true;
  });
  listing_ = true;
  total_ = listed_.size();
  has_tasks_ = !listed_.empty();
}

// Pairs (t, s) with t ≠ 0 in the box, s in s_values_ and span L: the line
// parameters 0, t, t − s and t + s cover max(0, t+s) − min(0, t−s) = L,
// which is |t| + s where |t| >= s and 2s where |t| < s.
Wide TaskSampler::pairs_with_span(int64_t span) const {
  const Ranges short_s = s_values_.intersect({1, span / 2});
  Wide n = short_s.intersect({span - box_.hi, span - box_.lo}).size() +
           short_s.intersect({span + box_.lo, span + box_.hi}).size();
  if (span % 2 == 0 && s_values_.intersect({span / 2, span / 2}).size() > 0) {
    const int64_t s = span / 2;
    const Range ts = box_.intersect({1 - s, s - 1});
    n += static_cast<Wide>(ts.size() - (ts.contains(0) ? 1 : 0));
  }
  return n;
}

std::pair<int64_t, int64_t> TaskSampler::nth_pair_with_span(int64_t span,
                                                            Wide k) const {
  const Ranges short_s = s_values_.intersect({1, span / 2});
  const Ranges ahead = short_s.intersect({span - box_.hi, span - box_.lo});
  if (k < ahead.size()) {
    const int64_t s = ahead.nth(k);
    return {span - s, s};
  }
  k -= ahead.size();
  const Ranges behind = short_s.intersect({span + box_.lo, span + box_.hi});
  if (k < behind.size()) {
    const int64_t s = behind.nth(k);
    return {s - span, s};
  }
  k -= behind.size();
  const int64_t s = span / 2;
  const Range ts = box_.intersect({1 - s, s - 1});
  Ranges nonzero;
  for (const Range& r : {ts.intersect({ts.lo, -1}), ts.intersect({1, ts.hi})}) {
    if (r.size() > 0) nonzero.parts.push_back(r);
  }
  return {nonzero.nth(k), s};
}

// The magnitudes a coordinate w_i ≠ 0 of the box can take for span L
// (W − L·|w_i| > 0): first of the positive values, then of the negative.
std::array<Range, 2> TaskSampler::coordinate_sides(int64_t span) const {
  const int64_t most = (width_ - 1) / span;
  return {box_.intersect({1, most}),
          Range{-box_.hi, -box_.lo}.intersect({1, most})};
}

// Σ over w_i ≠ 0 in the box of W − L·|w_i|, where positive.
Wide TaskSampler::coordinate_weight(int64_t span) const {
  Wide total = 0;
  for (const Range& r : coordinate_sides(span)) {
    if (r.size() == 0) continue;
    total += static_cast<Wide>(r.size()) * static_cast<Wide>(width_) -
             static_cast<Wide>(span) * sum_of_range(r.lo, r.hi);
  }
  return total;
}

int64_t TaskSampler::draw_coordinate(std::mt19937_64& rng, int64_t span) const {
  Wide r = draw_below(rng, coordinate_weight(span));
  const std::array<Range, 2> sides = coordinate_sides(span);
  for (size_t side = 0; side < sides.size(); ++side) {
    const Range part = sides[side];
    const int64_t sign = side == 0 ? 1 : -1;
    if (part.size() == 0) continue;
    // Weight of magnitudes part.lo..m, which grows with m.
    const auto upto = [&](int64_t m) {
      return static_cast<Wide>(m - part.lo + 1) * static_cast<Wide>(width_) -
             static_cast<Wide>(span) * sum_of_range(part.lo, m);
    };
    const Wide whole = upto(part.hi);
    if (r >= whole) {
      r -= whole;
      continue;
    }
    // The least m with upto(m) > r.
    int64_t lo = part.lo;
    int64_t hi = part.hi;
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      if (upto(mid) > r) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return sign * lo;
  }
  return 0;  // not reached
}

void TaskSampler::prepare_proposal() {
  cumulative_.assign(static_cast<size_t>(width_), 0);
  Wide sum = 0;
  for (int64_t span = 2; span < width_; ++span) {
    const Wide pairs = pairs_with_span(span);
    const Wide g = coordinate_weight(span);
    // With W values, pairs <= 2L and g <= W²/L, so the weight is at most
    // 2·W⁶/L² and the sum over all L below 1.3·W⁶: within 128 bits for the
    // widest box taken (kMostValues).
    sum += pairs * g * g * g;
    cumulative_[static_cast<size_t>(span)] = sum;
  }
  if (sum == 0) return;
  // Every box around −5..3 or −3..5 holds their tasks.
  has_tasks_ = contains_range(box_, -5, 3) || contains_range(box_, -3, 5) ||
               search_for_any_task();
}

std::optional<Task> TaskSampler::propose(std::mt19937_64& rng) const {
  const Wide r = draw_below(rng, cumulative_.back());
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), r);
  const auto span = static_cast<int64_t>(it - cumulative_.begin());
  const auto [t, s] =
      nth_pair_with_span(span, draw_below(rng, pairs_with_span(span)));
  Point w{};
  for (int64_t& c : w) c = draw_coordinate(rng, span);
  // Cheap rejections first: most proposals fail here.
  if (w[0] == w[1] || w[0] == w[2] || w[1] == w[2]) return std::nullopt;
  if (!exact_sqrt(squared_length(w))) {
    return std::nullopt;
  }
  Point P{};
  for (size_t i = 0; i < 3; ++i) {
    const Range places = base_places(box_, w[i], t, s);
    P[i] = places.lo + static_cast<int64_t>(
                           draw_below(rng, static_cast<Wide>(places.size())));
  }
  return make_task(bounds_, P, w, t, s);
}

std::optional<Task> TaskSampler::next(std::mt19937_64& rng) {
  if (!has_tasks_) return std::nullopt;
  if (listing_) {
    if (drawn_ >= listed_.size()) return std::nullopt;
    const size_t left = listed_.size() - drawn_;
    const size_t pick = drawn_ + static_cast<size_t>(draw_below(rng, left));
    std::swap(listed_[drawn_], listed_[pick]);
    return listed_[drawn_++];
  }
  if (total_ && seen_.size() >= *total_) return std::nullopt;
  const auto key_of = [](const Task& task) {
    const auto n = [](int64_t v) { return static_cast<int32_t>(v); };
    return Key{n(task.P[0]), n(task.P[1]), n(task.P[2]), n(task.w[0]),
               n(task.w[1]), n(task.w[2]), n(task.t),    n(task.s)};
  };
  while (true) {
    if (duplicates_ > seen_.size() && !total_ && width_ <= kMostValuesCounted) {
      // Draws keep finding tasks drawn before: perhaps half of all tasks
      // are drawn. Count them; where few, list the ones not yet drawn and
      // go on by shuffling those, which is just as uniform.
      total_ = static_cast<uint64_t>(count_exercises(bounds_).tasks);
      if (seen_.size() >= *total_) return std::nullopt;
      if (*total_ <= kMostListed) {
        list_all_tasks();
        std::erase_if(listed_,
                      [&](const Task& t) { return seen_.contains(key_of(t)); });
        return next(rng);
      }
    }
    const std::optional<Task> task = propose(rng);
    if (!task) continue;
    if (seen_.insert(key_of(*task)).second) return task;
    ++duplicates_;
  }
}

// An exact search for one task, for boxes that neither hold −5..3 or −3..5
// nor have an empty proposal: spans, pairs and whole-length directions in
// turn, each settled by has_base_point.
bool TaskSampler::search_for_any_task() const {
  for (int64_t span = 2; span < width_; ++span) {
    const Wide pairs = pairs_with_span(span);
    if (pairs == 0 || coordinate_weight(span) == 0) continue;
    const int64_t most = (width_ - 1) / span;
    const Range values = box_.intersect({-most, most});
    DirectionTable directions(static_cast<int32_t>(values.lo),
                              static_cast<int32_t>(values.hi));
    for (Wide k = 0; k < pairs; ++k) {
      const std::pair<int64_t, int64_t> pair = nth_pair_with_span(span, k);
      for (int64_t a = values.lo; a <= values.hi; ++a) {
        bool found = false;
        directions.for_each_tail(
            a, values, [&](const DirectionTable::Tail& tail) {
              found =
                  has_base_point({a, tail.b, tail.c}, pair.first, pair.second);
              return !found;
            });
        if (found) return true;
      }
    }
  }
  return false;
}

// Whether some P makes (P, w, t, s) a task. Trying each coordinate's first 15
// places is enough: once the other two are fixed, the nine values rule out
// at most 14 places of any one coordinate, so if any P works, one of these
// does.
bool TaskSampler::has_base_point(const Point& w, int64_t t, int64_t s) const {
  std::array<Range, 3> tried{};
  for (size_t i = 0; i < 3; ++i) {
    const Range places = base_places(box_, w[i], t, s);
    tried[i] = places.intersect({places.lo, places.lo + 14});
  }
  for (int64_t x = tried[0].lo; x <= tried[0].hi; ++x) {
    for (int64_t y = tried[1].lo; y <= tried[1].hi; ++y) {
      for (int64_t z = tried[2].lo; z <= tried[2].hi; ++z) {
        if (make_task(bounds_, {x, y, z}, w, t, s)) return true;
      }
    }
  }
  return false;
}

}  // namespace aufgaben
