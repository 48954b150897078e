#include "sample/quadruples.h"

#include <algorithm>
#include <cstddef>

namespace aufgaben {
namespace {

// The residues r of 0 .. q − 1 by their squares modulo q: those with
// r² ≡ t are roots()[begin(t) .. end(t)), ascending. Made again for each
// modulus, keeping its memory.
class SquareRoots {
 public:
  void make(int64_t q) {
    const auto size = static_cast<size_t>(q);
    square_.resize(size);
    ends_.assign(size, 0);
    roots_.resize(size);
    int64_t square = 0;  // r² mod q, stepped by (r + 1)² − r² = 2r + 1
    for (int64_t r = 0; r < q; ++r) {
      square_[static_cast<size_t>(r)] = square;
      ++ends_[static_cast<size_t>(square)];
      square += 2 * r + 1;
      while (square >= q) square -= q;
    }
    for (size_t t = 1; t < size; ++t) ends_[t] += ends_[t - 1];
    // Placed from the back, so that each end moves down to its begin and
    // the ends are those of the residue before.
    for (int64_t r = q - 1; r >= 0; --r) {
      const auto t = static_cast<size_t>(square_[static_cast<size_t>(r)]);
      roots_[--ends_[t]] = r;
    }
    ends_.push_back(static_cast<int64_t>(size));
  }

  int64_t square_of(int64_t r) const { return square_[static_cast<size_t>(r)]; }
  // After make(), ends_[t] is the begin of t and ends_[t + 1] its end.
  const int64_t* begin(int64_t t) const {
    return roots_.data() + ends_[static_cast<size_t>(t)];
  }
  const int64_t* end(int64_t t) const {
    return roots_.data() + ends_[static_cast<size_t>(t) + 1];
  }

 private:
  std::vector<int64_t> square_;
  std::vector<int64_t> ends_;
  std::vector<int64_t> roots_;
};

// Whether some quadruple has n − z = u with z <= z_hi: x, y <= z make
// u·(u + 2z) = x² + y² <= 2z², which for z below z_hi holds less. A larger u
// has a smaller z_hi, so once this fails it fails for every larger u.
bool has_room(int64_t u, int64_t z_hi) {
  return u * (u + 2 * z_hi) <= 2 * z_hi * z_hi;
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
    roots.make(q);
    const int64_t target = u % 2 == 1 ? u : 0;  // u² mod 2u
    const int64_t room = u * (u + 2 * z_hi);    // x² + y² at most
    int64_t x_residue = least % q;
    for (int64_t x = least; x <= z_hi && 2 * x * x <= room; ++x) {
      int64_t t = target - roots.square_of(x_residue);
      if (t < 0) t += q;
      for (const int64_t* r = roots.begin(t); r != roots.end(t); ++r) {
        int64_t step = *r - x_residue;
        if (step < 0) step += q;
        int64_t y = x + step;
        // Exact: x² + y² ≡ u² (mod 2u). Negative while y is small.
        int64_t z = (x * x + y * y - u * u) / q;
        // (y + 2u)² − y² over 2u: z grows by 2y + 2u, z − y by 2y.
        while ((z < y || z < z_lo) && z <= z_hi) {
          z += 2 * y + q;
          y += q;
        }
        for (; z <= z_hi; z += 2 * y + q, y += q) {
          found.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y),
                           static_cast<int32_t>(z),
                           static_cast<int32_t>(z + u)});
        }
      }
      if (++x_residue == q) x_residue = 0;
    }
  }
  std::vector<Quadruple> by_y;
  sort_by(found, by_y, most, [](const Quadruple& q) { return q.y; });
  sort_by(by_y, found, most, [](const Quadruple& q) { return q.x; });
  return found;
}

}  // namespace aufgaben
