// The draw behind `blatt` and `ueben`: the tasks of a sheet for bounds,
// count and seed, the same for the same three in every format, the first k
// of them whatever the count.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cli/messages.h"
#include "search/bounds.h"
#include "search/task.h"

namespace aufgaben {

struct DrawnSheet {
  std::vector<Task> tasks;
  uint64_t seed = 0;
  int status = 0;  // not 0: no tasks, and the reason has been told
};

// Draws `count` tasks (all there are, with a note, where fewer exist). The
// seed is `seed`, or one drawn from the system and told in a note. Bounds
// too wide for a sheet are status 2, bounds without a task status 1.
DrawnSheet draw_sheet(const Bounds& bounds, uint64_t count,
                      std::optional<uint64_t> seed, const Messages& messages);

}  // namespace aufgaben
