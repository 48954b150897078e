#include "search/count.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <vector>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

#include "search/factor.h"
#include "search/filter.h"
#include "search/search.h"

namespace aufgaben {
namespace {

__extension__ using Signed = __int128;

// The parameters of P, M, A and B on g are 0, t and t ± s; they run from
// `low` <= 0 to `high` >= 0.
struct Reach {
  int64_t low;
  int64_t high;
};

Reach reach_of(int64_t t, int64_t s) {
  return {std::min<int64_t>(0, t - s), std::max<int64_t>(0, t + s)};
}

// The places of P_i that keep P_i + k·w_i in the box for every k of `reach`.
Range places(const Range& box, int64_t w_i, const Reach& reach) {
  return w_i > 0 ? Range{box.lo - reach.low * w_i, box.hi - reach.high * w_i}
                 : Range{box.lo - reach.high * w_i, box.hi - reach.low * w_i};
}

Range shifted(const Range& r, int64_t by) { return {r.lo + by, r.hi + by}; }

// A range that many values are held against, one comparison each: v − lo,
// taken unsigned, is at most hi − lo exactly when lo <= v <= hi. Requires
// a range that is not empty.
class Within {
 public:
  explicit Within(const Range& r)
      : lo_(static_cast<uint64_t>(r.lo)),
        width_(static_cast<uint64_t>(r.hi) - static_cast<uint64_t>(r.lo)) {}
  bool holds(int64_t v) const {
    return static_cast<uint64_t>(v) - lo_ <= width_;
  }

 private:
  uint64_t lo_;
  uint64_t width_;
};

// A few whole numbers, each once: the holes a coordinate must avoid, or the
// differences a pair of coordinates must.
class FewValues {
 public:
  static constexpr size_t kMost = 18;

  void clear() { size_ = 0; }
  // Requires fewer than kMost values; one already there is not added again.
  void add(int64_t v) {
    for (size_t k = 0; k < size_; ++k) {
      if (values_[k] == v) return;
    }
    values_[size_++] = v;
  }
  // Adds the coordinates of `p` moved by `by` that lie within `keep` and
  // are new, without branches on them.
  void add_within(const Point& p, int64_t by, const Within& keep) {
    size_t size = size_;
    for (const int64_t coordinate : p) {
      const int64_t v = coordinate + by;
      bool fresh = keep.holds(v);
      for (size_t m = 0; m < size; ++m) fresh &= values_[m] != v;
      values_[size] = v;
      size += static_cast<size_t>(fresh);
    }
    size_ = size;
  }
  // Sets the values to those of `other` that lie within `keep`.
  void assign_within(const FewValues& other, const Within& keep) {
    size_ = 0;
    for (size_t k = 0; k < other.size_; ++k) {
      values_[size_] = other.values_[k];
      size_ += static_cast<size_t>(keep.holds(other.values_[k]));
    }
  }
  // Adds the values of `other` moved by `by` that lie within `keep`;
  // requires those of `other` to differ from each other. Without branches
  // on the values, which are close to random: each is written, and kept
  // where it is new.
  void add_shifted(const FewValues& other, int64_t by, const Within& keep) {
    const size_t before = size_;
    for (size_t k = 0; k < other.size_; ++k) {
      const int64_t v = other.values_[k] + by;
      bool fresh = keep.holds(v);
      for (size_t m = 0; m < before; ++m) fresh &= values_[m] != v;
      values_[size_] = v;
      size_ += static_cast<size_t>(fresh);
    }
  }
  // How many lie within `within`; without branches, the answer being
  // random.
  int64_t count_within(const Within& within) const {
    int64_t n = 0;
    for (size_t k = 0; k < size_; ++k) {
      n += static_cast<int64_t>(within.holds(values_[k]));
    }
    return n;
  }
  bool holds(int64_t v) const {
    for (size_t k = 0; k < size_; ++k) {
      if (values_[k] == v) return true;
    }
    return false;
  }
  size_t size() const { return size_; }
  int64_t operator[](size_t k) const { return values_[k]; }

 private:
  // One more than kMost: add_shifted writes a value before it knows
  // whether to keep it.
  std::array<int64_t, kMost + 1> values_{};
  size_t size_ = 0;
};

// How many places of `r` are no hole (none where `r` is empty).
int64_t free_places(const Range& r, const FewValues& holes) {
  if (r.hi < r.lo) return 0;
  return r.hi - r.lo + 1 - holes.count_within(Within(r));
}

// c + m·x for the offset x = s − first of a stretch of s summed at once.
struct Line {
  int64_t c;
  int64_t m;
  int64_t at(int64_t x) const { return c + m * x; }
};

// The free places of one coordinate, or of coordinates tied to it, over a
// stretch of s in which every reach moves linearly: an intersection of up
// to three shifted intervals, whose lower ends rise and upper ends fall as
// s grows, less the holes in it.
struct Factor {
  std::array<Line, 3> lower;
  std::array<Line, 3> upper;
  size_t n;
  const FewValues* holes;

