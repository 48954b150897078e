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
// number of tasks answered right out of those finished, and the review:
// every task with what stood typed last, how it ended, the right points
// and the mistake named (write_text_review).
//
// Over levels (session.h) each task's heading names its level, "Aufgabe 2
// von 5 (Stufe mittel)", and the line of a level without tasks left
// follows it.
#pragma once

#include <vector>

#include "io/line_source.h"
#include "io/output.h"
#include "practice/check.h"
#include "practice/session.h"
#include "search/task.h"
#include "search/task_list.h"

namespace aufgaben {

// Runs the session over `tasks`, flushing `out` before every read, and
// returns the exit status, 0.
int run_practice(TaskSpan tasks, LineSource& input, Output& out);
// The same over levels, `count` tasks at most.
int run_practice(std::vector<PracticeSession::Level> levels, size_t count,
                 LineSource& input, Output& out);

// "\nRueckblick\n", then per task of `session`: "Aufgabe 1 (Stufe
// leicht): nicht richtig", "  eingegeben: A = (…), B = (…)" where anything
// was typed, "  richtig:    A = (…), B = (…)" and the mistake where one
// stands, indented. Nothing for a practice without tasks.
void write_text_review(const PracticeSession& session, Output& out);

}  // namespace aufgaben
