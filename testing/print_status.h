// How a failing test prints a Status: its code and numbers, e.g.
// "Status(7: 6, 1, 6, 1)", so that an expectation on a refusal or a note
// shows what came instead.
#pragma once

#include <ostream>

#include "search/status.h"

namespace aufgaben {

inline void PrintTo(const Status& status, std::ostream* out) {
  *out << "Status(" << static_cast<int>(status.code());
  for (size_t i = 0; i < status.number_count(); ++i) {
    *out << (i == 0 ? ": " : ", ") << status.number(i);
  }
  *out << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Status& status) {
  PrintTo(status, &out);
  return out;
}

}  // namespace aufgaben
