// The acceptance test: the one definition of which combinations of base
// point, direction and line parameters make an exercise.
//
// accepted_task is the test itself, in whole numbers, and yields the task the
// combination asks; check_candidate is the same test for the console
// program, which wants the exercise in doubles with the combination's own
// sign of s.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "search/bounds.h"
#include "search/box.h"
#include "search/exercise.h"
#include "search/task.h"
#include "search/whole_numbers.h"

namespace aufgaben {

// One combination of the search: base point P, direction w and the line
// parameters t (of M) and s (of A and B relative to M), every value within
// 32-bit bounds. A task is its candidate with s > 0, and the samplers keep
// millions of them in their sets of drawn tasks and lists of all tasks, as a
// sheet keeps its tasks (search/task_list.h), so the eight values are kept
// in 32 bits each: 32 bytes a candidate, where two Points and t, s would
// take 56, three quarters more for a list.
class Candidate {
 public:
  Candidate() = default;
  // Requires every coordinate of P and w, and t and s, to fit 32 bits.
  Candidate(const Point& P, const Point& w, int64_t t, int64_t s)
      : values_{narrow(P[0]), narrow(P[1]), narrow(P[2]), narrow(w[0]),
                narrow(w[1]), narrow(w[2]), narrow(t),    narrow(s)} {}

  Point P() const { return {values_[0], values_[1], values_[2]}; }
  Point w() const { return {values_[3], values_[4], values_[5]}; }
  int64_t t() const { return values_[6]; }
  int64_t s() const { return values_[7]; }

  // P, w, t and s in this order, as the search enumerates them.
  const std::array<int32_t, 8>& values() const { return values_; }

  friend bool operator==(const Candidate&, const Candidate&) = default;
  // For ordered sets; written out, since the page's older standard library
  // (Emscripten's libc++) has no three-way comparison of arrays.
  friend bool operator<(const Candidate& a, const Candidate& b) {
    return a.values_ < b.values_;
  }

 private:
  static int32_t narrow(int64_t v) { return static_cast<int32_t>(v); }

