#include "search/factor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

std::string show(const std::vector<PrimePower>& factors) {
  std::string text;
  for (const PrimePower& f : factors) {
    text += std::to_string(f.prime) + "^" + std::to_string(f.exponent) + " ";
  }
  return text;
}

uint64_t product(const std::vector<PrimePower>& factors) {
  uint64_t n = 1;
  for (const PrimePower& f : factors) {
    for (int e = 0; e < f.exponent; ++e) n *= f.prime;
  }
  return n;
}

TEST(FactorTest, NumbersBuiltFromKnownPrimesFactorBackIntoThem) {
  const std::vector<std::vector<PrimePower>> cases = {
      {{2147483647, 1}},                           // 2^31 − 1
      {{4294967291, 1}},                           // largest below 2^32
      {{2305843009213693951, 1}},                  // 2^61 − 1
      {{2147483629, 2}},                           // a prime's square
      {{4294967279, 1}, {4294967291, 1}},          // two near 2^32
      {{2147483549, 1}, {2147483629, 1}},          // two near 2^31
      {{2, 63}},                                   // a power of two
      {{3, 1}, {1000000007, 1}, {2147483647, 1}},  // three apart
      {{5, 2},
       {173, 1},
       {601, 1},
       {3548371990409, 1}},  // (2^31−1)² + (2^31−2)²
      {{13, 1}, {109, 1}, {2002001, 1}, {2820043753, 1}},
      {{1021, 1}, {1031, 1}},  // round the trial limit
      {{1031, 2}},
  };
  for (const std::vector<PrimePower>& factors : cases) {
    const uint64_t n = product(factors);
    EXPECT_EQ(factorize(n), factors) << n << " = " << show(factors);
    EXPECT_EQ(is_prime(n), factors.size() == 1 && factors[0].exponent == 1)
        << n;
  }
  EXPECT_TRUE(factorize(1).empty());
  EXPECT_TRUE(factorize(0).empty());
  EXPECT_FALSE(is_prime(1));
  // Strong pseudoprimes to several small bases.
  EXPECT_FALSE(is_prime(3215031751));
  EXPECT_FALSE(is_prime(3825123056546413051));
}

TEST(FactorTest, CompletionsOfSmallSumsEqualAScanOfEveryValue) {
  constexpr uint64_t kMost = 300;
  for (uint64_t a = 1; a <= kMost; ++a) {
    for (uint64_t b = 0; b <= a; ++b) {
      const uint64_t m = a * a + b * b;
      std::vector<uint64_t> scanned;
      for (uint64_t c = 0; c <= kMost; ++c) {
        if (exact_sqrt(m + c * c)) scanned.push_back(c);
      }
      ASSERT_EQ(square_completions(m, 0, kMost), scanned)
          << "a=" << a << " b=" << b;
    }
  }
}

TEST(FactorTest, CompletionsOfLargeSumsAreTheOnesTheirFactorsImply) {
  // The expected values were worked out from the factors by hand or by an
  // independent program; each is also checked to complete a square.
  struct Case {
    uint64_t m;
    std::vector<uint64_t> completions;
  };
  constexpr uint64_t kMost = 0xFFFFFFFF;
  const Case cases[] = {
      // Two primes near 2^31: only u = p, v = q, c = (q − p)/2.
      {uint64_t{2147483549} * 2147483629, {40}},
      // A prime's square: only c = 0.
      {uint64_t{2147483647} * 2147483647, {0}},
      // 2^62: u = 2^k, v = 2^(62−k) for k = 31, 30, 29.
      {uint64_t{1} << 62, {0, 1610612736, 4026531840}},
      // 4p: u = 2, v = 2p.
      {uint64_t{4} * 2147483647, {2147483646}},
      // 2 · odd: no two factors of the same parity.
      {uint64_t{2} * 2147483647, {}},
      // Sums of two squares near 2^63.
      {uint64_t{2147483647} * 2147483647 + uint64_t{2147483000} * 2147483000,
       {3441933196}},
      {uint64_t{2000000000} * 2000000000 + uint64_t{1999999999} * 1999999999,
       {8395832}},
      {uint64_t{2147483647} * 2147483647 + uint64_t{2147483646} * 2147483646,
       {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(square_completions(c.m, 0, kMost), c.completions) << c.m;
    for (const uint64_t z : c.completions) {
      const Wide sum = Wide{c.m} + Wide{z} * z;
      // An estimate within a few units, settled exactly.
      auto root =
          static_cast<uint64_t>(std::sqrt(static_cast<long double>(sum)));
      while (Wide{root} * root > sum) --root;
      while (Wide{root + 1} * (root + 1) <= sum) ++root;
      EXPECT_EQ(Wide{root} * root, sum) << c.m << " + " << z << "²";
    }
  }
}

}  // namespace
}  // namespace aufgaben
