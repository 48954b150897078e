// json: one object per task or exercise and line, keys in a fixed order and
// no spaces, so that a line can be compared or searched as it is.
#include <cstring>
#include <span>
#include <string>

#include "sheet/sheet.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

constexpr TripleStyle kJsonArray = {"[", ",", "]"};

// The keys of a task from "P" on, and the closing brace.
void write_json_fields(const Task& task, Output& out) {
  write_pieces(out, "\"P\":", kJsonArray(task.P), ",\"w\":", kJsonArray(task.w),
               ",\"t\":", task.t, ",\"s\":", task.s,
               ",\"M\":", kJsonArray(task.M), ",\"A\":", kJsonArray(task.A),
               ",\"B\":", kJsonArray(task.B), ",\"d\":", task.d, "}\n");
}

}  // namespace

void write_json_task(const Task& task, Output& out) {
  out.append("{");
  write_json_fields(task, out);
}

void write_json_sheet(std::span<const Task> tasks, const SheetInfo& info,
                      Output& out) {
  if (info.groups <= 1) {
    for (const Task& task : tasks) write_json_task(task, out);
    return;
  }
  for (size_t g = 0; g < static_cast<size_t>(info.groups); ++g) {
    for (const Task& task : group_tasks(tasks, info, g)) {
      write_pieces(out, "{\"gruppe\":\"", group_letter(g), "\",");
      write_json_fields(task, out);
    }
  }
}

void write_json_exercise(const Exercise& e, Output& out) {
  // `alle` writes millions of these: straight into the output buffer, the
  // way the console report is written. Every value is a whole number below
  // 2^53 (see ReportPrinter::kLongestReport), which converts exactly; the
  // keys and brackets take under 128 bytes, the 17 numbers the rest.
  constexpr size_t kLongest = 128 + 17 * Output::kLongestExact;
  char* const start = out.reserve(kLongest);
  char* at = start;
  // Pieces of known length, so that each copy is a few moves.
  const auto text = [&at]<size_t N>(const char(&piece)[N]) {
    std::memcpy(at, piece, N - 1);
    at += N - 1;
  };
  const auto whole = [&at](double v) {
    at = Output::write_whole(at, static_cast<int64_t>(v));
  };
  const auto point = [&]<size_t N>(const char(&key)[N], const Vec3& v) {
    text(key);
    whole(v.x);
    text(",");
    whole(v.y);
    text(",");
    whole(v.z);
    text("]");
  };
  point("{\"P\":[", e.P);
  point(",\"w\":[", e.w);
  text(",\"t\":");
  whole(e.t);
  text(",\"s\":");
  whole(e.s);
  point(",\"M\":[", e.M);
  point(",\"A\":[", e.A);
  point(",\"B\":[", e.B);
  text(",\"d\":");
  whole(e.d);
  text("}\n");
  out.commit(at);
}

}  // namespace aufgaben
