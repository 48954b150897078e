// The one way the sheet writers of every format write: pieces appended to
// an Output in order by write_pieces (text, whole numbers, points in a
// format's style, drawing coordinates), and what the formats share beyond
// that: the line that states a sheet's count, bounds and seed, the order
// of a whole sheet, and the solution steps. The formats differ in their
// signs, not in what they say, so each shared piece takes the format's
// signs and is written once.
//
// Only for the writers in sheet/; callers elsewhere use sheet/sheet.h.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "io/output.h"
#include "search/box.h"
#include "search/task.h"
#include "search/task_list.h"
#include "sheet/labels.h"
#include "sheet/math_spelling.h"
#include "sheet/sheet.h"

namespace aufgaben {

// How a format writes a whole number that may be negative.
using WriteNumber = void (*)(Output& out, int64_t value);

// "-3", as the console program, the text sheet and json write it.
void write_plain_number(Output& out, int64_t value);
// "&minus;3": a real minus sign for people to read, where a hyphen would
// be too short and could break the line.
void write_html_number(Output& out, int64_t value);
// "−3": the same minus sign as a Unicode character, where no HTML
// entity may stand (XML of QTI packages, the page's texts).
void write_unicode_number(Output& out, int64_t value);
// The same as a text ("−5", "0", "5"), for sentences the page and its
// requests' errors say.
std::string signed_text(int64_t value);

struct TripleStyle;

// A point as a style writes it; made by calling the style, kColumn(p).
struct StyledPoint {
  Point point;
  const TripleStyle* style;
};

// How a format writes the coordinates of a point: `open`, the three
// coordinates with `between` between them, `close`.
struct TripleStyle {
  std::string_view open;
  std::string_view between;
  std::string_view close;
  WriteNumber number = write_plain_number;

