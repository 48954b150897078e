#include "sample/draw.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <string_view>
#include <utility>

#include "sample/quaternion_sampler.h"
#include "sample/sampler.h"
#include "sample/shape_sampler.h"
#include "sample/span_sampler.h"
#include "sample/spans.h"
#include "sample/sphere_sampler.h"

namespace aufgaben {
namespace {

// Widening to 64 bits has to come before the shift, because shifting a 32-bit value by 32 is
// undefined.
uint64_t random_seed() {
  std::random_device device;
  return (uint64_t{device()} << 32) | device();
}

// Whether a filter narrows s alone, or nothing.
bool s_alone(const TaskFilter& filter) {
  return TaskFilter::is_all(filter.length) && TaskFilter::is_all(filter.d);
}

// Whether a filter of |w| or d passes at least kLeastShare of the
// quaternion sampler's tasks, told from kProbes draws of a fixed seed (so
// that the same request is always taken or always refused).
constexpr int kProbes = 4096;
constexpr int kLeastShare = 41;  // of kProbes: 1 %
bool passes_often(const Bounds& bounds, const TaskFilter& filter) {
  QuaternionSampler probe(bounds, filter.s);
  if (probe.existence() == Existence::kNone) return false;
  std::mt19937_64 rng(0x5eed);
  int passed = 0;
  for (int i = 0; i < kProbes && passed < kLeastShare; ++i) {
    const std::optional<Task> task = probe.next(rng);
    if (task && filter.passes(task->length, task->t, task->s)) ++passed;
  }
  return passed >= kLeastShare;
}

// What the routes learn of one request on the way down the table: the
// refusal of the last route that refused, and the lengths the sphere
// route looked through (up to 2^22 of them), kept for its sampler.
struct Facts {
  Bounds bounds;
  TaskFilter filter;
  int groups = 1;
  Status refusal;
  SphereSampler::Lengths lengths;
};

// A way to draw: the method, whether it takes the request (nothing where
// the request is none of its business, ok where it draws it, otherwise
// why it cannot), and its sampler.
struct Route {
  std::string_view method;
  std::optional<Status> (*takes)(Facts& facts);
  std::unique_ptr<Sampler> (*build)(const Facts& facts);
};

// A method's sampler, around which a filter that leaves out A or B at P
// (which only the shape sampler applies itself) is checked: about half of
// the tasks pass, so rejecting the others is quick and keeps the draw
// uniform. `passing` is what the method knows of the tasks that pass.
std::unique_ptr<Sampler> without_p_if_asked(
    const Facts& facts, std::unique_ptr<ProposalSampler> method,
    Existence passing = Existence::kPerhaps) {
  if (!facts.filter.ohne_p) return method;
  return std::make_unique<CheckedSampler>(
      facts.bounds, std::move(method),
      [](const Task& task) {
        return !TaskFilter::gives_p_away(task.t, task.s);
      },
      passing);
}

std::unique_ptr<Sampler> shapes(const Facts& facts) {
  return std::make_unique<ShapeSampler>(facts.bounds, facts.filter);
}
std::unique_ptr<Sampler> on_spheres(const Facts& facts) {
  return without_p_if_asked(
      facts, std::make_unique<SphereSampler>(facts.bounds, facts.filter,
                                             facts.lengths));
}

// Group A's tasks, in the order that keeps every seed's tasks (draw.h).
constexpr std::array<Route, 5> kRoutes{{
    {"shapes: a filter whose directions can be listed",
     [](Facts& facts) -> std::optional<Status> {
       if (!facts.filter.narrows()) return std::nullopt;
       return ShapeSampler::takes(facts.bounds, facts.filter);
     },
     shapes},
    {"spans: no filter, as every sheet was drawn before wider boxes",
     [](Facts& facts) -> std::optional<Status> {
       if (facts.filter.narrows()) return std::nullopt;
       const Status takes = SpanSampler::takes(facts.bounds);
       if (!takes.ok()) return takes;
       if (facts.groups == 1 || ShapeSampler::takes(facts.bounds, {}).ok() ||
           !QuaternionSampler::takes(facts.bounds).ok()) {
         return takes;
       }
       return std::nullopt;
     },
     [](const Facts& facts) -> std::unique_ptr<Sampler> {
       return std::make_unique<SpanSampler>(facts.bounds);
     }},
    {"quaternions: no filter or one of s alone, beyond the span sampler",
     [](Facts& facts) -> std::optional<Status> {
       if (!s_alone(facts.filter)) return std::nullopt;
       return QuaternionSampler::takes(facts.bounds, facts.filter.s);
     },
     [](const Facts& facts) -> std::unique_ptr<Sampler> {
       auto method =
           std::make_unique<QuaternionSampler>(facts.bounds, facts.filter.s);
       const Existence passing = method->existence_without_p();
       return without_p_if_asked(facts, std::move(method), passing);
     }},
    {"spheres: a filter of few lengths, boxes far from 0",
     [](Facts& facts) -> std::optional<Status> {
       return SphereSampler::takes(facts.bounds, facts.filter, &facts.lengths);
     },
     on_spheres},
    {"quaternions checked: a filter of many lengths that passes often",
     [](Facts& facts) -> std::optional<Status> {
       if (s_alone(facts.filter) ||
           !QuaternionSampler::takes(facts.bounds, facts.filter.s).ok()) {
         return std::nullopt;
       }
       if (passes_often(facts.bounds, facts.filter)) return Status::Ok();
       const Status& why = facts.refusal;
       return Status(
           Status::Code::kFilterPassesRarely,
           {static_cast<int64_t>(why.code()), why.number(0), why.number(1),
            why.number(2), why.number(3), why.number(4)});
     },
     [](const Facts& facts) -> std::unique_ptr<Sampler> {
       const TaskFilter filter = facts.filter;
       return std::make_unique<CheckedSampler>(
           facts.bounds,
           std::make_unique<QuaternionSampler>(facts.bounds, filter.s),
           [filter](const Task& task) {
             return filter.passes(task.length, task.t, task.s);
           });
     }},
}};

// The partners of group A's tasks (one |w|, one s): listed by shapes where
// they can be, which also knows when none is left (every sheet drawn
// before wider boxes took groups keeps its tasks); otherwise on their
// sphere.
constexpr std::array<Route, 2> kPartnerRoutes{{
    {"shapes",
     [](Facts& facts) -> std::optional<Status> {
       return ShapeSampler::takes(facts.bounds, facts.filter);
     },
     shapes},
    {"spheres",
     [](Facts& facts) -> std::optional<Status> {
       facts.lengths = SphereSampler::lengths(facts.bounds, facts.filter);
       return Status::Ok();
     },
     on_spheres},
}};

// The sampler of the first route down `routes` that takes the request, or
// nothing and why, the refusal of the last that refused.
template <size_t kCount>
std::unique_ptr<Sampler> choose(const std::array<Route, kCount>& routes,
                                Facts& facts) {
  for (const Route& route : routes) {
    const std::optional<Status> takes = route.takes(facts);
    if (!takes) continue;
    if (takes->ok()) return route.build(facts);
    facts.refusal = *takes;
  }
  return nullptr;
}

// The partners of group A's tasks: one sampler per |w| and s, made when
// first asked for.
class PartnerSampler {
 public:
  // `ohne_p`: partners, like group A's tasks, without A or B at P.
  PartnerSampler(const Bounds& bounds, bool ohne_p)
      : bounds_(bounds), ohne_p_(ohne_p) {}

