#include "sample/quadruples.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// The residues r of 0 .. q − 1 (q < 2^16) by their squares modulo q: those
// with r² ≡ t are [begin(t), end(t)), ascending. Made again for each
// modulus, keeping its memory.
class SquareRoots {
 public:
  void make(int64_t q) {
    const auto size = static_cast<size_t>(q);
    square_.resize(size);
    ends_.assign(size + 1, 0);
    roots_.resize(size);
    const auto modulus = static_cast<int32_t>(q);
    int32_t square = 0;  // r² mod q, stepped by (r + 1)² − r² = 2r + 1 < 2q
    for (int32_t r = 0; r < modulus; ++r) {
      square_[static_cast<size_t>(r)] = square;
      ++ends_[static_cast<size_t>(square)];
      square += 2 * r + 1;
      if (square >= modulus) square -= modulus;
      if (square >= modulus) square -= modulus;
    }
    for (size_t t = 1; t < size; ++t) ends_[t] += ends_[t - 1];
    // Placed from the back, so that each end moves down to its begin and
    // the ends are those of the residue before.
    for (int32_t r = modulus - 1; r >= 0; --r) {
      roots_[--ends_[static_cast<size_t>(square_[static_cast<size_t>(r)])]] = r;
    }
    ends_[size] = modulus;
  }

  int64_t square_of(int64_t r) const { return square_[static_cast<size_t>(r)]; }
  // After make(), ends_[t] is the begin of t and ends_[t + 1] its end.
  const int32_t* begin(int64_t t) const {
    return roots_.data() + ends_[static_cast<size_t>(t)];
  }
  const int32_t* end(int64_t t) const {
    return roots_.data() + ends_[static_cast<size_t>(t) + 1];
  }

 private:
  std::vector<int32_t> square_;
  std::vector<int32_t> ends_;
  std::vector<int32_t> roots_;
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
  SquareRoots roots;
  for (int64_t u = u_most; u >= 1; --u) {
    const int64_t z_hi = z_most(u);
    const int64_t z_lo = lengths.lo - u;  // n >= lengths.lo
    if (z_lo > z_hi) continue;
    const int64_t q = 2 * u;
    const int64_t room = u * (u + 2 * z_hi);  // x² + y² at most
    // x <= y: 2x² <= x² + y².
    int64_t x_most = std::min(z_hi, x_most_for(room));
    if (x_most < least) continue;
    roots.make(q);
    const ExactDivisor by_q(q);
    const int64_t target = u % 2 == 1 ? u : 0;  // u² mod 2u
    const int64_t least_residue = least % q;
    // Each residue a of x with each root r of u² − a² (mod 2u): the x of
    // that residue, and for each the least y >= x of residue r.
    for (int64_t a = 0; a < q; ++a) {
      int64_t t = target - roots.square_of(a);
      if (t < 0) t += q;
      int64_t x_first = least + a - least_residue;
      if (x_first < least) x_first += q;
      if (x_first > x_most) continue;
      for (const int32_t* r = roots.begin(t); r != roots.end(t); ++r) {
        const int64_t offset = *r >= a ? *r - a : *r - a + q;
        int64_t x = x_first;
        int64_t y_first = x + offset;
        // Exact: x² + y² ≡ u² (mod 2u). Negative while y is small.
        int64_t z_first = by_q.divide(x * x + y_first * y_first - u * u);
        for (; x <= x_most; x += q) {
          int64_t y = y_first;
          int64_t z = z_first;
          // (y + 2u)² − y² over 2u: z grows by 2y + 2u, z − y by 2y.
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
      }
    }
  }
  std::vector<Quadruple> by_y;
  sort_by(found, by_y, most, [](const Quadruple& q) { return q.y; });
  sort_by(by_y, found, most, [](const Quadruple& q) { return q.x; });
  return found;
}

}  // namespace aufgaben
