// For end-to-end tests of the console program: what the dialogue itself
// prints for some input, to compare a run of the built program with.
#pragma once

#include <string>
#include <string_view>

#include "app/console_input.h"
#include "app/dialogue.h"
#include "testing/scripted_source.h"
#include "testing/string_sink.h"

namespace aufgaben {

// The dialogue's output for `input` when it all arrives in one read.
inline std::string dialogue_output(std::string_view input) {
  StringSink sink;
  Output out(sink);
  ScriptedSource source({std::string(input)});
  ConsoleInput console(source, show_output_before_wait(out));
  run_dialogue(console, out);
  return sink.text;
}

}  // namespace aufgaben