  Range at(int64_t x) const {
    Range r{lower[0].at(x), upper[0].at(x)};
    for (size_t k = 1; k < n; ++k) {
      r.lo = std::max(r.lo, lower[k].at(x));
      r.hi = std::min(r.hi, upper[k].at(x));
    }
    return r;
  }
  int64_t value(int64_t x) const { return free_places(at(x), *holes); }
};

// Where a term's pieces begin: x such that the term is one polynomial of
// x from x on up to the next; a superset does no harm.
class Breaks {
 public:
  static constexpr size_t kMost = 72;

  // Takes x where 0 < x <= last; the others begin no piece of 0..last.
  void add(int64_t x, int64_t last) {
    if (x > 0 && x <= last) values_[size_++] = x;
  }
  // Sorted, each once.
  void sort() {
    std::sort(values_.begin(), values_.begin() + static_cast<ptrdiff_t>(size_));
    size_ = static_cast<size_t>(
        std::unique(values_.begin(),
                    values_.begin() + static_cast<ptrdiff_t>(size_)) -
        values_.begin());
  }
  void clear() { size_ = 0; }
  size_t size() const { return size_; }
  int64_t operator[](size_t k) const { return values_[k]; }

 private:
  std::array<int64_t, kMost> values_{};
  size_t size_ = 0;
};

// The x in 1..last where the size of a factor's intersection stops being
// one linear function of x, at most 15 of them: a kink of its lower or
// upper end (two lines crossing) or its end (an upper line passing a lower
// one). Each is looked for only where the ends at 0 and at `last` show
// that it lies between.
void add_size_breaks(const Factor& f, int64_t last, Breaks& breaks) {
  const Range first = f.at(0);
  const Range end = f.at(last);
  // Both ends of a convex maximum (concave minimum) on one line: that
  // line throughout.
  const auto one_line = [&](const std::array<Line, 3>& lines, int64_t at_0,
                            int64_t at_last) {
    for (size_t k = 0; k < f.n; ++k) {
      if (lines[k].at(0) == at_0 && lines[k].at(last) == at_last) return true;
    }
    return false;
  };
  // Two lines cross at x = (c_l − c_k) / (m_k − m_l); the other one leads
  // from the next whole x on.
  const auto crossings = [&](const std::array<Line, 3>& lines) {
    for (size_t k = 0; k < f.n; ++k) {
      for (size_t l = k + 1; l < f.n; ++l) {
        if (lines[k].m == lines[l].m) continue;
        breaks.add(
            floor_div(lines[l].c - lines[k].c, lines[k].m - lines[l].m) + 1,
            last);
      }
    }
  };
  if (!one_line(f.lower, first.lo, end.lo)) crossings(f.lower);
  if (!one_line(f.upper, first.hi, end.hi)) crossings(f.upper);
  // Empty by `last`: the last x at which each upper line still reaches
  // each lower one.
  if (end.hi < end.lo) {
    for (size_t k = 0; k < f.n; ++k) {
      for (size_t l = 0; l < f.n; ++l) {
        const int64_t closing = f.lower[l].m - f.upper[k].m;
        if (closing <= 0) continue;
        breaks.add(floor_div(f.upper[k].c - f.lower[l].c, closing) + 1, last);
      }
    }
  }
}

// The last x in 0..last at which the value v lies within the factor's
// intersection (which only shrinks as x grows), −1 if it never does;
// `first` and `end` the intersection at 0 and at `last`.
int64_t last_inside(const Factor& f, int64_t v, const Range& first,
                    const Range& end, int64_t last) {
  if (!first.contains(v)) return -1;
  if (end.contains(v)) return last;
  int64_t stays = last;
  for (size_t k = 0; k < f.n; ++k) {
    if (f.lower[k].m > 0) {
      stays = std::min(stays, floor_div(v - f.lower[k].c, f.lower[k].m));
    }
    if (f.upper[k].m < 0) {
      stays = std::min(stays, floor_div(f.upper[k].c - v, -f.upper[k].m));
    }
  }
  return stays;
}

// add_size_breaks and where a hole leaves the intersection: the x in
// 1..last where the factor's free places stop being one linear function
// of x, at most 33 of them.
void add_breaks(const Factor& f, int64_t last, Breaks& breaks) {
  add_size_breaks(f, last, breaks);
  const Range first = f.at(0);
  const Range end = f.at(last);
  const FewValues& holes = *f.holes;
  for (size_t h = 0; h < holes.size(); ++h) {
    breaks.add(last_inside(f, holes[h], first, end, last) + 1, last);
  }
}

// Σ over x = 0..last of the holes within the factor's intersection.
int64_t holes_summed(const Factor& f, int64_t last) {
  const Range first = f.at(0);
  const Range end = f.at(last);
  const FewValues& holes = *f.holes;
  int64_t sum = 0;
  for (size_t h = 0; h < holes.size(); ++h) {
    sum += last_inside(f, holes[h], first, end, last) + 1;
  }
  return sum;
}

// C(n, k) for 0 <= k <= 4 and 0 <= n < 2^32: below 2^122. Each factor of
// k! divided out of the one of n, n − 1, ... it divides first, so that no
// 128-bit division is needed.
Wide binomial(int64_t n, int k) {
  std::array<uint64_t, 4> factors{};
  for (int j = 0; j < k; ++j) {
    factors[static_cast<size_t>(j)] = static_cast<uint64_t>(n - j);
  }
  // k! = 2^a · 3^b: a factor 4 from a multiple of 4 (k = 4), 2 from
  // another even one, 3 from a multiple of 3 (k >= 3); k consecutive
  // numbers have them.
  const auto divide_one = [&](uint64_t by, size_t skip) {
    for (size_t j = 0; j < static_cast<size_t>(k); ++j) {
      if (j != skip && factors[j] % by == 0) {
        factors[j] /= by;
        return j;
      }
    }
    return size_t{4};
  };
  if (k == 4) {
    divide_one(2, divide_one(4, 4));
  } else if (k >= 2) {
    divide_one(2, 4);
  }
  if (k >= 3) divide_one(3, 4);
  Wide c = 1;
  for (int j = 0; j < k; ++j) c *= factors[static_cast<size_t>(j)];
  return c;
}

// sum += v · c for |v| < 2^127 and c < 2^122, exactly (modulo 2^256 like
// UInt256, where the true sum is what counts).
void add_product(UInt256& sum, Signed v, Wide c) {
  if (v == 0 || c == 0) return;
  const bool negative = v < 0;
  const auto size = static_cast<Wide>(negative ? -v : v);
  constexpr Wide kHalf = Wide{1} << 64;
  UInt256 product;
  if (size < kHalf && c < kHalf) {
    product = size * c;
  } else {
    // (a1·2^64 + a0)·c = a0·c + (a1·c)·2^64.
    const UInt256 low = UInt256(c) * static_cast<uint64_t>(size);
    const UInt256 high = UInt256(c) * static_cast<uint64_t>(size >> 64);
    product =
        low + UInt256::of_limbs({0, high.limb(0), high.limb(1), high.limb(2)});
  }
  if (negative) {
    sum -= product;
  } else {
    sum += product;
  }
}

// sum += Σ over x = 0..last of term(x), `term` a polynomial of degree at
// most `degree` (<= 3) between the breaks: each piece from deg + 1 values,
// by Newton's forward differences, Σ_{x<n} y(x) = Σ_j Δ^j y(0)·C(n, j + 1).
template <typename Term>
void add_piecewise_sum(UInt256& sum, Breaks& breaks, int64_t last, int degree,
                       const Term& term) {
  breaks.sort();
  for (size_t piece = 0; piece <= breaks.size(); ++piece) {
    const int64_t from = piece == 0 ? 0 : breaks[piece - 1];
    const int64_t to = piece < breaks.size() ? breaks[piece] - 1 : last;
    const int64_t n = to - from + 1;
    const auto samples =
        static_cast<size_t>(std::min<int64_t>(n, int64_t{degree} + 1));
    std::array<Signed, 4> y{};
    for (size_t k = 0; k < samples; ++k) {
      y[k] = term(from + static_cast<int64_t>(k));
    }
    if (n == static_cast<int64_t>(samples)) {
      Signed direct = 0;
      for (size_t k = 0; k < samples; ++k) direct += y[k];
      add_product(sum, direct, 1);
      continue;
    }
    for (size_t j = 0; j < samples; ++j) {
      add_product(sum, y[0], binomial(n, static_cast<int>(j) + 1));
      for (size_t k = 0; k + 1 < samples - j; ++k) y[k] = y[k + 1] - y[k];
    }
  }
}

// Counts the base points of one direction w and one t for the s from some
// first s upwards. With x_i = P_i, the nine given values are pairwise
// different exactly when
//  - each x_i avoids own_[i]: w_j (P_i ≠ w_j) and w_j − t·w_i (M_i ≠ w_j);
//  - each difference x_i − x_j avoids D_ij = {0, t·(w_j − w_i), t·w_j,
//    −t·w_i} (P_i ≠ P_j, M_i ≠ M_j, P_i ≠ M_j, M_i ≠ P_j);
// given that w's coordinates are not zero and pairwise different. The
// events x_i − x_j = d for the d of one pair exclude each other, so
// inclusion and exclusion over the three pairs sums, with signs, the counts
// of points meeting one chosen equality for some pairs:
//  - none: the product of the three coordinates' free places;
//  - one pair (i, j, d): the x_i free in I_i and free at x_i − d in I_j,
//    times the free places of the third coordinate;
//  - two or three pairs: all three coordinates tied to x_1 as
//    x_2 = x_1 − a, x_3 = x_1 − b, with x_1 − x_2 = a in D_12,
//    x_1 − x_3 = b in D_13 and x_2 − x_3 = b − a in D_23. A tie (a, b) that
//    meets exactly two of these counts once (one pair of pairs), one that
//    meets all three twice (three pairs of pairs, less the triple).
// Each count is that of an intersection of shifted intervals less its
// holes. The intervals I_i shrink as s grows (the reach only widens), so
// the terms and holes that miss them at the first s are dropped at once.
class BasePointCounter {
 public:
  explicit BasePointCounter(const Range& box) : box_(box) {}

