#include "sample/sphere_sampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "sample/quaternion_sampler.h"
#include "sample/random.h"
#include "sample/shape_sampler.h"
#include "search/factor.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// The least magnitude the largest coordinate of a direction of length n can
// have: the least m with 3·m² >= n².
int64_t least_largest_coordinate(uint64_t n) {
  const Wide square = static_cast<Wide>(n) * n;
  auto m = static_cast<int64_t>(static_cast<double>(n) / std::sqrt(3.0));
  const auto enough = [&](int64_t c) {
    return 3 * static_cast<Wide>(c) * static_cast<Wide>(c) >= square;
  };
  while (m > 0 && enough(m - 1)) --m;
  while (!enough(m)) ++m;
  return m;
}

// Σ over a in [first, last] of clamp(a − start + 1, 0, cap): how many t of
// a run of `cap` values from `start` on lie within [start, a].
Wide sum_of_runs(int64_t first, int64_t last, int64_t start, int64_t cap) {
  if (first > last || cap <= 0) return 0;
  Wide total = 0;
  const int64_t ramp_first = std::max(first, start);
  const int64_t ramp_last = std::min(last, start + cap - 1);
  if (ramp_first <= ramp_last) {
    const int64_t low = ramp_first - start + 1;
    const int64_t high = ramp_last - start + 1;
    const int64_t count = ramp_last - ramp_first + 1;
    total += (static_cast<Wide>(low) + static_cast<Wide>(high)) *
             static_cast<Wide>(count) / 2;
  }
  const int64_t flat_first = std::max(first, start + cap);
  if (flat_first <= last) {
    const int64_t count = last - flat_first + 1;
    total += static_cast<Wide>(cap) * static_cast<Wide>(count);
  }
  return total;
}

}  // namespace

Wide directions_without_zero(uint64_t n) {
  // r3(n²) by Hurwitz's formula, r2(n²) = 4·Π over the primes p ≡ 1 (4) of
  // (2a + 1); the vectors with a 0 lie in the three coordinate planes, each
  // of the six on an axis in two of them.
  Wide all = 6;
  Wide in_plane = 4;
  for (const PrimePower& power : factorize(n)) {
    if (power.prime == 2) continue;
    const Wide p = power.prime;
    Wide sum = 1;    // σ(p^a)
    Wide below = 0;  // σ(p^(a−1))
    Wide term = 1;
    for (int e = 1; e <= power.exponent; ++e) {
      below = sum;
      term *= p;
      sum += term;
    }
    const bool one_mod_four = power.prime % 4 == 1;
    all *= one_mod_four ? sum - below : sum + below;
    if (one_mod_four) in_plane *= 2 * static_cast<Wide>(power.exponent) + 1;
  }
  return all + 6 - 3 * in_plane;
}

namespace {

// The range of lengths a filter and a box may leave: the largest
// coordinate c of a direction of length n is at least ⌈n/√3⌉, with
// 2·s·c <= W − 1 and c no more than the box's largest magnitude; in a box
// that does not hold 0 the least is at least its nearer bound.
Range length_range(const Range& box, const Ranges& s_values,
                   const TaskFilter& filter) {
  const int64_t least_s = s_values.least();
  const int64_t c =
      std::min((box.size() - 1) / (2 * least_s), std::max(-box.lo, box.hi));
  const auto c_squared = static_cast<uint64_t>(c) * static_cast<uint64_t>(c);
  auto most = static_cast<int64_t>(floor_sqrt(3 * c_squared));
  int64_t least = 1;
  if (box.lo > 0 || box.hi < 0) {
    // Every coordinate of w has at least the magnitude m of the bound
    // nearer 0: n² >= 3m².
    const auto m = static_cast<uint64_t>(box.lo > 0 ? box.lo : -box.hi);
    const uint64_t square = 3 * m * m;
    uint64_t root = floor_sqrt(square);
    if (root * root < square) ++root;
    least = static_cast<int64_t>(root);
  }
  if (!TaskFilter::is_all(filter.length)) {
    least = std::max(least, filter.length.lo);
    most = std::min(most, filter.length.hi);
  }
  if (!TaskFilter::is_all(filter.d)) {
    most = std::min(most, filter.d.hi / least_s);
  }
  return {least, most};
}

// The s of a length: those of the box and the filter whose least span 2s
// fits some direction of that length (2s <= the longest span, set too).
Ranges s_of_length(const Range& box, const Ranges& s_values,
                   const TaskFilter& filter, uint64_t length,
                   int64_t& most_span) {
  most_span = (box.size() - 1) / least_largest_coordinate(length);
  return s_values.intersect(filter.s_for_length(length))
      .intersect({1, most_span / 2});
}

}  // namespace

