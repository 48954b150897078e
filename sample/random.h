// Whole-number random draws that give the same results on every platform:
// std::mt19937_64, whose sequence the standard fixes, with our own unbiased
// bounded draw (std::uniform_int_distribution differs between libraries).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "search/whole_numbers.h"

namespace aufgaben {

// A source of raw 64-bit draws: std::mt19937_64, or in tests a script.
template <typename Generator>
concept RawGenerator = std::same_as<std::invoke_result_t<Generator&>, uint64_t>;

// A uniform whole number in [0, n), n > 0, by rejection: draws that fall in
// the incomplete last stretch of the 128-bit range are drawn again.
template <RawGenerator Generator>
Wide draw_below(Generator& rng, Wide n) {
  if (n >> 64 == 0) {  // one 64-bit draw is enough
    const auto m = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % m + 1) % m;
    while (true) {
      const uint64_t r = rng();
      if (r <= limit) return r % m;
    }
  }
  const Wide top = ~Wide{0};
  const Wide limit = top - (top % n + 1) % n;  // multiple of n, minus one
  while (true) {
    const Wide high = rng();
    const Wide r = (high << 64) | rng();
    if (r <= limit) return r % n;
  }
}

// The same for 256-bit bounds. Below 2^128 it is the draw above, raw value
// for raw value, so that weights which outgrow 128 bits only at wide bounds
// leave every narrower draw as it was; beyond, the draw takes as many bits
// as n has and is repeated while it is n or more (at most half the time).
template <RawGenerator Generator>
UInt256 draw_below(Generator& rng, const UInt256& n) {
  if (n.fits_wide()) return UInt256(draw_below(rng, n.low_wide()));
  const size_t top = n.limb(3) != 0 ? 3 : 2;
  const int bits = static_cast<int>(std::bit_width(n.limb(top)));
  const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
  while (true) {
    std::array<uint64_t, 4> limbs{};
    for (size_t k = 0; k <= top; ++k) limbs[k] = rng();
    limbs[top] &= mask;
    const UInt256 r = UInt256::of_limbs(limbs);
    if (r < n) return r;
  }
}

// An index drawn by weight from the running sums of the weights
// (`cumulative`, ascending, its last the total): a draw below the total,
// then the first index whose sum exceeds it, each with the chance of its
// weight. Requires a total above 0.
template <RawGenerator Generator, typename Weight>
size_t draw_by_weight(Generator& rng, const std::vector<Weight>& cumulative) {
  const Weight r = draw_below(rng, cumulative.back());
  return static_cast<size_t>(
      std::upper_bound(cumulative.begin(), cumulative.end(), r) -
      cumulative.begin());
}

}  // namespace aufgaben
