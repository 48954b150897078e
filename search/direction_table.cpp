#include "search/direction_table.h"

#include <algorithm>

#include "search/box.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// Every c in [c_min, c_max] with m + c² a perfect square, ascending. The
// root k only ever grows with c, so one pass with two pointers finds them all
// without a square root per step.
std::vector<uint64_t> completing_squares(uint64_t m, uint64_t c_min,
                                         uint64_t c_max) {
  std::vector<uint64_t> found;
  uint64_t k = floor_sqrt(m + c_min * c_min);
  for (uint64_t c = c_min; c <= c_max; ++c) {
    const uint64_t target = m + c * c;
    while (k * k < target) ++k;
    if (k * k == target) found.push_back(c);
  }
  return found;
}

}  // namespace

DirectionTable::DirectionTable(int32_t lowest, int32_t highest)
    : lowest_(lowest), highest_(highest) {}

std::span<const DirectionTable::Tail> DirectionTable::row(int64_t a) {
  CachedRow& cached = cache_[static_cast<uint64_t>(a) % kCacheSize];
  if (cached.valid && cached.a == a) return cached.tails;
  auto it = rows_.find(a);
  if (it == rows_.end()) it = rows_.emplace(a, compute_row(a)).first;
  // The vectors in the map never move or change once made, so the span
  // stays good.
  cached = {a, it->second, true};
  return cached.tails;
}

std::vector<DirectionTable::Tail> DirectionTable::compute_row(int64_t a) const {
  std::vector<Tail> tails;
  if (lowest_ > highest_) return tails;
  const int64_t lo = lowest_;
  const int64_t hi = highest_;
  // The magnitudes |c| that c in [lo, hi] takes.
  const uint64_t c_min = lo > 0 ? magnitude(lo) : hi < 0 ? magnitude(hi) : 0;
  const uint64_t c_max = std::max(magnitude(lo), magnitude(hi));
  const uint64_t abs_a = magnitude(a);
  const auto keep = [&](int64_t b, int64_t c) {
    if (b != a && c != a && b != c) {
      tails.push_back({static_cast<int32_t>(b), static_cast<int32_t>(c)});
    }
  };
  for (int64_t b = lo; b <= hi; ++b) {
    if (b == a) continue;
    const std::vector<uint64_t> cs = completing_squares(
        abs_a * abs_a + magnitude(b) * magnitude(b), c_min, c_max);
    for (auto c = cs.rbegin(); c != cs.rend(); ++c) {
      const int64_t negative = -static_cast<int64_t>(*c);
      if (*c != 0 && negative >= lo) keep(b, negative);
    }
    for (const uint64_t c : cs) {
      const auto positive = static_cast<int64_t>(c);
      if (positive >= lo && positive <= hi) keep(b, positive);
    }
  }
  return tails;
}

}  // namespace aufgaben