  // Sets the counter to direction w, parameter t and the s from first_s on.
  // What depends on w alone is worked out when w changes (count_direction
  // takes every t of one w in turn).
  void reset(const Point& w, int64_t t, int64_t first_s) {
    if (!shaped_ || w != w_) shape(w);
    t_ = t;
    first_s_ = first_s;
    pair_count_ = 0;
    tie_count_ = 0;
    const std::array<Range, 3> first = places_at(first_s);
    for (size_t i = 0; i < 3; ++i) {
      FewValues& own = own_[i];
      own.clear();
      if (first[i].size() > 0) {
        const Within within(first[i]);
        own.add_within(w, 0, within);
        own.add_within(w, -t * w[i], within);
      }
      first_free_[i] = first[i].size() - static_cast<int64_t>(own.size());
    }
    for (size_t p = 0; p < 3; ++p) {
      const auto [i, j, k] = kPairs[p];
      const FewValues& steps = steps_[p];
      for (size_t n = 0; n < steps.size(); ++n) {
        kept_[p][n] = add_pair_term(first, i, j, k, t * steps[n]);
      }
    }
    // A tie lies on the places of each of its pairs, so where its own
    // places are not empty, the pair with x_1 whose holes it shares was
    // kept.
    for (size_t n = 0; n < tie_shape_count_; ++n) {
      const TieShape& shape = tie_shapes_[n];
      add_tie(first, t * shape.a, t * shape.b, shape.weight, shape.pair,
              shape.step, shape.other);
    }
  }