  // Styles are constants that outlive every piece made of them.
  constexpr StyledPoint operator()(const Point& p) const { return {p, this}; }
};

// "(x | y | z)": how the text sheet, the console program and the practice
// session write points.
inline constexpr TripleStyle kTextPoint = {"(", " | ", ")"};
// The same for HTML, with real minus signs and spaces that keep the point
// on one line.
inline constexpr TripleStyle kHtmlPoint = {"(", "&nbsp;|&nbsp;", ")",
                                           write_html_number};

// "a^2 + b^2 + c^2" for the coordinates of `w`, a negative one bracketed
// as "(-2)^2" so that the square is plainly of the whole number; `power`
// is how the format writes "^2".
struct SumOfSquares {
  Point w;
  WriteNumber number;
  std::string_view power;
};

// A drawing coordinate, written with two decimals: finer than any printer
// or screen shows at the size the sketches are drawn.
struct Coordinate {
  double value;
};

// A point of a sketch as the attributes `x`="…" `y`="…" of an SVG
// element, in the drawing's units: the sketch's times `scale`. The
// sketch's y axis points up, SVG's down: y is taken from the top of the
// sketch, `height`.
struct SvgPoint {
  std::string_view x;
  std::string_view y;
  Point2 at;
  double height;
  double scale = 1;
};

// The pieces write_pieces takes.
inline void write_piece(Output& out, std::string_view text) {
  out.append(text);
}
template <std::integral Whole>
void write_piece(Output& out, Whole value) {
  if constexpr (std::signed_integral<Whole>) {
    out.append_integer(int64_t{value});
  } else {
    out.append_integer(uint64_t{value});
  }
}
void write_piece(Output& out, const StyledPoint& p);
void write_piece(Output& out, const SumOfSquares& squares);
void write_piece(Output& out, Coordinate c);
void write_piece(Output& out, const SvgPoint& p);

// Appends each piece in turn, so that a sentence of a document is one call
// that reads like the text it writes. A writer adds a piece of its own by
// a type and a write_piece beside it, which the call finds by its type.
template <typename... Pieces>
void write_pieces(Output& out, const Pieces&... pieces) {
  (write_piece(out, pieces), ...);
}

// "N Aufgaben, Grenzen L und U, Seed S", which every sheet opens with,
// followed by its filter ("Seed 7, s = 1 bis 2"); `bound` writes the
// bounds as the format shows negative numbers. What students get (the
// tasks alone, a class test's tests, a SCORM package's title) names the
// bounds alone (kWithoutSeed): with the seed they could draw the same
// tasks with their solutions, and the filter tells steps of the solution
// (s = 1 is step 2).
enum class SeedShown { kWithSeed, kWithoutSeed };
void write_sheet_header(Output& out, const SheetInfo& info, size_t count,
                        WriteNumber bound,
                        SeedShown seed = SeedShown::kWithSeed);
// "Grenzen L und U, Seed S": the part of it that a Moodle question, which
// may be shown alone, repeats in its name.
void write_bounds_and_seed(Output& out, const SheetInfo& info,
                           WriteNumber bound,
                           SeedShown seed = SeedShown::kWithSeed);
// ", |w| = 3, s = 1 bis 2": the filter alone, each range that narrows
// anything (nothing where none does).
void write_filter(Output& out, const TaskFilter& filter, WriteNumber bound);

// The order of a sheet, text or document: `open`, the header line with the
// bounds written by `bound`, `after_header`, each task's statement,
// `middle`, each task's solution, `close`. Statements and solutions get
// the task's index, counting from 0, and the sheet's info.
// A sheet of several groups: for each group, `page` (all but the first),
// `title` and the group's letter, `title_end`, the header line, the
// layout's `after_header`, its statements and `end`; then `middle`; then
// for each group `solutions`, the letter, `solutions_title_end`, its
// solutions and `solutions_end`; then `close`.
// The tasks alone (SheetContent::kTasks) leave out everything from
// `middle` to the last `solutions_end`, and their header names neither seed
// nor filter. The solutions alone begin with `open` and `solutions_open`,
// give each group's solutions the teacher's header line after its title
// (between `solutions_header` and the layout's `after_header`) and end
// with `close`.
struct GroupLayout {
  std::string_view open;
  std::string_view page;
  std::string_view title;
  std::string_view title_end;
  std::string_view end;
  std::string_view middle;
  std::string_view solutions;
  std::string_view solutions_title_end;
  std::string_view solutions_end;
  std::string_view close;
  std::string_view solutions_open;
  std::string_view solutions_header;
};

// Group `group` (from 0) of a sheet's tasks, and its letter ('A' for 0).
TaskSpan group_tasks(TaskSpan tasks, const SheetInfo& info, size_t group);
std::string group_letter(size_t group);

struct SheetLayout {
  using WriteTask = void (*)(Output& out, const Task& task, size_t index,
                             const SheetInfo& info);
  std::string_view open;
  WriteNumber bound;
  std::string_view after_header;
  WriteTask statement;
  std::string_view middle;
  WriteTask solution;
  std::string_view close;
  GroupLayout groups;
  // A sheet of the solutions alone: `solutions_open`, the header line with
  // the seed, `after_header`, each task's solution, `close`. One of the
  // tasks alone: `open`, the header line without seed and filter,
  // `after_header`, each task's statement, `tasks_close`.
  std::string_view solutions_open;
  std::string_view tasks_close;
};
void write_sheet(TaskSpan tasks, const SheetInfo& info,
                 const SheetLayout& layout, Output& out);

// The solution steps as the text sheet and the console's practice write
// them, in the console program's words ("|w| = Wurzel(...)", "A = M + s*w
// = (...)"), which they keep byte for byte; the documents for people write
// the textbook's steps below instead.
struct SolutionStyle {
  std::string_view open;        // before the first step
  std::string_view root;        // opens the square root, closed by ")"
  std::string_view power;       // "^2"
  std::string_view line_break;  // between two steps
  std::string_view times;       // the product s·w
  std::string_view minus;       // the difference M − s·w
  std::string_view close;       // after the last step
  const TripleStyle& point;     // A and B
};
void write_solution_steps(const Task& task, const SolutionStyle& style,
                          Output& out);

// The sentences of a task in every document for people (LaTeX, HTML, the
// page, Moodle, QTI), written once, each format spelling the formulas in
// its own way (math_spelling.h). The text sheet keeps the console
// program's words.
//
// What is given: "Die Gerade g hat den Aufpunkt P(−5 | 5 | 0) und den
// Richtungsvektor w⃗ = (−2, 2, 1 as a column). Der Punkt M(3 | −3 | −4)
// liegt auf g."
void write_task_givens(Output& out, const Task& task, const MathSpelling& math);
// What is asked, without what ends its sentence: "Bestimmen Sie die
// beiden Punkte A und B auf g, die von M den Abstand d = 3 haben".
void write_task_question(Output& out, const Task& task,
                         const MathSpelling& math);
// Step `step` of the solution (0 to kSolutionSteps − 1) as a textbook
// writes it, without the formula's delimiters:
//   |w⃗| = √((−2)² + 2² + 1²) = 3
//   s = d / |w⃗| = 3 / 3 = 1
//   OA→ = OM→ + s·w⃗ = (M) + 1·(w⃗) = (A), also A(1 | −1 | −3)
//   OB→ = OM→ − s·w⃗ = (M) − 1·(w⃗) = (B), also B(5 | −5 | −5)
// The second step names s, which the two after it take.
void write_solution_step(Output& out, const Task& task, size_t step,
                         const MathSpelling& math);
// The steps as paragraphs of HTML, each one formula, each opened by
// `paragraph` ("<p>", or with a class of the sheet's style): the HTML
// sheet's and the page's solutions, the feedback of a Moodle question and
// of a QTI item.
void write_solution_paragraphs(Output& out, const Task& task,
                               const MathSpelling& math,
                               std::string_view paragraph = "<p>");

// The order of a class test (SheetInfo::class_test), the same in LaTeX and
// HTML: `open`, each group's test (`test`), each group's marking scheme
// (`marking`), `close`. A test without groups is one group. The tasks
// alone (SheetContent::kTasks) are the tests, the solutions alone the
// marking schemes.
struct ClassTestLayout {
  using WriteGroup = void (*)(Output& out, TaskSpan group, size_t index,
                              const SheetInfo& info, const ClassTest& test);
  std::string_view open;
  WriteGroup test;
  WriteGroup marking;
  std::string_view close;
};
void write_class_test(TaskSpan tasks, const SheetInfo& info,
                      const ClassTestLayout& layout, Output& out);

// The table of a class test's points has a column for each task, at most
// this many in a row of tables, so that a long test's fits the page.
inline constexpr size_t kTasksPerRow = 10;

// The words of a class test that both formats say alike:
// "Klassenarbeit" or "Erwartungshorizont" (`what`), with ", Gruppe A"
// where the test has several groups;
void write_group_title(Output& out, std::string_view what,
                       const SheetInfo& info, size_t group);
// "Gruppe A", "Bearbeitungszeit: 45 Minuten" or both, with `between`
// between them; nothing where the test has one group and no time;
void write_group_and_time(Output& out, const SheetInfo& info,
                          const ClassTest& test, size_t group,
                          std::string_view between);
// what the grade key is made of: "Von 12 Punkten: die Note 1 ab 85
// Prozent der Punkte, 2 ab 70, 3 ab 55, 4 ab 40, 5 ab 20, darunter 6;
// auf halbe Punkte abgerundet.", with tendencies "die Note 1+ ab 95 …, 1
// ab 90, 1− ab 85, …", in Notenpunkte "15 Notenpunkte ab 95 …, 14 ab 90,
// …, darunter 0"; `minus` as the format writes a tendency's;
void write_grade_key_note(Output& out, int64_t total, const ClassTest& test,
                          std::string_view minus);
// the grade key's column heading, "Note" or "Notenpunkte", also the line
// the teacher fills in below the table of points;
std::string_view grade_heading(GradeScale scale);
// and what every marking scheme says before its tasks.
inline constexpr std::string_view kMarkingNote =
    "A und B vertauschbar; gleichwertige Lösungswege werden entsprechend "
    "bewertet.";

// The grade key's table has a column for each grade, at most this many in
// a row of tables: 6 grades in one, 16 (tendencies, Notenpunkte) in two.
inline constexpr size_t kGradesPerRow = 8;

// MA→ = A − M = s·w, whose length the check |MA→| = d works out.
Point vector_MA(const Task& task);

}  // namespace aufgaben
