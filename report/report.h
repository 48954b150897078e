// The exercise report: one accepted exercise with its solution, as six lines
// of text, the last of which asks the user to press a key.
#pragma once

#include "report/output.h"
#include "search/exercise.h"

namespace aufgaben {

// Appends the six lines for `exercise` to `out`. Reads no input.
void print_exercise(const Exercise& exercise, Output& out);

}  // namespace aufgaben
