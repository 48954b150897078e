#include "cli/german.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace aufgaben {
namespace {

// Levenshtein's distance between two names, in bytes (an umlaut for "ae"
// costs two).
size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                         diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string suggestion(std::string_view typed,
                       const std::vector<std::string>& names) {
  const std::string near = nearest_name(typed, names);
  return near.empty() ? "" : " (meinten Sie " + near + "?)";
}

// Every name of every option of `app`, "--anzahl" and "-h" alike.
std::vector<std::string> option_names(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      names.push_back("--" + name);
    }
    for (const std::string& name : option->get_snames()) {
      names.push_back("-" + name);
    }
  }
  return names;
}

// Whether CLI11 reads `word` as an option's name rather than a value: a
// dash, not before a digit (a negative number).
bool looks_like_option(std::string_view word) {
  return word.size() > 1 && word[0] == '-' && (word[1] < '0' || word[1] > '9');
}

// What `error` (CLI11's refusal of words not expected) names, in the order
// they were typed: CLI11 lists them from the last.
std::string typed_order(const std::string& detail) {
  std::istringstream in(detail);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  std::string line;
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    if (!line.empty()) line += ' ';
    line += *word;
  }
  return line;
}

}  // namespace

std::string nearest_name(std::string_view typed,
                         const std::vector<std::string>& names) {
  std::string best;
  size_t best_distance =
      std::min<size_t>(2, std::max<size_t>(1, typed.size() / 4));
  for (const std::string& name : names) {
    const size_t distance = edit_distance(typed, name);
    if (distance <= best_distance &&
        (best.empty() || distance < best_distance)) {
      best = name;
      best_distance = distance;
    }
  }
  return best;
}

void speak_german(CLI::App& app) {
  auto formatter = std::make_shared<CLI::Formatter>();
  formatter->label("Usage", "Aufruf");
  formatter->label("OPTIONS", "OPTIONEN");
  formatter->label("SUBCOMMAND", "BEFEHL");
  formatter->label("SUBCOMMANDS", "BEFEHLE");
  formatter->label("REQUIRED", "NÖTIG");
  formatter->column_width(26);
  app.formatter(formatter);
  // Subcommands and options made from now on inherit these.
  app.option_defaults()->group("Optionen");
  app.footer("");
}

std::string german(const CLI::ParseError& error) {
  const std::string what = error.what();
  const std::string name = error.get_name();
  const std::string detail = what.find(':') == std::string::npos
                                 ? what
                                 : what.substr(what.find(':') + 2);
  if (name == "ExtrasError" || what.find("not expected") != std::string::npos) {
    return "unbekannter Befehl oder unbekannte Option: " + typed_order(detail);
  }
  if (name == "ArgumentMismatch") {
    return "falsche Zahl von Werten: " + what.substr(0, what.find(':')) +
           " (--grenzen braucht zwei Werte, --laenge, --faktor und --abstand "
           "einen oder zwei, die anderen Optionen einen)";
  }
  if (name == "RequiredError") return "es fehlt: " + what;
  if (name == "ValidationError" || name == "ConversionError") {
    return "ungültiger Wert: " + what;
  }
  return "ungültige Argumente: " + what;
}

std::string german(const CLI::ParseError& error, const CLI::App& app,
                   const std::vector<std::string>& args) {
  const CLI::App* scope = &app;
  size_t at = 0;
  if (!args.empty() && !looks_like_option(args[0])) {
    const std::vector<const CLI::App*> commands =
        app.get_subcommands([](const CLI::App* /*command*/) { return true; });
    const auto command = std::find_if(
        commands.begin(), commands.end(),
        [&args](const CLI::App* c) { return c->check_name(args[0]); });
    if (command == commands.end()) {
      std::vector<std::string> names;
      names.reserve(commands.size());
      for (const CLI::App* c : commands) names.push_back(c->get_name());
      return "unbekannter Befehl: " + args[0] + suggestion(args[0], names);
    }
    scope = *command;
    at = 1;
  }
  std::vector<const CLI::Option*> given;
  for (; at < args.size() && args[at] != "--"; ++at) {
    if (!looks_like_option(args[at])) continue;
    const std::string typed = args[at].substr(0, args[at].find('='));
    const CLI::Option* option = scope->get_option_no_throw(typed);
    if (option == nullptr) {
      return "unbekannte Option: " + typed +
             suggestion(typed, option_names(*scope));
    }
    if (std::find(given.begin(), given.end(), option) != given.end()) {
      return typed + ": bitte nur einmal angeben";
    }
    given.push_back(option);
  }
  return german(error);
}

}  // namespace aufgaben
