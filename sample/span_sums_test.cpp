#include "sample/span_sums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace aufgaben {
namespace {

std::string describe(const Range& box, const Ranges& s, int64_t last,
                     const int32_t (&m)[3]) {
  std::string text =
      "box " + std::to_string(box.lo) + ".." + std::to_string(box.hi) + ", s";
  for (size_t i = 0; i < s.count; ++i) {
    text += " " + std::to_string(s.parts[i].lo) + ".." +
            std::to_string(s.parts[i].hi);
  }
  return text + ", spans up to " + std::to_string(last) + ", shape (" +
         std::to_string(m[0]) + "," + std::to_string(m[1]) + "," +
         std::to_string(m[2]) + ")";
}

// The closed forms against the spans added one by one, at every last span
// of boxes small enough to walk and at many of wider ones: boxes holding 0,
// lopsided ones and ones on either side of it, the s values of the box
// itself and narrowed to one or two stretches (a box away from 0 has two),
// and shapes from the shortest to ones whose longest span is 2 or shorter
// (some sharing their longest span with the shape before). The crossings
// alone find every end of a linear stretch.
TEST(SpanSumsTest, ClosedFormsEqualTheSumsSpanBySpan) {
  struct Case {
    Range box;
    Range s_filter;
  };
  const Case cases[] = {
      {{-5, 5}, {1, 1000}},
      {{-6, 6}, {2, 2}},
      {{-3, 5}, {1, 3}},
      {{0, 16}, {1, 1000}},
      {{-16, 0}, {3, 7}},
      {{3, 40}, {1, 1000}},
      {{-40, -3}, {5, 9}},
      {{-7, 30}, {4, 20}},
      {{-300, 200}, {1, 1000}},
      {{-300, 200}, {150, 170}},
      {{-100, 900}, {60, 400}},
      {{17, 2000}, {1, 5000}},
      {{-9000, 12000}, {1, 9000}},
      {{-9000, 12000}, {700, 701}},
      {{-30000, -400}, {1, 40000}},
  };
  const std::vector<std::vector<int32_t>> shapes = {
      {1, 2, 2}, {2, 3, 6}, {1, 4, 8}, {2, 10, 11}, {6, 8, 24}, {30, 40, 120}};
  for (const Case& c : cases) {
    const int64_t width = c.box.size();
    const Ranges s = s_values_of(c.box).intersect(c.s_filter);
    const int64_t longest = (width - 1) / 2;
    SpanSums sums(c.box, s);
    EXPECT_EQ(sums.halvings(), 0u) << describe(c.box, s, longest, {1, 1, 1});
    // Every last span up to 3000; beyond, every 97th and the very last.
    const int64_t step = longest > 3000 ? 97 : 1;
    for (const auto& shape : shapes) {
      const int32_t m[3] = {shape[0], shape[1], shape[2]};
      const int64_t own_longest = (width - 1) / m[2];
      UInt256 pairs = 0;
      UInt256 weight = 0;
      for (int64_t last = 2; last <= own_longest; ++last) {
        const Wide n = pairs_with_span(c.box, s, last);
        pairs += n;
        UInt256 term = n;
        for (const int32_t mi : m) {
          term *= static_cast<uint64_t>(width - last * mi);
        }
        weight += term;
        if ((last - 2) % step != 0 && last != own_longest) continue;
        ASSERT_EQ(sums.weight_up_to(last, m), weight)
            << describe(c.box, s, last, m);
        ASSERT_EQ(sums.pairs_up_to(last), pairs) << describe(c.box, s, last, m);
      }
      EXPECT_EQ(sums.weight_of_shape(m), weight)
          << describe(c.box, s, own_longest, m) << ", the whole shape";
      EXPECT_EQ(sums.weight_of_shape(m, 48), weight * 48)
          << describe(c.box, s, own_longest, m) << ", the shape 48 times";
    }
  }
}

// At the widest bounds the sums pass 2^128 and stay exact: the pairs of all
// spans of ±2^31 against the walk over s (for each s, the t of |t| < s and
// those of |t| >= s that fit the box), and a weight worked out by hand.
TEST(SpanSumsTest, SumsAtTheWidestBoundsAreExact) {
  const Range box{-2147483648LL, 2147483647LL};
  const int64_t width = box.size();
  // s from 10^9 on: spans from 2·10^9, few enough to walk by s.
  const Ranges s = s_values_of(box).intersect({1'000'000'000, 1'000'000'004});
  const int64_t longest = (width - 1) / 2;
  const SpanSums sums(box, s);
  EXPECT_EQ(sums.halvings(), 0u);
  UInt256 walked = 0;
  for (int64_t si = 1'000'000'000; si <= 1'000'000'004; ++si) {
    // |t| < s, t ≠ 0: span 2s <= longest. |t| >= s: span |t| + s.
    walked += static_cast<uint64_t>(2 * (si - 1));
    const int64_t most_t = longest - si;  // |t| + s <= longest
    const int64_t positive = std::min(most_t, box.hi) - si + 1;
    const int64_t negative = std::min(most_t, -box.lo) - si + 1;
    walked += static_cast<uint64_t>(std::max<int64_t>(0, positive));
    walked += static_cast<uint64_t>(std::max<int64_t>(0, negative));
  }
  EXPECT_EQ(sums.pairs_up_to(longest), walked);
  // One s, the shape (1, 2, 2) and spans up to 2s + 1: span 2s holds the
  // 2s − 2 pairs |t| < s and t = ±s; span 2s + 1 holds t = ±(s + 1).
  const int64_t one = 1'000'000'000;
  const Ranges single = s_values_of(box).intersect({one, one});
  const SpanSums sum_of_one(box, single);
  const int32_t m[3] = {1, 2, 2};
  const auto weight_at = [&](int64_t span, uint64_t pairs) {
    UInt256 w = pairs;
    for (const int32_t mi : m) w *= static_cast<uint64_t>(width - span * mi);
    return w;
  };
  const UInt256 expected =
      weight_at(2 * one, 2 * (one - 1) + 2) + weight_at(2 * one + 1, 2);
  EXPECT_EQ(sum_of_one.weight_up_to(2 * one + 1, m), expected);
}

// A sum beyond 2^128 against the spans added one by one: every s in a box
// of 2^30 values, the shape (6, 8, 24) and its 44,739,242 spans.
TEST(SpanSumsTest, ASumBeyond128BitsEqualsTheSumSpanBySpan) {
  const Range box{-(int64_t{1} << 29), (int64_t{1} << 29) - 1};
  const int64_t width = box.size();
  const Ranges s = s_values_of(box);
  SpanSums sums(box, s);
  const int32_t m[3] = {6, 8, 24};
  const int64_t longest = (width - 1) / m[2];
  UInt256 weight = 0;
  for (int64_t span = 2; span <= longest; ++span) {
    UInt256 term = pairs_with_span(box, s, span);
    for (const int32_t mi : m) term *= static_cast<uint64_t>(width - span * mi);
    weight += term;
  }
  EXPECT_FALSE(weight.fits_wide());
  EXPECT_EQ(sums.weight_up_to(longest, m), weight);
  EXPECT_EQ(sums.weight_of_shape(m), weight);
  EXPECT_EQ(sums.weight_of_shape(m, 48), weight * 48);
}

}  // namespace
}  // namespace aufgaben
