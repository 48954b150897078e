#include "sample/sphere_sampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "sample/random.h"
#include "sample/wide_sampler.h"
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

// Every divisor of n, from its prime factors.
std::vector<uint64_t> divisors_of(uint64_t n) {
  std::vector<uint64_t> divisors{1};
  for (const PrimePower& power : factorize(n)) {
    const size_t before = divisors.size();
    uint64_t factor = 1;
    for (int e = 1; e <= power.exponent; ++e) {
      factor *= power.prime;
      for (size_t i = 0; i < before; ++i) {
        divisors.push_back(divisors[i] * factor);
      }
    }
  }
  std::sort(divisors.begin(), divisors.end());
  return divisors;
}

}  // namespace

SphereSampler::SphereSampler(const Bounds& bounds, uint64_t length, int64_t s,
                             uint64_t most_trials)
    : bounds_(bounds),
      box_(box_of(bounds)),
      width_(std::max<int64_t>(0, box_.size())),
      s_(s),
      most_trials_(most_trials) {
  if (width_ < kFewestValues) return;
  s_values_ = s_values_of(box_).intersect({s, s});
  if (s_values_.empty()) return;
  least_span_ = 2 * s;
  most_span_ = (width_ - 1) / least_largest_coordinate(length);
  if (most_span_ < least_span_) return;
  least_pairs_ = pairs_with_span(box_, s_values_, least_span_);
  if (box_.hi > s) t_signs_.push_back(1);
  if (box_.lo < -s) t_signs_.push_back(-1);
  if (box_.lo >= 0) one_sign_ = 1;
  if (box_.hi <= 0) one_sign_ = -1;
  if (least_pairs_ == 0 && (t_signs_.empty() || most_span_ == least_span_)) {
    most_span_ = -1;  // no pair at all
    return;
  }
  for (const uint64_t k : divisors_of(length)) {
    const uint64_t N = length / k;
    if (N % 2 == 0) continue;  // a primitive vector has an odd length
    const auto root = static_cast<int64_t>(floor_sqrt(N));
    const Wide side = 2 * static_cast<Wide>(root) + 1;
    multiples_.push_back({static_cast<int64_t>(k), static_cast<int64_t>(N),
                          root, side * side * side});
    all_draws_ += side * side * side;
  }
}

std::optional<Point> SphereSampler::draw_direction(std::mt19937_64& rng) {
  ++trials_;
  Wide draw = draw_below(rng, all_draws_);
  size_t index = 0;
  while (draw >= multiples_[index].draws) draw -= multiples_[index++].draws;
  const Multiple& multiple = multiples_[index];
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
  const auto turn = static_cast<size_t>(draw_below(rng, 3));
  Point w{};
  for (size_t i = 0; i < 3; ++i) {
    w[(i + turn) % 3] = multiple.k * direction.v[i];
  }
  if (one_sign_ == 0) return w;
  // The box takes one sign of w's coordinates: each is turned to it, which
  // reaches every direction from eight. A coordinate of 0 is never a task's
  // (P_i would be M_i).
  for (int64_t& c : w) {
    if (c == 0) return std::nullopt;
    c = one_sign_ * (c < 0 ? -c : c);
  }
  return w;
}

std::optional<Task> SphereSampler::propose(std::mt19937_64& rng) {
  // The least span's pairs, then for each longer span one place for each
  // sign of t the box holds (t = ±(L − s)), of which those beyond the box
  // are drawn again.
  const auto signs = static_cast<Wide>(t_signs_.size());
  const Wide longer = signs * static_cast<Wide>(most_span_ - least_span_);
  Wide pick = draw_below(rng, least_pairs_ + longer);
  int64_t span = least_span_;
  std::pair<int64_t, int64_t> pair;
  if (pick < least_pairs_) {
    pair = nth_pair_with_span(box_, s_values_, span, pick);
  } else {
    pick -= least_pairs_;
    span = least_span_ + 1 + static_cast<int64_t>(pick / signs);
    const int64_t t = t_signs_[static_cast<size_t>(pick % signs)] * (span - s_);
    if (!box_.contains(t)) return std::nullopt;
    pair = {t, s_};
  }
  const auto [t, s] = pair;
  // The direction is drawn apart from the pair, so drawing only it again
  // keeps every pair and direction equally likely.
  std::optional<Point> w;
  while (!w) {
    if (trials_ >= most_trials_) return std::nullopt;
    w = draw_direction(rng);
  }
  Point P{};
  for (size_t i = 0; i < 3; ++i) {
    P[i] = box_.lo +
           static_cast<int64_t>(draw_below(rng, static_cast<Wide>(width_)));
    if (!base_places(box_, (*w)[i], t, s).contains(P[i])) return std::nullopt;
  }
  return make_task(bounds_, P, *w, t, s);
}

std::optional<Task> SphereSampler::next(std::mt19937_64& rng,
                                        const TaskSet* taken) {
  if (multiples_.empty() || most_span_ < least_span_) return std::nullopt;
  if (gave_up_) return std::nullopt;
  trials_ = 0;
  while (trials_ < most_trials_) {
    ++trials_;
    const std::optional<Task> task = propose(rng);
    if (task && drawn_.take(*task, taken)) return task;
  }
  gave_up_ = true;
  return std::nullopt;
}

}  // namespace aufgaben
