// aufgaben: worksheets of practice tasks on lines in space, counts and
// listings of all exercises, from the command line.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "io/fd.h"
#include "io/line_source.h"

namespace aufgaben {
namespace {

constexpr char kVersion[] = "aufgaben 1.0";
constexpr uint64_t kMostTasks = 1'000'000;
// Tasks on a sheet and in a practice when --anzahl is not given.
constexpr uint64_t kSheetTasks = 10;
constexpr uint64_t kPracticeTasks = 5;

// A bad command line: its German message and exit status 2.
struct UsageError {
  std::string message;
};

// A whole decimal number with an optional sign, within [lo, hi]; CLI11's
// own conversion would take other bases and wrap on overflow.
template <typename Int>
Int parse_whole(const std::string& option, const std::string& text, Int lo,
                Int hi) {
  const bool signed_text = !text.empty() && (text[0] == '+' || text[0] == '-');
  const std::string_view whole = text;
  const std::string_view digits = whole.substr(signed_text ? 1 : 0);
  if (digits.empty() ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    throw UsageError{option + ": '" + text + "' ist keine ganze Zahl"};
  }
  // from_chars takes a minus itself (and refuses it for an unsigned type,
  // where any negative number is out of range), but no plus.
  const char* first = text[0] == '-' ? text.data() : digits.data();
  Int value{};
  const auto [end, ec] =
      std::from_chars(first, text.data() + text.size(), value);
  if (ec != std::errc() || value < lo || value > hi) {
    throw UsageError{option + ": " + text + " liegt nicht zwischen " +
                     std::to_string(lo) + " und " + std::to_string(hi)};
  }
  return value;
}

Bounds parse_bounds(const std::vector<std::string>& values) {
  if (values.empty()) return Bounds{};
  const auto lower =
      parse_whole<int32_t>("--grenzen", values[0], INT32_MIN, INT32_MAX);
  const auto upper =
      parse_whole<int32_t>("--grenzen", values[1], INT32_MIN, INT32_MAX);
  if (lower > upper) {
    throw UsageError{"--grenzen: die untere Grenze " + values[0] +
                     " liegt ueber der oberen " + values[1]};
  }
  return {lower, upper};
}

Format parse_format(const std::string& text, bool sheet) {
  if (text == "text") return Format::kText;
  if (text == "json") return Format::kJson;
  if (sheet && text == "latex") return Format::kLatex;
  if (sheet && text == "html") return Format::kHtml;
  if (sheet && text == "moodle") return Format::kMoodle;
  throw UsageError{"--format: unbekanntes Format '" + text +
                   (sheet ? "' (moeglich: text, json, latex, html, moodle)"
                          : "' (moeglich: text, json)")};
}

// CLI11's errors in German, naming what it names.
std::string german(const CLI::ParseError& e) {
  const std::string what = e.what();
  const std::string name = e.get_name();
  const std::string detail = what.find(':') == std::string::npos
                                 ? what
                                 : what.substr(what.find(':') + 2);
  if (name == "ExtrasError" || what.find("not expected") != std::string::npos) {
    return "unbekannter Befehl oder unbekannte Option: " + detail;
  }
  if (name == "ArgumentMismatch") {
    return "falsche Zahl von Werten: " + what.substr(0, what.find(':')) +
           " (--grenzen braucht zwei, die anderen Optionen einen)";
  }
  if (name == "RequiredError") return "es fehlt: " + what;
  if (name == "ValidationError" || name == "ConversionError") {
    return "ungueltiger Wert: " + what;
  }
  return "ungueltige Argumente: " + what;
}

constexpr char kUsage[] =
    "Aufruf: aufgaben BEFEHL [OPTIONEN]\n"
    "Befehle: anzahl, alle, blatt, ueben (aufgaben --help zeigt mehr)\n";

int run(int argc, char** argv) {
  CLI::App app{
      "Uebungsaufgaben zu Geraden im Raum: Aufgabenblaetter, Anzahl und "
      "Liste aller Aufgaben zwischen zwei Grenzen."};
  app.set_help_flag("-h,--help", "Diese Hilfe zeigen");
  app.set_version_flag("--version", kVersion, "Die Version zeigen");
  app.allow_extras(false);
  app.require_subcommand(0, 1);

  std::vector<std::string> bounds_text;
  const auto add_bounds = [&](CLI::App* sub) {
    sub->add_option("--grenzen", bounds_text,
                    "Untere und obere Grenze U O (Vorgabe: -5 5)")
        ->expected(2)
        ->allow_extra_args(false);
  };
  std::string format_text = "text";
  std::string count_text;
  std::string seed_text;
  std::string file;
  // --anzahl and --seed of the subcommands that draw tasks.
  const auto add_draw_options = [&](CLI::App* sub, uint64_t default_count,
                                    const std::string& seed_note) {
    sub->add_option("--anzahl", count_text,
                    "Wie viele Aufgaben, 1 bis 1000000 (Vorgabe: " +
                        std::to_string(default_count) + ")");
    sub->add_option("--seed", seed_text,
                    "Startwert des Zufalls, 0 bis 2^64-1 (Vorgabe: "
                    "zufaellig)" +
                        seed_note);
  };
  const auto draw_request = [&](uint64_t default_count) {
    SheetRequest request;
    request.bounds = parse_bounds(bounds_text);
    request.count = default_count;
    if (!count_text.empty()) {
      request.count =
          parse_whole<uint64_t>("--anzahl", count_text, 1, kMostTasks);
    }
    if (!seed_text.empty()) {
      request.seed = parse_whole<uint64_t>(
          "--seed", seed_text, 0, std::numeric_limits<uint64_t>::max());
    }
    return request;
  };

  CLI::App* count = app.add_subcommand(
      "anzahl", "Die Anzahl der Aufgaben zwischen den Grenzen ausgeben");
  add_bounds(count);
  count->set_help_flag("-h,--help", "Diese Hilfe zeigen");
  CLI::App* all = app.add_subcommand(
      "alle", "Alle Aufgaben in der Reihenfolge des Aufgabengenerators");
  add_bounds(all);
  all->add_option("--format", format_text, "text oder json (Vorgabe: text)");
  all->set_help_flag("-h,--help", "Diese Hilfe zeigen");
  CLI::App* sheet = app.add_subcommand(
      "blatt", "Ein Aufgabenblatt mit zufaellig gezogenen Aufgaben");
  add_bounds(sheet);
  add_draw_options(sheet, kSheetTasks, "");
  sheet->add_option("--format", format_text,
                    "text, json, latex, html oder moodle (Vorgabe: text)");
  sheet->add_option("--ausgabe", file,
                    "In diese Datei schreiben statt auf die Standardausgabe");
  sheet->set_help_flag("-h,--help", "Diese Hilfe zeigen");
  CLI::App* practice = app.add_subcommand(
      "ueben", "Aufgaben ueben: die Antworten werden geprueft");
  add_bounds(practice);
  add_draw_options(practice, kPracticeTasks, "; dieselben Aufgaben wie blatt");
  practice->set_help_flag("-h,--help", "Diese Hilfe zeigen");
  for (CLI::App* sub : {count, all, sheet, practice}) {
    sub->allow_extras(false);
    sub->footer("");
  }
  app.footer("");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "aufgaben: %s\n", german(e).c_str());
    return 2;
  }

