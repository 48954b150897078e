/*
 * Turns one command line into one run of a subcommand and an exit status. The short overload wraps
 * the process's descriptors in a Console and hands it to the long one, which reads and writes
 * through that Console alone. There the table's commands are registered first, then CLI11 parses,
 * then the parsed command runs with an Environment built from the Console. Output is buffered, so
 * it is flushed before the sink is asked whether writing failed.
 */
#include "cli/aufgaben.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "cli/command.h"
#include "cli/german.h"
#include "cli/options.h"
#include "io/fd.h"
#include "io/line_source.h"
#include "io/output.h"

namespace aufgaben {
namespace {

constexpr char kVersion[] = "aufgaben 1.0";

// The subcommands, in the order the help lists them.
constexpr std::array kCommands = {add_count_command, add_list_command,
                                  add_sheet_command, add_practice_command};

void write_to_stderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

int run_aufgaben(int argc, char** argv) {
  FdSink sink(kStandardOutput);
  FdSource source(kStandardInput);
  Console console{sink, source, write_to_stderr, is_terminal(kStandardOutput),
                  is_terminal(kStandardError)};
  // Both callbacks hold the local sink by reference, so they are valid for the duration of this
  // call and no longer.
  console.reader_gone = [&sink] { return sink.reader_gone(); };
  console.write_error_code = [&sink] { return sink.error(); };
  return run_aufgaben(argc, argv, console);
}

int run_aufgaben(int argc, char** argv, Console& console) {
  CLI::App app{
      "Übungsaufgaben zu Geraden im Raum: Aufgabenblätter, Anzahl und Liste "
      "aller Aufgaben zwischen zwei Grenzen."};
  speak_german(app);
  app.set_help_flag("-h,--help", "Diese Hilfe zeigen");
  app.set_version_flag("--version", kVersion, "Die Version zeigen");
  app.allow_extras(false);
  // Zero subcommands are let through here so that a bare call reaches the short usage text further
  // down instead of a parse error; two are refused.
  app.require_subcommand(0, 1);

  const Messages messages([&console](std::string_view line) {
    std::string text(line);
    text += '\n';
    console.write_error(text);
  });
  std::vector<Command> commands;
  for (const auto add : kCommands) {
    Command command = add(app);
    command.app->group("Befehle");
    command.app->set_help_flag("-h,--help", "Diese Hilfe zeigen");
    command.app->allow_extras(false);
    commands.push_back(std::move(command));
  }

  // Help and version go where the console's output goes.
  const auto show = [&app, &console, &messages](const CLI::Error& e) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = app.exit(e, out, err);
    Output output(console.out);
    output.append(out.str());
    output.flush();
    if (!err.str().empty()) console.write_error(err.str());
    if (output.failed() && !console.reader_gone()) {
      messages.error(std::string("Schreiben fehlgeschlagen: ") +
                     system_reason(console.write_error_code()));
      return 1;
    }
    return status;
  };
  // The words as typed, for the messages; --hilfe is German for --help.
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  for (std::string& arg : args) {
    if (arg == "--hilfe") arg = "--help";
  }
  try {
    std::vector<const char*> words(argv, argv + std::min(argc, 1));
    // The pointers reach into args, so args must neither grow nor change until parse returns. An
    // argc of 0 leaves both argv ranges empty instead of reading past the end.
    for (const std::string& arg : args) words.push_back(arg.c_str());
    app.parse(static_cast<int>(words.size()), words.data());
  } catch (const CLI::CallForHelp& e) {
    return show(e);
  } catch (const CLI::CallForAllHelp& e) {
    return show(e);
  } catch (const CLI::CallForVersion& e) {
    return show(e);
  } catch (const CLI::ParseError& e) {
    messages.error(german(e, app, args));
    return 2;
  }

  LineReader input(console.in);
  int status = 0;
  try {
    Output out(console.out);
    Environment env{out, input, messages, console.error_is_terminal,
                    console.out_is_terminal};
    const auto chosen =
        std::find_if(commands.begin(), commands.end(),
                     [](const Command& c) { return c.app->parsed(); });
    if (chosen == commands.end()) {
      console.write_error(kShortUsage);
      return 2;
    }
    status = chosen->run(env);
    out.flush();
  } catch (const UsageError& e) {
    messages.error(e.message);
    return 2;
  }
  // Asked before the error code, because a reader that left ends the writing too. It overrides
  // even a nonzero status of the subcommand, though not a UsageError, which has returned 2 by now.
  if (console.reader_gone()) return 0;
  if (const int error = console.write_error_code(); error != 0) {
    messages.error(std::string("Schreiben fehlgeschlagen: ") +
                   system_reason(error));
    return 1;
  }
  return status;
}

}  // namespace aufgaben
