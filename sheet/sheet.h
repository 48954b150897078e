// Writers of worksheets and exercise listings, one per format and file
// (text_sheet.cpp, json_sheet.cpp, latex_sheet.cpp, html_sheet.cpp,
// moodle_quiz.cpp). Each appends to an Output and leaves flushing to the
// caller; the same tasks and SheetInfo give the same bytes every time.
//  - text: the sheet in the console program's words (plain ASCII), the
//    tasks first, then a section with the solutions;
//  - json: one object per line, keys in a fixed order, no spaces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/output.h"
#include "search/bounds.h"
#include "search/exercise.h"
#include "search/filter.h"
#include "search/task.h"
#include "search/task_list.h"
#include "sheet/class_test.h"

namespace aufgaben {

// What a sheet of text, LaTeX, HTML or Word holds: the tasks and their
// solutions (the teacher's, as it always was), the tasks alone (what
// students get: no solution, and no seed or filter, with which a student
// could draw the same tasks with their solutions) or the solutions alone
// (the teacher's, with the seed and the filter, so that the sheet can be
// drawn again). A class test's tests are the tasks, its marking schemes
// the solutions.
enum class SheetContent { kTasksAndSolutions, kTasks, kSolutions };

// What every sheet states about itself: the bounds its tasks come from and
// the seed that drew them, so that the sheet can be drawn again.
struct SheetInfo {
  Bounds bounds;
  uint64_t seed = 0;
  // The sketches of LaTeX, HTML and Word sheets on squared paper
  // (make_grid_sketch) rather than plain; the other formats draw none.
  bool grid = false;
  // What the tasks were drawn with beyond the bounds, stated after the seed
  // where it narrows anything.
  TaskFilter filter;
  // Parallel groups: the tasks are group A's, then B's, …, the same number
  // each. Text, LaTeX, HTML and Word give each group's tasks a page of its
  // own, then the solutions group by group; json marks each line with its
  // group; Moodle puts each group into a category of its own.
  int groups = 1;
  // The points of each solution step where the teacher set them: json
  // gives every task's.
  std::optional<StepPoints> points;
  // A class test (LaTeX, HTML and Word only): for each group a first page
  // with a header to fill in and the tasks with their points, then for
  // each group the marking scheme, every step with its points, and the
  // grade key; each group's test and each marking scheme on pages of their
  // own.
  // The marking scheme draws no sketches.
  std::optional<ClassTest> class_test;
  // Text, LaTeX, HTML and Word only; the other formats hold everything.
  SheetContent content = SheetContent::kTasksAndSolutions;
  // A link for students to the practice of these tasks on the page as
  // served (request/page_form.h), or empty: the LaTeX, HTML and Word sheets
  // carry its QR code on their first page, with the link beneath.
  std::string practice_link;
};

void write_text_sheet(TaskSpan tasks, const SheetInfo& info, Output& out);

// Documents for people (UTF-8, real German spelling), each with its bounds
// and seed: a LaTeX document that pdflatex compiles as it is, tasks first
// and solutions with a TikZ sketch on a new page; one self-contained HTML5
// page with inline CSS and an SVG sketch per solution; a Moodle XML quiz of
// one Cloze question per task, with six numeric gaps for A and B (OA→ =
// OM→ + s·w⃗, s > 0) and the solution steps as general feedback. All say
// the same sentences in the textbook's notation (writing.h), their
// formulas in TeX or MathML (math_spelling.h).
void write_latex_sheet(TaskSpan tasks, const SheetInfo& info, Output& out);
void write_html_sheet(TaskSpan tasks, const SheetInfo& info, Output& out);
void write_moodle_quiz(TaskSpan tasks, const SheetInfo& info, Output& out);

// Pieces of the HTML sheet for a page that shows tasks in its own frame
// with the sheet's look (html_figure_style, CSS): the sheet's body; the two
// paragraphs that state a task; the solution steps of task `index`
// (counting from 0) with its sketch.
void write_html_sheet_body(TaskSpan tasks, const SheetInfo& info, Output& out);
void write_html_statement(const Task& task, Output& out);
void write_html_answer(const Task& task, size_t index, const SheetInfo& info,
                       Output& out);
std::string_view html_figure_style();
// The further CSS of a class test's body (SheetInfo::class_test): its
// header, tables and page breaks.
std::string_view html_class_test_style();

// Pieces of the text sheet: the lines that state a task, the solution
// steps, and a point as "(x | y | z)"; the same point with real minus
// signs (U+2212), "(1 | −2 | 3)", as the page says it.
void write_text_statement(const Task& task, Output& out);
void write_text_solution(const Task& task, Output& out);
void write_text_point(const Point& p, Output& out);
void write_unicode_point(const Point& p, Output& out);

// {"P":[-5,-4,3],"w":[1,2,-2],"t":2,"s":1,"M":[-3,0,-1],"A":[-2,2,-3],
//  "B":[-4,-2,1],"d":3} and a line end.
void write_json_task(const Task& task, Output& out);
// Every task of a sheet as json lines; where it has several groups, each
// line with "gruppe":"A" (B, …) as its first key; where the points of the
// steps are set (SheetInfo::points), each line ends with
// "punkte":{"laenge":1,"s":1,"A":2,"B":2,"summe":6} (laenge: |w|), with
// "probe":1 before the sum where the check has points of its own.
void write_json_sheet(TaskSpan tasks, const SheetInfo& info, Output& out);
void write_json_exercise(const Exercise& exercise, Output& out);

}  // namespace aufgaben
