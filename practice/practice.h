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
// last task, on "q" or at the end of input, with the number of tasks
// answered right out of those begun.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "report/output.h"
#include "sample/task.h"
#include "search/box.h"

namespace aufgaben {

// Where the student's lines come from.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end (a CR before the LF dropped), or
  // nothing at the end of input. A line longer than `kLongestLine` bytes is
  // delivered cut to that length; the rest of it is skipped.
  virtual std::optional<std::string_view> read_line() = 0;
  static constexpr size_t kLongestLine = 1024;
};

// A point written as three whole numbers: "1 2 3", "1,2,3", "1;2;3",
// "(1|2|3)", "A(1 | 2 | 3)", with spaces anywhere; nothing if the text is
// not one.
std::optional<Point> parse_point(std::string_view text);

// Runs the session over `tasks`, flushing `out` before every read, and
// returns the exit status, 0.
int run_practice(std::span<const Task> tasks, LineSource& input, Output& out);

}  // namespace aufgaben
