#include "sample/draw.h"

#include <algorithm>
#include <map>
#include <random>
#include <utility>

#include "sample/shape_sampler.h"
#include "sample/span_sampler.h"
#include "sample/spans.h"
#include "sample/sphere_sampler.h"
#include "sample/quaternion_sampler.h"

namespace aufgaben {
namespace {

uint64_t random_seed() {
  std::random_device device;
  return (uint64_t{device()} << 32) | device();
}

bool too_wide_for_plain(const Bounds& bounds) {
  return box_of(bounds).size() > SpanSampler::kMostValues;
}

// Whether a filter narrows s alone.
bool s_alone(const TaskFilter& filter) {
  return TaskFilter::is_all(filter.length) && TaskFilter::is_all(filter.d);
}

// Whether the shape sampler draws a filtered sheet: wherever it takes
// the box and the filter (every sheet drawn before keeps its tasks);
// otherwise a filter of s alone restricts the quaternion sampler's pairs, and one
// of few lengths is drawn on their spheres.
bool by_shapes(const DrawRequest& request) {
  return !ShapeSampler::unsupported(request.bounds, request.filter);
}

// Whether groups without a filter were drawn from these bounds before
// groups took every box: where the box alone keeps w's coordinates short.
// Their sheets stay as they were.
bool groups_as_before(const Bounds& bounds) {
  return !ShapeSampler::unsupported(bounds, TaskFilter{});
}

// How group A's tasks are drawn, or why they cannot be.
enum class Route {
  kPlain,      // the sampler every sheet has always been drawn with
  kWide,       // beyond its widest box; with s restricted for s alone
  kFiltered,   // a filter whose directions can be listed
  kSphere,     // a filter of few lengths; boxes far from 0
  kWideCheck,  // a filter of many lengths that passes often: the wide
               // sampler's tasks, those that fail drawn again
  kRefused,
};
struct Choice {
  Route route = Route::kRefused;
  std::string refusal;
  SphereSampler::Lengths lengths;  // kSphere: those looked through
};

// Whether a filter of |w| or d passes at least kLeastShare of the wide
// sampler's tasks, told from kProbes draws of a fixed seed (so that the
// same request is always taken or always refused).
constexpr int kProbes = 4096;
constexpr int kLeastShare = 41;  // of kProbes: 1 %
bool passes_often(const Bounds& bounds, const TaskFilter& filter) {
  QuaternionSampler probe(bounds, filter.s);
  if (!probe.has_tasks()) return false;
  std::mt19937_64 rng(0x5eed);
  int passed = 0;
  for (int i = 0; i < kProbes && passed < kLeastShare; ++i) {
    const std::optional<Task> task = probe.next(rng);
    if (task && filter.passes(task->length, task->s)) ++passed;
  }
  return passed >= kLeastShare;
}

Choice choose(const DrawRequest& request) {
  const Bounds& bounds = request.bounds;
  const TaskFilter& filter = request.filter;
  const auto refuse = [](std::string why) {
    return Choice{Route::kRefused, std::move(why), {}};
  };
  if (filter.narrows()) {
    if (by_shapes(request)) return Choice{Route::kFiltered, {}, {}};
    const bool wide_takes_s = !QuaternionSampler::unsupported(bounds, filter.s);
    if (s_alone(filter) && wide_takes_s) return Choice{Route::kWide, {}, {}};
    Choice sphere{Route::kSphere, {}, {}};
    std::optional<std::string> why =
        SphereSampler::unsupported(bounds, filter, &sphere.lengths);
    if (!why) return sphere;
    if (s_alone(filter) || !wide_takes_s) return refuse(*why);
    if (passes_often(bounds, filter)) return Choice{Route::kWideCheck, {}, {}};
    return refuse(*why +
                  ", und unter allen Aufgaben dieser Grenzen passt zu selten "
                  "eine; ein Filter nur für s geht bei diesen Grenzen auch");
  }
  if (!too_wide_for_plain(bounds) &&
      (request.groups == 1 || groups_as_before(bounds) ||
       QuaternionSampler::unsupported(bounds))) {
    std::optional<std::string> why = SpanSampler::unsupported(bounds);
    return why ? refuse(*why) : Choice{Route::kPlain, {}, {}};
  }
  if (!QuaternionSampler::unsupported(bounds)) return Choice{Route::kWide, {}, {}};
  // Far from 0 the quaternion sampler's spans cover too short a stretch; the
  // lengths there are few.
  Choice sphere{Route::kSphere, {}, {}};
  std::optional<std::string> why =
      SphereSampler::unsupported(bounds, filter, &sphere.lengths);
  return why ? refuse(*why) : sphere;
}

// The sampler of group A's tasks, by the route chosen.
class FirstSampler {
 public:
  FirstSampler(const DrawRequest& request, const Choice& choice) {
    const Bounds& bounds = request.bounds;
    const TaskFilter& filter = request.filter;
    switch (choice.route) {
      case Route::kPlain:
        plain_.emplace(bounds);
        break;
      case Route::kWide:
        wide_.emplace(bounds, filter.s);
        break;
      case Route::kWideCheck:
        wide_.emplace(bounds, filter.s);
        wide_->check_against(filter);
        break;
      case Route::kFiltered:
        filtered_.emplace(bounds, filter);
        break;
      case Route::kSphere:
        sphere_.emplace(bounds, filter, choice.lengths);
        break;
      case Route::kRefused:
        break;
    }
  }
  // Exactly, but for the sphere sampler, which may find none in time, and
  // the wide one's tasks checked against the filter.
  bool has_tasks() const {
    if (plain_) return plain_->has_tasks();
    if (wide_) return wide_->has_tasks();
    return filtered_ ? filtered_->has_tasks() : sphere_->may_have_tasks();
  }
  std::optional<Task> next(std::mt19937_64& rng, const TaskSet* taken) {
    if (plain_) return plain_->next(rng, taken);
    if (wide_) return wide_->next(rng, taken);
    return filtered_ ? filtered_->next(rng, taken) : sphere_->next(rng, taken);
  }
  // Whether the last next() gave nothing for want of time.
  bool gave_up() const {
    return (wide_ && wide_->gave_up()) || (sphere_ && sphere_->gave_up());
  }