  std::optional<Task> next(const Task& first, std::mt19937_64& rng,
                           const TaskSet& taken) {
    const auto length = static_cast<int64_t>(first.length);
    const std::pair<int64_t, int64_t> key{length, first.s};
    auto it = samplers_.find(key);
    if (it == samplers_.end()) {
      Facts facts;
      facts.bounds = bounds_;
      facts.filter.length = {length, length};
      facts.filter.s = {first.s, first.s};
      facts.filter.ohne_p = ohne_p_;
      it = samplers_.try_emplace(key, choose(kPartnerRoutes, facts)).first;
    }
    Sampler& sampler = *it->second;
    std::optional<Task> task = sampler.next(rng, &taken);
    if (sampler.gave_up()) ++given_up_;
    return task;
  }

  // How often a sampler gave up.
  uint64_t given_up() const { return given_up_; }

 private:
  Bounds bounds_;
  bool ohne_p_;
  std::map<std::pair<int64_t, int64_t>, std::unique_ptr<Sampler>> samplers_;
  uint64_t given_up_ = 0;
};

int64_t flag(bool value) { return value ? 1 : 0; }

// The most tasks per group reserved before the draw: as many as aufgaben
// asks for at most.
constexpr uint64_t kMostRoom = uint64_t{1} << 20;

}  // namespace

DrawnSheet draw_sheet(const DrawRequest& request) {
  DrawnSheet sheet;
  const Bounds& bounds = request.bounds;
  const bool filtered = request.filter.narrows();
  Facts facts;
  facts.bounds = bounds;
  facts.filter = request.filter;
  facts.groups = request.groups;
  const std::unique_ptr<Sampler> first = choose(kRoutes, facts);
  if (!first) {
    sheet.error = facts.refusal;
    return sheet;
  }
  if (first->existence() == Existence::kNone) {
    sheet.error = Status(Status::Code::kNoTasks,
                         {bounds.lower, bounds.upper, flag(filtered)});
    return sheet;
  }
  if (request.seed) {
    sheet.seed = *request.seed;
  } else {
    sheet.seed = random_seed();
    sheet.notes.emplace_back(
        Status::Code::kSeedDrawn,
        std::initializer_list<int64_t>{static_cast<int64_t>(sheet.seed)});
  }
  std::mt19937_64 rng(sheet.seed);
  const auto groups = static_cast<size_t>(request.groups);
  // A's tasks are drawn straight into the sheet, which has room for every
  // group's from the start; the others follow once all are drawn. Room not
  // used is never touched, so asking for more tasks than exist costs only
  // address space.
  std::vector<TaskList> drawn(groups);
  const uint64_t count = request.count;
  const auto room = static_cast<size_t>(std::min<uint64_t>(count, kMostRoom));
  drawn[0].reserve(room * groups);
  for (size_t g = 1; g < groups; ++g) drawn[g].reserve(room);
  TaskSet used;
  PartnerSampler partners(bounds, request.filter.ohne_p);
  uint64_t repeated = 0;
  while (drawn[0].size() < count) {
    const TaskSet* taken = groups > 1 ? &used : nullptr;
    const std::optional<Task> task = first->next(rng, taken);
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
  const size_t got = drawn[0].size();
  const auto per_group = static_cast<int64_t>(got);
  if (per_group == 0 && first->gave_up()) {
    sheet.error = Status(Status::Code::kNoneFoundInTime,
                         {bounds.lower, bounds.upper, flag(filtered)});
    sheet.notes.clear();
    return sheet;
  }
  sheet.tasks = std::move(drawn[0]);
  for (size_t g = 1; g < groups; ++g) {
    sheet.tasks.append(drawn[g]);
    drawn[g] = TaskList();
  }
  sheet.groups = request.groups;
  if (got < count && first->gave_up()) {
    sheet.notes.emplace_back(Status::Code::kFewerFoundInTime,
                             std::initializer_list<int64_t>{
                                 per_group, request.groups, flag(filtered)});
  } else if (got < count) {
    // Group A ran out once every task was used by some group.
    const size_t all = groups > 1 ? used.size() : got;
    sheet.notes.emplace_back(Status::Code::kFewerTasks,
                             std::initializer_list<int64_t>{
                                 static_cast<int64_t>(all), request.groups,
                                 per_group, flag(filtered)});
  }
  const uint64_t given_up = partners.given_up();
  if (repeated > given_up) {
    sheet.notes.emplace_back(Status::Code::kPartnerRepeated,
                             std::initializer_list<int64_t>{
                                 static_cast<int64_t>(repeated - given_up)});
  }
  if (given_up > 0) {
    sheet.notes.emplace_back(
        Status::Code::kPartnerNotFoundInTime,
        std::initializer_list<int64_t>{static_cast<int64_t>(given_up)});
  }
  return sheet;
}

}  // namespace aufgaben
