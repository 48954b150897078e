#include "search/factor.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

uint64_t mul_mod(uint64_t a, uint64_t b, uint64_t n) {
  return static_cast<uint64_t>(static_cast<Wide>(a) * b % n);
}

uint64_t pow_mod(uint64_t base, uint64_t exponent, uint64_t n) {
  uint64_t result = 1 % n;
  base %= n;
  while (exponent != 0) {
    if ((exponent & 1) != 0) result = mul_mod(result, base, n);
    base = mul_mod(base, base, n);
    exponent >>= 1;
  }
  return result;
}

// The primes below 1024, enough to settle every number below 2^20 by trial
// division alone (the search's small boxes never need more).
constexpr std::array<uint16_t, 172> kSmallPrimes = [] {
  std::array<uint16_t, 172> primes{};
  size_t count = 0;
  for (uint16_t n = 2; count < primes.size(); ++n) {
    bool prime = true;
    for (size_t i = 0; i < count && primes[i] * primes[i] <= n; ++i) {
      if (n % primes[i] == 0) prime = false;
    }
    if (prime) primes[count++] = n;
  }
  return primes;
}();
constexpr uint64_t kTrialLimit = 1024;

// One factor of the composite odd n (neither 1 nor n), found by Pollard's
// rho with Brent's cycle detection. Each polynomial x² + c is tried in turn
// until one splits n; for a composite some always does.
uint64_t find_factor(uint64_t n) {
  constexpr uint64_t kBatch = 128;
  for (uint64_t c = 1;; ++c) {
    uint64_t y = 2;
    uint64_t x = 2;
    uint64_t saved = 2;
    uint64_t g = 1;
    uint64_t q = 1;
    const auto step = [&](uint64_t v) { return (mul_mod(v, v, n) + c) % n; };
    for (uint64_t r = 1; g == 1; r <<= 1) {
      x = y;
      for (uint64_t i = 0; i < r; ++i) y = step(y);
      for (uint64_t k = 0; k < r && g == 1; k += kBatch) {
        saved = y;
        const uint64_t limit = std::min(kBatch, r - k);
        for (uint64_t i = 0; i < limit; ++i) {
          y = step(y);
          q = mul_mod(q, x > y ? x - y : y - x, n);
        }
        g = std::gcd(q, n);
      }
    }
    if (g == n) {
      // The batch overshot: retrace it one step at a time.
      do {
        saved = step(saved);
        g = std::gcd(x > saved ? x - saved : saved - x, n);
      } while (g == 1);
    }
    if (g != n) return g;
  }
}

// Appends the prime factors of n (> 1, with no prime factor below
// kTrialLimit), unsorted and with repeats.
void split(uint64_t n, std::vector<uint64_t>& primes) {
  if (n == 1) return;
  if (is_prime(n)) {
    primes.push_back(n);
    return;
  }
  const uint64_t f = find_factor(n);
  split(f, primes);
  split(n / f, primes);
}

}  // namespace

bool is_prime(uint64_t n) {
  if (n < 2) return false;
  for (const uint64_t p : kSmallPrimes) {
    if (n % p == 0) return n == p;
  }
  if (n < kTrialLimit * kTrialLimit) return true;
  uint64_t d = n - 1;
  int twos = 0;
  while ((d & 1) == 0) {
    d >>= 1;
    ++twos;
  }
  // These bases decide primality for every n below 3.3 · 10^24.
  for (const uint64_t base : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
    uint64_t x = pow_mod(base, d, n);
    if (x == 1 || x == n - 1) continue;
    bool composite = true;
    for (int i = 1; i < twos && composite; ++i) {
      x = mul_mod(x, x, n);
      if (x == n - 1) composite = false;
    }
    if (composite) return false;
  }
  return true;
}

void SquareCompleter::factorize_into(uint64_t n) {
  factors_.clear();
  if (n < 2) return;
  for (const uint64_t p : kSmallPrimes) {
    if (p * p > n) break;
    if (n % p != 0) continue;
    PrimePower power{p, 0};
    while (n % p == 0) {
      n /= p;
      ++power.exponent;
    }
    factors_.push_back(power);
  }
  if (n == 1) return;
  large_.clear();
  // What is left has no factor below kTrialLimit; below its square it is
  // prime.
  if (n < kTrialLimit * kTrialLimit) {
    large_.push_back(n);
  } else {
    split(n, large_);
  }
  std::sort(large_.begin(), large_.end());
  for (const uint64_t p : large_) {
    if (!factors_.empty() && factors_.back().prime == p) {
      ++factors_.back().exponent;
    } else {
      factors_.push_back({p, 1});
    }
  }
}

const std::vector<PrimePower>& SquareCompleter::factorize(uint64_t n) {
  factorize_into(n);
  return factors_;
}

const std::vector<uint64_t>& SquareCompleter::completions(uint64_t m,
                                                          uint64_t c_min,
                                                          uint64_t c_max) {
  // m = (n − c)(n + c) = u·v with u <= v of the same parity, c = (v − u)/2.
  // Every divisor u <= √m gives at most one c, so the c come out once each.
  factorize_into(m);
  divisors_of(factors_, divisors_);
  found_.clear();
  for (const uint64_t u : divisors_) {
    const uint64_t v = m / u;
    if (u > v || ((u ^ v) & 1) != 0) continue;
    const uint64_t c = (v - u) / 2;
    if (c >= c_min && c <= c_max) found_.push_back(c);
  }
  std::sort(found_.begin(), found_.end());
  return found_;
}

std::vector<PrimePower> factorize(uint64_t n) {
  SquareCompleter completer;
  return completer.factorize(n);
}

void divisors_of(const std::vector<PrimePower>& factors,
                 std::vector<uint64_t>& divisors) {
  divisors.assign(1, 1);
  for (const PrimePower& power : factors) {
    const size_t before = divisors.size();
    uint64_t factor = 1;
    for (int e = 1; e <= power.exponent; ++e) {
      factor *= power.prime;
      for (size_t i = 0; i < before; ++i) {
        divisors.push_back(divisors[i] * factor);
      }
    }
  }
}

std::vector<uint64_t> square_completions(uint64_t m, uint64_t c_min,
                                         uint64_t c_max) {
  SquareCompleter completer;
  return completer.completions(m, c_min, c_max);
}

}  // namespace aufgaben
