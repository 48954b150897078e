#include "sample/quadruples.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// The square roots modulo q (q < 2^16) of every residue, the half r <= q/2
// of them (the others are q − r, with the same square), as a list per
// residue. Made again for each modulus, keeping its memory: one pass over
// half the residues.
class HalfRoots {
 public:
  static constexpr int32_t kNone = -1;

  void make(int64_t q) {
    first_.assign(static_cast<size_t>(q), kNone);
    const auto half = static_cast<int32_t>(q / 2);
    next_.resize(static_cast<size_t>(half) + 1);
    const auto modulus = static_cast<int32_t>(q);
    int32_t square = 0;  // r² mod q, stepped by (r + 1)² − r² = 2r + 1 < 2q
    for (int32_t r = 0; r <= half; ++r) {
      next_[static_cast<size_t>(r)] = first_[static_cast<size_t>(square)];
      first_[static_cast<size_t>(square)] = r;
      square += 2 * r + 1;
      if (square >= modulus) square -= modulus;
      if (square >= modulus) square -= modulus;
    }
  }

  // The first root r <= q/2 of t, then the next after r; kNone after the
  // last.
  int32_t first(int64_t t) const { return first_[static_cast<size_t>(t)]; }
  int32_t next(int32_t r) const { return next_[static_cast<size_t>(r)]; }

 private:
  std::vector<int32_t> first_;
  std::vector<int32_t> next_;
};

// Exact division by a fixed q > 0: by its power of 2 a shift, by its odd
// part a product with the inverse modulo 2^64, which for a multiple of q is
// the quotient (also of a negative one).
class ExactDivisor {
 public:
  explicit ExactDivisor(int64_t q)
      : shift_(std::countr_zero(static_cast<uint64_t>(q))) {
    const uint64_t odd = static_cast<uint64_t>(q) >> shift_;
    inverse_ = odd;  // right in 3 bits; each step doubles them
    for (int step = 0; step < 5; ++step) inverse_ *= 2 - odd * inverse_;
  }
  int64_t divide(int64_t multiple) const {
    return static_cast<int64_t>(static_cast<uint64_t>(multiple >> shift_) *
                                inverse_);
  }

 private:
  int shift_;
  uint64_t inverse_ = 0;
};

// Whether some quadruple has n − z = u with z <= z_hi: x, y <= z make
// u·(u + 2z) = x² + y² <= 2z², which for z below z_hi holds less. A larger u
// has a smaller z_hi, so once this fails it fails for every larger u.
bool has_room(int64_t u, int64_t z_hi) {
  return u * (u + 2 * z_hi) <= 2 * z_hi * z_hi;
}

// The least r >= 0 with r² >= n.
int64_t ceil_sqrt(int64_t n) {
  if (n <= 0) return 0;
  const auto r = static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(n)));
  return r * r == n ? r : r + 1;
}

// The largest x with 2x² <= room.
int64_t x_most_for(int64_t room) {
  return static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(room / 2)));
}

// A stable counting sort of `from` into `to` by key(q) in 0 .. most.
template <typename Key>
void sort_by(const std::vector<Quadruple>& from, std::vector<Quadruple>& to,
             int64_t most, Key key) {
  std::vector<size_t> starts(static_cast<size_t>(most) + 2, 0);
  for (const Quadruple& q : from) ++starts[static_cast<size_t>(key(q)) + 1];
  for (size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
  to.resize(from.size());
  for (const Quadruple& q : from) to[starts[static_cast<size_t>(key(q))]++] = q;
}

}  // namespace

std::vector<Quadruple> pythagorean_quadruples(int64_t least, int64_t most,
                                              const Range& lengths) {
  std::vector<Quadruple> found;
  if (least < 1 || least > most || lengths.size() == 0) return found;
  const auto z_most = [&](int64_t u) { return std::min(most, lengths.hi - u); };
  int64_t u_most = 0;
  while (z_most(u_most + 1) >= least &&
         has_room(u_most + 1, z_most(u_most + 1))) {
    ++u_most;
  }
  // u from the largest down: the z of one (x, y) fall as u grows, so they
  // come out ascending, and sorting by y and x (stably) is all that is left.
  HalfRoots roots;
  for (int64_t u = u_most; u >= 1; --u) {
    const int64_t z_hi = z_most(u);
    const int64_t z_lo = lengths.lo - u;  // n >= lengths.lo
    if (z_lo > z_hi) continue;
    const int64_t q = 2 * u;
    const int64_t room = u * (u + 2 * z_hi);  // x² + y² at most
    // x <= y: 2x² <= x² + y². And where 2u² > x², z >= y needs
    // y >= u + √(2u² − x²), so x² + y² <= room needs
    // √(2u² − x²) <= z_hi − u: x² >= 2u² − (z_hi − u)².
    const int64_t x_most = std::min(z_hi, x_most_for(room));
    const int64_t x_least =
        std::max(least, ceil_sqrt(2 * u * u - (z_hi - u) * (z_hi - u)));
    if (x_most < x_least) continue;
    roots.make(q);
    const ExactDivisor by_q(q);
    const int64_t target = u % 2 == 1 ? u : 0;  // u² mod 2u
    // The x of residue a from x on, each with the y >= x of residue
    // y_residue: as y grows by 2u, z grows by ((y + 2u)² − y²)/(2u) =
    // 2y + 2u and z − y by 2y, so the y with y <= z <= z_hi and n in the
    // lengths are one stretch.
    const auto from = [&](int64_t x, int64_t a, int64_t y_residue) {
      int64_t y_first = x + y_residue - a;
      if (y_residue < a) y_first += q;
      // Exact: x² + y² ≡ u² (mod 2u). Negative while y is small.
      int64_t z_first = by_q.divide(x * x + y_first * y_first - u * u);
      for (; x <= x_most; x += q) {
        int64_t y = y_first;
        int64_t z = z_first;
        while ((z < y || z < z_lo) && z <= z_hi) {
          z += 2 * y + q;
          y += q;
        }
        for (; z <= z_hi; z += 2 * y + q, y += q) {
          found.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                           static_cast<uint16_t>(z),
                           static_cast<uint16_t>(z + u)});
        }
        // x and y both 2u further: x² + y² grows by 2u·(2x + 2y + 4u).
        z_first += 2 * (x + y_first) + 2 * q;
        y_first += q;
      }
    };
    // The first x of each residue a, with each root of u² − a² (mod 2u).
    int64_t a = x_least % q;
    int64_t a_square = a * a % q;
    const int64_t x_end = std::min(x_most, x_least + q - 1);
    for (int64_t x = x_least; x <= x_end; ++x) {
      int64_t t = target - a_square;
      if (t < 0) t += q;
      for (int32_t r = roots.first(t); r != HalfRoots::kNone;
           r = roots.next(r)) {
        from(x, a, r);
        if (r != 0 && r != u) from(x, a, q - r);  // the same root otherwise
      }
      a_square += 2 * a + 1;
      if (a_square >= q) a_square -= q;
      if (a_square >= q) a_square -= q;
      if (++a == q) a = 0;
    }
  }
  std::vector<Quadruple> by_y;
  sort_by(found, by_y, most, [](const Quadruple& q) { return q.y; });
  sort_by(by_y, found, most, [](const Quadruple& q) { return q.x; });
  return found;
}

}  // namespace aufgaben