  // Requires s >= first_s.
  Wide count(int64_t s) const {
    const std::array<Range, 3> I = places_at(s);
    if (I[0].size() == 0 || I[1].size() == 0 || I[2].size() == 0) return 0;
    std::array<int64_t, 3> free{};
    for (size_t i = 0; i < 3; ++i) free[i] = free_places(I[i], own_[i]);
    // The pairs' free places by their third coordinate, and the ties', in
    // 64 bits (a few times W each): three wide products instead of one a
    // term.
    std::array<int64_t, 3> paired{};
    for (size_t n = 0; n < pair_count_; ++n) {
      const PairTerm& term = pair_terms_[n];
      const Range J = I[term.i].intersect(shifted(I[term.j], term.d));
      paired[term.k] += free_places(J, term.holes);
    }
    int64_t tied = 0;
    for (size_t n = 0; n < tie_count_; ++n) {
      const Tie& tie = ties_[n];
      const Range J =
          I[0].intersect(shifted(I[1], tie.a)).intersect(shifted(I[2], tie.b));
      tied += tie.weight * free_places(J, tie.holes);
    }
    return combined(free, paired, tied);
  }

  // count(first_s) from what reset found: the holes it kept are those
  // within the places at first_s. (Where a coordinate has no place, every
  // term has a factor 0 or was not kept.)
  Wide count_first() const {
    std::array<int64_t, 3> paired{};
    for (size_t n = 0; n < pair_count_; ++n) {
      paired[pair_terms_[n].k] += pair_terms_[n].first_free;
    }
    int64_t tied = 0;
    for (size_t n = 0; n < tie_count_; ++n) {
      tied += ties_[n].weight * ties_[n].first_free;
    }
    return combined(first_free_, paired, tied);
  }

  // Σ count(s) over the s of `ss`, which requires ss.lo >= first_s and all
  // s <= |t| or all s > |t|: there every end of an interval moves linearly
  // with s. A short stretch is counted s by s; a longer one term by term,
  // each a polynomial of s between its breaks (add_breaks), in closed form.
  UInt256 sum(const Range& ss) const {
    UInt256 total = 0;
    if (ss.size() < kSummedAtOnce) {
      for (int64_t s = ss.lo; s <= ss.hi; ++s) {
        total += s == first_s_ ? count_first() : count(s);
      }
      return total;
    }
    const int64_t last = ss.hi - ss.lo;
    const std::array<Range, 3> at_0 = places_at(ss.lo);
    const std::array<Range, 3> at_1 = places_at(ss.lo + 1);
    std::array<Line, 3> lo{};
    std::array<Line, 3> hi{};
    for (size_t i = 0; i < 3; ++i) {
      lo[i] = {at_0[i].lo, at_1[i].lo - at_0[i].lo};
      hi[i] = {at_0[i].hi, at_1[i].hi - at_0[i].hi};
    }
    const auto moved = [](const Line& line, int64_t by) {
      return Line{line.c + by, line.m};
    };
    const auto alone = [&](size_t i) {
      return Factor{{lo[i]}, {hi[i]}, 1, &own_[i]};
    };
    Breaks breaks;
    const std::array<Factor, 3> each{alone(0), alone(1), alone(2)};
    for (const Factor& f : each) add_breaks(f, last, breaks);
    add_piecewise_sum(total, breaks, last, 3, [&](int64_t x) {
      return Signed{each[0].value(x)} * each[1].value(x) * each[2].value(x);
    });
    for (size_t n = 0; n < pair_count_; ++n) {
      const PairTerm& term = pair_terms_[n];
      const Factor tied{{lo[term.i], moved(lo[term.j], term.d)},
                        {hi[term.i], moved(hi[term.j], term.d)},
                        2,
                        &term.holes};
      const Factor& third = each[term.k];
      breaks.clear();
      add_breaks(tied, last, breaks);
      add_breaks(third, last, breaks);
      add_piecewise_sum(total, breaks, last, 2, [&](int64_t x) {
        return -(Signed{tied.value(x)} * third.value(x));
      });
    }
    for (size_t n = 0; n < tie_count_; ++n) {
      const Tie& tie = ties_[n];
      const Factor line{{lo[0], moved(lo[1], tie.a), moved(lo[2], tie.b)},
                        {hi[0], moved(hi[1], tie.a), moved(hi[2], tie.b)},
                        3,
                        &tie.holes};
      // Its places linear between the breaks of their size, less each
      // hole for as long as it stays within them.
      breaks.clear();
      add_size_breaks(line, last, breaks);
      add_piecewise_sum(total, breaks, last, 1, [&](int64_t x) {
        return Signed{tie.weight} * line.at(x).size();
      });
      add_product(total, -Signed{tie.weight} * holes_summed(line, last), 1);
    }
    return total;
  }