SphereSampler::Lengths SphereSampler::lengths(const Bounds& bounds,
                                              const TaskFilter& filter) {
  Lengths lengths;
  const Range box = box_of(bounds);
  if (box.size() < kFewestValues) return lengths;
  const Ranges s_values = s_values_of(box).intersect(filter.s);
  if (s_values.empty()) return lengths;
  const Range range = length_range(box, s_values, filter);
  if (range.size() > kMostScanned) {
    lengths.too_many = true;
    lengths.at_most = range.size();
    return lengths;
  }
  for (int64_t n = range.lo; n <= range.hi; ++n) {
    int64_t most_span = 0;
    const auto length = static_cast<uint64_t>(n);
    if (!s_of_length(box, s_values, filter, length, most_span).empty()) {
      lengths.values.push_back(length);
    }
  }
  if (lengths.values.size() > kMostLengths) {
    lengths.too_many = true;
    lengths.at_most = static_cast<int64_t>(lengths.values.size());
    lengths.values.clear();
  }
  return lengths;
}

Status SphereSampler::takes(const Bounds& bounds, const TaskFilter& filter,
                            Lengths* found) {
  // Far from 0 every coordinate of w has at least the magnitude m of the
  // nearer bound, the spans are 2m or more, and the directions that fit
  // thin out as 2m² nears W − 1 (beyond, there is no task, which the
  // sampler tells).
  const Range box = box_of(bounds);
  if (box.lo > 0 || box.hi < 0) {
    const auto m = static_cast<Wide>(box.lo > 0 ? box.lo : -box.hi);
    const auto reach = static_cast<Wide>(box.size() - 1);
    if (2 * m * m <= reach && reach < kLeastRoom * m * m) {
      return Status(Status::Code::kBoxTooFarFromZero,
                    {static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(
                        reach / static_cast<Wide>(kLeastRoom))))});
    }
  }
  Lengths looked_through = lengths(bounds, filter);
  if (!looked_through.too_many) {
    if (found != nullptr) *found = std::move(looked_through);
    return Status::Ok();
  }
  return Status(
      Status::Code::kTooManyLengths,
      {ShapeSampler::kMostValues, kMostLengths, looked_through.at_most,
       looked_through.at_most > kMostScanned ? 1 : 0});
}

SphereSampler::SphereSampler(const Bounds& bounds, const TaskFilter& filter,
                             uint64_t most_trials)
    : SphereSampler(bounds, filter, lengths(bounds, filter), most_trials) {}

SphereSampler::SphereSampler(const Bounds& bounds, const TaskFilter& filter,
                             const Lengths& found, uint64_t most_trials)
    : ProposalSampler(bounds), filter_(filter), most_trials_(most_trials) {
  if (width() < kFewestValues) return;
  s_values_ = s_values_of(box());
  if (box().lo >= 0) one_sign_ = 1;
  if (box().hi <= 0) one_sign_ = -1;
  Wide total = 0;
  for (const uint64_t length : found.values) {
    const Wide pairs = pair_count(pairs_of(length));
    if (pairs == 0) continue;
    const Wide directions = directions_without_zero(length);
    if (directions == 0) continue;
    total += directions * pairs;
    lengths_.push_back(length);
    cumulative_.push_back(total);
  }
}

SphereSampler::Pairs SphereSampler::pairs_of(uint64_t length) const {
  Pairs pairs;
  pairs.s_values =
      s_of_length(box(), s_values_, filter_, length, pairs.most_span);
  return pairs;
}

Wide SphereSampler::t_count(int64_t first, int64_t last) const {
  // The positive t run from max(lo, 1), the negative ones (by magnitude)
  // from −min(hi, −1).
  const int64_t positive = std::max<int64_t>(box().lo, 1);
  const int64_t negative = std::min<int64_t>(box().hi, -1);
  return sum_of_runs(first, last, positive, box().hi - positive + 1) +
         sum_of_runs(first, last, -negative, negative - box().lo + 1);
}

Wide SphereSampler::pair_count(const Pairs& pairs) const {
  Wide count = 0;
  for (size_t i = 0; i < pairs.s_values.count; ++i) {
    const Range& s = pairs.s_values.parts[i];
    count += t_count(pairs.most_span - s.hi, pairs.most_span - s.lo);
  }
  return count;
}

