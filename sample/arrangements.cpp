#include "sample/arrangements.h"

#include <algorithm>

namespace aufgaben {
namespace {

// How many of v and −v lie in `box`; one value where v = 0.
inline int64_t signs_in(int64_t v, const Range& box) {
  const int64_t plus = box.contains(v) ? 1 : 0;
  return v == 0 ? plus : plus + (box.contains(-v) ? 1 : 0);
}

}  // namespace

// Three different magnitudes give different values whatever their signs,
// and different (order, signs) give different directions: every choice of
// signs in the box, in 6 orders. Two equal magnitudes differ only as a and
// −a, both in the box (so a ≠ 0), and swapping their places is swapping
// their signs: 6 directions per value of the third. Three cannot differ.
int64_t count_arrangements(const Magnitudes& m, const Range& box) {
  // Three compared in place: std::sort costs more than the count.
  const int64_t x = std::min(std::min(m[0], m[1]), m[2]);
  const int64_t z = std::max(std::max(m[0], m[1]), m[2]);
  const int64_t y = m[0] + m[1] + m[2] - x - z;
  if (x == y && y == z) return 0;
  if (x == y || y == z) {
    const int64_t twice = y;
    const int64_t other = x == y ? z : x;
    if (twice == 0 || !box.contains(twice) || !box.contains(-twice)) return 0;
    return 6 * signs_in(other, box);
  }
  return 6 * signs_in(x, box) * signs_in(y, box) * signs_in(z, box);
}

Arrangements list_arrangements(const Magnitudes& m, const Range& box,
                               size_t enough) {
  static constexpr std::array<std::array<size_t, 3>, 6> kOrders{
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  Arrangements found;
  if (enough == 0) return found;
  for (const auto& order : kOrders) {
    for (int signs = 0; signs < 8; ++signs) {
      Point w{};
      for (size_t i = 0; i < 3; ++i) {
        const int64_t v = m[order[i]];
        w[i] = (signs >> i & 1) != 0 ? -v : v;
      }
      if (w[0] == w[1] || w[0] == w[2] || w[1] == w[2]) continue;
      if (!box.contains(w[0]) || !box.contains(w[1]) || !box.contains(w[2])) {
        continue;
      }
      auto* const end =
          found.ways.begin() + static_cast<ptrdiff_t>(found.count);
      if (std::find(found.ways.begin(), end, w) != end) continue;
      found.ways[found.count++] = w;
      if (found.count == enough) return found;
    }
  }
  return found;
}

}  // namespace aufgaben
