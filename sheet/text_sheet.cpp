// The text sheet and its pieces, in the console program's words and plain
// ASCII ("Loesungen", "Wurzel", "*"), so that any terminal shows it.

#include "sheet/sheet.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

// The statement gives P and w as the console program does, with commas.
constexpr TripleStyle kTextVector = {"(", " , ", ")"};

// The values stand in the order of SolutionStyle's fields. The root's text opens a bracket that
// write_text_step closes, so a change to one needs the other. The last field is a reference to
// kTextPoint: A and B are written with bars, although the statement gives P and w with commas.
constexpr SolutionStyle kTextSolution = {"",  "Wurzel(", "^2", "\n",
                                         "*", "-",       "\n", kTextPoint};

void write_numbered_statement(Output& out, const Task& task, size_t index,
                              const SheetInfo& /*info*/) {
  // The index counts from 0 within the span being written, so the printed number is one more and
  // starts again at 1 in each group. The text before it has already ended its line, so the leading
  // newline leaves a blank line above every task.
  write_pieces(out, "\nAufgabe ", index + 1, "\n");
  write_text_statement(task, out);
}

void write_numbered_solution(Output& out, const Task& task, size_t index,
                             const SheetInfo& /*info*/) {
  // The same heading as over the statement, so that a solution is found by its task's number.
  write_pieces(out, "\nAufgabe ", index + 1, "\n");
  write_text_solution(task, out);
}

// Groups: a form feed starts each group's page and the solutions, as a
// printer takes it.
constexpr SheetLayout kTextSheet = {"Aufgabenblatt: ",
                                    write_plain_number,
                                    "\n",
                                    write_numbered_statement,
                                    "\nLoesungen\n",
                                    write_numbered_solution,
                                    "",
                                    {.open = "",
                                     .page = "\f",
                                     .title = "Aufgabenblatt Gruppe ",
                                     .title_end = ": ",
                                     .end = "",
                                     .middle = "\fLoesungen\n",
                                     .solutions = "\nGruppe ",
                                     .solutions_title_end = "\n",
                                     .solutions_end = "",
                                     .close = "",
                                     .solutions_open = "Loesungen\n",
                                     .solutions_header = ""},
                                    "Loesungen: ",
                                    ""};

}  // namespace

void write_text_statement(const Task& task, Output& out) {
  write_pieces(out, "Der Punkt M", kTextPoint(task.M),
               " liegt auf der Geraden g\nDie Gerade g hat den Aufpunkt P",
               kTextVector(task.P), "\nund den Richtungsvektor w",
               kTextVector(task.w),
               "\nWie lauten die 2 Punkte A und B auf g,\n"
               "die von M den Abstand ",
               task.d, " haben?\n");
}

void write_text_solution(const Task& task, Output& out) {
  write_solution_steps(task, kTextSolution, out);
}

void write_text_point(const Point& p, Output& out) {
  write_pieces(out, kTextPoint(p));
}

void write_unicode_point(const Point& p, Output& out) {
  // Differs from kTextPoint only in how it writes numbers: (-2, 0, 5) gets U+2212 before the 2. It
  // is static because the StyledPoint made from it keeps the style's address.
  static constexpr TripleStyle kUnicodePoint = {"(", " | ", ")",
                                                write_unicode_number};
  write_pieces(out, kUnicodePoint(p));
}

void write_text_sheet(TaskSpan tasks, const SheetInfo& info, Output& out) {
  // The layout is constant; write_sheet picks from the content and the groups in info which of its
  // strings are used.
  write_sheet(tasks, info, kTextSheet, out);
}

}  // namespace aufgaben
