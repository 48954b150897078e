// The levels a teacher picks instead of the filters: each a fixed
// combination of |w|, s and d, always without A or B at P. One table,
// which aufgaben's --stufe, the page's choice "Stufe", their help and
// their errors all read.
//
// They rise with what a task asks of a student, each beginning where the
// one before ends: leicht the shortest direction and one step of s = 1
// (d = 3), mittel directions up to 7 and s up to 2 with d from 6 to 11,
// schwer s from 2 on and d from 12 on. Levels above leicht need bounds
// wider than the default −5 and 5: there every task without A or B at P
// has |w| = 3 and s = 1 (the only other length, 6, fits only with
// t = ±s, and s = 2 not at all). From −10 and 10 on each has hundreds of
// tasks or more.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sample/draw.h"
#include "search/bounds.h"
#include "search/filter.h"

namespace aufgaben {

struct Level {
  std::string_view name;
  Range length;
  Range s;
  Range d;

  // The level's filter: its ranges, A and B never P.
  TaskFilter filter() const {
    TaskFilter f;
    f.length = length;
    f.s = s;
    f.d = d;
    f.ohne_p = true;
    return f;
  }
};

inline constexpr std::array<Level, 3> kLevels = {{
    {"leicht", {3, 3}, {1, 1}, TaskFilter::kAll},
    {"mittel", {3, 7}, {1, 2}, {6, 11}},
    {"schwer",
     TaskFilter::kAll,
     {2, TaskFilter::kMost},
     {12, TaskFilter::kMost}},
}};

// Bounds where every level has hundreds of tasks or more: what a refusal
// of a level in narrower bounds suggests (request/words.h).
inline constexpr Bounds kLevelsBounds = {-10, 10};

// The choice of a practice whose level follows the student, beside the
// levels' names: --stufe auto, the page's „automatisch“.
inline constexpr std::string_view kFollowingLevel = "auto";
// What it does, as the help and the page say it.
inline constexpr std::string_view kFollowingLevelText =
    "beginnt mit leicht, eine Stufe höher nach drei Aufgaben nacheinander im "
    "ersten Versuch richtig, eine tiefer nach zwei, deren Lösung gezeigt "
    "wurde";

// The tasks of a practice whose level follows the student: per level of
// kLevels, in their order, the draw of `request` with the level's filter
// (and `request`'s ohne_p, always set) and the seed of `request`, or one
// seed drawn once for all; so a level's tasks are those of the practice at
// that level with the same seed, taken in their order, and with the
// answers given the seed gives the same practice. The levels' d do not
// meet, so no task is in two levels. `drawn` holds every level's tasks one
// level after the other, `sizes` how many each has; a level without tasks
// has 0. The error is the first level's refusal (the bounds refused, the
// same for every level), or kNoTasks where no level has a task; the notes
// only the seed drawn.
struct LevelsDrawn {
  DrawnSheet drawn;
  std::array<size_t, 3> sizes{};
};
LevelsDrawn draw_levels(const DrawRequest& request);

// The level named `name`, or nothing.
const Level* find_level(std::string_view name);

// "leicht, mittel oder schwer".
std::string level_names();

// The ranges a level sets, as the help and the page write them:
// "|w| = 3, s = 1" ("s ab 2" for a range without end).
std::string level_text(const Level& level);

}  // namespace aufgaben
