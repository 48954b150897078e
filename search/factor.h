// Exact prime factorisation of 64-bit numbers, and what the search needs of
// it: the whole numbers c that complete a sum of two squares m to a square,
// m + c² = n², read off the divisors of m = (n − c)(n + c).
//
// Trial division by the small primes, then a deterministic Miller–Rabin test
// (its bases prove primality for every 64-bit number) and Pollard's rho in
// Brent's form for what is left. All arithmetic is exact: products are taken
// in 128 bits.
#pragma once

#include <cstdint>
#include <vector>

namespace aufgaben {

struct PrimePower {
  uint64_t prime;
  int exponent;

  friend bool operator==(const PrimePower&, const PrimePower&) = default;
};

// Whether n is a prime number.
bool is_prime(uint64_t n);

// The prime factors of n with their exponents, in ascending order of the
// primes; empty for n <= 1.
std::vector<PrimePower> factorize(uint64_t n);

// Every divisor of the number with these prime factors, 1 first, into
// `divisors` (emptied first), in no particular order.
void divisors_of(const std::vector<PrimePower>& factors,
                 std::vector<uint64_t>& divisors);

// Every c with c_min <= c <= c_max and m + c² a perfect square, ascending.
// Requires m >= 1 and c_max < 2^32 (so that m + c² stays below 2^64 for the
// sums of two 32-bit squares the search passes).
std::vector<uint64_t> square_completions(uint64_t m, uint64_t c_min,
                                         uint64_t c_max);

// The same, keeping its working memory from call to call: the search asks
// for thousands of small numbers, where allocating would cost more than
// factoring.
class SquareCompleter {
 public:
  const std::vector<PrimePower>& factorize(uint64_t n);
  // The result stays valid until the next call.
  const std::vector<uint64_t>& completions(uint64_t m, uint64_t c_min,
                                           uint64_t c_max);

 private:
  void factorize_into(uint64_t n);

  std::vector<PrimePower> factors_;
  std::vector<uint64_t> large_;
  std::vector<uint64_t> divisors_;
  std::vector<uint64_t> found_;
};

}  // namespace aufgaben
