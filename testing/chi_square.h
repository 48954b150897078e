// Pearson's chi-square test for the uniformity tests of the samplers.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>

namespace aufgaben {

// Pearson's statistic of `observed` against `expected` shares (summing to
// 1), categories with fewer than 5 expected merged into one, and its degrees
// of freedom: the categories compared, less one.
struct ChiSquare {
  double statistic = 0;
  int degrees = 0;
};

inline ChiSquare chi_square(const std::map<int64_t, double>& expected_share,
                            const std::map<int64_t, int>& observed, int draws) {
  ChiSquare result;
  int categories = 0;
  double rest_expected = 0;
  double rest_observed = 0;
  for (const auto& [category, share] : expected_share) {
    const double e = share * draws;
    const auto it = observed.find(category);
    const double o = it == observed.end() ? 0 : it->second;
    if (e < 5) {
      rest_expected += e;
      rest_observed += o;
      continue;
    }
    result.statistic += (o - e) * (o - e) / e;
    ++categories;
  }
  if (rest_expected > 0) {
    result.statistic += (rest_observed - rest_expected) *
                        (rest_observed - rest_expected) / rest_expected;
    ++categories;
  }
  result.degrees = categories - 1;
  return result;
}

// The value a chi-square statistic with `degrees` degrees of freedom exceeds
// with probability 10⁻⁶, by the Wilson–Hilferty approximation: (χ²/k)^(1/3)
// is close to normal with mean 1 − 2/(9k) and variance 2/(9k). It errs a
// little on the high side (7 % at 3 degrees, under 2.5 % from 10 on), so a
// right sampler fails it less often still.
inline double chi_square_limit(int degrees) {
  constexpr double kNormalQuantile = 4.753424;  // Φ⁻¹(1 − 10⁻⁶)
  const double k = degrees;
  const double spread = 2.0 / (9.0 * k);
  const double root = 1.0 - spread + kNormalQuantile * std::sqrt(spread);
  return k * root * root * root;
}

}  // namespace aufgaben
