// aufgaben ueben: the tasks of the sheet with the same bounds, count and
// seed, practised at the console with checked answers.
#include "cli/command.h"
#include "cli/options.h"
#include "practice/practice.h"

namespace aufgaben {
namespace {

// The levels' tasks as the practice takes them.
std::vector<PracticeSession::Level> practice_levels(const LevelsDrawn& drawn) {
  std::vector<PracticeSession::Level> levels;
  TaskSpan rest = drawn.drawn.tasks;
  for (size_t i = 0; i < kLevels.size(); ++i) {
    levels.push_back({kLevels[i].name, rest.first(drawn.sizes[i])});
    rest = rest.subspan(drawn.sizes[i]);
  }
  return levels;
}

struct Options {
  RequestOptions request;

  void add_to(CLI::App& command) {
    request.add_bounds(command);
    request.add_draw(command, kPracticeTasks, "; dieselben Aufgaben wie blatt");
    request.add_filters(command, true);
    request.add_groups_elsewhere(command);
  }
};

int practise(const Options& options, Environment& env) {
  const Request request = options.request.read(Purpose::kPractice);
  int status = 0;
  if (request.following_level) {
    const LevelsDrawn drawn =
        draw_levels_and_tell(request, env.messages, status);
    if (status != 0) return status;
    return run_practice(practice_levels(drawn), request.draw.count, env.input,
                        env.out);
  }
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
