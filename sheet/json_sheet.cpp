// json: one object per task or exercise and line, keys in a fixed order and
// no spaces, so that a line can be compared or searched as it is.
#include <cstring>
#include <optional>
#include <string>

#include "sheet/sheet.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

constexpr TripleStyle kJsonArray = {"[", ",", "]"};

// The keys of a task from "P" on, the points of its steps where they are
// set, and the closing brace.
void write_json_fields(const Task& task,
                       const std::optional<StepPoints>& points, Output& out) {
  write_pieces(out, "\"P\":", kJsonArray(task.P), ",\"w\":", kJsonArray(task.w),
               ",\"t\":", task.t, ",\"s\":", task.s,
               ",\"M\":", kJsonArray(task.M), ",\"A\":", kJsonArray(task.A),
               ",\"B\":", kJsonArray(task.B), ",\"d\":", task.d);
  if (points) {
    const auto& step = points->step;
    write_pieces(out, ",\"punkte\":{\"laenge\":", step[0], ",\"s\":", step[1],
                 ",\"A\":", step[2], ",\"B\":", step[3]);
    // The check where it is a step of its own.
    if (points->check) write_pieces(out, ",\"probe\":", step[4]);
    write_pieces(out, ",\"summe\":", points->per_task(), "}");
  }
  out.append("}\n");
}

// The pieces of an exercise's line, written at `at` as Output's
// write_literal and write_whole write (kept in a variable that lambdas
// changed by reference, the position went to memory after every byte, and
// the json lines took several times as long as the search that finds
// them).
template <size_t N>
char* put(char* at, const char (&piece)[N]) {
  return Output::write_literal(at, piece);
}

char* put_whole(char* at, double v) {
  return Output::write_whole(at, static_cast<int64_t>(v));
}

template <size_t N>
char* put_point(char* at, const char (&key)[N], const Vec3& v) {
  at = put_whole(put(at, key), v.x);
  at = put_whole(put(at, ","), v.y);
  at = put_whole(put(at, ","), v.z);
  return put(at, "]");
}

}  // namespace

void write_json_task(const Task& task, Output& out) {
  out.append("{");
  write_json_fields(task, std::nullopt, out);
}

void write_json_sheet(TaskSpan tasks, const SheetInfo& info, Output& out) {
  if (info.groups <= 1) {
    for (const Task& task : tasks) {
      out.append("{");
      write_json_fields(task, info.points, out);
    }
    return;
  }
  for (size_t g = 0; g < static_cast<size_t>(info.groups); ++g) {
    for (const Task& task : group_tasks(tasks, info, g)) {
      write_pieces(out, "{\"gruppe\":\"", group_letter(g), "\",");
      write_json_fields(task, info.points, out);
    }
  }
}

void write_json_exercise(const Exercise& e, Output& out) {
  // `alle` writes millions of these: straight into the output buffer, the
  // way the console report is written. Every value is a whole number below
  // 2^53 (see ReportPrinter::kLongestReport), which converts exactly; the
  // keys and brackets take under 128 bytes, the 17 numbers the rest.
  constexpr size_t kLongest = 128 + 17 * Output::kLongestExact;
  char* at = out.reserve(kLongest);
  at = put_point(at, "{\"P\":[", e.P);
  at = put_point(at, ",\"w\":[", e.w);
  at = put_whole(put(at, ",\"t\":"), e.t);
  at = put_whole(put(at, ",\"s\":"), e.s);
  at = put_point(at, ",\"M\":[", e.M);
  at = put_point(at, ",\"A\":[", e.A);
  at = put_point(at, ",\"B\":[", e.B);
  at = put_whole(put(at, ",\"d\":"), e.d);
  out.commit(put(at, "}\n"));
}

}  // namespace aufgaben
