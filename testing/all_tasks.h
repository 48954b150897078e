// The tasks of some bounds from the search, to compare the samplers with:
// exercises with s > 0, and those with s < 0 whose −s is no value of the
// box (their task is not listed otherwise).
#pragma once

#include <vector>

#include "search/filter.h"
#include "search/search.h"
#include "search/task.h"

namespace aufgaben {

template <typename Visit>
void for_each_task(const Bounds& bounds, const TaskFilter& filter,
                   Visit&& visit) {
  search_exercises(bounds, [&](const Exercise& e) {
    const auto s = static_cast<int64_t>(e.s);
    if (s >= 0 || -s > bounds.upper) {
      const Task task = task_of(e);
      if (!filter.narrows() || filter.passes(task.length, task.s)) visit(task);
    }
    return true;
  });
}

inline std::vector<Task> all_tasks(const Bounds& bounds,
                                   const TaskFilter& filter = {}) {
  std::vector<Task> tasks;
  for_each_task(bounds, filter, [&](const Task& t) { tasks.push_back(t); });
  return tasks;
}

}  // namespace aufgaben
