// The draw behind every sheet and practice: the tasks for bounds, count,
// seed, filter and number of groups, the same for the same five wherever
// they are drawn (aufgaben, the page), the first k of them (of every
// group) whatever the count.
//
// Groups are parallel versions of one sheet for a class test, drawn round
// by round: task k of group A uniformly among the tasks that pass the
// filter and no group has used yet, then task k of every other group
// uniformly among the unused tasks with the same |w| and s (so the same d
// and the same steps). Where A's task k has no unused partner left, that
// group's task k is A's task k again. No task is used twice otherwise.
//
// A seed keeps its tasks. A sheet, practice or class test drawn once from
// a seed is drawn again from it with the same tasks in the same order, in
// every later version: the seed is printed on the sheet and stands in the
// page's links. So the sampler that drew a request once draws it for good,
// with the same sequence of the engine's draws; a new method may take only
// what no route took before (what was refused or had no task), and a
// change inside a method may not move one of its draws. The routes of
// draw.cpp are tried in their order, the first that takes a request draws
// it, and that order is the rule. What it costs:
//  - the span sampler keeps every sheet without a filter of up to
//    1,000,001 values, which the quaternion sampler would draw as well;
//  - groups without a filter keep the span sampler where the shape sampler
//    takes the box (the box alone keeps w short), as before groups took
//    every box; elsewhere in that width the quaternion sampler draws them;
//  - the shape sampler draws every filter it takes, before the quaternion
//    sampler with s restricted and the sphere sampler could;
//  - the partners of groups are listed by shapes wherever the shape
//    sampler takes their |w| and s, and are on their sphere only beyond;
//  - the quaternion sampler draws every s span first and pair last
//    (quaternion_sampler.cpp), as before s could be restricted;
//  - a filter that leaves out A or B at P came later than all of these and
//    so moves nothing: the shape sampler draws it wherever it takes the
//    filter, applying it itself, and every later route checks it around
//    its own method (CheckedSampler), for group A and the partners alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "search/bounds.h"
#include "search/filter.h"
#include "search/status.h"
#include "search/task.h"
#include "search/task_list.h"

namespace aufgaben {

inline constexpr int kMostGroups = 6;

struct DrawRequest {
  Bounds bounds;
  uint64_t count = 0;
  std::optional<uint64_t> seed;  // nothing: draw one
  TaskFilter filter;
  int groups = 1;  // 1 to kMostGroups
};

struct DrawnSheet {
  // Ok where `tasks` holds the draw. Otherwise why there is none: the
  // bounds and filter refused (kBoxTooWide to kFilterPassesRarely), no
  // task between them (kNoTasks), none found in time (kNoneFoundInTime).
  Status error;
  // Group by group (A's tasks, then B's, …), each group the same number;
  // kept by their candidates (search/task_list.h).
  TaskList tasks;
  int groups = 1;
  uint64_t seed = 0;
  // What the person asking should be told, in this order: the seed drawn
  // for them (kSeedDrawn), that fewer tasks exist or were found than asked
  // for (kFewerTasks, kFewerFoundInTime), how often a group got group A's
  // task for want of another (kPartnerRepeated, kPartnerNotFoundInTime).
  std::vector<Status> notes;

  bool drawn() const { return error.ok(); }
  size_t per_group() const {
    return tasks.size() / static_cast<size_t>(groups);
  }
};

// Draws `count` tasks per group (all there are, with a note, where fewer
// exist). The seed is `seed`, or one drawn from the system and told in a
// note. Requires 1 <= groups <= kMostGroups.
DrawnSheet draw_sheet(const DrawRequest& request);

// One group, no filter.
inline DrawnSheet draw_sheet(const Bounds& bounds, uint64_t count,
                             std::optional<uint64_t> seed) {
  DrawRequest request;
  request.bounds = bounds;
  request.count = count;
  request.seed = seed;
  return draw_sheet(request);
}

}  // namespace aufgaben
