#include "sample/shape_sampler.h"

#include <algorithm>
#include <array>
#include <utility>

#include "sample/arrangements.h"
#include "sample/quadruples.h"
#include "sample/random.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// The least whole length of a direction: no coordinate may be 0 and no two
// the same, which rules out 1 and 2; (1, 2, −2) has length 3.
constexpr int64_t kShortestLength = 3;

// Every box the sampler takes keeps its magnitudes where the quadruples
// can be listed: (W − 1)/2 in the widest box of any filter, kMostMagnitude
// in wider ones.
static_assert((ShapeSampler::kMostValues - 1) / 2 <= kMostQuadrupleMagnitude &&
              ShapeSampler::kMostMagnitude <= kMostQuadrupleMagnitude);

Magnitudes magnitudes_of(const Quadruple& shape) {
  return {shape.x, shape.y, shape.z};
}

// The largest magnitude a coordinate of a passing direction can have in a
// box of `width` values whose s values are `s_values`: the least s that
// passes needs spans of 2s, so z <= (W − 1)/(2s); no coordinate lies beyond
// the box's largest magnitude, nor reaches the length, which is at most the
// filter's and its distance over the least s. 0 where no s passes.
int64_t most_magnitude(const Range& box, int64_t width, const Ranges& s_values,
                       const TaskFilter& filter) {
  const Ranges s_passing = s_values.intersect(filter.s);
  if (s_passing.empty()) return 0;
  const int64_t s_least = s_passing.least();
  int64_t most =
      std::min((width - 1) / (2 * s_least), std::max(-box.lo, box.hi));
  if (!TaskFilter::is_all(filter.length)) {
    most = std::min(most, filter.length.hi);
  }
  if (!TaskFilter::is_all(filter.d)) {
    most = std::min(most, filter.d.hi / s_least);
  }
  return most;
}

}  // namespace

Status ShapeSampler::takes(const Bounds& bounds, const TaskFilter& filter) {
  const Range box = box_of(bounds);
  const int64_t width = box.size();
  if (width <= kMostValues ||
      most_magnitude(box, width, s_values_of(box), filter) <= kMostMagnitude) {
    return Status::Ok();
  }
  // (W − 1)/(2s) <= kMostMagnitude from this s on.
  const int64_t least_s = (width - 1) / (2 * (kMostMagnitude + 1)) + 1;
  return Status(Status::Code::kBoxTooWideForFilter,
                {kMostValues, kMostMagnitude, least_s});
}

ShapeSampler::ShapeSampler(const Bounds& bounds, const TaskFilter& filter,
                           Method method)
    : ProposalSampler(bounds), filter_(filter), s_values_(s_values_of(box())) {
  if (width() < kFewestValues) return;
  list_shapes();
  if (shapes_.empty()) return;
  if (method == Method::kAuto && block_sums_.back() <= UInt256(kMostListed)) {
    list_now();
    has_tasks_ = listed() > 0;
    return;
  }
  has_tasks_ = search_for_any_task();
}

Ranges ShapeSampler::s_values_for(int64_t length) const {
  return s_values_.intersect(
      filter_.s_for_length(static_cast<uint64_t>(length)));
}

SpanSums& ShapeSampler::sums_for(const Ranges& s_values) {
  std::array<int64_t, 4> key{0, -1, 0, -1};
  for (size_t i = 0; i < s_values.count; ++i) {
    key[2 * i] = s_values.parts[i].lo;
    key[2 * i + 1] = s_values.parts[i].hi;
  }
  auto it = sums_.find(key);
  if (it == sums_.end()) {
    it = sums_.try_emplace(key, box(), s_values, filter_.ohne_p).first;
  }
  return it->second;
}

SpanSums& ShapeSampler::sums_of(const Shape& shape) {
  return same_sums_ != nullptr ? *same_sums_ : sums_for(s_values_for(shape.n));
}

UInt256 ShapeSampler::weight_of(const Shape& shape, SpanSums& sums) const {
  const int64_t ways = count_arrangements(magnitudes_of(shape), box());
  if (ways == 0) return 0;
  const int32_t m[3] = {shape.x, shape.y, shape.z};
  return sums.weight_of_shape(m, static_cast<uint64_t>(ways));
}

// Every place of P needs W − L·z >= 1 for the largest magnitude z.
int64_t ShapeSampler::longest_span(const Shape& shape) const {
  return (width() - 1) / shape.z;
}

// The magnitudes x <= y <= z of every direction of whole length the filter
// can let through (up to most_magnitude), the lengths those of the filter's
// range that some passing s and d allow, in ascending order of (x, y, z).
void ShapeSampler::list_shapes() {
  const Ranges s_passing = s_values_.intersect(filter_.s);
  if (s_passing.empty()) return;
  const int64_t s_least = s_passing.least();
  const int64_t s_most = s_passing.parts[s_passing.count - 1].hi;
  const int64_t most = most_magnitude(box(), width(), s_values_, filter_);
  if (most < 1) return;
  Range lengths = filter_.length.intersect(
      {kShortestLength, static_cast<int64_t>(floor_sqrt(
                            static_cast<uint64_t>(3 * most * most)))});
  if (!TaskFilter::is_all(filter_.d)) {
    lengths = lengths.intersect(
        {ceil_div(filter_.d.lo, s_most), filter_.d.hi / s_least});
  }
  if (lengths.size() == 0) return;
  // Each magnitude m needs m or −m in the box: the same values as s.
  const Ranges magnitudes = s_values_.intersect({1, most});
  if (magnitudes.empty()) return;
  if (TaskFilter::is_all(filter_.d)) same_sums_ = &sums_for(s_passing);
  // The shapes of weight 0 left out in place.
  shapes_ = pythagorean_quadruples(magnitudes.least(), most, lengths);
  UInt256 sum = 0;
  size_t kept = 0;
  for (size_t i = 0; i < shapes_.size(); ++i) {
    const Shape shape = shapes_[i];
    if (same_sums_ == nullptr && s_values_for(shape.n).empty()) continue;
    const UInt256 weight = weight_of(shape, sums_of(shape));
    if (weight == 0) continue;
    sum += weight;
    shapes_[kept++] = shape;
    if (kept % kBlock == 0) block_sums_.push_back(sum);
  }
  if (kept % kBlock != 0) block_sums_.push_back(sum);
  shapes_.resize(kept);
}

