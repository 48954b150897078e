// SpanSums: the sums over spans that weigh a direction for the filtered
// sampler, in closed form, so that their cost does not grow with the width
// of the box.
//
// A shape with magnitudes m_i in a box of W values leaves
//   Σ over spans L = 2 .. X of pairs(L) · Π_i (W − L·m_i)
// proposals, pairs(L) the pairs (t, s) with span L (pairs_with_span). At
// ±2^31 that is some 2^31 spans per shape, too many to add one by one. But
// pairs(L) is made of the sizes of ranges whose ends are L, ⌊L/2⌋, the box's
// bounds and those of the s values, so for even and for odd L apart it is a
// linear function of j = ⌊L/2⌋ between the places where two of those ends
// cross. Between such places the product is a polynomial in j of degree four
// at most, summed exactly from the power sums Σ j^e (e <= 4). The product's
// factors are expanded once:
//   Π_i (W − L·m_i) = W³ − e1·W²·L + e2·W·L² − e3·L³
// for the elementary symmetric sums e1, e2, e3 of the m_i, so that the
// moments Σ pairs(L)·L^k (k <= 3) of a box and its s values serve every
// shape. Everything is exact in 256 bits (the weights reach about 2^161).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sample/spans.h"
#include "search/box.h"
#include "search/whole_numbers.h"

namespace aufgaben {

class SpanSums {
 public:
  // The spans of `box` with s among `s_values`, up to the longest a shape
  // leaves room for: (W − 1)/2, (1, 2, 2) being the shortest shape; with
  // `ohne_p`, the pairs without A or B at P (pairs_with_span).
  SpanSums(const Range& box, const Ranges& s_values, bool ohne_p = false);

  // Σ pairs(L) over L = 2 .. last; last <= (W − 1)/2 (below 2: nothing).
  UInt256 pairs_up_to(int64_t last) const;

  // Σ pairs(L) · Π_i (W − L·m_i) over L = 2 .. last, W the box's values;
  // W − last·m_i >= 0 for every i, m_i >= 2 for one.
  UInt256 weight_up_to(int64_t last, const int32_t (&m)[3]) const;

  // The same over every span that leaves P a place, L·m_i <= W − 1, for
  // magnitudes m ascending: the weight of a shape. Shapes share their
  // largest magnitude, so the moments, each times its power of W, are kept
  // by it, in a table as long as the largest magnitude asked for (the
  // filtered sampler's stay at 1,000 or below): a weight is then three
  // products and a sum. Times `copies` (at most 64: the arrangements of the
  // shape), which costs a product in 128 bits where the weight fits there.
  UInt256 weight_of_shape(const int32_t (&m)[3], uint64_t copies = 1);

  // How often a stretch between the crossings was found not to be linear
  // and halved: 0 unless the crossings missed an end (for tests).
  size_t halvings() const { return halvings_; }

 private:
  // Σ pairs(L)·L^k for k = 0 .. 3.
  using Moments = std::array<UInt256, 4>;
  // A shape's terms T_k (times_w) but for its elementary symmetric sums.
  struct Terms {
    bool made = false;
    Moments times_w{};
  };

  // A stretch first .. last of j where pairs(2j + parity) = a + b·j.
  struct Segment {
    int64_t first;
    int64_t last;
    int64_t a;
    int64_t b;
    Moments before;  // of the segments of this parity before it
  };

  Moments moments_up_to(int64_t last) const;
  void make_terms(size_t largest);
  UInt256 weight_of(const Moments& moments, const int32_t (&m)[3]) const;
  // The moments times their powers of W, T_k = W^(3 − k)·Σ pairs(L)·L^k;
  // and the weight from them, T0 − e1·T1 + e2·T2 − e3·T3.
  Moments times_w(Moments moments) const;
  static UInt256 weight_from(const Moments& times_w, const int32_t (&m)[3],
                             uint64_t copies = 1);
  static Moments moments_of(const Segment& segment, int parity, int64_t first,
                            int64_t last);
  void add_segments(int parity, int64_t first, int64_t last);
  int64_t pairs_at(int parity, int64_t j) const;

  Range box_;
  Ranges s_values_;
  bool ohne_p_ = false;
  std::array<std::vector<Segment>, 2> segments_;  // by parity, ascending
  size_t halvings_ = 0;
  std::vector<Terms> by_largest_;
};

}  // namespace aufgaben
