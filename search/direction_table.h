// DirectionTable: the direction vectors (a, b, c) that can take part in an
// exercise: whole length (a² + b² + c² a perfect square), no zero coordinate
// (a zero w_i leaves M_i equal to P_i) and pairwise different coordinates,
// b and c within one inclusive range.
//
// The c that complete (a, b) come from the divisors of a² + b² (see
// factor.h), so finding them costs a factorisation, not a scan of the range.
// Entries are made in chunks of kChunkSize values of b, the first time a
// chunk is asked for, and kept while the kept entries stay below a fixed
// budget; beyond it the table starts afresh. So the table grows only with the
// part of the search actually run, and never beyond the budget, however wide
// the range.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "search/box.h"
#include "search/factor.h"
#include "search/whole_numbers.h"

namespace aufgaben {

class DirectionTable {
 public:
  struct Tail {
    int32_t b;
    int32_t c;
  };

  static constexpr int64_t kChunkSize = 64;

  // Coordinates b and c range over [lowest, highest].
  DirectionTable(int32_t lowest, int32_t highest);

  // Calls visit(tail) for every (b, c) with b in `b_range` (and the table's
  // range), in ascending order of b, then c, for as long as it returns true.
  // `visit` must not use the table.
  template <typename Visit>
  void for_each_tail(int64_t a, const Range& b_range, Visit&& visit) {
    const Range bs = b_range.intersect({lowest_, highest_});
    if (bs.size() == 0) return;
    for (int64_t chunk = floor_div(bs.lo, kChunkSize);
         chunk <= floor_div(bs.hi, kChunkSize); ++chunk) {
      for (const Tail& tail : tails(a, chunk)) {
        if (tail.b >= bs.lo && tail.b <= bs.hi && !visit(tail)) return;
      }
    }
  }

  // Every (b, c) with b in chunk `chunk` (kChunkSize·chunk up to the next
  // chunk), c in the range, in ascending order of b, then c. The span stays
  // valid until the table is next asked.
  std::span<const Tail> tails(int64_t a, int64_t chunk);

 private:
  std::vector<Tail> compute_chunk(int64_t a, int64_t chunk);

  // The search asks for the same few chunks for every base point; a small
  // direct-mapped cache in front of the hash map answers most of those asks.
  struct CachedChunk {
    uint64_t key = 0;
    std::span<const Tail> tails;
    bool valid = false;
  };
  static constexpr size_t kCacheSize = 256;
  // What the kept chunks may cost, counted in tails of 8 bytes, a chunk's
  // own upkeep as kChunkCost: under 1 MB. Every direction of a box of ±100
  // values fits (some 38,000), so only wider boxes ever start afresh.
  static constexpr size_t kBudget = size_t{1} << 16;
  static constexpr size_t kChunkCost = 16;

  int32_t lowest_;
  int32_t highest_;
  std::unordered_map<uint64_t, std::vector<Tail>> chunks_;
  size_t spent_ = 0;
  std::array<CachedChunk, kCacheSize> cache_{};
  SquareCompleter completer_;
};

}  // namespace aufgaben