const SphereSampler::Multiples& SphereSampler::multiples_of(uint64_t length) {
  auto [it, added] = multiples_.try_emplace(length);
  if (!added) return it->second;
  std::vector<uint64_t> divisors;
  divisors_of(factorize(length), divisors);
  std::sort(divisors.begin(), divisors.end());
  for (const uint64_t k : divisors) {
    const uint64_t N = length / k;
    if (N % 2 == 0) continue;  // a primitive vector has an odd length
    const auto root = static_cast<int64_t>(floor_sqrt(N));
    const Wide side = 2 * static_cast<Wide>(root) + 1;
    it->second.each.push_back({static_cast<int64_t>(k), static_cast<int64_t>(N),
                               root, side * side * side});
    it->second.draws += side * side * side;
  }
  return it->second;
}

std::optional<Point> SphereSampler::draw_direction(std::mt19937_64& rng,
                                                   const Multiples& multiples) {
  ++trials_;
  Wide draw = draw_below(rng, multiples.draws);
  size_t index = 0;
  while (draw >= multiples.each[index].draws) {
    draw -= multiples.each[index++].draws;
  }
  const Multiple& multiple = multiples.each[index];
  // The three coordinates from the one draw: (2·root + 1)³ < 2^64.
  const auto side = static_cast<uint64_t>(2 * multiple.root + 1);
  auto cell = static_cast<uint64_t>(draw);
  std::array<int64_t, 4> q{};
  int64_t rest = multiple.length;
  for (size_t i = 0; i < 3; ++i) {
    q[i] = static_cast<int64_t>(cell % side) - multiple.root;
    cell /= side;
    rest -= q[i] * q[i];
  }
  if (rest < 0) return std::nullopt;
  const std::optional<uint64_t> last = exact_sqrt(static_cast<uint64_t>(rest));
  if (!last) return std::nullopt;
  // Both signs of a root other than 0 are the two q; 0 is one q, kept half
  // the time.
  const bool negative = draw_below(rng, 2) == 1;
  if (*last == 0 && negative) return std::nullopt;
  q[3] = negative ? -static_cast<int64_t>(*last) : static_cast<int64_t>(*last);
  const QuaternionDirection direction = quaternion_direction(q);
  if (gcd_of(direction.v) != 1) return std::nullopt;
  Point w = draw_turn(rng, direction.v, multiple.k);
  // A coordinate of 0 is never a task's (P_i would be M_i); the lengths are
  // weighted by their directions without one.
  for (const int64_t c : w) {
    if (c == 0) return std::nullopt;
  }
  if (one_sign_ == 0) return w;
  // The box takes one sign of w's coordinates: each is turned to it, which
  // reaches every direction from eight.
  for (int64_t& c : w) c = one_sign_ * (c < 0 ? -c : c);
  return w;
}

std::optional<Task> SphereSampler::propose(std::mt19937_64& rng) {
  ++trials_;
  const size_t index = draw_by_weight(rng, cumulative_);
  const uint64_t length = lengths_[index];
  const Pairs pairs = pairs_of(length);
  // s with weight its number of t, drawn again alone (the length keeps its
  // weight); at most that of the least s.
  const int64_t longest_reach = pairs.most_span - pairs.s_values.least();
  const Wide most = t_count(longest_reach, longest_reach);
  int64_t s = 0;
  int64_t reach = 0;
  while (true) {
    if (++trials_ >= most_trials_) return std::nullopt;
    s = pairs.s_values.nth(draw_below(rng, pairs.s_values.size()));
    reach = pairs.most_span - s;
    if (draw_below(rng, most) < t_count(reach, reach)) break;
  }
  Ranges ts;
  ts.add({std::max(box().lo, -reach), std::min<int64_t>(box().hi, -1)});
  ts.add({std::max<int64_t>(box().lo, 1), std::min(box().hi, reach)});
  const int64_t t = ts.nth(draw_below(rng, ts.size()));
  // The direction is drawn apart from the pair, so drawing only it again
  // keeps every pair and direction equally likely.
  const Multiples& multiples = multiples_of(length);
  std::optional<Point> w;
  while (!w) {
    if (trials_ >= most_trials_) return std::nullopt;
    w = draw_direction(rng, multiples);
  }
  const std::optional<Point> P = draw_base_point_in_box(rng, box(), *w, t, s);
  if (!P) return std::nullopt;
  return make_task(bounds(), *P, *w, t, s);
}

SphereSampler::Turn SphereSampler::before_proposal(const DrawnTasks& drawn) {
  (void)drawn;
  return trials_ < most_trials_ ? Turn::kPropose : Turn::kGiveUp;
}

}  // namespace aufgaben
