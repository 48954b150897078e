// The program's whole conversation: the introduction, the question whether
// to change the bounds, the search with one report and one pause per
// exercise, the number of exercises and a last wait.
#pragma once

#include <functional>

#include "app/console_input.h"
#include "io/output.h"
#include "search/bounds.h"
#include "search/search.h"

namespace aufgaben {

// Runs the conversation once, from the introduction to the last wait, and
// returns the program's exit status, which is always 0. Everything written is
// flushed before it returns. `input` should flush `out` before it waits
// (show_output_before_wait). Once the output fails (its reader has gone),
// nothing more would be seen: the search stops, and the conversation ends
// without waiting for anything.
int run_dialogue(ConsoleInput& input, Output& out);

// The `before_wait` of a console whose dialogue writes to `out`: puts what
// has been written on the screen, and lets the read wait only while the
// output still reaches someone.
std::function<bool()> show_output_before_wait(Output& out);

// The same with another search in place of search_exercises, for a caller
// that must limit how long a search may run (the fuzzer).
using SearchRunner = std::function<void(const Bounds&, const ExerciseHandler&)>;
int run_dialogue(ConsoleInput& input, Output& out, const SearchRunner& search);

}  // namespace aufgaben
