#include "cli/messages.h"

#include <string>

namespace aufgaben {

void Messages::error(std::string_view message) const {
  std::string line = "aufgaben: ";
  line += message;
  write_line_(line);
}

}  // namespace aufgaben
