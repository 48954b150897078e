// aufgaben ueben: the tasks of the sheet with the same bounds, count and
// seed, practised at the console with checked answers.
#include "cli/command.h"
#include "cli/options.h"
#include "practice/practice.h"

namespace aufgaben {
namespace {

struct Options {
  BoundsOption bounds;
  DrawOptions draw;
  FilterOptions filter;
  GroupsElsewhere groups;

  void add_to(CLI::App& command) {
    bounds.add_to(command);
    draw.add_to(command, kPracticeTasks, "; dieselben Aufgaben wie blatt");
    filter.add_to(command);
    groups.add_to(command);
  }
};

int practise(const Options& options, Environment& env) {
  options.groups.check();
  DrawRequest request;
  request.bounds = options.bounds.bounds();
  request.count = options.draw.count(kPracticeTasks);
  request.seed = options.draw.seed();
  request.filter = options.filter.filter();
  int status = 0;
  const DrawnSheet drawn = draw_and_tell(request, env.messages, status);
  if (status != 0) return status;
  return run_practice(drawn.tasks, env.input, env.out);
}

}  // namespace

Command add_practice_command(CLI::App& program) {
  return make_command<Options>(program, "ueben",
                               "Aufgaben üben: die Antworten werden geprüft",
                               practise);
}

}  // namespace aufgaben
