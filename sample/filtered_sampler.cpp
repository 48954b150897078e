#include "sample/filtered_sampler.h"

#include <algorithm>
#include <array>
#include <utility>

#include "sample/random.h"
#include "search/factor.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// The least whole length of a direction: no coordinate may be 0 and no two
// the same, which rules out 1 and 2; (1, 2, −2) has length 3.
constexpr int64_t kShortestLength = 3;

// The least r with r·r >= n.
int64_t ceil_sqrt(int64_t n) {
  if (n <= 0) return 0;
  const auto r = static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(n)));
  return r * r == n ? r : r + 1;
}

// The orders and signs of magnitudes m in a fixed order, without repeats,
// whose three values differ pairwise and lie in `box`.
std::vector<Point> arrangements_of(const int32_t (&m)[3], const Range& box) {
  static constexpr std::array<std::array<int, 3>, 6> kOrders{
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  std::vector<Point> found;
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
      if (std::find(found.begin(), found.end(), w) == found.end()) {
        found.push_back(w);
      }
    }
  }
  return found;
}

}  // namespace

std::optional<std::string> FilteredSampler::unsupported(const Bounds& bounds) {
  const int64_t width = int64_t{bounds.upper} - bounds.lower + 1;
  if (width > kMostValues) {
    return "Grenzen zu weit: mit Filtern oder Gruppen nimmt ein "
           "Aufgabenblatt höchstens " +
           std::to_string(kMostValues) + " ganze Zahlen zwischen den Grenzen";
  }
  return std::nullopt;
}

FilteredSampler::FilteredSampler(const Bounds& bounds, const TaskFilter& filter,
                                 Method method)
    : bounds_(bounds),
      box_(box_of(bounds)),
      width_(std::max<int64_t>(0, box_.size())),
      filter_(filter),
      s_values_(s_values_of(box_)) {
  if (width_ < kFewestValues) return;
  list_shapes();
  if (cumulative_.empty()) return;
  if (method == Method::kAuto && cumulative_.back() <= kMostListed) {
    list_all_tasks();
    has_tasks_ = listed_.size() > 0;
    return;
  }
  has_tasks_ = search_for_any_task();
}

Ranges FilteredSampler::s_values_for(int64_t length) const {
  return s_values_.intersect(
      filter_.s_for_length(static_cast<uint64_t>(length)));
}

// Every place of P needs W − L·z >= 1 for the largest magnitude z.
int64_t FilteredSampler::longest_span(const Shape& shape) const {
  return (width_ - 1) / shape.m[2];
}

Wide FilteredSampler::span_weight(const Shape& shape, const Ranges& s_values,
                                  int64_t span) const {
  Wide weight = pairs_with_span(box_, s_values, span);
  for (const int32_t m : shape.m) {
    weight *= static_cast<Wide>(width_ - span * m);
  }
  return weight;
}

Wide FilteredSampler::shape_weight(const Shape& shape) const {
  const Ranges s_values = s_values_for(shape.length);
  Wide sum = 0;
  for (int64_t span = 2; span <= longest_span(shape); ++span) {
    sum += span_weight(shape, s_values, span);
  }
  return sum * static_cast<Wide>(shape.arrangements);
}

// Walks the magnitudes x <= y <= z of every direction of whole length the
// filter can let through: the least s that passes at all needs spans of 2s,
// so z <= (W − 1)/(2s), and the lengths are those of the filter's range
// that some passing s and d allow.
void FilteredSampler::list_shapes() {
  const Ranges s_passing = s_values_.intersect(filter_.s);
  if (s_passing.empty()) return;
  const int64_t s_least = s_passing.least();
  const int64_t s_most = s_passing.parts[s_passing.count - 1].hi;
  const int64_t largest_value = std::max(-box_.lo, box_.hi);
  const int64_t most = std::min((width_ - 1) / (2 * s_least), largest_value);
  if (most < 1) return;
  const Range lengths =
      filter_.length
          .intersect({kShortestLength,
                      static_cast<int64_t>(
                          floor_sqrt(static_cast<uint64_t>(3 * most * most)))})
          .intersect({ceil_div(filter_.d.lo, s_most), filter_.d.hi / s_least});
  if (lengths.size() == 0) return;
  const int64_t lo_square = lengths.lo * lengths.lo;
  const int64_t hi_square = lengths.hi * lengths.hi;
  Wide sum = 0;
  const auto consider = [&](int64_t x, int64_t y, int64_t z, int64_t n) {
    Shape shape{{static_cast<int32_t>(x), static_cast<int32_t>(y),
                 static_cast<int32_t>(z)},
                static_cast<int32_t>(n),
                0};
    if (n < lengths.lo || n > lengths.hi || s_values_for(n).empty()) return;
    shape.arrangements =
        static_cast<int32_t>(arrangements_of(shape.m, box_).size());
    if (shape.arrangements == 0) return;
    const Wide weight = shape_weight(shape);
    if (weight == 0) return;
    sum += weight;
    shapes_.push_back(shape);
    cumulative_.push_back(sum);
  };
  // Short runs of z are walked; long ones are read off the divisors of
  // x² + y² (SquareCompleter), which costs a factorisation instead of a
  // step per z.
  constexpr int64_t kLongestWalk = 48;
  SquareCompleter completer;
  // Each magnitude m needs m or −m in the box: the same values as s.
  const Ranges magnitudes = s_values_.intersect({1, most});
  if (magnitudes.empty()) return;
  for (int64_t x = magnitudes.least(); x <= most; ++x) {
    for (int64_t y = x; y <= most; ++y) {
      const int64_t base = x * x + y * y;
      if (base + y * y > hi_square) break;
      const int64_t z_lo = std::max(y, ceil_sqrt(lo_square - base));
      const int64_t z_hi = std::min(
          most, static_cast<int64_t>(
                    floor_sqrt(static_cast<uint64_t>(hi_square - base))));
      if (z_hi - z_lo >= kLongestWalk) {
        for (const uint64_t z : completer.completions(
                 static_cast<uint64_t>(base), static_cast<uint64_t>(z_lo),
                 static_cast<uint64_t>(z_hi))) {
          const auto zz = static_cast<int64_t>(z);
          consider(x, y, zz,
                   static_cast<int64_t>(
                       floor_sqrt(static_cast<uint64_t>(base + zz * zz))));
        }
        continue;
      }
      auto n = static_cast<int64_t>(
          floor_sqrt(static_cast<uint64_t>(base + z_lo * z_lo)));
      for (int64_t z = z_lo; z <= z_hi; ++z) {
        const int64_t square = base + z * z;
        while ((n + 1) * (n + 1) <= square) ++n;
        if (n * n == square) consider(x, y, z, n);
      }
    }
  }
}