 private:
  // The terms summed with their signs, from the free places of each
  // coordinate, those of the pairs by their third coordinate and those of
  // the ties with their weights.
  static Wide combined(const std::array<int64_t, 3>& free,
                       const std::array<int64_t, 3>& paired, int64_t tied) {
    const Signed total =
        Signed{free[0]} * free[1] * free[2] - Signed{paired[0]} * free[0] -
        Signed{paired[1]} * free[1] - Signed{paired[2]} * free[2] + tied;
    return static_cast<Wide>(total);
  }

  // From how many s on a stretch is summed in closed form.
  static constexpr int64_t kSummedAtOnce = 24;

  struct PairTerm {
    size_t i;
    size_t j;
    size_t k;
    int64_t d;
    FewValues holes;     // of x_i
    int64_t first_free;  // at the first s
  };
  struct Tie {
    int64_t a;
    int64_t b;
    int64_t weight;
    FewValues holes;     // of x_1
    int64_t first_free;  // at the first s
  };
  struct Pair {
    size_t i;
    size_t j;
    size_t k;  // the third coordinate
  };
  static constexpr std::array<Pair, 3> kPairs{
      {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}}};

  std::array<Range, 3> places_at(int64_t s) const {
    const Reach reach = reach_of(t_, s);
    return {places(box_, w_[0], reach), places(box_, w_[1], reach),
            places(box_, w_[2], reach)};
  }

  // The index of the term kept, or kNone where its places are empty.
  size_t add_pair_term(const std::array<Range, 3>& first, size_t i, size_t j,
                       size_t k, int64_t d) {
    const Range J = first[i].intersect(shifted(first[j], d));
    if (J.size() == 0) return kNone;
    PairTerm& term = pair_terms_[pair_count_];
    term.i = i;
    term.j = j;
    term.k = k;
    term.d = d;
    const Within within(J);
    term.holes.assign_within(own_[i], within);
    term.holes.add_shifted(own_[j], d, within);
    term.first_free = J.size() - static_cast<int64_t>(term.holes.size());
    return pair_count_++;
  }

  // A tie x_2 = x_1 − a, x_3 = x_1 − b, given the pair with x_1 (0 for
  // D_12, 1 for D_13) and the index of its difference there, whose holes
  // of x_1 it shares, and the other coordinate `other` (1 or 2, 0-based).
  void add_tie(const std::array<Range, 3>& first, int64_t a, int64_t b,
               int64_t weight, size_t pair, size_t step, size_t other) {
    const Range J = first[0]
                        .intersect(shifted(first[1], a))
                        .intersect(shifted(first[2], b));
    if (J.size() == 0) return;
    const PairTerm& with_1 = pair_terms_[kept_[pair][step]];
    Tie& tie = ties_[tie_count_++];
    tie.a = a;
    tie.b = b;
    tie.weight = weight;
    const Within within(J);
    tie.holes.assign_within(with_1.holes, within);
    tie.holes.add_shifted(own_[other], other == 1 ? a : b, within);
    tie.first_free = J.size() - static_cast<int64_t>(tie.holes.size());
  }