 private:
  std::optional<SpanSampler> plain_;
  std::optional<QuaternionSampler> wide_;
  std::optional<ShapeSampler> filtered_;
  std::optional<SphereSampler> sphere_;
};

// The partners of group A's tasks: one sampler per |w| and s, made when
// first asked for. Where its directions can be listed, the filtered
// sampler, which also knows when none is left (every sheet drawn before
// wider boxes took groups keeps its tasks); otherwise the sphere sampler.
class PartnerSampler {
 public:
  explicit PartnerSampler(const Bounds& bounds) : bounds_(bounds) {}

  std::optional<Task> next(const Task& first, std::mt19937_64& rng,
                           const TaskSet& taken) {
    const auto length = static_cast<int64_t>(first.length);
    const std::pair<int64_t, int64_t> key{length, first.s};
    if (auto it = listed_.find(key); it != listed_.end()) {
      return it->second.next(rng, &taken);
    }
    if (auto it = on_sphere_.find(key); it != on_sphere_.end()) {
      return next_on_sphere(it->second, rng, taken);
    }
    TaskFilter same;
    same.length = {length, length};
    same.s = {first.s, first.s};
    if (!ShapeSampler::unsupported(bounds_, same)) {
      return listed_.try_emplace(key, bounds_, same)
          .first->second.next(rng, &taken);
    }
    return next_on_sphere(
        on_sphere_.try_emplace(key, bounds_, same).first->second, rng, taken);
  }

  // How often the sphere sampler gave up.
  uint64_t given_up() const { return given_up_; }

 private:
  std::optional<Task> next_on_sphere(SphereSampler& sampler,
                                     std::mt19937_64& rng,
                                     const TaskSet& taken) {
    std::optional<Task> task = sampler.next(rng, &taken);
    if (sampler.gave_up()) ++given_up_;
    return task;
  }

