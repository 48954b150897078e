// The program's whole conversation: the introduction, the question whether
// to change the bounds, the search with one report and one pause per
// exercise, the number of exercises and a last wait.
#pragma once

#include "app/console_input.h"
#include "report/output.h"

namespace aufgaben {

// Runs the conversation once, from the introduction to the last wait, and
// returns the program's exit status, which is always 0. Everything written is
// flushed before it returns. `input` should flush `out` before it waits.
int run_dialogue(ConsoleInput& input, Output& out);

}  // namespace aufgaben
