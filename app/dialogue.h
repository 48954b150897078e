// The program's whole conversation: the introduction, the question whether
// to change the bounds, the search with one report and one pause per
// exercise, the number of exercises and a last wait.
#pragma once

#include <functional>

#include "app/console_input.h"
#include "report/output.h"
#include "search/bounds.h"
#include "search/search.h"

namespace aufgaben {

// Runs the conversation once, from the introduction to the last wait, and
// returns the program's exit status, which is always 0. Everything written is
// flushed before it returns. `input` should flush `out` before it waits.
int run_dialogue(ConsoleInput& input, Output& out);

// The same with another search in place of search_exercises, for a caller
// that must limit how long a search may run (the fuzzer).
using SearchRunner = std::function<void(const Bounds&, const ExerciseHandler&)>;
int run_dialogue(ConsoleInput& input, Output& out, const SearchRunner& search);

}  // namespace aufgaben
