// The exercise search: every candidate (P, w, t, s) whose eight values are
// whole numbers within the bounds, in ascending lexicographic order of
// (P.x, P.y, P.z, w.x, w.y, w.z, t, s), with check_candidate deciding which
// are exercises.
#pragma once

#include <functional>

#include "search/bounds.h"
#include "search/exercise.h"

namespace aufgaben {

// Called synchronously with each accepted exercise; the search goes on when
// it returns.
using ExerciseHandler = std::function<void(const Exercise&)>;

// How search_exercises finds the candidates worth checking. The exercises
// handed over are the same either way.
enum class SearchMethod {
  kAuto,     // the fastest method for the bounds
  kRowScan,  // the method for more than 64 values, also on smaller boxes
};

// Hands every exercise within `bounds` to `on_exercise`, in enumeration order,
// and returns after the last. Candidates that cannot pass are skipped without
// being derived, so the work done grows with the exercises found rather than
// with the (upper − lower + 1)^8 candidates.
void search_exercises(const Bounds& bounds, const ExerciseHandler& on_exercise,
                      SearchMethod method = SearchMethod::kAuto);

// The same search done plainly: all (upper − lower + 1)^8 candidates, each
// checked on its own. Hands over exactly what search_exercises hands over; it
// is the reference the fast search is measured and tested against.
void search_exercises_exhaustively(const Bounds& bounds,
                                   const ExerciseHandler& on_exercise);

}  // namespace aufgaben