  std::array<int32_t, 8> values_{};
};

// The candidate that asks `task`: its s > 0 fits 32 bits, since A and B lie
// 2·s·|w.x| >= 2·s apart within 32-bit bounds.
inline Candidate candidate_of(const Task& task) {
  return {task.P, task.w, task.t, task.s};
}

// The task that `candidate` asks, worked out again: `candidate` is one that
// accepted_task accepts, with s > 0 (the candidate of a task), whose task
// this is, M, A, B, |w| and d computed as the acceptance test computes them.
inline Task task_of(const Candidate& candidate) {
  const Point P = candidate.P();
  const Point w = candidate.w();
  const int64_t t = candidate.t();
  const int64_t s = candidate.s();
  const Point M = along(P, t, w);
  const uint64_t length = floor_sqrt(squared_length(w));  // exact here
  return Task{.P = P,
              .w = w,
              .t = t,
              .s = s,
              .M = M,
              .A = along(M, s, w),
              .B = along(M, -s, w),
              .length = length,
              .d = static_cast<uint64_t>(s) * length};
}

namespace candidate_detail {

// Requires bounds.lower <= bounds.upper.
inline bool is_within(const Bounds& bounds, const Point& v) {
  // One unsigned comparison per coordinate, combined without branches: the
  // outcome is close to random, and mispredicted branches would dominate the
  // exhaustive search.
  const auto span = static_cast<uint64_t>(int64_t{bounds.upper} - bounds.lower);
  const auto in = [&](int64_t c) {
    return static_cast<int>(static_cast<uint64_t>(c - bounds.lower) <= span);
  };
  return (in(v[0]) & in(v[1]) & in(v[2])) != 0;
}

inline bool are_pairwise_different(const std::array<int64_t, 9>& values) {
  // Quick answer first: if the values' lowest six bits are already pairwise
  // different, so are the values. That settles every set of different values
  // that fits in 64 consecutive numbers, the usual case.
  uint64_t seen = 0;
  uint64_t collided = 0;
  for (const int64_t v : values) {
    const uint64_t bit = uint64_t{1} << (v & 63);
    collided |= seen & bit;
    seen |= bit;
  }
  if (collided == 0) return true;
  for (size_t i = 0; i < values.size(); ++i) {
    for (size_t j = i + 1; j < values.size(); ++j) {
      if (values[i] == values[j]) return false;
    }
  }
  return true;
}

inline Vec3 to_doubles(const Point& v) {
  return {static_cast<double>(v[0]), static_cast<double>(v[1]),
          static_cast<double>(v[2])};
}

// The acceptance test itself, for accepted_task and check_candidate: fills
// `task` and returns true when the candidate is accepted. The searches test
// every candidate, so the cost of a call or a copy counts: a Task to fill
// rather than an optional one to return, because g++ keeps a local Task in
// registers but an optional one in memory; and always inlined, here and in
// the two below, because g++ left to itself calls the test out of line.
// Either costs the fast search a seventh more instructions.
[[gnu::always_inline]] inline bool accept(const Bounds& bounds,
                                          const Candidate& candidate,
                                          Task& task) {
  const int64_t t = candidate.t();
  const int64_t s = candidate.s();
  if (s == 0 || t == 0) return false;
  if (bounds.lower > bounds.upper) return false;  // nothing lies within
  // Within the bounds, P and w are 32-bit values, like t and s: no product
  // or sum below can overflow, and M is checked before A and B are formed.
  const Point P = candidate.P();
  const Point w = candidate.w();
  if (!is_within(bounds, P) || !is_within(bounds, w)) return false;
  if (w[0] == 0) return false;
  const Point M = along(P, t, w);
  if (!is_within(bounds, M)) return false;
  const int64_t task_s = s < 0 ? -s : s;
  const Point A = along(M, task_s, w);
  const Point B = along(M, -task_s, w);
  if (!is_within(bounds, A) || !is_within(bounds, B)) return false;
  // A − M = s·w, so d = |s|·|w|: whole exactly when |w|² is a perfect square.
  const std::optional<uint64_t> length = exact_sqrt(squared_length(w));
  if (!length) return false;
  if (!are_pairwise_different(
          {P[0], P[1], P[2], w[0], w[1], w[2], M[0], M[1], M[2]})) {
    return false;
  }
  task = Task{.P = P,
              .w = w,
              .t = t,
              .s = task_s,
              .M = M,
              .A = A,
              .B = B,
              .length = *length,
              .d = static_cast<uint64_t>(task_s) * *length};
  return true;
}

}  // namespace candidate_detail

// Derives M = P + t·w and the two points M ± s·w and returns the task the
// candidate asks when it is accepted: s and t are not zero, P and w lie
// within the bounds, w.x is not zero, M and both points lie within the
// bounds, the distance d from M to them is a whole number and the nine given
// coordinates of P, w and M are pairwise different. Returns nothing
// otherwise. The rules look at s only through M ± s·w, so (P, w, t, s) and
// (P, w, t, −s) give the same task, written with s > 0. The bounds of t and
// s are the search's to keep: they are not looked at here. The arithmetic is
// exact for every candidate, however large its values. Defined here so that
// the searches, which test every candidate, inline it.
[[gnu::always_inline]] inline std::optional<Task> accepted_task(
    const Bounds& bounds, const Candidate& candidate) {
  Task task;
  if (!candidate_detail::accept(bounds, candidate, task)) return std::nullopt;
  return task;
}

// The same test for the console program: the exercise (P, w, t, s) in
// doubles, with A = M + s·w and B = M − s·w for the candidate's own s, so
// that for s < 0 its A is the task's B.
[[gnu::always_inline]] inline std::optional<Exercise> check_candidate(
    const Bounds& bounds, const Candidate& candidate) {
  using candidate_detail::to_doubles;
  Task task;
  if (!candidate_detail::accept(bounds, candidate, task)) return std::nullopt;
  const bool exchanged = candidate.s() < 0;
  return Exercise{.P = to_doubles(task.P),
                  .w = to_doubles(task.w),
                  .M = to_doubles(task.M),
                  .A = to_doubles(exchanged ? task.B : task.A),
                  .B = to_doubles(exchanged ? task.A : task.B),
                  .t = static_cast<double>(task.t),
                  .s = static_cast<double>(candidate.s()),
                  .d = static_cast<double>(task.d)};
}

}  // namespace aufgaben
