#include "sample/span_sampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "search/direction_table.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

constexpr int64_t kMostValuesListed = 40;
// Counting all tasks takes seconds around 100 values, far longer beyond.
constexpr int64_t kMostValuesCounted = 100;

// Σ over k = part.lo..m of W − L·k (W = `width`, L = `span`): below 2^41
// for the widest box taken (W·m at most 10^12), so in 64 bits.
int64_t weight_upto(const Range& part, int64_t width, int64_t span, int64_t m) {
  const int64_t n = m - part.lo + 1;
  return n * width - span * (n * (part.lo + m) / 2);
}

bool contains_range(const Range& box, int64_t lo, int64_t hi) {
  return box.lo <= lo && hi <= box.hi;
}

// Calls visit(part) for the parts into which the stretches of `step` values
// k·step..k·step + step − 1 cut `range`, nearest to 0 first (0.., then ..−1,
// then step.., …), for as long as it returns true.
template <typename Visit>
void for_each_part_outward(const Range& range, int64_t step, Visit&& visit) {
  for (int64_t k = 0;; ++k) {
    const Range up{k * step, k * step + step - 1};
    const Range down{-(k + 1) * step, -k * step - 1};
    if (up.lo > range.hi && down.hi < range.lo) return;
    for (const Range& stretch : {up, down}) {
      const Range part = stretch.intersect(range);
      if (part.size() > 0 && !visit(part)) return;
    }
  }
}

}  // namespace

Status SpanSampler::takes(const Bounds& bounds) {
  const int64_t width = int64_t{bounds.upper} - bounds.lower + 1;
  if (width > kMostValues)
    return Status(Status::Code::kBoxTooWide, {kMostValues});
  return Status::Ok();
}

SpanSampler::SpanSampler(const Bounds& bounds, Method method)
    : ProposalSampler(bounds) {
  if (width() < kFewestValues) return;
  s_values_ = s_values_of(box());
  if (width() <= kMostValuesListed) {
    const Counts counts = count_exercises(bounds);
    if (method == Method::kAuto && counts.tasks <= kMostListed) {
      list_all_tasks();
      return;
    }
    total_ = static_cast<uint64_t>(counts.tasks);
  }
  prepare_proposal();
}

void SpanSampler::list_tasks(const std::function<void(const Task&)>& add) {
  search_tasks(bounds(), [&](const Task& task) {
    add(task);
    return true;
  });
}

void SpanSampler::list_all_tasks() {
  list_now();
  total_ = listed();
  has_tasks_ = listed() > 0;
}

// The magnitudes a coordinate w_i ≠ 0 of the box can take for span L
// (W − L·|w_i| > 0): first of the positive values, then of the negative.
std::array<Range, 2> SpanSampler::coordinate_sides(int64_t span) const {
  const int64_t most = (width() - 1) / span;
  return {box().intersect({1, most}),
          Range{-box().hi, -box().lo}.intersect({1, most})};
}

// Σ over w_i ≠ 0 in the box of W − L·|w_i|, where positive.
Wide SpanSampler::coordinate_weight(int64_t span) const {
  return coordinate_draw(span).weight;
}

namespace {

// The least m of `part` whose weight (weight_upto) exceeds r, given that
// the weight of the whole part does. Each W − L·k is positive, so the
// weight grows strictly with m: a binary search would find it; the root
// of the quadratic gives it within a step or two, and exact steps put it
// right, for the same m.
int64_t least_above(const Range& part, int64_t width, int64_t span, int64_t r) {
  // The weight of the first n magnitudes is n·B − L·n²/2 with
  // B = W − L·part.lo + L/2: it reaches r + 1 at
  // n = 2(r + 1) / (B + √(B² − 2L(r + 1))), the form without cancellation.
  const auto length = static_cast<double>(span);
  const double b = static_cast<double>(width) -
                   length * static_cast<double>(part.lo) + length / 2;
  const double need = static_cast<double>(r) + 1;
  const double root =
      2 * need / (b + std::sqrt(std::max(0.0, b * b - 2 * length * need)));
  const double first = std::clamp(std::ceil(root) - 1, 0.0,
                                  static_cast<double>(part.size() - 1));
  int64_t m = part.lo + static_cast<int64_t>(first);
  while (m < part.hi && weight_upto(part, width, span, m) <= r) ++m;
  while (m > part.lo && weight_upto(part, width, span, m - 1) > r) --m;
  return m;
}

}  // namespace

SpanSampler::CoordinateDraw SpanSampler::coordinate_draw(int64_t span) const {
  CoordinateDraw draw{coordinate_sides(span), {}, 0};
  for (size_t side = 0; side < draw.sides.size(); ++side) {
    const Range& part = draw.sides[side];
    draw.side_weight[side] =
        part.size() == 0 ? 0 : weight_upto(part, width(), span, part.hi);
    draw.weight += static_cast<Wide>(draw.side_weight[side]);
  }
  return draw;
}

