// Counting exercises by arithmetic, for count_exercises (search/search.h).
//
// Fix the direction w and the line parameters t and s. P, M, A and B sit at
// the parameters k = 0, t, t + s and t − s of g, so P_i + k·w_i must lie in
// the box for each k: every P_i ranges over one interval I_i of
// W − L·|w_i| places (W values in the box, L the span of the four k). Of
// those, P_i must avoid a few constants (P_i ≠ w_j, M_i ≠ w_j) and each
// difference P_i − P_j a few more (P_i ≠ P_j, M_i ≠ M_j, P_i ≠ M_j,
// M_i ≠ P_j). Inclusion and exclusion over the differences that pairs of
// coordinates must avoid leaves counts of a single free coordinate in an
// intersection of shifted intervals less a few points: each O(1). So
// counting costs a sum over (w, t, s), which grows with the square of the
// bounds' width, not with the exercises, which grow with its fifth power.
//
// For one w and t the ends of the intervals move linearly with s, one way
// up to s = |t| and another beyond, and the holes stay put; so each term is
// a polynomial of s (of degree 3 at most) between the few s where two ends
// cross, an intersection ends or a hole leaves it. A long stretch of s is
// summed term by term from those pieces in closed form (Newton's forward
// differences), a short one s by s: the work per (w, t) no longer grows with
// the number of its s.
//
// Exchanging the coordinates of P and w together keeps every rule, and w's
// coordinates are pairwise different: each set of three coordinates stands
// for its six orders. The sets come from the sums of three squares that are
// squares, found through factoring (search/factor.h).
#pragma once

#include <cstdint>

#include "search/bounds.h"
#include "search/box.h"
#include "search/whole_numbers.h"

namespace aufgaben {

// How many base points P make (P, w, t, s) an exercise within `bounds`,
// that is how many P accepted_task (search/candidate.h) accepts with w, t
// and s. Like accepted_task it does not ask whether t and s lie within the
// bounds.
Wide count_base_points(const Bounds& bounds, const Point& w, int64_t t,
                       int64_t s);

// Σ count_base_points(bounds, w, t, s) over s = first..last (first >= 1),
// taken as count_exercises takes it: s by s where few, otherwise in closed
// form.
UInt256 sum_base_points(const Bounds& bounds, const Point& w, int64_t t,
                        int64_t first, int64_t last);

}  // namespace aufgaben
