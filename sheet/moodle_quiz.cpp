// The Moodle quiz: Moodle XML with one Cloze question per task. A teacher
// imports it into a question bank, where each question may end up alone,
// so every question names its bounds and seed. The question text is HTML
// in CDATA, its formulas TeX between \( and \) for the MathJax filter; the
// answers are six numeric gaps, and the solution steps come back as the
// general feedback.
#include <string>
#include <string_view>

#include "sheet/sheet.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

// The coordinates of A or B as three Cloze gaps "{1:NUMERICAL:=v:0}": each
// worth one mark, right for exactly v (tolerance 0).
constexpr TripleStyle kGaps = {
    "({1:NUMERICAL:=", ":0} | {1:NUMERICAL:=", ":0})"};

// The formulas in TeX for Moodle's MathJax filter, which is on by default.
const MathSpelling& tex() { return tex_spelling(TexWhere::kMoodle); }

void write_question_text(Output& out, const Task& t) {
  const MathSpelling& math = tex();
  out.append("<p>");
  write_task_givens(out, t, math);
  out.append("</p>\n<p>");
  write_task_question(out, t, math);
  // Which of the two points is A has to be said: the gaps take one order.
  out.append(". ");
  const auto name = [&](std::string_view letters) {
    math.open(out);
    math.name(out, letters);
    math.close(out);
  };
  name("A");
  out.append(" liegt von ");
  name("M");
  out.append(" aus in Richtung von ");
  math.open(out);
  math.vector(out, "w");
  math.close(out);
  out.append(", ");
  name("B");
  // The gaps stand outside the formulas: Moodle reads them before MathJax
  // sees the text.
  write_pieces(out, " in der Gegenrichtung.</p>\n<p>A", kGaps(t.A),
               "</p>\n<p>B", kGaps(t.B), "</p>");
}

// `group` is the group's letter, or nothing for a sheet of one group.
void write_question(Output& out, const Task& t, size_t index,
                    const SheetInfo& info, std::string_view group) {
  out.append("<question type=\"cloze\">\n<name><text>");
  if (!group.empty()) write_pieces(out, "Gruppe ", group, ", ");
  write_pieces(out, "Aufgabe ", index + 1, " (");
  write_bounds_and_seed(out, info, write_plain_number);
  out.append(")</text></name>\n<questiontext format=\"html\"><text><![CDATA[");
  write_question_text(out, t);
  out.append(
      "]]></text></questiontext>\n<generalfeedback format=\"html\">"
      "<text><![CDATA[");
  write_solution_paragraphs(out, t, tex());
  out.append("]]></text></generalfeedback>\n</question>\n");
}

}  // namespace

void write_moodle_quiz(TaskSpan tasks, const SheetInfo& info, Output& out) {
  out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n");
  if (info.groups <= 1) {
    for (size_t i = 0; i < tasks.size(); ++i) {
      write_question(out, tasks[i], i, info, "");
    }
  } else {
    // Each group's questions follow a category question, which Moodle
    // files them under: one flat category per group, in order.
    for (size_t g = 0; g < static_cast<size_t>(info.groups); ++g) {
      const std::string letter = group_letter(g);
      write_pieces(out,
                   "<question type=\"category\">\n<category><text>$course$/"
                   "Gruppe ",
                   letter, "</text></category>\n</question>\n");
      const TaskSpan group = group_tasks(tasks, info, g);
      for (size_t i = 0; i < group.size(); ++i) {
        write_question(out, group[i], i, info, letter);
      }
    }
  }
  out.append("</quiz>\n");
}

}  // namespace aufgaben
