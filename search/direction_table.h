// DirectionTable: the direction vectors of whole length, (a, b, c) with
// a² + b² + c² a perfect square, for coordinates within one inclusive range.
// A row (all (b, c) for one |a|) is computed the first time it is asked for
// and kept, so the table grows only with the part of the search actually run.
#pragma once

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

  // Every (b, c) within the range with a² + b² + c² a perfect square, in
  // ascending order of b, then c. The span stays valid while the table lives.
  std::span<const Tail> row(int64_t a);

 private:
  std::vector<Tail> compute_row(uint64_t abs_a) const;

  int32_t lowest_;
  int32_t highest_;
  std::unordered_map<uint64_t, std::vector<Tail>> rows_;
};

}  // namespace aufgaben
