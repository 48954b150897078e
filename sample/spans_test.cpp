#include "sample/spans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "search/test_support.h"

namespace aufgaben {
namespace {

// Candidates that differ in one value by one, as neighbouring proposals
// do: nearby values must not crowd into the same slots and lose each other.
Candidate nearby(uint32_t i) {
  const auto v = static_cast<int64_t>(i);
  return {{v % 7, v / 7 % 5, -(v % 3)}, {1, v / 105 % 11, 2}, v / 1155, 1};
}

// The set against std::set over enough candidates to grow its table many
// times: a candidate is new exactly once, everything added is found, and
// nothing else is.
TEST(TaskSetTest, KeepsEveryCandidateOnceAsItGrows) {
  constexpr uint32_t kCount = 50'000;
  TaskSet set;
  std::set<Candidate> reference;
  EXPECT_FALSE(set.contains(nearby(0)));  // and empty
  for (uint32_t i = 0; i < kCount; ++i) {
    // Every third candidate again, some of them long after they came.
    const Candidate candidate = nearby(i % 3 == 0 ? i / 2 : i);
    const bool added = reference.insert(candidate).second;
    ASSERT_EQ(set.insert(candidate), added)
        << testing::PrintToString(candidate);
    ASSERT_EQ(set.size(), reference.size());
  }
  for (const Candidate& candidate : reference) {
    EXPECT_TRUE(set.contains(candidate)) << testing::PrintToString(candidate);
  }
  for (uint32_t i = kCount; i < 2 * kCount; ++i) {
    const Candidate other = nearby(i);
    if (reference.contains(other)) continue;
    EXPECT_FALSE(set.contains(other)) << testing::PrintToString(other);
  }
}

}  // namespace
}  // namespace aufgaben
