// aufgaben ueben: the tasks of the sheet with the same bounds, count and
// seed, practised at the console with checked answers.
#include <memory>

#include "cli/command.h"
#include "cli/draw.h"
#include "cli/options.h"
#include "practice/practice.h"

namespace aufgaben {

Command add_practice_command(CLI::App& program) {
  CLI::App* command = program.add_subcommand(
      "ueben", "Aufgaben üben: die Antworten werden geprüft");
  struct Options {
    BoundsOption bounds;
    DrawOptions draw;
  };
  auto options = std::make_shared<Options>();
  options->bounds.add_to(*command);
  options->draw.add_to(*command, kPracticeTasks,
                       "; dieselben Aufgaben wie blatt");
  return {command, [options](Environment& env) {
            const Bounds bounds = options->bounds.bounds();
            const uint64_t count = options->draw.count(kPracticeTasks);
            const DrawnSheet drawn =
                draw_sheet(bounds, count, options->draw.seed(), env.messages);
            if (drawn.status != 0) return drawn.status;
            return run_practice(drawn.tasks, env.input, env.out);
          }};
}

}  // namespace aufgaben
