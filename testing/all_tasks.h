// The tasks of some bounds (that pass a filter) from the search, in its
// order, to compare the samplers with.
#pragma once

#include <vector>

#include "search/filter.h"
#include "search/search.h"
#include "search/task.h"

namespace aufgaben {

template <typename Visit>
void for_each_task(const Bounds& bounds, const TaskFilter& filter,
                   Visit&& visit) {
  search_tasks(bounds, [&](const Task& task) {
    if (!filter.narrows() || filter.passes(task.length, task.t, task.s))
      visit(task);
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
