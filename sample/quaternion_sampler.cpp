#include "sample/quaternion_sampler.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "sample/random.h"
#include "sample/span_sampler.h"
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

Point draw_turn(std::mt19937_64& rng, const Point& v, int64_t k) {
  const auto turn = static_cast<size_t>(draw_below(rng, 3));
  Point w{};
  for (size_t i = 0; i < 3; ++i) w[(i + turn) % 3] = k * v[i];
  return w;
}

Status QuaternionSampler::takes(const Bounds& bounds, const Range& s) {
  const Range box = box_of(bounds);
  const int64_t reach = box.size() - 1;
  const int64_t m = least_magnitude(box);
  Ranges s_values = s_values_of(box);
  if (!TaskFilter::is_all(s)) s_values = s_values.intersect(s);
  // Without an s, or beyond 2·m·s > W − 1, there is no task at all, which
  // the sampler tells.
  if (s_values.empty()) return Status::Ok();
  const int64_t least_s = std::max(m, s_values.least());
  if (2 * static_cast<Wide>(m) * static_cast<Wide>(least_s) >
          static_cast<Wide>(reach) ||
      reach / m / (2 * least_s) >= kLeastSpanReach) {
    return Status::Ok();
  }
  const auto farthest =
      floor_sqrt(static_cast<uint64_t>(reach / (2 * kLeastSpanReach)));
  return Status(Status::Code::kWideBoxTooFarFromZero,
                {SpanSampler::kMostValues, static_cast<int64_t>(farthest)});
}

QuaternionSampler::QuaternionSampler(const Bounds& bounds, const Range& s)
    : ProposalSampler(bounds), all_s_(TaskFilter::is_all(s)) {
  if (width() < kFewestValues) return;
  s_values_ = s_values_of(box());
  if (!all_s_) {
    s_values_ = s_values_.intersect(s);
    if (s_values_.empty()) return;
  }
  const int64_t reach = width() - 1;
  const int64_t m = least_magnitude(box());
  // Every s is at least m; with s restricted, at least the least it keeps.
  const int64_t least_s = all_s_ ? m : std::max(m, s_values_.least());
  least_span_ = 2 * least_s;
  most_multiple_ = reach / 2;
  most_span_ = std::min(most_multiple_, reach / m);
  if (width() <= SpanSampler::kMostValues && all_s_) {
    has_tasks_ = SpanSampler(bounds).existence() == Existence::kSome;
    return;
  }
  // Every coordinate of w has a magnitude of m or more and the span is 2s
  // or more, so L·|w_i| <= W − 1 takes 2·m·s <= W − 1.
  if (2 * static_cast<Wide>(m) * static_cast<Wide>(least_s) >
      static_cast<Wide>(reach)) {
    return;
  }
  // A (w, t, s) that leaves every coordinate of P kPlacesThatAlwaysFit
  // places holds a task; a box the sampler takes is wide enough for
  // w = m·(2, 3, 6) (or its mirror, where 6m lies beyond the upper bound:
  // a box that holds 0 and every larger one holds 6 or −6) with the
  // shortest span: 12·m·s <= 12·(W − 1)/128 leaves more than 15 places.
  const int64_t sign = box().contains(6 * m) ? 1 : -1;
  const int64_t t = box().contains(least_s) ? least_s : -least_s;
  const Point w{2 * m * sign, 3 * m * sign, 6 * m * sign};
  has_tasks_ = has_base_point(bounds, w, t, least_s);
  // The same w with t one further from 0, which puts neither A nor B at P:
  // its span 2s + 1 <= 3s takes 18·m·s <= 18·(W − 1)/128 and leaves more
  // than 15 places too, and the box, more than 128·s values wide, holds
  // s + 1 or −(s + 1).
  if (has_tasks_) {
    for (const int64_t further : {least_s + 1, -(least_s + 1)}) {
      if (box().contains(further) &&
          has_base_point(bounds, w, further, least_s)) {
        has_task_without_p_ = true;
        break;
      }
    }
  }
  if (has_tasks_ && !all_s_) weigh_pair_levels();
}

void QuaternionSampler::weigh_pair_levels() {
  top_level_ =
      static_cast<int>(std::bit_width(static_cast<uint64_t>(most_span_))) - 1;
  const Wide s_count = s_values_.size();
  const Ranges inner_s = s_values_.intersect(
      {std::max<int64_t>(2, (least_span_ + 1) / 2), most_span_ / 2});
  for (int e = 0; e <= top_level_; ++e) {
    const Range level{int64_t{1} << e, (int64_t{2} << e) - 1};
    // Outer pairs of a span L: at most two for each s <= L/2 < 2^e.
    Level outer;
    outer.values.add(level.intersect({least_span_, most_span_}));
    outer.bound = 2 * std::min(s_count, Wide{1} << e);
    outer.weight =
        outer.bound * outer.values.size() * (Wide{1} << (2 * (top_level_ - e)));
    outer_levels_.push_back(outer);
    // Inner pairs of an s: fewer than 2s < 2^(e+2), with L = 2s >= 2^(e+1).
    Level inner;
    inner.values = inner_s.intersect(level);
    inner.bound = Wide{1} << (e + 2);
    inner.weight = inner.values.empty()
                       ? 0
                       : inner.bound * inner.values.size() *
                             (Wide{1} << (2 * (top_level_ - e - 1)));
    inner_levels_.push_back(inner);
    level_weight_ += outer.weight + inner.weight;
  }
}

