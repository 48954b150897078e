// The subcommands of aufgaben, on parsed options. Each writes its result to
// `out` and its messages (German, one line each) to `messages`, and returns
// the exit status.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/output.h"
#include "practice/practice.h"
#include "search/bounds.h"
#include "search/search.h"
#include "search/task.h"

namespace aufgaben {

// kLatex, kHtml and kMoodle are sheets only.
enum class Format { kText, kJson, kLatex, kHtml, kMoodle };

struct SheetRequest {
  Bounds bounds;
  uint64_t count = 10;
  std::optional<uint64_t> seed;  // drawn from std::random_device when absent
  Format format = Format::kText;
  std::optional<std::string> file;  // --ausgabe
};

// Where messages go, one line each.
using Messages = std::function<void(const std::string& line)>;

// Decimal 128-bit number.
std::string to_decimal(Count value);

int count_command(const Bounds& bounds, Output& out, bool show_progress);
// Stops early once the output has failed; the caller reports that.
int list_command(const Bounds& bounds, Format format, Output& out);
// Draws the tasks of a sheet: the same for the same seed and bounds, the
// first k of them whatever the count. Nothing, with `status` set, when the
// bounds hold no task or are too wide.
std::optional<std::vector<Task>> draw_sheet(const SheetRequest& request,
                                            uint64_t& seed,
                                            const Messages& messages,
                                            int& status);
int sheet_command(const SheetRequest& request, Output& out,
                  const Messages& messages);
// The tasks of the sheet with the same seed, bounds and count, practised.
int practice_command(const SheetRequest& request, LineSource& input,
                     Output& out, const Messages& messages);

}  // namespace aufgaben
