#include "cli/german.h"

#include <memory>

namespace aufgaben {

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
    return "unbekannter Befehl oder unbekannte Option: " + detail;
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

}  // namespace aufgaben
