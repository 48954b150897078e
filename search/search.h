// The exercise search: every candidate (P, w, t, s) whose eight values are
// whole numbers within the bounds, in ascending lexicographic order of
// (P.x, P.y, P.z, w.x, w.y, w.z, t, s), with the acceptance test
// (search/candidate.h) deciding which are exercises. The console program
// takes them as Exercises, everything else as Tasks.
#pragma once

#include <cstdint>
#include <functional>

#include "search/bounds.h"
#include "search/exercise.h"
#include "search/filter.h"
#include "search/task.h"
#include "search/whole_numbers.h"

namespace aufgaben {

// Called synchronously with each accepted exercise; the search goes on when
// it returns true and stops at once when it returns false.
using ExerciseHandler = std::function<bool(const Exercise&)>;

// How search_exercises finds the candidates worth checking. The exercises
// handed over are the same either way.
enum class SearchMethod {
  kAuto,     // the fastest method for the bounds
  kRowScan,  // the method for more than 64 values, also on smaller boxes
};

// Hands every exercise within `bounds` to `on_exercise`, in enumeration order,
// and returns after the last or once the handler asks to stop. Candidates that
// cannot pass are skipped without being derived, so the work done grows with
// the exercises found rather than with the (upper − lower + 1)^8 candidates.
void search_exercises(const Bounds& bounds, const ExerciseHandler& on_exercise,
                      SearchMethod method = SearchMethod::kAuto);

// Called synchronously with each task; the search goes on when it returns
// true and stops at once when it returns false.
using TaskHandler = std::function<bool(const Task&)>;

// Hands every task within `bounds` to `on_task` once, in the order of
// search_exercises: an exercise's task where its s > 0, or where s < 0 and
// −s is no value of the bounds (the exercise with −s is not enumerated
// then). The same search, in whole numbers throughout.
void search_tasks(const Bounds& bounds, const TaskHandler& on_task);

// How many exercises the bounds hold (the number the console program ends
// with) and how many tasks: exercises up to exchanging A and B, that is
// (P, w, t, s) and (P, w, t, −s) as one. Counted by arithmetic, without
// finding a single exercise (search/count.h): exact for any 32-bit bounds,
// in time that grows with the square of their width (seconds for −1000 and
// 1000, far too long for the widest). The counts pass 2^128 long before
// that, hence 256 bits.
using Count = UInt256;
struct Counts {
  Count exercises = 0;
  Count tasks = 0;
};
// Called now and then with a value that runs from lower to upper as the
// count goes on, (value − lower) / (upper − lower + 1) being about the share
// of the work done; never with a smaller value than before.
using ProgressHandler = std::function<void(int64_t)>;
Counts count_exercises(const Bounds& bounds,
                       const ProgressHandler& progress = nullptr);
// The same for the exercises whose task passes `filter`, on up to
// `threads` threads (one where the platform has none; the counts do not
// depend on it). `progress` is called on the calling thread only.
Counts count_exercises(const Bounds& bounds, const TaskFilter& filter,
                       const ProgressHandler& progress = nullptr,
                       unsigned threads = 1);

// The same counts taken run by run from the search, which finds every
// exercise: the reference the arithmetic is tested against. Its work grows
// with the number of exercises; `progress` gets the first coordinate of the
// base point reached.
Counts count_exercises_by_listing(const Bounds& bounds,
                                  const TaskFilter& filter = {},
                                  const ProgressHandler& progress = nullptr);

// The same search done plainly: all (upper − lower + 1)^8 candidates, each
// checked on its own. Hands over exactly what search_exercises hands over; it
// is the reference the fast search is measured and tested against.
void search_exercises_exhaustively(const Bounds& bounds,
                                   const ExerciseHandler& on_exercise);

}  // namespace aufgaben
