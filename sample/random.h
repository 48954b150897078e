// Whole-number random draws that give the same results on every platform:
// std::mt19937_64, whose sequence the standard fixes, with our own unbiased
// bounded draw (std::uniform_int_distribution differs between libraries).
#pragma once

#include <concepts>
#include <cstdint>
#include <random>
#include <type_traits>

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

}  // namespace aufgaben
