// aufgaben speaks German: its help screens (CLI11's formatter relabelled)
// and its versions of CLI11's error messages. Help and messages use real
// umlauts; the outputs themselves keep their own spelling.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace aufgaben {

// Labels the help screens of `app` and of every subcommand added after
// this call in German: "Aufruf:", "Optionen:", "Befehle:", "[OPTIONEN]".
void speak_german(CLI::App& app);

// The German line for one of CLI11's parse errors, naming what it names.
std::string german(const CLI::ParseError& error);

// The German line for CLI11's refusal of `args` (the command line without
// the program's name) on `app`: the first mistake as typed, an unknown
// subcommand or option with the nearest right one ("unbekannter Befehl:
// blat (meinten Sie blatt?)"), an option given twice; else german(error)
// with the words it names in the order they were typed.
std::string german(const CLI::ParseError& error, const CLI::App& app,
                   const std::vector<std::string>& args);

// The nearest of `names` to `typed` by edit distance, if it is near enough
// to be a slip of the keyboard (one edit in four letters, at most two);
// else empty.
std::string nearest_name(std::string_view typed,
                         const std::vector<std::string>& names);

// What `aufgaben` without a subcommand says, two lines.
inline constexpr char kShortUsage[] =
    "Aufruf: aufgaben BEFEHL [OPTIONEN]\n"
    "Befehle: anzahl, alle, blatt, ueben (aufgaben --help zeigt mehr)\n";

}  // namespace aufgaben