// Spans below twice the least s hold no pair; in a wide box with large s
// values they are most of them.
template <typename Visit>
bool ShapeSampler::for_each_line(Visit&& visit) const {
  for (const Shape& shape : shapes_) {
    const Ranges s_values = s_values_for(shape.n);
    const Arrangements ways = list_arrangements(magnitudes_of(shape), box());
    for (int64_t span = 2 * s_values.least(); span <= longest_span(shape);
         ++span) {
      const Wide pairs = pairs_with_span(box(), s_values, span, filter_.ohne_p);
      for (Wide k = 0; k < pairs; ++k) {
        const auto [t, s] =
            nth_pair_with_span(box(), s_values, span, k, filter_.ohne_p);
        for (size_t i = 0; i < ways.count; ++i) {
          if (!visit(ways.ways[i], t, s)) return false;
        }
      }
    }
  }
  return true;
}

// Some (w, t, s) that leaves every coordinate 15 places or more settles it
// at once; otherwise every (w, t, s) the proposal can make is tried.
bool ShapeSampler::search_for_any_task() {
  for (const Shape& shape : shapes_) {
    // The spans L with W − L·z >= kPlacesThatAlwaysFit.
    const int64_t fitting = std::min(
        longest_span(shape), (width() - kPlacesThatAlwaysFit) / shape.z);
    if (sums_of(shape).pairs_up_to(fitting) > 0) {
      return true;
    }
  }
  return !for_each_line([&](const Point& w, int64_t t, int64_t s) {
    return !has_base_point(bounds(), w, t, s);
  });
}

void ShapeSampler::list_tasks(const std::function<void(const Task&)>& add) {
  for_each_line([&](const Point& w, int64_t t, int64_t s) {
    std::array<Range, 3> places{};
    for (size_t i = 0; i < 3; ++i) places[i] = base_places(box(), w[i], t, s);
    for (int64_t x = places[0].lo; x <= places[0].hi; ++x) {
      for (int64_t y = places[1].lo; y <= places[1].hi; ++y) {
        for (int64_t z = places[2].lo; z <= places[2].hi; ++z) {
          if (auto task = make_task(bounds(), {x, y, z}, w, t, s)) {
            add(*task);
          }
        }
      }
    }
    return true;
  });
}

// As draw_by_weight over the running sums of every shape: the first block
// whose sum exceeds the draw holds the first such shape.
const ShapeSampler::Shape& ShapeSampler::draw_shape(std::mt19937_64& rng) {
  const UInt256 at = draw_below(rng, block_sums_.back());
  const auto block = static_cast<size_t>(
      std::upper_bound(block_sums_.begin(), block_sums_.end(), at) -
      block_sums_.begin());
  UInt256 sum = block == 0 ? UInt256(0) : block_sums_[block - 1];
  for (size_t index = block * kBlock;; ++index) {
    const Shape& shape = shapes_[index];
    sum += weight_of(shape, sums_of(shape));
    if (at < sum) return shape;
  }
}

std::optional<Task> ShapeSampler::propose(std::mt19937_64& rng) {
  const Shape& shape = draw_shape(rng);
  const Ranges s_values = s_values_for(shape.n);
  SpanSums& sums = sums_of(shape);
  const int32_t m[3] = {shape.x, shape.y, shape.z};
  // The span: the least L whose sum of weights from 2 on exceeds a draw
  // below the sum over all spans, found by bisection.
  int64_t lo = 2;
  int64_t hi = longest_span(shape);
  const UInt256 at = draw_below(rng, sums.weight_of_shape(m));
  while (lo < hi) {
    const int64_t middle = lo + (hi - lo) / 2;
    if (sums.weight_up_to(middle, m) > at) {
      hi = middle;
    } else {
      lo = middle + 1;
    }
  }
  const int64_t span = lo;
  const bool ohne_p = filter_.ohne_p;
  const auto [t, s] = nth_pair_with_span(
      box(), s_values, span,
      draw_below(rng, pairs_with_span(box(), s_values, span, ohne_p)), ohne_p);
  // Only the arrangements up to the one drawn are made.
  const Magnitudes magnitudes = magnitudes_of(shape);
  const auto way = static_cast<size_t>(draw_below(
      rng, static_cast<Wide>(count_arrangements(magnitudes, box()))));
  const Point w = list_arrangements(magnitudes, box(), way + 1).ways[way];
  return make_task(bounds(), draw_base_point(rng, box(), w, t, s), w, t, s);
}

// Draws keep finding tasks drawn before: perhaps half of all are drawn.
// The ones left are listed and shuffled from then on, which is just as
// uniform and ends where none is left.
ShapeSampler::Turn ShapeSampler::before_proposal(const DrawnTasks& drawn) {
  return drawn.mostly_repeats() ? Turn::kList : Turn::kPropose;
}

}  // namespace aufgaben
