#include "sample/wide_sampler.h"

#include <bit>

#include "sample/random.h"
#include "sample/sampler.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// The least magnitude m of t, s and each coordinate of w in the box: 1
// where the box holds 0, otherwise that of its bound nearer 0.
int64_t least_magnitude(const Range& box) {
  if (box.lo <= 0 && 0 <= box.hi) return 1;
  return box.lo > 0 ? box.lo : -box.hi;
}

// The chance of a proposal's k is 1/k² up to a constant: k = ⌊T/X⌋ for X
// uniform in 1..T comes with chance (⌊T/k⌋ − ⌊T/(k+1)⌋)/T, close to
// 1/(k(k+1)), and is kept with the chance T / (2·k²·(⌊T/k⌋ − ⌊T/(k+1)⌋)),
// which is 1 for k = 1 and at most 1 for every k below 2^60.
constexpr Wide kMultipleDraws = Wide{1} << 125;

}  // namespace

QuaternionDirection quaternion_direction(const std::array<int64_t, 4>& q) {
  const auto [m, n, p, r] = q;
  return {
      {m * m + n * n - p * p - r * r, 2 * (m * r + n * p), 2 * (n * r - m * p)},
      static_cast<uint64_t>(m * m + n * n + p * p + r * r)};
}

std::optional<std::string> WideSampler::unsupported(const Bounds& bounds) {
  const Range box = box_of(bounds);
  const int64_t reach = box.size() - 1;
  const int64_t m = least_magnitude(box);
  // Beyond 2m² > W − 1 there is no task at all, which the sampler tells.
  if (2 * m * m > reach || reach / m / (2 * m) >= kLeastSpanReach) {
    return std::nullopt;
  }
  const auto farthest =
      floor_sqrt(static_cast<uint64_t>(reach / (2 * kLeastSpanReach)));
  return "Grenzen zu weit für ihren Abstand von 0: mit mehr als " +
         std::to_string(TaskSampler::kMostValues) +
         " ganzen Zahlen zwischen den Grenzen darf die Grenze, die 0 näher "
         "liegt, höchstens " +
         std::to_string(farthest) + " von 0 entfernt sein";
}

WideSampler::WideSampler(const Bounds& bounds)
    : bounds_(bounds),
      box_(box_of(bounds)),
      width_(std::max<int64_t>(0, box_.size())) {
  if (width_ < kFewestValues) return;
  s_values_ = s_values_of(box_);
  const int64_t reach = width_ - 1;
  const int64_t m = least_magnitude(box_);
  least_span_ = 2 * m;
  most_multiple_ = reach / 2;
  most_span_ = std::min(most_multiple_, reach / m);
  if (width_ <= TaskSampler::kMostValues) {
    has_tasks_ = TaskSampler(bounds).has_tasks();
    return;
  }
  // Every coordinate of w, t and s has a magnitude of m or more, so the span
  // is 2m or more, and L·|w_i| <= W − 1 takes 2m² <= W − 1.
  if (2 * m * m > reach) return;
  // A (w, t, s) that leaves every coordinate of P kPlacesThatAlwaysFit
  // places holds a task; a box the sampler takes is wide enough for
  // w = m·(2, 3, 6) (or its mirror, where 6m lies beyond the upper bound:
  // a box that holds 0 and every larger one holds 6 or −6) with the
  // shortest span.
  const int64_t sign = box_.contains(6 * m) ? 1 : -1;
  const int64_t t = box_.contains(m) ? m : -m;
  has_tasks_ =
      has_base_point(bounds_, {2 * m * sign, 3 * m * sign, 6 * m * sign}, t, m);
}