  // The differences of each pair in units of t, and the ties they make.
  // Which ties there are and their weights do not depend on t: scaling a,
  // b and D_23 by the same t != 0 keeps whether b − a lies in D_23.
  void shape(const Point& w) {
    w_ = w;
    shaped_ = true;
    for (size_t p = 0; p < 3; ++p) {
      const auto [i, j, k] = kPairs[p];
      FewValues& steps = steps_[p];
      steps.clear();
      steps.add(0);
      steps.add(w[j] - w[i]);
      steps.add(w[j]);
      steps.add(-w[i]);
    }
    const FewValues& d12 = steps_[0];
    const FewValues& d13 = steps_[1];
    const FewValues& d23 = steps_[2];
    tie_shape_count_ = 0;
    const auto add = [&](int64_t a, int64_t b, int64_t weight, size_t pair,
                         size_t step, size_t other) {
      tie_shapes_[tie_shape_count_++] = {a, b, weight, pair, step, other};
    };
    for (size_t m = 0; m < d12.size(); ++m) {
      const int64_t a = d12[m];
      for (size_t n = 0; n < d13.size(); ++n) {
        const int64_t b = d13[n];
        add(a, b, d23.holds(b - a) ? 2 : 1, 0, m, 2);
      }
      for (size_t n = 0; n < d23.size(); ++n) {
        if (!d13.holds(a + d23[n])) add(a, a + d23[n], 1, 0, m, 2);
      }
    }
    for (size_t m = 0; m < d13.size(); ++m) {
      const int64_t b = d13[m];
      for (size_t n = 0; n < d23.size(); ++n) {
        if (!d12.holds(b - d23[n])) add(b - d23[n], b, 1, 1, m, 1);
      }
    }
  }

  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  // A tie of the direction in units of t: at each t its differences are
  // t·a and t·b; `pair` and `step` name the term of the pair with x_1 whose
  // holes it shares, as add_tie takes them.
  struct TieShape {
    int64_t a;
    int64_t b;
    int64_t weight;
    size_t pair;
    size_t step;
    size_t other;
  };

  Range box_;
  bool shaped_ = false;
  std::array<FewValues, 3> steps_{};
  std::array<TieShape, 48> tie_shapes_{};
  size_t tie_shape_count_ = 0;
  // The index in pair_terms_ of each pair's term by the index of its
  // difference, kNone where it was not kept.
  std::array<std::array<size_t, 4>, 3> kept_{};
  Point w_{};
  int64_t t_ = 0;
  int64_t first_s_ = 0;
  std::array<FewValues, 3> own_{};
  std::array<int64_t, 3> first_free_{};
  // At most four differences for each of three pairs; ties: 16 of D_12 and
  // D_13, 16 more of D_12 and D_23, 16 of D_13 and D_23.
  std::array<PairTerm, 12> pair_terms_{};
  size_t pair_count_ = 0;
  std::array<Tie, 48> ties_{};
  size_t tie_count_ = 0;
};

// The counts of one direction's exercises, for one of its six orders.
struct Tally {
  UInt256 exercises = 0;
  UInt256 tasks = 0;
};

// Adds the base points of the s in `ss` (as BasePointCounter::sum takes
// them): one task each, one exercise for each of s and −s within the box.
void add_stretch(const BasePointCounter& counter, const Range& box,
                 const Range& ss, Tally& tally) {
  if (ss.size() == 0) return;
  const UInt256 points = counter.sum(ss);
  tally.tasks += points;
  const Range positive = ss.intersect(box);
  const Range negative = ss.intersect({-box.hi, -box.lo});
  for (const Range& part : {positive, negative}) {
    if (part.size() == ss.size()) {
      tally.exercises += points;
    } else if (part.size() > 0) {
      tally.exercises += counter.sum(part);
    }
  }
}

// The longest span L of the parameters that leaves each P_i a place,
// W − L·|w_i| >= 1, for a direction whose largest magnitude is `most`.
int64_t longest_span(const Range& box, int64_t most) {
  return (box.size() - 1) / most;
}

// The largest s whose span L = s + max(|t|, s) is at most `span`.
int64_t largest_s(int64_t span, int64_t size_of_t) {
  return span / 2 > size_of_t ? span / 2 : span - size_of_t;
}

// Sums the base points over t and s for the direction w, whose largest
// coordinate has magnitude `most`, over the s > 0 in `passing`, each of
// which has s or −s in the box.
void count_direction(const Range& box, const Point& w, uint64_t most,
                     const Range& passing, bool ohne_p,
                     BasePointCounter& counter, Tally& tally) {
  const int64_t span = longest_span(box, static_cast<int64_t>(most));
  const Range ts = box.intersect({1 - span, span - 1});
  for (int64_t t = ts.lo; t <= ts.hi; ++t) {
    if (t == 0) continue;
    const int64_t size_of_t = t < 0 ? -t : t;
    const Range ss = passing.intersect({1, largest_s(span, size_of_t)});
    if (ss.size() == 0) continue;
    counter.reset(w, t, ss.lo);
    // The reach moves one way up to s = |t| and another beyond. Without A
    // or B at P, s = |t| has no exercise.
    add_stretch(counter, box, ss.intersect({1, size_of_t - (ohne_p ? 1 : 0)}),
                tally);
    add_stretch(counter, box, ss.intersect({size_of_t + 1, ss.hi}), tally);
  }
}

// Reports the share done as a value from lower to upper, only when it
// grows.
class Progress {
 public:
  Progress(const Bounds& bounds, int64_t last_step,
           const ProgressHandler& handler)
      : lower_(bounds.lower),
        width_(int64_t{bounds.upper} - bounds.lower + 1),
        knee_(std::max(1.0, static_cast<double>(width_) / 75)),
        scale_(std::log(static_cast<double>(last_step) / knee_ + 1)),
        handler_(handler) {}