  Bounds bounds_;
  std::map<std::pair<int64_t, int64_t>, ShapeSampler> listed_;
  std::map<std::pair<int64_t, int64_t>, SphereSampler> on_sphere_;
  uint64_t given_up_ = 0;
};

std::string in_cases(uint64_t cases) {
  return cases == 1 ? std::string("In einem Fall")
                    : "In " + std::to_string(cases) + " Fällen";
}

std::string described(const DrawRequest& request) {
  return request.filter.narrows() ? " zwischen diesen Grenzen, die zum Filter "
                                    "passen"
                                  : " zwischen diesen Grenzen";
}

}  // namespace

DrawnSheet draw_sheet(const DrawRequest& request) {
  DrawnSheet sheet;
  const Bounds& bounds = request.bounds;
  const Choice choice = choose(request);
  if (choice.route == Route::kRefused) {
    sheet.status = DrawnSheet::Status::kBoundsTooWide;
    sheet.error = choice.refusal;
    return sheet;
  }
  FirstSampler first(request, choice);
  if (!first.has_tasks()) {
    sheet.status = DrawnSheet::Status::kNoTasks;
    sheet.error = "zwischen den Grenzen " + std::to_string(bounds.lower) +
                  " und " + std::to_string(bounds.upper) +
                  " gibt es keine Aufgabe" +
                  (request.filter.narrows() ? ", die zum Filter passt" : "");
    return sheet;
  }
  if (request.seed) {
    sheet.seed = *request.seed;
  } else {
    sheet.seed = random_seed();
    sheet.notes.push_back("Seed " + std::to_string(sheet.seed));
  }
  std::mt19937_64 rng(sheet.seed);
  const auto groups = static_cast<size_t>(request.groups);
  std::vector<std::vector<Task>> drawn(groups);
  const uint64_t count = request.count;
  for (auto& group : drawn) {
    group.reserve(static_cast<size_t>(std::min<uint64_t>(count, 4096)));
  }
  TaskSet used;
  PartnerSampler partners(bounds);
  uint64_t repeated = 0;
  while (drawn[0].size() < count) {
    const TaskSet* taken = groups > 1 ? &used : nullptr;
    const std::optional<Task> task = first.next(rng, taken);
    if (!task) break;
    drawn[0].push_back(*task);
    if (groups == 1) continue;
    used.insert(candidate_of(*task));
    for (size_t g = 1; g < groups; ++g) {
      const std::optional<Task> partner = partners.next(*task, rng, used);
      if (partner) used.insert(candidate_of(*partner));
      if (!partner) ++repeated;
      drawn[g].push_back(partner ? *partner : *task);
    }
  }
  if (drawn[0].empty() && first.gave_up()) {
    sheet.status = DrawnSheet::Status::kNoneFound;
    sheet.error = "zwischen den Grenzen " + std::to_string(bounds.lower) +
                  " und " + std::to_string(bounds.upper) +
                  " ließ sich in angemessener Zeit keine Aufgabe finden" +
                  (request.filter.narrows() ? ", die zum Filter passt" : "");
    sheet.notes.clear();
    return sheet;
  }
  for (const auto& group : drawn) {
    sheet.tasks.insert(sheet.tasks.end(), group.begin(), group.end());
  }
  sheet.groups = request.groups;
  if (drawn[0].size() < count && first.gave_up()) {
    sheet.notes.push_back(
        "Zwischen so weiten Grenzen ließen sich in angemessener Zeit nur " +
        std::to_string(drawn[0].size()) + " Aufgaben" +
        (groups > 1 ? " je Gruppe" : std::string()) + " finden" +
        (request.filter.narrows() ? ", die zum Filter passen" : ""));
  } else if (drawn[0].size() < count) {
    // Group A ran out once every task was used by some group.
    const size_t all = groups > 1 ? used.size() : drawn[0].size();
    std::string note =
        "Es gibt nur " + std::to_string(all) + " Aufgaben" + described(request);
    if (groups > 1) {
      note += "; jede Gruppe hat " + std::to_string(drawn[0].size());
    }
    sheet.notes.push_back(std::move(note));
  }
  const uint64_t given_up = partners.given_up();
  if (repeated > given_up) {
    sheet.notes.push_back(
        in_cases(repeated - given_up) +
        " hat eine Gruppe dieselbe Aufgabe wie Gruppe A, weil keine andere "
        "mit gleichem |w| und s übrig war");
  }
  if (given_up > 0) {
    sheet.notes.push_back(
        in_cases(given_up) +
        " hat eine Gruppe dieselbe Aufgabe wie Gruppe A, weil sich zwischen "
        "so weiten Grenzen in angemessener Zeit keine andere mit gleichem |w| "
        "und s finden ließ");
  }
  return sheet;
}

}  // namespace aufgaben
