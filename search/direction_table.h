// DirectionTable: the direction vectors (a, b, c) that can take part in an
// exercise: whole length (a² + b² + c² a perfect square) and pairwise
// different coordinates, each within one inclusive range. A row (all (b, c)
// for one a) is computed the first time it is asked for and kept, so the
// table grows only with the part of the search actually run.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace aufgaben {

class DirectionTable {
 public:
  struct Tail {
    int32_t b;
    int32_t c;
  };

  // Coordinates b and c range over [lowest, highest].
  DirectionTable(int32_t lowest, int32_t highest);

  // Every (b, c) within the range with a² + b² + c² a perfect square and a,
  // b, c pairwise different, in ascending order of b, then c. The span stays
  // valid while the table lives.
  std::span<const Tail> row(int64_t a);

 private:
  std::vector<Tail> compute_row(int64_t a) const;

  // The search asks for the same few rows for every base point; a small
  // direct-mapped cache in front of the hash map answers most of those asks.
  struct CachedRow {
    int64_t a = 0;
    std::span<const Tail> tails;
    bool valid = false;
  };
  static constexpr size_t kCacheSize = 256;

  int32_t lowest_;
  int32_t highest_;
  std::unordered_map<int64_t, std::vector<Tail>> rows_;
  std::array<CachedRow, kCacheSize> cache_{};
};

}  // namespace aufgaben
