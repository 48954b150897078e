#include "sample/draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sample/span_sampler.h"
#include "sample/spans.h"
#include "search/search.h"
#include "search/status.h"
#include "testing/describe.h"
#include "testing/print_status.h"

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
  return describe(r.bounds) + ", " + std::to_string(r.count) + " tasks, " +
         std::to_string(r.groups) + " groups, " + describe(r.filter);
}

// Task k of the group `group`.
Task task_at(const DrawnSheet& sheet, int group, size_t k) {
  return sheet.tasks[static_cast<size_t>(group) * sheet.per_group() + k];
}

// Without a filter or groups the sheet is the span sampler's sequence, as
// every sheet before filters was drawn.
TEST(DrawTest, APlainSheetIsThePlainSamplersSequence) {
  for (const Bounds bounds : {Bounds{-5, 5}, Bounds{-20, 20}, Bounds{-7, 25}}) {
    const DrawnSheet sheet = draw_sheet(request_of(bounds, 25, 1));
    SpanSampler sampler(bounds);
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
      // Beyond 2,001 values: partners of long directions on their sphere.
      request_of({-100000, 100000}, 20, 4),
      request_of({INT32_MIN, INT32_MAX}, 20, 6),
      request_of({0, INT32_MAX}, 12, 3),
      request_of({INT32_MIN, -4000}, 12, 2),
      request_of({INT32_MIN, INT32_MAX}, 10, 3, kAll, {3, 9}),
  };
  for (const DrawRequest& request : cases) {
    const DrawnSheet sheet = draw_sheet(request);
    ASSERT_TRUE(sheet.drawn()) << describe(request) << ": " << sheet.error;
    ASSERT_EQ(sheet.groups, request.groups);
    ASSERT_EQ(sheet.tasks.size(), sheet.per_group() * sheet.groups);
    std::set<Candidate> seen;
    uint64_t repeated = 0;
    for (size_t k = 0; k < sheet.per_group(); ++k) {
      const Task& first = task_at(sheet, 0, k);
      EXPECT_TRUE(request.filter.passes(first.length, first.t, first.s));
      EXPECT_TRUE(seen.insert(candidate_of(first)).second) << describe(request);
      for (int g = 1; g < request.groups; ++g) {
        const Task& task = task_at(sheet, g, k);
        EXPECT_EQ(task.length, first.length) << describe(request);
        EXPECT_EQ(task.s, first.s) << describe(request);
        if (task == first) {
          ++repeated;
        } else {
          EXPECT_TRUE(seen.insert(candidate_of(task)).second)
              << describe(request);
        }
      }
    }
    // How often a group got A's task, for want of a partner left or
    // found in time: the last notes, together as often as it happened.
    uint64_t noted = 0;
    for (const Status& note : sheet.notes) {
      if (note.code() == Status::Code::kPartnerRepeated ||
          note.code() == Status::Code::kPartnerNotFoundInTime) {
        EXPECT_GT(note.number(0), 0) << describe(request);
        noted += static_cast<uint64_t>(note.number(0));
      }
    }
    EXPECT_EQ(noted, repeated) << describe(request);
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

// A task as "P w t s", the four that fix it.
std::string line_of(const Task& t) {
  std::string line;
  for (const Point* p : {&t.P, &t.w}) {
    line += "(" + std::to_string((*p)[0]) + "," + std::to_string((*p)[1]) +
            "," + std::to_string((*p)[2]) + ") ";
  }
  return line + std::to_string(t.t) + " " + std::to_string(t.s) + "\n";
}

// The same seed gives the same filtered sheet and the same groups on every
// platform and in every version: a sheet handed out is found again by its
// seed. These were drawn once and are those of the json sheets of
// aufgaben blatt with the same arguments (--grenzen -100 100 --laenge 3 7
// and --grenzen -20 20 --gruppen 2, --seed 5). Both come from the draw by
// proposal, so a change to which pairs (t, s) it indexes or to the draws it
// takes from the engine shows here. Among weights this large a bound off
// by one barely moves a draw; the small boxes of
// ShapeSamplerTest.ProposalsForAFixedSeedStayTheSame pin that.
TEST(DrawTest, FilteredAndGroupedSheetsForAFixedSeedStayTheSame) {
  struct Case {
    DrawRequest request;
    std::string expected;
  };
  Case cases[] = {
      {request_of({-100, 100}, 4, 1, kAll, {3, 7}),
       "(70,43,-28) (-2,2,-1) 7 7\n"
       "(-82,66,47) (2,-6,3) 5 5\n"
       "(89,-16,25) (-2,3,-6) 6 2\n"
       "(40,5,-76) (3,-2,-6) -20 1\n"},
      // Group A's three tasks, then B's.
      {request_of({-20, 20}, 3, 2),
       "(-6,3,-11) (1,4,-8) -1 1\n"
       "(14,6,-15) (-3,12,-4) -1 1\n"
       "(-15,-10,5) (-6,-12,-4) -1 1\n"
       "(-14,19,-4) (6,-6,3) 3 1\n"
       "(-12,11,5) (3,12,-4) -1 1\n"
       "(16,5,-8) (12,-4,6) -1 1\n"},
      // Beyond 2,001 values, where the box alone keeps w short: groups were
      // drawn here before they took every box, and still are the same.
      {request_of({-2001, 0}, 2, 2),
       "(-1080,-1856,-1997) (-22,-34,-31) -38 8\n"
       "(-1375,-327,-1875) (-28,-3,-24) -17 19\n"
       "(-855,-1830,-1052) (-34,-38,-1) -10 8\n"
       "(-1147,-1237,-782) (-24,-8,-27) -9 19\n"},
  };
  for (Case& c : cases) c.request.seed = 5;
  for (const Case& c : cases) {
    const DrawnSheet sheet = draw_sheet(c.request);
    std::string drawn;
    for (const Task& task : sheet.tasks) drawn += line_of(task);
    EXPECT_EQ(drawn, c.expected) << describe(c.request);
  }
}

TEST(DrawTest, FiltersThatLeaveFewOrNoneOrBoundsTooWideAreTold) {
  const DrawnSheet few = draw_sheet(request_of({-3, 5}, 10, 1, {1, 1}));
  ASSERT_TRUE(few.drawn()) << few.error;
  EXPECT_EQ(few.tasks.size(), 6u);
  ASSERT_EQ(few.notes.size(), 1u);
  // All 6, one group of 6, a filter.
  EXPECT_EQ(few.notes[0], Status(Status::Code::kFewerTasks, {6, 1, 6, 1}));

  // Two groups share the six tasks: three each.
  const DrawnSheet shared = draw_sheet(request_of({-3, 5}, 10, 2, {1, 1}));
  ASSERT_TRUE(shared.drawn()) << shared.error;
  EXPECT_EQ(shared.per_group(), 3u);
  ASSERT_FALSE(shared.notes.empty());
  EXPECT_EQ(shared.notes[0], Status(Status::Code::kFewerTasks, {6, 2, 3, 1}));

  // Groups that run out after some took A's task again: the note counts
  // the tasks used, which are all there are, not the groups' places.
  for (const DrawRequest& request :
       {request_of({-5, 5}, 100, 5), request_of({-3, 5}, 10, 4, {1, 1})}) {
    const DrawnSheet out = draw_sheet(request);
    ASSERT_TRUE(out.drawn()) << describe(request) << ": " << out.error;
    const auto all = static_cast<uint64_t>(
        count_exercises(request.bounds, request.filter).tasks);
    ASSERT_LT(out.per_group(), request.count) << describe(request);
    ASSERT_NE(out.tasks.size(), all) << describe(request) << ": no repeats";
    ASSERT_GE(out.notes.size(), 2u) << describe(request);
    EXPECT_EQ(out.notes[0], Status(Status::Code::kFewerTasks,
                                   {static_cast<int64_t>(all), request.groups,
                                    static_cast<int64_t>(out.per_group()),
                                    request.filter.narrows() ? 1 : 0}))
        << describe(request);
  }

  const DrawnSheet none = draw_sheet(request_of({-5, 5}, 10, 1, {3, 3}));
  EXPECT_EQ(none.error, Status(Status::Code::kNoTasks, {-5, 5, 1}));
  EXPECT_TRUE(none.notes.empty());
}

// Beyond 2,001 values a filter is listed by shapes where it keeps every
// coordinate of w at 1,000 or below (by |w|, by d over the least s, or by
// an s so large that longer directions leave P no place); a filter of s
// alone restricts the quaternion sampler wherever that takes the box; others
// are drawn on the spheres of their lengths where they leave at most 524,288,
// or from the quaternion sampler's tasks where at least 1 % of those pass.
// Groups take every box, a filter beside them as alone.
TEST(DrawTest, WideBoundsTakeEveryFilterOfFewLengthsOrOfSAlone) {
  constexpr int32_t kLowest = INT32_MIN;
  constexpr int32_t kHighest = INT32_MAX;
  struct Case {
    DrawRequest request;
    bool drawn;
  };
  DrawRequest by_distance = request_of({kLowest, kHighest}, 10, 2);
  by_distance.filter.d = {1, 1000};
  DrawRequest one_distance = by_distance;
  one_distance.filter.d = {100000, 100000};  // its 36 divisors as lengths
  DrawRequest all_distances = by_distance;
  all_distances.filter.d = {1, 2000000000};
  DrawRequest short_distances = by_distance;  // too many, too rare
  short_distances.filter.d = {1, 1000000};
  // Near the least share the quaternion sampler's tasks must pass: 41 of
  // the 4,096 probes (1 %) pass up to d = 7,900,000, 40 up to 7,800,000.
  DrawRequest often_enough = request_of({-1000000000, 1000000000}, 10, 1);
  often_enough.filter.d = {1, 7900000};
  DrawRequest just_too_rare = often_enough;
  just_too_rare.filter.d = {1, 7800000};
  const Case cases[] = {
      {request_of({-1000, 1000}, 10, 2), true},
      {request_of({-1001, 1000}, 10, 1, {1, 1}), true},  // 1000 at most
      {request_of({-1001, 1001}, 10, 1, {1, 1}), true},  // s alone
      {request_of({-1001, 1001}, 10, 1, {1, 1}, {3, 1001}), true},
      {request_of({-1001, 1001}, 10, 2, {2, 2}), true},
      {request_of({-1001, 1001}, 10, 2), true},
      {request_of({-1001, 1001}, 10, 2, {1, 1}), true},
      {request_of({-1001, 1001}, 10, 2, kAll, {1001, 1001}), true},
      {request_of({kLowest, kHighest}, 10, 1, {1, 1}), true},
      {request_of({kLowest, kHighest}, 10, 3, {1, 3}), true},
      {request_of({kLowest, kHighest}, 10, 1, {499, 499}), true},
      {request_of({0, kHighest}, 10, 1, {2, 9}), true},
      {request_of({4000, kHighest}, 10, 1, {4000, 4100}), true},
      {request_of({kLowest, kHighest}, 10, 1, kAll, {3, 1000}), true},
      {request_of({kLowest, kHighest}, 10, 3, kAll, {3, 9}), true},
      {request_of({kLowest, kHighest}, 10, 1, kAll, {3, 1001}), true},
      {request_of({kLowest, kHighest}, 10, 2, kAll, {1000000, 1000010}), true},
      {request_of({kLowest, kHighest}, 10, 1, kAll, {3, 524290}), true},
      // More lengths, but a share of the quaternion sampler's tasks: those
      // drawn again that fail.
      {request_of({kLowest, kHighest}, 10, 1, kAll, {3, 524291}), true},
      {request_of({kLowest, kHighest}, 10, 2, kAll, {5000000, 6000000}), true},
      {request_of({0, kHighest}, 10, 1, {1, 3}, {5000, 6000}), true},
      {request_of({kLowest, -1}, 10, 2, kAll, {70000, 70100}), true},
      {request_of({kLowest, kHighest}, 10, 1, {2145338, kHighest}), true},
      {request_of({0, kHighest}, 10, 2, kAll, {3, 30}), true},
      {request_of({kLowest, -1}, 10, 1, {1, 2}, {3, 30}), true},
      {request_of({-100000, 100000}, 10, 1, kAll, {80000, 80000}), true},
      // Far from 0 the sphere sampler takes W − 1 = 8·m² itself.
      {request_of({400, 1280400}, 10, 1), true},
      {by_distance, true},
      {one_distance, true},
      {all_distances, true},
      {short_distances, false},
      {often_enough, true},
      {just_too_rare, false},
  };
  for (const Case& c : cases) {
    const DrawnSheet sheet = draw_sheet(c.request);
    if (!c.drawn) {
      EXPECT_EQ(sheet.error.code(), Status::Code::kFilterPassesRarely)
          << describe(c.request) << ": " << sheet.error;
      EXPECT_EQ(sheet.error.number(0),
                static_cast<int64_t>(Status::Code::kTooManyLengths))
          << describe(c.request) << ": " << sheet.error;
      EXPECT_EQ(sheet.error.number(2), 524288)
          << describe(c.request) << ": " << sheet.error;
      continue;
    }
    ASSERT_TRUE(sheet.drawn()) << describe(c.request) << ": " << sheet.error;
    ASSERT_EQ(sheet.per_group(), c.request.count) << describe(c.request);
    for (const Task& task : sheet.tasks) {
      EXPECT_TRUE(c.request.filter.passes(task.length, task.t, task.s))
          << describe(c.request) << ": |w| " << task.length << ", s " << task.s;
      EXPECT_TRUE(make_task(c.request.bounds, task.P, task.w, task.t, task.s))
          << describe(c.request) << ": not a task";
    }
  }
  // At ±2^31 an s of 2^30 − 1 leaves spans for |w| = 3 only, and d = 3s
  // passes 2^31: a filter that says nothing of d does not cap it.
  constexpr int64_t kFar = (int64_t{1} << 30) - 1;
  const DrawnSheet far =
      draw_sheet(request_of({kLowest, kHighest}, 3, 1, {kFar, kFar}));
  ASSERT_TRUE(far.drawn()) << far.error;
  ASSERT_EQ(far.tasks.size(), 3u);
  for (const Task& task : far.tasks) {
    EXPECT_EQ(task.d, static_cast<uint64_t>(3 * kFar)) << "|w| " << task.length;
  }

  // How many lengths a refused filter leaves, and that s alone would do
  // (or may leave, where there are too many to look through); far from 0
  // the quaternion sampler takes no s that leaves the spans a short stretch
  // (4000 · 2 · 5000 · 64 > 2^31), so the sphere sampler draws, and beyond
  // W − 1 < 8·m² it too refuses, without naming s alone.
  const DrawnSheet refused = draw_sheet(short_distances);
  // 2,001 values at most with any filter, 524,288 lengths, this one
  // lets 1,000,000 through (looked through, not only bounded), and s alone
  // would do.
  EXPECT_EQ(refused.error,
            Status(Status::Code::kFilterPassesRarely,
                   {static_cast<int64_t>(Status::Code::kTooManyLengths), 2001,
                    524288, 1000000, 0, 0}));
  // A filter whose lengths have pairs but no direction that fits (of
  // length 1733 every direction has a coordinate below 1000) is drawn from
  // until the sphere sampler gives up, and says so.
  const DrawnSheet not_found =
      draw_sheet(request_of({1000, 9000000}, 10, 1, kAll, {1733, 1733}));
  EXPECT_EQ(not_found.error,
            Status(Status::Code::kNoneFoundInTime, {1000, 9000000, 1}));
  EXPECT_TRUE(not_found.notes.empty());
  const DrawnSheet far_s =
      draw_sheet(request_of({4000, kHighest}, 10, 1, {5000, 5000}));
  EXPECT_TRUE(far_s.drawn()) << far_s.error;
  for (const Task& task : far_s.tasks) EXPECT_EQ(task.s, 5000);
  const DrawnSheet farther_s =
      draw_sheet(request_of({20000, kHighest}, 10, 1, {20000, 20000}));
  EXPECT_EQ(farther_s.error, Status(Status::Code::kBoxTooFarFromZero, {16383}));
  // One past the border, the bound it names is the one below.
  const DrawnSheet past_border = draw_sheet(request_of({401, 1280400}, 10, 1));
  EXPECT_EQ(past_border.error, Status(Status::Code::kBoxTooFarFromZero, {399}));
}

}  // namespace
}  // namespace aufgaben
