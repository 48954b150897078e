// The practice session of `aufgaben ueben`: a student answers each task at
// the console, the program checks the answer, gives hints and, after two
// misses, the solution.
//
// Per task: the statement, then the prompts "A = " and "B = ", one line
// each. Both right (in either order): "Richtig!". One right: that point is
// named and one more line is read at "Punkt = ". Neither: both prompts
// again. After a second miss the solution is shown. At any prompt "?" gives
// a hint (first |w|, then s) without using up a try, "q" ends the practice,
// and a line that is no point is asked again. The session ends after the
// last task, on "q", at the end of input or once the output fails, with the
// number of tasks answered right out of those begun.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "io/line_source.h"
#include "io/output.h"
#include "search/box.h"
#include "search/task.h"

namespace aufgaben {

// A point written as three whole numbers: "1 2 3", "1,2,3", "1;2;3",
// "(1|2|3)", "A(1 | 2 | 3)", with spaces anywhere; nothing if the text is
// not one.
std::optional<Point> parse_point(std::string_view text);

// Runs the session over `tasks`, flushing `out` before every read, and
// returns the exit status, 0.
int run_practice(std::span<const Task> tasks, LineSource& input, Output& out);

}  // namespace aufgaben