  // After step `step` of 1..last_step. The work of step r falls like 1/r
  // for the larger r (fewer places for t and s as the direction grows),
  // but the first steps, whose long stretches of s are summed at once,
  // cost no more than those around W / 75: the share done is taken as
  // log(r / c + 1) / log(last / c + 1) with c = W / 75. Measured without
  // a filter from −300..300 to −2000..2000, lopsided too, it stays within
  // a tenth of the share of the time taken (log(r + 1), as before the
  // stretches, said 45 % where 8 % of the time had passed at −2000..2000).
  void done(int64_t step) {
    if (!handler_) return;
    const double share =
        std::log(static_cast<double>(step) / knee_ + 1) / scale_;
    const auto at =
        lower_ +
        std::clamp<int64_t>(
            static_cast<int64_t>(share * static_cast<double>(width_ - 1)), 0,
            width_ - 1);
    if (at <= reported_) return;
    reported_ = at;
    handler_(at);
  }

 private:
  int64_t lower_;
  int64_t width_;
  double knee_;
  double scale_;
  const ProgressHandler& handler_;
  int64_t reported_ = std::numeric_limits<int64_t>::min();
};

// Whether w can be the direction of an exercise in `box`: its coordinates
// nonzero, pairwise different and within the box, its length whole.
bool counts_as_direction(const Point& w, const Range& box) {
  for (size_t i = 0; i < 3; ++i) {
    if (w[i] == 0 || !box.contains(w[i])) return false;
    for (size_t j = 0; j < i; ++j) {
      if (w[i] == w[j]) return false;
    }
  }
  return exact_sqrt(squared_length(w)).has_value();
}

// What every magnitude's count reads: the box, the filter and what follows
// from them.
struct Scan {
  Range box;
  TaskFilter filter;
  // In a box symmetric about 0, (P, w, t, s) and (−P, −w, t, s) are
  // exercises together: a set of coordinates counts as much as its
  // negative, and one of each two is counted twice.
  bool symmetric = false;
  // The s > 0 with s or −s in the box: one range, from 1 where the box
  // holds 0. The magnitudes of w's coordinates, values of the box, start
  // there too.
  Range s_values;
  // The magnitudes r of the largest coordinate of w that the box allows,
  // least..most, and those the filter leaves to walk, least..last.
  uint64_t least = 0;
  uint64_t most = 0;
  uint64_t last = 0;
};

Scan scan_of(const Range& box, const TaskFilter& filter) {
  Scan scan;
  scan.box = box;
  scan.filter = filter;
  scan.symmetric = box.lo == -box.hi;
  scan.s_values = {box.lo > 0   ? box.lo
                   : box.hi < 0 ? -box.hi
                                : 1,
                   std::max(box.hi, -box.lo)};
  scan.least = static_cast<uint64_t>(scan.s_values.lo);
  // The four parameters span at least 2, so |w_i| <= (W − 1) / 2; and w
  // lies in the box.
  scan.most =
      std::min<uint64_t>(static_cast<uint64_t>(box.size() - 1) / 2,
                         std::max(magnitude(box.lo), magnitude(box.hi)));
  // |w| >= r and d = s·|w| >= |w|: directions beyond the filter's longest
  // |w| or d pass no more.
  scan.last =
      std::min(scan.most,
               static_cast<uint64_t>(std::min(filter.length.hi, filter.d.hi)));
  return scan;
}

// Counts the directions whose largest magnitude is r, one magnitude after
// another; each thread of a count has one.
class MagnitudeCounter {
 public:
  explicit MagnitudeCounter(const Scan& scan)
      : scan_(scan), counter_(std::make_unique<BasePointCounter>(scan.box)) {}

  // Directions by the magnitudes p <= q <= r of their coordinates: p
  // walked, q found as the completions of p² + r² to a square.
  void count(uint64_t r) {
    const Range& box = scan_.box;
    for (uint64_t p = scan_.least; p <= r; ++p) {
      for (const uint64_t q : completer_.completions(p * p + r * r, p, r)) {
        const uint64_t length = *exact_sqrt(p * p + q * q + r * r);
        const Range passing =
            scan_.filter.narrows()
                ? scan_.filter.s_for_length(length).intersect(scan_.s_values)
                : scan_.s_values;
        if (passing.size() == 0) continue;
        // Every choice of signs that leaves three different values, each
        // set once: where two magnitudes are equal, their signs differ, and
        // which of the two is negative makes no other set.
        for (int signs = 0; signs < 8; ++signs) {
          const Point w{(signs & 1) != 0 ? -static_cast<int64_t>(p)
                                         : static_cast<int64_t>(p),
                        (signs & 2) != 0 ? -static_cast<int64_t>(q)
                                         : static_cast<int64_t>(q),
                        (signs & 4) != 0 ? -static_cast<int64_t>(r)
                                         : static_cast<int64_t>(r)};
          if (p == q && !(w[0] > 0 && w[1] < 0)) continue;
          if (q == r && !(w[1] > 0 && w[2] < 0)) continue;
          // The negative of a set flips the sign of r, or where q = r
          // (whose signs are fixed above) that of p.
          if (scan_.symmetric && (q == r ? w[0] < 0 : w[2] < 0)) continue;
          if (!box.contains(w[0]) || !box.contains(w[1]) ||
              !box.contains(w[2])) {
            continue;
          }
          count_direction(box, w, r, passing, scan_.filter.ohne_p, *counter_,
                          tally_);
        }
      }
    }
  }