int64_t SpanSampler::draw_coordinate(std::mt19937_64& rng, int64_t span,
                                     const CoordinateDraw& draw) const {
  // Below the weight, which fits 64 bits (weight_upto).
  auto r = static_cast<int64_t>(draw_below(rng, draw.weight));
  for (size_t side = 0; side < draw.sides.size(); ++side) {
    if (r >= draw.side_weight[side]) {
      r -= draw.side_weight[side];
      continue;
    }
    const int64_t sign = side == 0 ? 1 : -1;
    return sign * least_above(draw.sides[side], width(), span, r);
  }
  return 0;  // not reached
}

void SpanSampler::prepare_proposal() {
  cumulative_.assign(static_cast<size_t>(width()), 0);
  Wide sum = 0;
  for (int64_t span = 2; span < width(); ++span) {
    const Wide pairs = pairs_with_span(box(), s_values_, span);
    const Wide g = coordinate_weight(span);
    // With W values, pairs <= 2L and g <= W²/L, so the weight is at most
    // 2·W⁶/L² and the sum over all L below 1.3·W⁶: within 128 bits for the
    // widest box taken (kMostValues).
    sum += pairs * g * g * g;
    cumulative_[static_cast<size_t>(span)] = sum;
  }
  if (sum == 0) return;
  // Every box around −5..3 or −3..5 holds their tasks.
  has_tasks_ = contains_range(box(), -5, 3) || contains_range(box(), -3, 5) ||
               search_for_any_task();
}

std::optional<Task> SpanSampler::propose(std::mt19937_64& rng) {
  const auto span = static_cast<int64_t>(draw_by_weight(rng, cumulative_));
  const auto [t, s] = nth_pair_with_span(
      box(), s_values_, span,
      draw_below(rng, pairs_with_span(box(), s_values_, span)));
  // The three coordinates are drawn alike: their weights worked out once.
  const CoordinateDraw draw = coordinate_draw(span);
  Point w{};
  for (int64_t& c : w) c = draw_coordinate(rng, span, draw);
  // Cheap rejections first: most proposals fail here.
  if (w[0] == w[1] || w[0] == w[2] || w[1] == w[2]) return std::nullopt;
  if (!exact_sqrt(squared_length(w))) {
    return std::nullopt;
  }
  return make_task(bounds(), draw_base_point(rng, box(), w, t, s), w, t, s);
}

SpanSampler::Turn SpanSampler::before_proposal(const DrawnTasks& drawn) {
  if (total_ && drawn.size() >= *total_) return Turn::kNoneLeft;
  if (drawn.mostly_repeats() && !total_ && width() <= kMostValuesCounted) {
    // Draws keep finding tasks drawn before: perhaps half of all tasks
    // are drawn. Count them; where few, list the ones not yet drawn and
    // go on by shuffling those, which is just as uniform.
    total_ = static_cast<uint64_t>(count_exercises(bounds()).tasks);
    if (drawn.size() >= *total_) return Turn::kNoneLeft;
    if (*total_ <= kMostListed) return Turn::kList;
  }
  return Turn::kPropose;
}

// An exact search for one task, for boxes that neither hold −5..3 or −3..5
// nor have an empty proposal: spans, pairs and whole-length directions in
// turn, each settled by has_base_point. The directions go from the shortest
// coordinates outward, on both sides of 0 alike: a direction whose every
// coordinate leaves P kPlacesThatAlwaysFit places settles the search at its
// first try, and the shortest are the likeliest to, wherever the box lies.
// Walked from the box's lower end instead, a box below 0 (−200000..0) tried
// thousands of directions too long to leave P a place before any of these,
// and took many times as long as its mirror image (40 times at −10^6..0).
bool SpanSampler::search_for_any_task() const {
  for (int64_t span = 2; span < width(); ++span) {
    const Wide pairs = pairs_with_span(box(), s_values_, span);
    if (pairs == 0 || coordinate_weight(span) == 0) continue;
    const int64_t most = (width() - 1) / span;
    const Range values = box().intersect({-most, most});
    DirectionTable directions(static_cast<int32_t>(values.lo),
                              static_cast<int32_t>(values.hi));
    for (Wide k = 0; k < pairs; ++k) {
      const std::pair<int64_t, int64_t> pair =
          nth_pair_with_span(box(), s_values_, span, k);
      bool found = false;
      for_each_part_outward(values, 1, [&](const Range& as) {
        const int64_t a = as.lo;
        if (a == 0) return true;  // w[0] = 0 makes no task
        for_each_part_outward(
            values, DirectionTable::kChunkSize, [&](const Range& bs) {
              directions.for_each_tail(
                  a, bs, [&](const DirectionTable::Tail& tail) {
                    found = has_base_point(bounds(), {a, tail.b, tail.c},
                                           pair.first, pair.second);
                    return !found;
                  });
              return !found;
            });
        return !found;
      });
      if (found) return true;
    }
  }
  return false;
}

}  // namespace aufgaben
