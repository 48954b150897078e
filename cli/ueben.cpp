// aufgaben ueben: the tasks of the sheet with the same bounds, count and
// seed, practised at the console with checked answers.
#include "cli/command.h"
#include "cli/options.h"
#include "practice/practice.h"

namespace aufgaben {
namespace {

struct Options {
  RequestOptions request;

  void add_to(CLI::App& command) {
    request.add_bounds(command);
    request.add_draw(command, kPracticeTasks, "; dieselben Aufgaben wie blatt");
    request.add_filters(command);
    request.add_groups_elsewhere(command);
  }
};

int practise(const Options& options, Environment& env) {
  const Request request = options.request.read(Purpose::kPractice);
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
