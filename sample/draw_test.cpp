#include "sample/draw.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "sample/sampler.h"
#include "sample/spans.h"

namespace aufgaben {
namespace {

constexpr Range kAll{1, TaskFilter::kMost};

DrawRequest request_of(Bounds bounds, uint64_t count, int groups,
                       Range s = kAll, Range length = kAll) {
  DrawRequest request;
  request.bounds = bounds;
  request.count = count;
  request.seed = 7;
  request.groups = groups;
  request.filter.s = s;
  request.filter.length = length;
  return request;
}

std::string describe(const DrawRequest& r) {
  return "bounds " + std::to_string(r.bounds.lower) + ".." +
         std::to_string(r.bounds.upper) + ", " + std::to_string(r.count) +
         " tasks, " + std::to_string(r.groups) + " groups, s " +
         std::to_string(r.filter.s.lo) + ".." + std::to_string(r.filter.s.hi);
}

// Task k of the group `group`.
const Task& task_at(const DrawnSheet& sheet, int group, size_t k) {
  return sheet.tasks[static_cast<size_t>(group) * sheet.per_group() + k];
}

// Without a filter or groups the sheet is the plain sampler's sequence, as
// every sheet before filters was drawn.
TEST(DrawTest, APlainSheetIsThePlainSamplersSequence) {
  for (const Bounds bounds : {Bounds{-5, 5}, Bounds{-20, 20}, Bounds{-7, 25}}) {
    const DrawnSheet sheet = draw_sheet(request_of(bounds, 25, 1));
    TaskSampler sampler(bounds);
    std::mt19937_64 rng(7);
    ASSERT_EQ(sheet.tasks.size(), 25u);
    for (const Task& task : sheet.tasks) EXPECT_EQ(task, *sampler.next(rng));
  }
}

// Group by group and task by task the same |w| and s, no task twice except
// where a group had to take A's, as often as the note says; drawn again,
// the same; drawn shorter, the first tasks of every group.
TEST(DrawTest, GroupsMatchTaskByTaskShareNothingAndKeepThePrefix) {
  const DrawRequest cases[] = {
      request_of({-20, 20}, 30, 2),
      request_of({-8, 8}, 12, 3, {1, 2}),
      request_of({-1000, 1000}, 30, 6),
      request_of({-10, 10}, 10, 4, kAll, {3, 7}),
      request_of({-5, 5}, 40, 6),  // runs out of partners
  };
  for (const DrawRequest& request : cases) {
    const DrawnSheet sheet = draw_sheet(request);
    ASSERT_EQ(sheet.status, DrawnSheet::Status::kDrawn) << describe(request);
    ASSERT_EQ(sheet.groups, request.groups);
    ASSERT_EQ(sheet.tasks.size(), sheet.per_group() * sheet.groups);
    std::set<TaskKey> seen;
    uint64_t repeated = 0;
    for (size_t k = 0; k < sheet.per_group(); ++k) {
      const Task& first = task_at(sheet, 0, k);
      EXPECT_TRUE(request.filter.passes(first.length, first.s));
      EXPECT_TRUE(seen.insert(key_of(first)).second) << describe(request);
      for (int g = 1; g < request.groups; ++g) {
        const Task& task = task_at(sheet, g, k);
        EXPECT_EQ(task.length, first.length) << describe(request);
        EXPECT_EQ(task.s, first.s) << describe(request);
        if (task == first) {
          ++repeated;
        } else {
          EXPECT_TRUE(seen.insert(key_of(task)).second) << describe(request);
        }
      }
    }
    const bool noted = !sheet.notes.empty() &&
                       sheet.notes.back().find("Gruppe A") != std::string::npos;
    EXPECT_EQ(noted, repeated > 0) << describe(request);
    if (repeated > 1) {
      EXPECT_NE(sheet.notes.back().find(std::to_string(repeated) + " Fällen"),
                std::string::npos)
          << sheet.notes.back();
    }
    EXPECT_EQ(draw_sheet(request).tasks, sheet.tasks) << describe(request);
    DrawRequest shorter = request;
    shorter.count = sheet.per_group() / 2;
    const DrawnSheet prefix = draw_sheet(shorter);
    ASSERT_EQ(prefix.per_group(), shorter.count);
    for (int g = 0; g < request.groups; ++g) {
      for (size_t k = 0; k < shorter.count; ++k) {
        EXPECT_EQ(task_at(prefix, g, k), task_at(sheet, g, k))
            << describe(request) << ", group " << g << ", task " << k;
      }
    }
  }
}

TEST(DrawTest, FiltersThatLeaveFewOrNoneOrBoundsTooWideAreTold) {
  const DrawnSheet few = draw_sheet(request_of({-3, 5}, 10, 1, {1, 1}));
  ASSERT_EQ(few.status, DrawnSheet::Status::kDrawn);
  EXPECT_EQ(few.tasks.size(), 6u);
  ASSERT_EQ(few.notes.size(), 1u);
  EXPECT_EQ(few.notes[0],
            "Es gibt nur 6 Aufgaben zwischen diesen Grenzen, die zum Filter "
            "passen");

  // Two groups share the six tasks: three each.
  const DrawnSheet shared = draw_sheet(request_of({-3, 5}, 10, 2, {1, 1}));
  ASSERT_EQ(shared.status, DrawnSheet::Status::kDrawn);
  EXPECT_EQ(shared.per_group(), 3u);
  ASSERT_FALSE(shared.notes.empty());
  EXPECT_EQ(shared.notes[0],
            "Es gibt nur 6 Aufgaben zwischen diesen Grenzen, die zum Filter "
            "passen; jede Gruppe hat 3");

  const DrawnSheet none = draw_sheet(request_of({-5, 5}, 10, 1, {3, 3}));
  EXPECT_EQ(none.status, DrawnSheet::Status::kNoTasks);
  EXPECT_EQ(none.error,
            "zwischen den Grenzen -5 und 5 gibt es keine Aufgabe, die zum "
            "Filter passt");

  for (const int groups : {1, 2}) {
    const DrawnSheet wide =
        draw_sheet(request_of({-1001, 1000}, 10, groups, {1, groups}));
    EXPECT_EQ(wide.status, DrawnSheet::Status::kBoundsTooWide) << groups;
  }
  EXPECT_EQ(draw_sheet(request_of({-1000, 1000}, 10, 2)).status,
            DrawnSheet::Status::kDrawn);
}

}  // namespace
}  // namespace aufgaben
