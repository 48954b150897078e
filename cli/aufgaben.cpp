#include "cli/aufgaben.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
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

void write_to_stderr(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

int run_aufgaben(int argc, char** argv) {
  CLI::App app{
      "Übungsaufgaben zu Geraden im Raum: Aufgabenblätter, Anzahl und Liste "
      "aller Aufgaben zwischen zwei Grenzen."};
  speak_german(app);
  app.set_help_flag("-h,--help", "Diese Hilfe zeigen");
  app.set_version_flag("--version", kVersion, "Die Version zeigen");
  app.allow_extras(false);
  app.require_subcommand(0, 1);

  const Messages messages(write_to_stderr);
  std::vector<Command> commands;
  for (const auto add : kCommands) {
    Command command = add(app);
    command.app->group("Befehle");
    command.app->set_help_flag("-h,--help", "Diese Hilfe zeigen");
    command.app->allow_extras(false);
    commands.push_back(std::move(command));
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    messages.error(german(e));
    return 2;
  }

  FdSink sink(kStandardOutput);
  FdSource source(kStandardInput);
  LineReader input(source);
  int status = 0;
  try {
    Output out(sink);
    Environment env{out, input, messages, is_terminal(kStandardError),
                    is_terminal(kStandardOutput)};
    const auto chosen =
        std::find_if(commands.begin(), commands.end(),
                     [](const Command& c) { return c.app->parsed(); });
    if (chosen == commands.end()) {
      std::fputs(kShortUsage, stderr);
      return 2;
    }
    status = chosen->run(env);
    out.flush();
  } catch (const UsageError& e) {
    messages.error(e.message);
    return 2;
  }
  if (sink.reader_gone()) return 0;
  if (sink.error() != 0) {
    messages.error(std::string("Schreiben fehlgeschlagen: ") +
                   std::strerror(sink.error()));
    return 1;
  }
  return status;
}

}  // namespace aufgaben
