#include "app/dialogue.h"

#include <cstdint>
#include <string_view>

#include "report/report.h"
#include "search/bounds.h"
#include "search/search.h"

namespace aufgaben {
namespace {

constexpr std::string_view kIntroduction =
    "Dies ist ein A U F G A B E N - G E N E R A T O R "
    "(Aufgaben-Erstellungsprogramm)\n"
    "fuer Aufgaben der folgenden Form:\n\n"
    "Der Punkt M(? | ? | ?) liegt auf der Geraden g\n"
    "Die Gerade g hat den Aufpunkt P(? | ? | ?)\n"
    "und den Richtunsvektor w(? | ? | ?)\n"
    "Wie lauten die 2 Punkte A(? | ? | ?) und B(? | ? | ?) auf g \n"
    "die von M den Abstand ? haben\n"
    "Alle gegebenen und gesuchten Werte sind \"schoene\", ganze Zahlen\n";

// Asks whether to change the bounds and, on a lower-case j, reads new ones.
// Whatever the answer, the line that asks the user to wait comes first.
Bounds settle_bounds(ConsoleInput& input, Output& out) {
  Bounds bounds;
  out.append("d.h. liegen zwischen den Grenzen ");
  out.append_integer(int64_t{bounds.lower});
  out.append(" und ");
  out.append_integer(int64_t{bounds.upper});
  out.append("\nWollen Sie die Grenzen aendern (j/n)?\n");
  char answer = 'n';  // an answer that cannot be read counts as no
  input.read_char(answer);
  input.discard_pending_input();
  out.append("Bitte warten ........\n");
  if (answer == 'j') {
    out.append("untere Grenze eingeben\n");
    input.read_int(bounds.lower);
    out.append("obere Grenze eingeben\n");
    input.read_int(bounds.upper);
    // Nothing typed with the bounds is left over for the first pause.
    input.discard_pending_input();
  }
  return bounds;
}

}  // namespace

std::function<bool()> show_output_before_wait(Output& out) {
  return [&out] {
    out.flush();
    return !out.failed();
  };
}

int run_dialogue(ConsoleInput& input, Output& out) {
  return run_dialogue(input, out,
                      [](const Bounds& bounds, const ExerciseHandler& handler) {
                        search_exercises(bounds, handler);
                      });
}

int run_dialogue(ConsoleInput& input, Output& out, const SearchRunner& search) {
  out.append(kIntroduction);
  const Bounds bounds = settle_bounds(input, out);
  // The search may take a while before its first exercise: the request to
  // wait must be on the screen meanwhile.
  out.flush();

  // 64 bits: wide bounds can yield more than 2^31 exercises.
  int64_t count = 0;
  ReportPrinter printer;
  search(bounds, [&](const Exercise& exercise) {
    printer.print(exercise, out);
    ++count;
    char pause = 0;
    input.read_char(pause);
    return !out.failed();
  });

  out.append("Es gibt ");
  out.append_integer(count);
  out.append(" Aufgaben zum Ueben\n\n\nBitte Programm beenden mit ENTER\n");
  char last = 0;
  input.read_char(last);
  out.flush();
  return 0;
}

}  // namespace aufgaben
