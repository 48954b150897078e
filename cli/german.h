// aufgaben speaks German: its help screens (CLI11's formatter relabelled)
// and its versions of CLI11's error messages. Help and messages use real
// umlauts; the outputs themselves keep their own spelling.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace aufgaben {

// Labels the help screens of `app` and of every subcommand added after
// this call in German: "Aufruf:", "Optionen:", "Befehle:", "[OPTIONEN]".
void speak_german(CLI::App& app);

// The German line for one of CLI11's parse errors, naming what it names.
std::string german(const CLI::ParseError& error);

// What `aufgaben` without a subcommand says, two lines.
inline constexpr char kShortUsage[] =
    "Aufruf: aufgaben BEFEHL [OPTIONEN]\n"
    "Befehle: anzahl, alle, blatt, ueben (aufgaben --help zeigt mehr)\n";

}  // namespace aufgaben
