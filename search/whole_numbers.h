// Exact whole-number helpers for the search: rounding division and the
// integer square root. None of them overflows for any argument in range.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace aufgaben {

// Unsigned 128-bit whole numbers, for products of two 64-bit values and for
// counts and weights beyond 2^64.
__extension__ using Wide = unsigned __int128;

// floor(a / b) for b != 0.
constexpr int64_t floor_div(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// ceil(a / b) for b != 0.
constexpr int64_t ceil_div(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

// The largest r with r·r <= n.
inline uint64_t floor_sqrt(uint64_t n) {
  // Below 2^52 the double holds n exactly and its correctly rounded root
  // cannot round up past the next whole number.
  constexpr uint64_t kExactBelow = uint64_t{1} << 52;
  if (n < kExactBelow) {
    return static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
  }
  constexpr uint64_t kLargestRoot = 0xFFFFFFFFu;
  // The double estimate is off by at most a few units; the two loops settle it
  // exactly without ever forming a square above 2^64.
  uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
  if (r > kLargestRoot) r = kLargestRoot;
  while (r * r > n) --r;
  while (r + 1 <= n / (r + 1)) ++r;
  return r;
}

// The whole square root of n, or nothing when n is not a perfect square.
inline std::optional<uint64_t> exact_sqrt(uint64_t n) {
  const uint64_t r = floor_sqrt(n);
  if (r * r != n) return std::nullopt;
  return r;
}

// The decimal digits of `value`, as counts are written.
inline std::string to_decimal(Wide value) {
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return {digits.rbegin(), digits.rend()};
}

}  // namespace aufgaben