  const Tally& tally() const { return tally_; }

 private:
  const Scan& scan_;
  SquareCompleter completer_;
  // Large (some 12 KB): made once.
  std::unique_ptr<BasePointCounter> counter_;
  Tally tally_;
};

// The tally of every magnitude of `scan`, on `threads` threads (1 where
// the platform has none). The magnitudes are handed out one at a time, in
// ascending order; the sums are exact, so their order does not matter and
// the counts do not depend on the threads. Progress is reported from the
// calling thread only, by the number of magnitudes done.
Tally count_magnitudes(const Scan& scan, unsigned threads, Progress& shown) {
  const uint64_t steps =
      scan.last >= scan.least ? scan.last - scan.least + 1 : 0;
  threads = static_cast<unsigned>(
      std::clamp<uint64_t>(threads, 1, std::max<uint64_t>(steps, 1)));
#if defined(__EMSCRIPTEN__)
  threads = 1;  // the page runs without threads
#endif
  std::atomic<uint64_t> next{scan.least};
  std::atomic<uint64_t> finished{0};
  std::vector<Tally> tallies(threads);
  std::vector<std::exception_ptr> failures(threads);
  // The work of thread k; on one thread the magnitudes in turn, each
  // reported as it is done.
  const auto work = [&](size_t k) {
    try {
      MagnitudeCounter counter(scan);
      for (uint64_t r = next++; r <= scan.last; r = next++) {
        counter.count(r);
        const uint64_t done = ++finished;
        if (k == 0) {
          shown.done(static_cast<int64_t>(scan.least - 1 + done));
        }
      }
      tallies[k] = counter.tally();
    } catch (...) {
      failures[k] = std::current_exception();
      next = scan.last + 1;  // the others stop after their magnitude
    }
  };
  {
#if !defined(__EMSCRIPTEN__)
    std::vector<std::jthread> pool;
    pool.reserve(threads - 1);
    for (size_t k = 1; k < threads; ++k) pool.emplace_back(work, k);
#endif
    work(0);
  }
  Tally total;
  for (size_t k = 0; k < threads; ++k) {
    if (failures[k]) std::rethrow_exception(failures[k]);
    total.exercises += tallies[k].exercises;
    total.tasks += tallies[k].tasks;
  }
  return total;
}

}  // namespace

Wide count_base_points(const Bounds& bounds, const Point& w, int64_t t,
                       int64_t s) {
  if (t == 0 || s == 0 || bounds.lower > bounds.upper) return 0;
  const Range box = box_of(bounds);
  if (!counts_as_direction(w, box)) return 0;
  const int64_t size_of_s = s < 0 ? -s : s;
  const Reach reach = reach_of(t, size_of_s);
  const uint64_t most =
      std::max({magnitude(w[0]), magnitude(w[1]), magnitude(w[2])});
  // No place is left where L·|w_i| >= W; checked before any product of the
  // intervals, which could pass 64 bits for such values.
  if (Wide{static_cast<uint64_t>(reach.high - reach.low)} * most >=
      static_cast<uint64_t>(box.size())) {
    return 0;
  }
  BasePointCounter counter(box);
  counter.reset(w, t, size_of_s);
  return counter.count(size_of_s);
}

UInt256 sum_base_points(const Bounds& bounds, const Point& w, int64_t t,
                        int64_t first, int64_t last) {
  if (t == 0 || first < 1 || first > last || bounds.lower > bounds.upper) {
    return 0;
  }
  const Range box = box_of(bounds);
  if (!counts_as_direction(w, box)) return 0;
  const int64_t most = static_cast<int64_t>(
      std::max({magnitude(w[0]), magnitude(w[1]), magnitude(w[2])}));
  const int64_t size_of_t = t < 0 ? -t : t;
  const Range ss = Range{first, last}.intersect(
      {1, largest_s(longest_span(box, most), size_of_t)});
  if (ss.size() == 0) return 0;
  auto counter = std::make_unique<BasePointCounter>(box);
  counter->reset(w, t, ss.lo);
  return counter->sum(ss.intersect({1, size_of_t})) +
         counter->sum(ss.intersect({size_of_t + 1, ss.hi}));
}

Counts count_exercises(const Bounds& bounds, const ProgressHandler& progress) {
  return count_exercises(bounds, TaskFilter{}, progress);
}

Counts count_exercises(const Bounds& bounds, const TaskFilter& filter,
                       const ProgressHandler& progress, unsigned threads) {
  const Range box = box_of(bounds);
  Counts counts;
  if (box.size() < kFewestValues) return counts;
  const Scan scan = scan_of(box, filter);
  Progress shown(bounds, static_cast<int64_t>(scan.most), progress);
  const Tally tally = count_magnitudes(scan, threads, shown);
  // Each set of coordinates in its six orders, and with its negative.
  const uint64_t times = scan.symmetric ? 12 : 6;
  counts.exercises = tally.exercises * times;
  counts.tasks = tally.tasks * times;
  return counts;
}

}  // namespace aufgaben