std::optional<QuaternionSampler::Pair> QuaternionSampler::draw_outer_pair(
    std::mt19937_64& rng, size_t level) const {
  const Level& outer = outer_levels_[level];
  const int64_t span = outer.values.nth(draw_below(rng, outer.values.size()));
  // The pairs' chance 1/L² against the bound's 1/4^e.
  const Wide pairs = outer_pairs_with_span(box(), s_values_, span);
  const Wide square = static_cast<Wide>(span) * static_cast<Wide>(span);
  if (draw_below(rng, outer.bound * square) >= pairs << (2 * level)) {
    return std::nullopt;
  }
  const auto [t, s] =
      nth_pair_with_span(box(), s_values_, span, draw_below(rng, pairs));
  return Pair{span, t, s};
}

std::optional<QuaternionSampler::Pair> QuaternionSampler::draw_inner_pair(
    std::mt19937_64& rng, size_t level) const {
  const Level& inner = inner_levels_[level];
  const int64_t s = inner.values.nth(draw_below(rng, inner.values.size()));
  // The pairs' chance 1/(4s²) against the bound's 2^(e+2)/4^(e+1).
  const Wide pairs = inner_pairs_with_span(box(), s_values_, 2 * s);
  const Wide square = static_cast<Wide>(s) * static_cast<Wide>(s);
  if (draw_below(rng, inner.bound * square) >= pairs << (2 * level)) {
    return std::nullopt;
  }
  const Wide outer = outer_pairs_with_span(box(), s_values_, 2 * s);
  const auto [t, s_again] = nth_pair_with_span(box(), s_values_, 2 * s,
                                               outer + draw_below(rng, pairs));
  return Pair{2 * s, t, s_again};
}

std::optional<QuaternionSampler::Pair> QuaternionSampler::draw_pair(
    std::mt19937_64& rng) const {
  while (true) {
    Wide pick = draw_below(rng, level_weight_);
    for (size_t e = 0; e < outer_levels_.size(); ++e) {
      if (pick < outer_levels_[e].weight) {
        if (auto pair = draw_outer_pair(rng, e)) return pair;
        break;
      }
      pick -= outer_levels_[e].weight;
      if (pick < inner_levels_[e].weight) {
        if (auto pair = draw_inner_pair(rng, e)) return pair;
        break;
      }
      pick -= inner_levels_[e].weight;
    }
  }
}

// L with chance pairs(L)/L², up to a constant, among least_span_ ..
// most_span_: a power of two 2^e first, uniformly among those the spans
// reach, then L uniformly among the n spans of 2^e .. 2^(e+1) − 1 there,
// kept with the chance pairs(L)·n / (2L²). That is at most 1: pairs(L) <
// 2L, since at most L pairs have |t| >= s and fewer than L have s = L/2.
QuaternionSampler::Span QuaternionSampler::draw_span(
    std::mt19937_64& rng) const {
  // Drawn from only where tasks exist: least_span_ >= 2, so e >= 1.
  const int first = std::max(
      1,
      static_cast<int>(std::bit_width(static_cast<uint64_t>(least_span_))) - 1);
  const auto last =
      static_cast<int>(std::bit_width(static_cast<uint64_t>(most_span_))) - 1;
  while (true) {
    const Wide levels = static_cast<Wide>(last) - first + 1;
    const int e = first + static_cast<int>(draw_below(rng, levels));
    const Range spans = Range{int64_t{1} << e, (int64_t{2} << e) - 1}.intersect(
        {least_span_, most_span_});
    const int64_t span = spans.lo + static_cast<int64_t>(draw_below(
                                        rng, static_cast<Wide>(spans.size())));
    const Wide pairs = pairs_with_span(box(), s_values_, span);
    const Wide square = static_cast<Wide>(span) * static_cast<Wide>(span);
    if (draw_below(rng, 2 * square) < pairs * static_cast<Wide>(spans.size())) {
      return {span, pairs};
    }
  }
}

std::optional<Task> QuaternionSampler::propose(std::mt19937_64& rng) {
  // Every s: the span first and its pair last, as sheets have always been
  // drawn; s restricted: the pair at once.
  std::optional<Pair> pair;
  Span drawn_span{};
  if (all_s_) {
    drawn_span = draw_span(rng);
  } else {
    pair = draw_pair(rng);
    drawn_span.length = pair->span;
  }
  const int64_t span = drawn_span.length;
  // k, and the part of the proposal that depends on L and k together.
  const Wide x = 1 + draw_below(rng, kMultipleDraws);
  const Wide k = kMultipleDraws / x;
  if (k > static_cast<Wide>(most_multiple_ / span)) return std::nullopt;
  const Wide drawn_k = kMultipleDraws / k - kMultipleDraws / (k + 1);
  if (draw_below(rng, 2 * k * k * drawn_k) >= kMultipleDraws) {
    return std::nullopt;
  }
  const int64_t multiple = span * static_cast<int64_t>(k);
  const int64_t most = (width() - 1) / multiple;  // R, at least 2
  const auto most_squared =
      static_cast<uint64_t>(most) * static_cast<uint64_t>(most);
  const uint64_t longest = floor_sqrt(3 * most_squared);
  const auto r = static_cast<int64_t>(floor_sqrt(longest));
  // Kept with the chance (2r + 1)⁴·M² / (kCubeBound·(W − 1)²), at most 1
  // as R <= (W − 1)/M.
  const Wide side = 2 * static_cast<Wide>(r) + 1;
  const Wide reach = static_cast<Wide>(width()) - 1;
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
  const Point w = draw_turn(rng, direction.v, static_cast<int64_t>(k));
  const auto [t, s] =
      pair ? std::pair{pair->t, pair->s}
           : nth_pair_with_span(box(), s_values_, span,
                                draw_below(rng, drawn_span.pairs));
  const std::optional<Point> P = draw_base_point_in_box(rng, box(), w, t, s);
  if (!P) return std::nullopt;
  return make_task(bounds(), *P, w, t, s);
}

}  // namespace aufgaben
