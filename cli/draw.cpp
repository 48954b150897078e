#include "cli/draw.h"

#include <algorithm>
#include <random>
#include <string>

#include "sample/sampler.h"

namespace aufgaben {
namespace {

uint64_t random_seed(const Messages& messages) {
  std::random_device device;
  const uint64_t seed = (uint64_t{device()} << 32) | device();
  messages.note("Seed " + std::to_string(seed));
  return seed;
}

}  // namespace

DrawnSheet draw_sheet(const Bounds& bounds, uint64_t count,
                      std::optional<uint64_t> seed, const Messages& messages) {
  DrawnSheet sheet;
  if (const auto why = TaskSampler::unsupported(bounds)) {
    messages.error("--grenzen: " + *why);
    sheet.status = 2;
    return sheet;
  }
  TaskSampler sampler(bounds);
  if (!sampler.has_tasks()) {
    messages.error("zwischen den Grenzen " + std::to_string(bounds.lower) +
                   " und " + std::to_string(bounds.upper) +
                   " gibt es keine Aufgabe");
    sheet.status = 1;
    return sheet;
  }
  sheet.seed = seed ? *seed : random_seed(messages);
  std::mt19937_64 rng(sheet.seed);
  sheet.tasks.reserve(static_cast<size_t>(std::min<uint64_t>(count, 4096)));
  while (sheet.tasks.size() < count) {
    std::optional<Task> task = sampler.next(rng);
    if (!task) break;
    sheet.tasks.push_back(*task);
  }
  if (sheet.tasks.size() < count) {
    messages.note("Es gibt nur " + std::to_string(sheet.tasks.size()) +
                  " Aufgaben zwischen diesen Grenzen");
  }
  return sheet;
}

}  // namespace aufgaben
