// Exact whole-number helpers for the search: rounding division and the
// integer square root. None of them overflows for any argument in range.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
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

// Unsigned 256-bit whole numbers, for the counts of exercises and the
// samplers' weights: they grow with the fifth power of the bounds' width and
// pass 2^128 long before the widest 32-bit bounds (about 2^170 there). Only
// what counting and weighing need: sums, differences, products with a 64-bit
// factor, exact division by one, comparison and decimal digits. Arithmetic
// is modulo 2^256, like that of the built-in unsigned types, so that a sum
// of terms of either sign comes out exact wherever the true sum lies in
// 0 .. 2^256 − 1.
class UInt256 {
 public:
  constexpr UInt256() = default;
  // Implicit: counts start from, add and compare with plain numbers.
  constexpr UInt256(Wide value)  // NOLINT(google-explicit-constructor)
      : limbs_{static_cast<uint64_t>(value), static_cast<uint64_t>(value >> 64),
               0, 0} {}

  constexpr UInt256& operator+=(const UInt256& other) {
    uint64_t carry = 0;
    for (size_t k = 0; k < kLimbs; ++k) {
      const Wide sum = Wide{limbs_[k]} + other.limbs_[k] + carry;
      limbs_[k] = static_cast<uint64_t>(sum);
      carry = static_cast<uint64_t>(sum >> 64);
    }
    return *this;
  }
  constexpr UInt256& operator-=(const UInt256& other) {
    uint64_t borrow = 0;
    for (size_t k = 0; k < kLimbs; ++k) {
      const uint64_t a = limbs_[k];
      const uint64_t b = other.limbs_[k];
      limbs_[k] = a - b - borrow;
      borrow = (a < b || (a == b && borrow != 0)) ? 1 : 0;
    }
    return *this;
  }
  constexpr UInt256& operator++() { return *this += 1; }
  constexpr UInt256& operator*=(uint64_t factor) {
    uint64_t carry = 0;
    for (uint64_t& limb : limbs_) {
      const Wide product = Wide{limb} * factor + carry;
      limb = static_cast<uint64_t>(product);
      carry = static_cast<uint64_t>(product >> 64);
    }
    return *this;
  }
  friend constexpr UInt256 operator+(UInt256 a, const UInt256& b) {
    return a += b;
  }
  friend constexpr UInt256 operator-(UInt256 a, const UInt256& b) {
    return a -= b;
  }
  friend constexpr UInt256 operator*(UInt256 a, uint64_t b) { return a *= b; }

  // Divides by `divisor` (not 0) and returns the remainder.
  constexpr uint64_t divide(uint64_t divisor) {
    Wide remainder = 0;
    for (size_t k = kLimbs; k-- > 0;) {
      const Wide part = (remainder << 64) | limbs_[k];
      limbs_[k] = static_cast<uint64_t>(part / divisor);
      remainder = part % divisor;
    }
    return static_cast<uint64_t>(remainder);
  }

  // The lowest 64 bits, as a cast of a wider built-in type keeps them.
  explicit constexpr operator uint64_t() const { return limbs_[0]; }
  // The lowest 128 bits; whether they are all.
  constexpr Wide low_wide() const {
    return (Wide{limbs_[1]} << 64) | limbs_[0];
  }
  constexpr bool fits_wide() const { return limbs_[2] == 0 && limbs_[3] == 0; }
  // The 64 bits from bit 64·k on, k < 4; and the number from four of them.
  constexpr uint64_t limb(size_t k) const { return limbs_[k]; }
  static constexpr UInt256 of_limbs(const std::array<uint64_t, 4>& limbs) {
    UInt256 value;
    value.limbs_ = limbs;
    return value;
  }

  friend constexpr bool operator==(const UInt256& a, const UInt256& b) {
    return a.limbs_ == b.limbs_;
  }
  // Written out: the page's standard library (Emscripten's libc++) has no
  // three-way comparison of arrays.
  friend constexpr bool operator<(const UInt256& a, const UInt256& b) {
    for (size_t k = kLimbs; k-- > 0;) {
      if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] < b.limbs_[k];
    }
    return false;
  }
  friend constexpr bool operator>(const UInt256& a, const UInt256& b) {
    return b < a;
  }
  friend constexpr bool operator<=(const UInt256& a, const UInt256& b) {
    return !(b < a);
  }
  friend constexpr bool operator>=(const UInt256& a, const UInt256& b) {
    return !(a < b);
  }

 private:
  static constexpr size_t kLimbs = 4;
  std::array<uint64_t, kLimbs> limbs_{};  // the lowest 64 bits first
};

inline std::string to_decimal(UInt256 value) {
  // Nineteen digits at a time: 10^19 is the largest power of ten below 2^64.
  constexpr uint64_t kChunk = 10'000'000'000'000'000'000u;
  std::string digits;
  do {
    uint64_t part = value.divide(kChunk);
    const bool last = value == 0;
    for (int k = 0; k < 19 && (part != 0 || !last); ++k) {
      digits.push_back(static_cast<char>('0' + part % 10));
      part /= 10;
    }
  } while (value != 0);
  if (digits.empty()) digits.push_back('0');
  return {digits.rbegin(), digits.rend()};
}

// For test messages.
inline std::ostream& operator<<(std::ostream& out, const UInt256& value) {
  return out << to_decimal(value);
}

}  // namespace aufgaben
