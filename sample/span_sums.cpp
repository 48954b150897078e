#include "sample/span_sums.h"

#include <algorithm>
#include <utility>

namespace aufgaben {
namespace {

// c + slope·j: one end of a range pairs_with_span measures, for one parity.
struct Line {
  int64_t c;
  int64_t slope;
};

// Σ_{i=1}^{n} i^e for e = 0 .. 4 and 0 <= n < 2^31, exactly.
std::array<UInt256, 5> power_sums(int64_t n) {
  const auto u = static_cast<uint64_t>(n);
  std::array<UInt256, 5> sums{};
  sums[0] = UInt256(u);
  UInt256 s1 = UInt256(u) * (u + 1);
  s1.divide(2);
  sums[1] = s1;
  UInt256 s2 = UInt256(u) * (u + 1) * (2 * u + 1);
  sums[2] = s2;
  sums[2].divide(6);
  sums[3] = s1 * static_cast<uint64_t>(s1);  // s1 < 2^62
  sums[4] = s2 * (3 * u * u + 3 * u - 1);    // 0 for n = 0, whatever the wrap
  sums[4].divide(30);
  return sums;
}

// x · c for a c of either sign, modulo 2^256 like the rest.
UInt256 times(const UInt256& x, int64_t c) {
  if (c >= 0) return x * static_cast<uint64_t>(c);
  return UInt256(0) - x * static_cast<uint64_t>(-c);
}

// The places near which two of `lines`, or one and the other shifted by
// one (where a range empties), cross: a linear function of j ends there.
void add_crossings(const std::vector<Line>& lines, std::vector<int64_t>& at) {
  for (size_t f = 0; f < lines.size(); ++f) {
    for (size_t g = f + 1; g < lines.size(); ++g) {
      const int64_t slopes = lines[f].slope - lines[g].slope;
      if (slopes == 0) continue;
      for (const int64_t shift : {-1, 0, 1}) {
        const int64_t x = floor_div(lines[g].c - lines[f].c + shift, slopes);
        for (int64_t k = -1; k <= 2; ++k) at.push_back(x + k);
      }
    }
  }
}

}  // namespace

SpanSums::SpanSums(const Range& box, const Ranges& s_values, bool ohne_p)
    : box_(box), s_values_(s_values), ohne_p_(ohne_p) {
  const int64_t longest = (box.size() - 1) / 2;
  for (const int parity : {0, 1}) {
    // L = 2j + parity runs from 2 (or 3) to longest.
    const int64_t last = (longest - parity) / 2;
    if (longest - parity < 2 || last < 1) continue;
    std::vector<int64_t> starts{1};
    // The ends of the ranges of s (and, for s = L/2, of t) that
    // pairs_with_span measures, as lines in j.
    for (size_t part = 0; part < s_values.count; ++part) {
      const Range s = s_values.parts[part];
      add_crossings({{s.lo, 0},
                     {parity - box.hi, 2},
                     {s.hi, 0},
                     {0, 1},
                     {parity - box.lo, 2}},
                    starts);
      add_crossings({{s.lo, 0},
                     {parity + box.lo, 2},
                     {s.hi, 0},
                     {0, 1},
                     {parity + box.hi, 2}},
                    starts);
      if (parity == 0) {
        add_crossings({{box.lo, 0}, {1, -1}, {box.hi, 0}, {-1, 1}}, starts);
        for (const int64_t j : {s.lo, s.hi + 1}) starts.push_back(j);
      }
      // Without A or B at P the outer s of an even span end at j − 1.
      if (ohne_p && parity == 0) {
        add_crossings({{s.lo, 0},
                       {parity - box.hi, 2},
                       {s.hi, 0},
                       {-1, 1},
                       {parity - box.lo, 2}},
                      starts);
        add_crossings({{s.lo, 0},
                       {parity + box.lo, 2},
                       {s.hi, 0},
                       {-1, 1},
                       {parity + box.hi, 2}},
                      starts);
      }
    }
    std::erase_if(starts, [&](int64_t j) { return j < 1 || j > last; });
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (size_t i = 0; i < starts.size(); ++i) {
      add_segments(parity, starts[i],
                   i + 1 < starts.size() ? starts[i + 1] - 1 : last);
    }
    Moments sum{};
    for (Segment& segment : segments_[static_cast<size_t>(parity)]) {
      segment.before = sum;
      const Moments own =
          moments_of(segment, parity, segment.first, segment.last);
      for (size_t k = 0; k < sum.size(); ++k) sum[k] += own[k];
    }
  }
}

int64_t SpanSums::pairs_at(int parity, int64_t j) const {
  return static_cast<int64_t>(
      pairs_with_span(box_, s_values_, 2 * j + parity, ohne_p_));
}

// The line through the stretch's first two values, tried at its middle and
// its end; a stretch where it misses (which the crossings should rule out)
// is halved until every piece is linear where tried.
void SpanSums::add_segments(int parity, int64_t first, int64_t last) {
  const int64_t at_first = pairs_at(parity, first);
  const int64_t b = first < last ? pairs_at(parity, first + 1) - at_first : 0;
  const int64_t a = at_first - b * first;
  const int64_t middle = first + (last - first) / 2;
  if (last - first >= 2 && (pairs_at(parity, middle) != a + b * middle ||
                            pairs_at(parity, last) != a + b * last)) {
    ++halvings_;
    add_segments(parity, first, middle);
    add_segments(parity, middle + 1, last);
    return;
  }
  segments_[static_cast<size_t>(parity)].push_back({first, last, a, b, {}});
}

// Σ over j = first .. last of (a + b·j)·(2j + p)^k, from the power sums:
// (2j + p)^k expanded for p in {0, 1} (so p² = p) and multiplied by the line.
SpanSums::Moments SpanSums::moments_of(const Segment& segment, int parity,
                                       int64_t first, int64_t last) {
  const std::array<UInt256, 5> upper = power_sums(last);
  const std::array<UInt256, 5> lower = power_sums(first - 1);
  std::array<UInt256, 5> powers{};  // Σ j^e over the stretch
  for (size_t e = 0; e < powers.size(); ++e) powers[e] = upper[e] - lower[e];
  const int64_t p = parity;
  // The coefficients of (2j + p)^k in j, k = 0 .. 3.
  const std::array<std::array<int64_t, 4>, 4> expanded{{
      {1, 0, 0, 0},
      {p, 2, 0, 0},
      {p, 4 * p, 4, 0},
      {p, 6 * p, 12 * p, 8},
  }};
  Moments moments{};
  for (size_t k = 0; k < moments.size(); ++k) {
    std::array<int64_t, 5> c{};  // of (a + b·j)·(2j + p)^k
    for (size_t e = 0; e < 4; ++e) {
      c[e] += segment.a * expanded[k][e];
      c[e + 1] += segment.b * expanded[k][e];
    }
    UInt256 sum = 0;
    for (size_t e = 0; e < c.size(); ++e) sum += times(powers[e], c[e]);
    moments[k] = sum;
  }
  return moments;
}

SpanSums::Moments SpanSums::moments_up_to(int64_t last) const {
  Moments sum{};
  for (const int parity : {0, 1}) {
    const auto& segments = segments_[static_cast<size_t>(parity)];
    if (last - parity < 2 || segments.empty()) continue;
    const int64_t j = (last - parity) / 2;
    auto it = std::upper_bound(
        segments.begin(), segments.end(), j,
        [](int64_t value, const Segment& s) { return value < s.first; });
    if (it == segments.begin()) continue;
    const Segment& segment = *--it;
    const Moments part =
        moments_of(segment, parity, segment.first, std::min(j, segment.last));
    for (size_t k = 0; k < sum.size(); ++k) {
      sum[k] += segment.before[k];
      sum[k] += part[k];
    }
  }
  return sum;
}

UInt256 SpanSums::pairs_up_to(int64_t last) const {
  return moments_up_to(last)[0];
}

UInt256 SpanSums::weight_up_to(int64_t last, const int32_t (&m)[3]) const {
  return weight_of(moments_up_to(last), m);
}

UInt256 SpanSums::weight_of_shape(const int32_t (&m)[3], uint64_t copies) {
  const auto largest = static_cast<size_t>(m[2]);
  if (largest >= by_largest_.size()) by_largest_.resize(largest + 1);
  if (!by_largest_[largest].made) make_terms(largest);
  return weight_from(by_largest_[largest].times_w, m, copies);
}

// The largest magnitudes with the same longest span share the moments, made
// once for the largest of them (below twice `largest`); none where the
// longest span is below 2.
void SpanSums::make_terms(size_t largest) {
  const int64_t longest = (box_.size() - 1) / static_cast<int64_t>(largest);
  Terms made;
  made.made = true;
  if (longest >= 2) {
    const auto shared = static_cast<size_t>((box_.size() - 1) / longest);
    if (shared >= by_largest_.size()) by_largest_.resize(shared + 1);
    Terms& of_shared = by_largest_[shared];
    if (!of_shared.made) {
      of_shared.times_w = times_w(moments_up_to(longest));
      of_shared.made = true;
    }
    made = of_shared;
  }
  by_largest_[largest] = made;
}

SpanSums::Moments SpanSums::times_w(Moments moments) const {
  // Factor by factor: W³ can pass 64 bits.
  const auto w = static_cast<uint64_t>(box_.size());
  for (size_t k = 0; k < 3; ++k) {
    for (size_t power = k; power < 3; ++power) moments[k] *= w;
  }
  return moments;
}

UInt256 SpanSums::weight_of(const Moments& moments,
                            const int32_t (&m)[3]) const {
  return weight_from(times_w(moments), m);
}

// Every factor W − L·m_i lies in 0 .. W, so the weight is at most T0: where
// T0 < 2^122 (2^128 over the most copies), the weight times its copies fits
// in 128 bits, and it is its sum modulo 2^128.
UInt256 SpanSums::weight_from(const Moments& times_w, const int32_t (&m)[3],
                              uint64_t copies) {
  const auto e1 = static_cast<uint64_t>(int64_t{m[0]} + m[1] + m[2]);
  const auto e2 = static_cast<uint64_t>(
      int64_t{m[0]} * m[1] + int64_t{m[0]} * m[2] + int64_t{m[1]} * m[2]);
  const auto e3 = static_cast<uint64_t>(int64_t{m[0]} * m[1] * m[2]);
  if (times_w[0].fits_wide() && times_w[0].low_wide() >> 122 == 0) {
    Wide sum = times_w[0].low_wide();
    sum -= times_w[1].low_wide() * e1;
    sum += times_w[2].low_wide() * e2;
    sum -= times_w[3].low_wide() * e3;
    return UInt256(sum * copies);
  }
  UInt256 sum = times_w[0];
  sum -= times_w[1] * e1;
  sum += times_w[2] * e2;
  sum -= times_w[3] * e3;
  return sum * copies;
}

}  // namespace aufgaben