template <typename Visit>
bool FilteredSampler::for_each_line(Visit&& visit) const {
  for (const Shape& shape : shapes_) {
    const Ranges s_values = s_values_for(shape.length);
    const std::vector<Point> ws = arrangements_of(shape.m, box_);
    for (int64_t span = 2; span <= longest_span(shape); ++span) {
      const Wide pairs = pairs_with_span(box_, s_values, span);
      for (Wide k = 0; k < pairs; ++k) {
        const auto [t, s] = nth_pair_with_span(box_, s_values, span, k);
        for (const Point& w : ws) {
          if (!visit(w, t, s)) return false;
        }
      }
    }
  }
  return true;
}

// Some (w, t, s) that leaves every coordinate 15 places or more settles it
// at once; otherwise every (w, t, s) the proposal can make is tried.
bool FilteredSampler::search_for_any_task() const {
  for (const Shape& shape : shapes_) {
    const Ranges s_values = s_values_for(shape.length);
    for (int64_t span = 2; span <= longest_span(shape); ++span) {
      if (width_ - span * shape.m[2] < kPlacesThatAlwaysFit) break;
      if (pairs_with_span(box_, s_values, span) > 0) return true;
    }
  }
  return !for_each_line([&](const Point& w, int64_t t, int64_t s) {
    return !has_base_point(bounds_, w, t, s);
  });
}

void FilteredSampler::list_all_tasks() {
  for_each_line([&](const Point& w, int64_t t, int64_t s) {
    std::array<Range, 3> places{};
    for (size_t i = 0; i < 3; ++i) places[i] = base_places(box_, w[i], t, s);
    for (int64_t x = places[0].lo; x <= places[0].hi; ++x) {
      for (int64_t y = places[1].lo; y <= places[1].hi; ++y) {
        for (int64_t z = places[2].lo; z <= places[2].hi; ++z) {
          if (auto task = make_task(bounds_, {x, y, z}, w, t, s)) {
            listed_.add(*task);
          }
        }
      }
    }
    return true;
  });
  listing_ = true;
}

const FilteredSampler::Drawable& FilteredSampler::drawable(size_t index) {
  auto [it, made] = drawable_.try_emplace(index);
  if (made) {
    const Shape& shape = shapes_[index];
    const Ranges s_values = s_values_for(shape.length);
    Wide sum = 0;
    for (int64_t span = 2; span <= longest_span(shape); ++span) {
      sum += span_weight(shape, s_values, span);
      it->second.spans.push_back(sum);
    }
    it->second.arrangements = arrangements_of(shape.m, box_);
  }
  return it->second;
}

std::optional<Task> FilteredSampler::propose(std::mt19937_64& rng) {
  const Wide r = draw_below(rng, cumulative_.back());
  const auto index = static_cast<size_t>(
      std::upper_bound(cumulative_.begin(), cumulative_.end(), r) -
      cumulative_.begin());
  const Shape& shape = shapes_[index];
  const Ranges s_values = s_values_for(shape.length);
  const Drawable& ways = drawable(index);
  const std::vector<Wide>& spans = ways.spans;
  const Wide at = draw_below(rng, spans.back());
  const int64_t span =
      2 + (std::upper_bound(spans.begin(), spans.end(), at) - spans.begin());
  const auto [t, s] = nth_pair_with_span(
      box_, s_values, span,
      draw_below(rng, pairs_with_span(box_, s_values, span)));
  const Point& w = ways.arrangements[static_cast<size_t>(
      draw_below(rng, static_cast<Wide>(ways.arrangements.size())))];
  return make_task(bounds_, draw_base_point(rng, box_, w, t, s), w, t, s);
}

std::optional<Task> FilteredSampler::next(std::mt19937_64& rng,
                                          const TaskSet* taken) {
  if (!has_tasks_) return std::nullopt;
  if (listing_) return listed_.next(rng, taken);
  while (true) {
    if (drawn_.mostly_repeats()) {
      // Draws keep finding tasks drawn before: perhaps half of all are
      // drawn. List the ones left and go on by shuffling those, which is
      // just as uniform and ends where none is left.
      list_all_tasks();
      listed_.remove(drawn_);
      return next(rng, taken);
    }
    const std::optional<Task> task = propose(rng);
    if (task && drawn_.take(*task, taken)) return task;
  }
}

}  // namespace aufgaben
