#include "search/direction_table.h"

#include <algorithm>

#include "search/factor.h"

namespace aufgaben {

DirectionTable::DirectionTable(int32_t lowest, int32_t highest)
    : lowest_(lowest), highest_(highest) {}

std::span<const DirectionTable::Tail> DirectionTable::tails(int64_t a,
                                                            int64_t chunk) {
  // a fits 32 bits and the chunk number 27; both fit one key.
  const uint64_t key =
      (uint64_t{static_cast<uint32_t>(a)} << 32) | static_cast<uint32_t>(chunk);
  CachedChunk& cached = cache_[(key ^ (key >> 29)) % kCacheSize];
  if (cached.valid && cached.key == key) return cached.tails;
  auto it = chunks_.find(key);
  if (it == chunks_.end()) {
    std::vector<Tail> made = compute_chunk(a, chunk);
    const size_t cost = made.size() + kChunkCost;
    if (spent_ + cost > kBudget) {
      chunks_.clear();
      cache_.fill({});
      spent_ = 0;
    }
    spent_ += cost;
    it = chunks_.emplace(key, std::move(made)).first;
  }
  // The vectors in the map never move or change while kept, so the span
  // stays good until the map is cleared.
  cached = {key, it->second, true};
  return cached.tails;
}

std::vector<DirectionTable::Tail> DirectionTable::compute_chunk(int64_t a,
                                                                int64_t chunk) {
  std::vector<Tail> tails;
  const Range range{lowest_, highest_};
  const Range bs =
      Range{chunk * kChunkSize, chunk * kChunkSize + kChunkSize - 1}.intersect(
          range);
  if (a == 0 || bs.size() == 0) return tails;
  // The magnitudes |c| that a nonzero c in the range takes.
  const uint64_t c_min = range.lo > 0   ? magnitude(range.lo)
                         : range.hi < 0 ? magnitude(range.hi)
                                        : 1;
  const uint64_t c_max = std::max(magnitude(range.lo), magnitude(range.hi));
  const uint64_t abs_a = magnitude(a);
  const auto keep = [&](int64_t b, int64_t c) {
    if (range.contains(c) && c != a && c != b) {
      tails.push_back({static_cast<int32_t>(b), static_cast<int32_t>(c)});
    }
  };
  for (int64_t b = bs.lo; b <= bs.hi; ++b) {
    if (b == 0 || b == a) continue;
    const std::vector<uint64_t>& cs = completer_.completions(
        abs_a * abs_a + magnitude(b) * magnitude(b), c_min, c_max);
    for (auto c = cs.rbegin(); c != cs.rend(); ++c) {
      keep(b, -static_cast<int64_t>(*c));
    }
    for (const uint64_t c : cs) keep(b, static_cast<int64_t>(c));
  }
  return tails;
}

}  // namespace aufgaben
