#include "sample/draw.h"

#include <algorithm>
#include <random>

#include "sample/sampler.h"

namespace aufgaben {
namespace {

uint64_t random_seed() {
  std::random_device device;
  return (uint64_t{device()} << 32) | device();
}

}  // namespace

DrawnSheet draw_sheet(const Bounds& bounds, uint64_t count,
                      std::optional<uint64_t> seed) {
  DrawnSheet sheet;
  if (auto why = TaskSampler::unsupported(bounds)) {
    sheet.status = DrawnSheet::Status::kBoundsTooWide;
    sheet.error = std::move(*why);
    return sheet;
  }
  TaskSampler sampler(bounds);
  if (!sampler.has_tasks()) {
    sheet.status = DrawnSheet::Status::kNoTasks;
    sheet.error = "zwischen den Grenzen " + std::to_string(bounds.lower) +
                  " und " + std::to_string(bounds.upper) +
                  " gibt es keine Aufgabe";
    return sheet;
  }
  if (seed) {
    sheet.seed = *seed;
  } else {
    sheet.seed = random_seed();
    sheet.notes.push_back("Seed " + std::to_string(sheet.seed));
  }
  std::mt19937_64 rng(sheet.seed);
  sheet.tasks.reserve(static_cast<size_t>(std::min<uint64_t>(count, 4096)));
  while (sheet.tasks.size() < count) {
    std::optional<Task> task = sampler.next(rng);
    if (!task) break;
    sheet.tasks.push_back(*task);
  }
  if (sheet.tasks.size() < count) {
    sheet.notes.push_back("Es gibt nur " + std::to_string(sheet.tasks.size()) +
                          " Aufgaben zwischen diesen Grenzen");
  }
  return sheet;
}

}  // namespace aufgaben
