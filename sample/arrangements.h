// The arrangements of a shape: the directions w made of three magnitudes
// (x, y, z >= 0) in every order and with every sign, each once, whose three
// values differ pairwise and lie in a box (the values of every coordinate).
//
// The filtered sampler weighs a shape by how many arrangements it has and
// draws one of them uniformly by its place in a fixed order. The number is
// told from the repeated and zero magnitudes alone; the arrangements
// themselves are made only for the shape drawn, and only up to the one
// drawn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "search/box.h"

namespace aufgaben {

using Magnitudes = std::array<int64_t, 3>;

// At most 6 orders times 8 signs.
inline constexpr size_t kMostArrangements = 48;

struct Arrangements {
  std::array<Point, kMostArrangements> ways{};
  size_t count = 0;
};

// The number of arrangements of m in `box`.
int64_t count_arrangements(const Magnitudes& m, const Range& box);

// The first `enough` arrangements of m in `box` (all, where fewer), in the
// order of a draw: the orders of m's places (0, 1, 2), (0, 2, 1), (1, 0, 2),
// (1, 2, 0), (2, 0, 1), (2, 1, 0), within each the signs by the bits of
// 0 to 7 (bit i: coordinate i negated), each direction where first made.
Arrangements list_arrangements(const Magnitudes& m, const Range& box,
                               size_t enough = kMostArrangements);

}  // namespace aufgaben
