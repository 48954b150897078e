// The options that several subcommands share, read as aufgaben reads every
// number: decimal whole numbers, range-checked by us (CLI11's own
// conversion would take other bases and wrap on overflow). A bad value
// throws UsageError, which becomes one German line and status 2.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/messages.h"
#include "io/decimal.h"
#include "sample/draw.h"
#include "search/bounds.h"
#include "search/filter.h"

namespace aufgaben {

struct UsageError {
  std::string message;  // without the program's prefix
};

// Tasks on a sheet and in a practice when --anzahl is not given, and the
// most a sheet may hold.
inline constexpr uint64_t kSheetTasks = 10;
inline constexpr uint64_t kPracticeTasks = 5;
inline constexpr uint64_t kMostTasks = 1'000'000;

// `text` as a whole number in [lo, hi]; a usage error where it is none.
template <typename Int>
Int parse_whole(const std::string& option, const std::string& text, Int lo,
                Int hi) {
  WholeNumber<Int> number = read_whole(option, text, lo, hi);
  if (!number.ok()) throw UsageError{std::move(number.error)};
  return number.value;
}

// --grenzen U O as given, read by bounds().
struct BoundsOption {
  std::vector<std::string> text;

  void add_to(CLI::App& command);
  Bounds bounds() const;  // −5 and 5 when not given
};

// --anzahl and --seed of the subcommands that draw tasks.
struct DrawOptions {
  std::string count_text;
  std::string seed_text;

  void add_to(CLI::App& command, uint64_t default_count,
              const std::string& seed_note);
  uint64_t count(uint64_t default_count) const;
  std::optional<uint64_t> seed() const;  // nothing: draw one
};

// --laenge, --faktor and --abstand, each a whole number or a range "A B"
// (inclusive) from 1 to 2^31 − 1, decimal digits only; read by filter().
struct FilterOptions {
  struct Given {
    std::vector<std::string> text;
    int occurrences = 0;
  };
  Given length;
  Given factor;
  Given distance;

  void add_to(CLI::App& command);
  TaskFilter filter() const;
};

// --gruppen where it has no place (all but blatt): accepted by the parser,
// hidden from the help, refused by check() with a word on where it
// belongs.
struct GroupsElsewhere {
  std::string text;

  void add_to(CLI::App& command);
  void check() const;
};

// draw_sheet with its notes told. When nothing was drawn the reason has been
// told too and `status` is the exit status: 2 for bounds too wide, 1 for
// bounds without a task.
DrawnSheet draw_and_tell(const DrawRequest& request, const Messages& messages,
                         int& status);

// The formats of `alle` (text, json) and `blatt` (all of them; scorm and
// qti are zip archives).
enum class Format { kText, kJson, kLatex, kHtml, kMoodle, kScorm, kQti };

// --format as given, read by format().
struct FormatOption {
  std::string text = "text";

  void add_to(CLI::App& command, bool sheet);
  Format format(bool sheet) const;
};

}  // namespace aufgaben
