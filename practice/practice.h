// The practice session of `aufgaben ueben`: a student answers each task at
// the console, the program checks the answer, gives hints and, after two
// misses, the solution. The console drives a PracticeSession (session.h),
// as the page does, so both count and end alike.
//
// Per task: the statement, then the prompts "A = " and "B = ", one line
// each, or "Punkt = " for the other point once one is right, checked by
// the rules of TaskCheck (check.h); after a second miss the solution. At
// any prompt "?" gives a hint without using up a try, "q" ends the
// practice, and a line that is no point is asked again. The session ends after
// the last task, on "q", at the end of input or once the output fails, with the
// number of tasks answered right out of those finished.
#pragma once

#include <span>

#include "io/line_source.h"
#include "io/output.h"
#include "practice/check.h"
#include "search/task.h"

namespace aufgaben {

// Runs the session over `tasks`, flushing `out` before every read, and
// returns the exit status, 0.
int run_practice(std::span<const Task> tasks, LineSource& input, Output& out);

}  // namespace aufgaben
