// The draw behind every sheet and practice: the tasks for bounds, count and
// seed, the same for the same three wherever they are drawn (aufgaben, the
// page), the first k of them whatever the count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/bounds.h"
#include "search/task.h"

namespace aufgaben {

struct DrawnSheet {
  enum class Status {
    kDrawn,          // `tasks` holds the draw
    kBoundsTooWide,  // no draw; `error` says why
    kNoTasks,        // no draw; the bounds hold no task, `error` says so
  };
  Status status = Status::kDrawn;
  std::vector<Task> tasks;
  uint64_t seed = 0;
  // What the person asking should be told, in this order, in German: the
  // seed drawn for them, that fewer tasks exist than asked for.
  std::vector<std::string> notes;
  std::string error;
};

// Draws `count` tasks (all there are, with a note, where fewer exist). The
// seed is `seed`, or one drawn from the system and told in a note.
DrawnSheet draw_sheet(const Bounds& bounds, uint64_t count,
                      std::optional<uint64_t> seed);

}  // namespace aufgaben
