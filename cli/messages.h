// Messages: where aufgaben's lines for the user go (stderr), one line each.
// error() owns the program's prefix, so that every error reads
// "aufgaben: …"; note() writes a plain line (the seed drawn, a sheet with
// fewer tasks than asked for).
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace aufgaben {

class Messages {
 public:
  using LineWriter = std::function<void(std::string_view line)>;
  explicit Messages(LineWriter write_line)
      : write_line_(std::move(write_line)) {}

  void note(std::string_view line) const { write_line_(line); }
  void error(std::string_view message) const;

 private:
  LineWriter write_line_;
};

}  // namespace aufgaben