  const Messages messages = [](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
  };
  FdSink sink(kStandardOutput);
  int status = 0;
  try {
    Output out(sink);
    if (count->parsed()) {
      const Bounds bounds = parse_bounds(bounds_text);
      status = count_command(bounds, out, is_terminal(kStandardError));
    } else if (all->parsed()) {
      const Bounds bounds = parse_bounds(bounds_text);
      status = list_command(bounds, parse_format(format_text, false), out);
    } else if (sheet->parsed()) {
      SheetRequest request = draw_request(kSheetTasks);
      request.format = parse_format(format_text, true);
      if (!file.empty()) request.file = file;
      status = sheet_command(request, out, messages);
    } else if (practice->parsed()) {
      FdSource source(kStandardInput);
      LineReader input(source);
      status =
          practice_command(draw_request(kPracticeTasks), input, out, messages);
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
    out.flush();
  } catch (const UsageError& e) {
    std::fprintf(stderr, "aufgaben: %s\n", e.message.c_str());
    return 2;
  }
  // A reader that has gone away (`| head`) wanted no more: a quiet end.
  if (sink.reader_gone()) return 0;
  if (sink.error() != 0) {
    std::fprintf(stderr, "aufgaben: Schreiben fehlgeschlagen: %s\n",
                 std::strerror(sink.error()));
    return 1;
  }
  return status;
}

}  // namespace
}  // namespace aufgaben

int main(int argc, char** argv) {
  // A reader that goes away shows up as a failed write (EPIPE), which ends
  // the program quietly, instead of as a signal.
  aufgaben::ignore_broken_pipe_signal();
  try {
    return aufgaben::run(argc, argv);
  } catch (const std::exception& e) {
    // Out of memory, say: reported, never a success.
    std::fprintf(stderr, "aufgaben: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fputs("aufgaben: unerwarteter Fehler\n", stderr);
    return 1;
  }
}
