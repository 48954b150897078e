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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/output.h"
#include "search/bounds.h"
#include "search/exercise.h"
#include "search/filter.h"
#include "search/task.h"

namespace aufgaben {

// What every sheet states about itself: the bounds its tasks come from and
// the seed that drew them, so that the sheet can be drawn again.
struct SheetInfo {
  Bounds bounds;
  uint64_t seed = 0;
  // The sketches of LaTeX and HTML sheets on squared paper (make_grid_sketch)
  // rather than plain; the other formats draw none.
  bool grid = false;
  // What the tasks were drawn with beyond the bounds, stated after the seed
  // where it narrows anything.
  TaskFilter filter;
  // Parallel groups: the tasks are group A's, then B's, …, the same number
  // each. Text, LaTeX and HTML give each group's tasks a page of its own,
  // then the solutions group by group; json marks each line with its
  // group; Moodle puts each group into a category of its own.
  int groups = 1;
};

void write_text_sheet(std::span<const Task> tasks, const SheetInfo& info,
                      Output& out);

// Documents for people (UTF-8, real German spelling), each with its bounds
// and seed: a LaTeX document that pdflatex compiles as it is, tasks first
// and solutions with a TikZ sketch on a new page; one self-contained HTML5
// page with inline CSS and an SVG sketch per solution; a Moodle XML quiz of
// one Cloze question per task, with six numeric gaps for A and B (A = M +
// s·w, s > 0) and the solution steps as general feedback.
void write_latex_sheet(std::span<const Task> tasks, const SheetInfo& info,
                       Output& out);
void write_html_sheet(std::span<const Task> tasks, const SheetInfo& info,
                      Output& out);
void write_moodle_quiz(std::span<const Task> tasks, const SheetInfo& info,
                       Output& out);

// Pieces of the HTML sheet for a page that shows tasks in its own frame
// with the sheet's look (html_figure_style, CSS): the sheet's body; the two
// paragraphs that state a task; the solution steps of task `index`
// (counting from 0) with its sketch.
void write_html_sheet_body(std::span<const Task> tasks, const SheetInfo& info,
                           Output& out);
void write_html_statement(const Task& task, Output& out);
void write_html_answer(const Task& task, size_t index, const SheetInfo& info,
                       Output& out);
std::string_view html_figure_style();

// A file of a learning-platform package, to be zipped.
struct PackageFile {
  std::string name;
  std::string bytes;
};

// Whether a QTI test shows each item's solution steps once its one
// submission is in, or keeps them back (a graded test whose solutions are
// handed out later).
enum class QtiSolutions { kShown, kWithheld };

// The QTI 2.1 content package (qti_package.cpp): imsmanifest.xml, the
// assessmentTest aufgabenblatt.xml and one assessmentItem aufgabe_N.xml
// per task. Every item allows one submission.
std::vector<PackageFile> qti_package(std::span<const Task> tasks,
                                     const SheetInfo& info,
                                     QtiSolutions solutions);

// The SCORM 1.2 package (scorm_package.cpp): imsmanifest.xml and the
// practice page `page` (aufgaben.html) as index.html, fixed to the tasks of
// `info` (bounds, seed, `count` tasks) and to the mastery score `mastery`
// (0 to 100); nothing when `page` lacks the page's package placeholder.
std::vector<PackageFile> scorm_package(size_t count, const SheetInfo& info,
                                       int mastery, std::string_view page);

// What a SCORM package's page practises, as scorm_package writes it into
// the page's meta element "aufgaben-lernpaket" (grenzen=L,U&anzahl=N&seed=S
// &bestehen=P, then laenge=, faktor= and abstand= where a filter narrows
// anything, "1%20bis%203" for a range), read back as the texts of the
// page's fields. The package writes and the page reads (through the
// binding) by this one definition. Nothing where `content` is not such a
// text: a key unknown, twice or missing, or bounds without their comma.
struct PackageSettings {
  std::string lower;
  std::string upper;
  std::string count;
  std::string seed;
  std::string mastery;
  std::string length;    // empty: no filter
  std::string factor;    // empty: no filter
  std::string distance;  // empty: no filter
};
std::optional<PackageSettings> read_package_settings(std::string_view content);

// Pieces of the text sheet: the lines that state a task, the solution
// steps, and a point as "(x | y | z)".
void write_text_statement(const Task& task, Output& out);
void write_text_solution(const Task& task, Output& out);
void write_text_point(const Point& p, Output& out);

// {"P":[-5,-4,3],"w":[1,2,-2],"t":2,"s":1,"M":[-3,0,-1],"A":[-2,2,-3],
//  "B":[-4,-2,1],"d":3} and a line end.
void write_json_task(const Task& task, Output& out);
// Every task of a sheet as json lines; where it has several groups, each
// line with "gruppe":"A" (B, …) as its first key.
void write_json_sheet(std::span<const Task> tasks, const SheetInfo& info,
                      Output& out);
void write_json_exercise(const Exercise& exercise, Output& out);

}  // namespace aufgaben
