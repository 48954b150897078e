#include "sheet/sheet.h"

#include <cstring>
#include <string_view>

namespace aufgaben {
namespace {

// "(x<between>y<between>z)"
void put_point(Output& out, const Point& p, std::string_view between) {
  out.append("(");
  out.append_integer(p[0]);
  out.append(between);
  out.append_integer(p[1]);
  out.append(between);
  out.append_integer(p[2]);
  out.append(")");
}

// A negative value in a sum of squares is bracketed: (-2)^2.
void put_square(Output& out, int64_t v) {
  if (v < 0) out.append("(");
  out.append_integer(v);
  if (v < 0) out.append(")");
  out.append("^2");
}

void put_json_point(Output& out, std::string_view key, const Point& p,
                    bool first = false) {
  out.append(first ? "{\"" : ",\"");
  out.append(key);
  out.append("\":[");
  out.append_integer(p[0]);
  out.append(",");
  out.append_integer(p[1]);
  out.append(",");
  out.append_integer(p[2]);
  out.append("]");
}

void put_json_number(Output& out, std::string_view key, int64_t v) {
  out.append(",\"");
  out.append(key);
  out.append("\":");
  out.append_integer(v);
}

}  // namespace

void write_text_statement(const Task& task, Output& out) {
  out.append("Der Punkt M");
  put_point(out, task.M, " | ");
  out.append(" liegt auf der Geraden g\nDie Gerade g hat den Aufpunkt P");
  put_point(out, task.P, " , ");
  out.append("\nund den Richtungsvektor w");
  put_point(out, task.w, " , ");
  out.append("\nWie lauten die 2 Punkte A und B auf g,\n");
  out.append("die von M den Abstand ");
  out.append_integer(task.d);
  out.append(" haben?\n");
}

void write_text_solution(const Task& task, Output& out) {
  out.append("|w| = Wurzel(");
  put_square(out, task.w[0]);
  out.append(" + ");
  put_square(out, task.w[1]);
  out.append(" + ");
  put_square(out, task.w[2]);
  out.append(") = ");
  out.append_integer(task.length);
  out.append("\ns = d / |w| = ");
  out.append_integer(task.d);
  out.append(" / ");
  out.append_integer(task.length);
  out.append(" = ");
  out.append_integer(task.s);
  out.append("\nA = M + s*w = ");
  put_point(out, task.A, " | ");
  out.append("\nB = M - s*w = ");
  put_point(out, task.B, " | ");
  out.append("\n");
}

void write_text_point(const Point& p, Output& out) { put_point(out, p, " | "); }

void write_text_sheet(std::span<const Task> tasks, const SheetInfo& info,
                      Output& out) {
  out.append("Aufgabenblatt: ");
  out.append_integer(static_cast<uint64_t>(tasks.size()));
  out.append(" Aufgaben, Grenzen ");
  out.append_integer(int64_t{info.bounds.lower});
  out.append(" und ");
  out.append_integer(int64_t{info.bounds.upper});
  out.append(", Seed ");
  out.append_integer(info.seed);
  out.append("\n");
  for (size_t i = 0; i < tasks.size(); ++i) {
    out.append("\nAufgabe ");
    out.append_integer(static_cast<uint64_t>(i + 1));
    out.append("\n");
    write_text_statement(tasks[i], out);
  }
  out.append("\nLoesungen\n");
  for (size_t i = 0; i < tasks.size(); ++i) {
    out.append("\nAufgabe ");
    out.append_integer(static_cast<uint64_t>(i + 1));
    out.append("\n");
    write_text_solution(tasks[i], out);
  }
}

void write_json_task(const Task& task, Output& out) {
  put_json_point(out, "P", task.P, true);
  put_json_point(out, "w", task.w);
  put_json_number(out, "t", task.t);
  put_json_number(out, "s", task.s);
  put_json_point(out, "M", task.M);
  put_json_point(out, "A", task.A);
  put_json_point(out, "B", task.B);
  out.append(",\"d\":");
  out.append_integer(task.d);
  out.append("}\n");
}

void write_json_exercise(const Exercise& e, Output& out) {
  // `alle` writes millions of these: straight into the output buffer, the
  // way the console report is written. Every value is a whole number below
  // 2^53 (see ReportPrinter::kLongestReport), which converts exactly.
  constexpr size_t kLongest = 128 + 23 * Output::kLongestExact;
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