// L with chance pairs(L)/L², up to a constant, among least_span_ ..
// most_span_: a power of two 2^e first, uniformly among those the spans
// reach, then L uniformly among the n spans of 2^e .. 2^(e+1) − 1 there,
// kept with the chance pairs(L)·n / (2L²). That is at most 1: pairs(L) <
// 2L, since at most L pairs have |t| >= s and fewer than L have s = L/2.
WideSampler::Span WideSampler::draw_span(std::mt19937_64& rng) const {
  const auto first =
      static_cast<int>(std::bit_width(static_cast<uint64_t>(least_span_))) - 1;
  const auto last =
      static_cast<int>(std::bit_width(static_cast<uint64_t>(most_span_))) - 1;
  while (true) {
    const Wide levels = static_cast<Wide>(last) - first + 1;
    const int e = first + static_cast<int>(draw_below(rng, levels));
    const Range spans = Range{int64_t{1} << e, (int64_t{2} << e) - 1}.intersect(
        {least_span_, most_span_});
    const int64_t span = spans.lo + static_cast<int64_t>(draw_below(
                                        rng, static_cast<Wide>(spans.size())));
    const Wide pairs = pairs_with_span(box_, s_values_, span);
    const Wide square = static_cast<Wide>(span) * static_cast<Wide>(span);
    if (draw_below(rng, 2 * square) < pairs * static_cast<Wide>(spans.size())) {
      return {span, pairs};
    }
  }
}

std::optional<Task> WideSampler::propose(std::mt19937_64& rng) const {
  const auto [span, pairs] = draw_span(rng);
  // k, and the part of the proposal that depends on L and k together.
  const Wide x = 1 + draw_below(rng, kMultipleDraws);
  const Wide k = kMultipleDraws / x;
  if (k > static_cast<Wide>(most_multiple_ / span)) return std::nullopt;
  const Wide drawn_k = kMultipleDraws / k - kMultipleDraws / (k + 1);
  if (draw_below(rng, 2 * k * k * drawn_k) >= kMultipleDraws) {
    return std::nullopt;
  }
  const int64_t multiple = span * static_cast<int64_t>(k);
  const int64_t most = (width_ - 1) / multiple;  // R, at least 2
  const auto most_squared =
      static_cast<uint64_t>(most) * static_cast<uint64_t>(most);
  const uint64_t longest = floor_sqrt(3 * most_squared);
  const auto r = static_cast<int64_t>(floor_sqrt(longest));
  // Kept with the chance (2r + 1)⁴·M² / (kCubeBound·(W − 1)²), at most 1
  // as R <= (W − 1)/M.
  const Wide side = 2 * static_cast<Wide>(r) + 1;
  const Wide reach = static_cast<Wide>(width_) - 1;
  if (draw_below(rng, kCubeBound.numerator * reach * reach) >=
      kCubeBound.denominator * side * side * side * side *
          static_cast<Wide>(multiple) * static_cast<Wide>(multiple)) {
    return std::nullopt;
  }
  std::array<int64_t, 4> q{};
  for (int64_t& c : q) c = static_cast<int64_t>(draw_below(rng, side)) - r;
  const QuaternionDirection direction = quaternion_direction(q);
  for (const int64_t c : direction.v) {
    if (c > most || c < -most) return std::nullopt;
  }
  if (gcd_of(direction.v) != 1) return std::nullopt;
  const auto turn = static_cast<size_t>(draw_below(rng, 3));
  Point w{};
  for (size_t i = 0; i < 3; ++i) {
    w[(i + turn) % 3] = static_cast<int64_t>(k) * direction.v[i];
  }
  const auto [t, s] =
      nth_pair_with_span(box_, s_values_, span, draw_below(rng, pairs));
  Point P{};
  for (size_t i = 0; i < 3; ++i) {
    P[i] = box_.lo +
           static_cast<int64_t>(draw_below(rng, static_cast<Wide>(width_)));
    if (!base_places(box_, w[i], t, s).contains(P[i])) return std::nullopt;
  }
  return make_task(bounds_, P, w, t, s);
}

std::optional<Task> WideSampler::next(std::mt19937_64& rng,
                                      const TaskSet* taken) {
  if (!has_tasks_) return std::nullopt;
  while (true) {
    const std::optional<Task> task = propose(rng);
    if (task && drawn_.take(*task, taken)) return task;
  }
}

}  // namespace aufgaben
