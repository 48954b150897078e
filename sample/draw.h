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
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/bounds.h"
#include "search/filter.h"
#include "search/task.h"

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
  enum class Status {
    kDrawn,          // `tasks` holds the draw
    kBoundsTooWide,  // no draw; `error` says why
    kNoTasks,        // no draw; no task passes, `error` says so
    kNoneFound,      // no draw; none found in time, `error` says so
  };
  Status status = Status::kDrawn;
  // Group by group (A's tasks, then B's, …), each group the same number.
  std::vector<Task> tasks;
  int groups = 1;
  uint64_t seed = 0;
  // What the person asking should be told, in this order, in German: the
  // seed drawn for them, that fewer tasks exist than asked for, how often a
  // group got group A's task for want of another.
  std::vector<std::string> notes;
  std::string error;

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
