// The LaTeX sheet: a whole document that pdflatex compiles as it is (A4,
// German hyphenation, amsmath for the column vectors), the tasks first and
// the solutions, each with a TikZ sketch, from a new page on; or a class
// test, each group's test and marking scheme on pages of their own.
#include <algorithm>
#include <array>
#include <string_view>

#include "sheet/practice_code.h"
#include "sheet/sheet.h"
#include "sheet/sketch.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

constexpr std::string_view kPreamble =
    "\\documentclass[a4paper,11pt]{article}\n"
    "\\usepackage[T1]{fontenc}\n"
    "\\usepackage{lmodern}\n"
    "\\usepackage[ngerman]{babel}\n"
    "\\usepackage[a4paper,margin=2cm]{geometry}\n"
    "\\usepackage{amsmath}\n"
    "\\usepackage{tikz}\n"
    "\\setlength{\\parindent}{0pt}\n"
    "\\begin{document}\n";

// A number in running text goes into math mode, where "-" is a minus sign.
void write_math_number(Output& out, int64_t value) {
  write_pieces(out, "$", value, "$");
}

// A point of the sketch as TikZ takes it, "(x,y)" in centimetres.
struct TikzPoint {
  Point2 at;
};
void write_piece(Output& out, const TikzPoint& p) {
  write_pieces(out, "(", Coordinate{p.at.x}, ",", Coordinate{p.at.y}, ")");
}

// A label's text as TikZ sets it, in math mode: "$x_1$", "$-5$", "$A = P$".
void write_tikz_text(Output& out, const Label& label) {
  if (label.kind == Label::Kind::kAxisName) {
    write_pieces(out, "$x_", std::string_view{label.text}.substr(1), "$");
  } else {
    write_pieces(out, "$", label.text, "$");
  }
}

void write_tikz_label(Output& out, const Label& label) {
  if (!label.shown) return;
  if (label.leader) {
    write_pieces(out, "\\draw[very thin] ", TikzPoint{label.anchor}, " -- ",
                 TikzPoint{leader_end(label)}, ";\n");
  }
  // Tick values in a grey dark enough to read (7:1 on white, as the HTML
  // sheet's), not the lighter grey of the axes.
  const bool gray = label.kind == Label::Kind::kTickValue;
  const bool blue = label.kind == Label::Kind::kLineName;
  write_pieces(out, "\\node[inner sep=0pt",
               gray   ? ",black!65"
               : blue ? ",blue"
                      : "",
               "] at ", TikzPoint{label.at}, " {");
  write_tikz_text(out, label);
  out.append("};\n");
}

// The font size in points of a sketch drawn in centimetres.
struct PointSize {
  double cm;
};
void write_piece(Output& out, PointSize size) {
  write_pieces(out, Coordinate{size.cm * 72.27 / 2.54});
}

void write_tikz(Output& out, const Sketch& s) {
  write_pieces(out, "\\begin{tikzpicture}[x=1cm,y=1cm,font=\\fontsize{",
               PointSize{s.font}, "}{", PointSize{1.2 * s.font},
               "}\\selectfont]\n");
  for (const auto& [from, to] : s.grid) {
    write_pieces(out, "\\draw[gray!35,very thin] ", TikzPoint{from}, " -- ",
                 TikzPoint{to}, ";\n");
  }
  for (const Sketch::Axis& a : s.axes) {
    write_pieces(out, "\\draw[->,gray] ", TikzPoint{a.from}, " -- ",
                 TikzPoint{a.to}, ";\n");
    for (const auto& tick : a.ticks) {
      write_pieces(out, "\\fill[black!65] ", TikzPoint{tick.first}, " circle (",
                   Coordinate{s.tick_radius}, ");\n");
    }
  }
  write_pieces(out, "\\draw[blue,thick] ", TikzPoint{s.line_from}, " -- ",
               TikzPoint{s.line_to}, ";\n");
  for (const Sketch::Mark& m : s.marks) {
    write_pieces(out, "\\fill ", TikzPoint{m.at}, " circle (",
                 Coordinate{s.mark_radius}, ");\n");
  }
  for (const Label& label : s.labels) write_tikz_label(out, label);
  out.append("\\end{tikzpicture}\n");
  if (!s.scale_note.empty()) {
    write_pieces(out, "\\\\[2pt]{\\footnotesize ", s.scale_note, "}\n");
  }
}

// What a task states, after its heading, in the words of every format.
void write_statement_text(Output& out, const Task& t) {
  const MathSpelling& math = tex_spelling(TexWhere::kLatexText);
  write_task_givens(out, t, math);
  out.append("\n");
  write_task_question(out, t, math);
  out.append(".\n\n");
}

void write_statement(Output& out, const Task& t, size_t index,
                     const SheetInfo& /*info*/) {
  write_pieces(out, "\\subsection*{Aufgabe ", index + 1, "}\n");
  write_statement_text(out, t);
}

void write_solution(Output& out, const Task& t, size_t index,
                    const SheetInfo& info) {
  write_pieces(out, "\\subsection*{Aufgabe ", index + 1,
               "}\n\\begin{align*}\n");
  for (size_t step = 0; step < kSolutionSteps; ++step) {
    if (step > 0) out.append("\\\\\n");
    write_solution_step(out, t, step, tex_spelling(TexWhere::kLatexAligned));
  }
  out.append("\n\\end{align*}\n\\begin{center}\n");
  write_tikz(out, info.grid ? make_grid_sketch(t, info.bounds)
                            : make_sketch(t, info.bounds, 6.0));
  out.append("\\end{center}\n\n");
}

constexpr std::string_view kSolutions = "\\newpage\n\\section*{Lösungen}\n";

constexpr std::string_view kTitle = "\\section*{Aufgabenblatt}\n";
constexpr std::string_view kSolutionsTitle = "\\section*{Lösungen}\n";

// kPreamble and a title as one: a layout's opening is one piece.
template <const std::string_view& kHeading>
constexpr auto kOpened = [] {
  std::array<char, kPreamble.size() + kHeading.size()> text{};
  std::copy(kPreamble.begin(), kPreamble.end(), text.begin());
  std::copy(kHeading.begin(), kHeading.end(), text.begin() + kPreamble.size());
  return text;
}();
// The sheet's, and that of a sheet of the solutions alone.
constexpr const auto& kOpening = kOpened<kTitle>;
constexpr const auto& kSolutionsOpening = kOpened<kSolutionsTitle>;

constexpr SheetLayout kLatexSheet = {
    {kOpening.data(), kOpening.size()},
    write_math_number,
    ".\n\n",
    write_statement,
    kSolutions,
    write_solution,
    "\\end{document}\n",
    {.open = kPreamble,
     .page = "\\newpage\n",
     .title = "\\section*{Aufgabenblatt, Gruppe ",
     .title_end = "}\n",
     .end = "",
     .middle = "",
     .solutions = "\\newpage\n\\section*{Lösungen, Gruppe ",
     .solutions_title_end = "}\n",
     .solutions_end = "",
     .close = "\\end{document}\n",
     .solutions_open = "",
     .solutions_header = ""},
    {kSolutionsOpening.data(), kSolutionsOpening.size()},
    "\\end{document}\n"};

// ---- The class test.

// A teacher's line of text (typed_line) as LaTeX sets it, character for
// character: the ten characters that mean something to LaTeX and the
// quote that babel's German makes a shorthand written as commands; a
// '-', '`', '\'', '<', '>' or ',' that the fonts would join with the
// next into a dash, a quote or a guillemet kept apart; the minus sign,
// which the input encoding lacks, as a command. A word too long for a
// line may break after any of its characters.
void write_latex_text(Output& out, std::string_view text) {
  constexpr size_t kLongWord = 40;
  size_t word_end = 0;  // where the word around `at` ends
  bool long_word = false;
  for (size_t at = 0; at < text.size(); ++at) {
    if (at >= word_end) {
      word_end = std::min(text.find(' ', at), text.size());
      long_word = word_end - at > kLongWord;
      if (word_end == at) ++word_end;
    }
    const char c = text[at];
    switch (c) {
      case '\\':
        out.append("\\textbackslash{}");
        break;
      case '{':
      case '}':
      case '%':
      case '&':
      case '$':
      case '#':
      case '_':
        write_pieces(out, "\\", std::string_view(&text[at], 1));
        break;
      case '^':
        out.append("\\textasciicircum{}");
        break;
      case '~':
        out.append("\\textasciitilde{}");
        break;
      case '"':
        out.append("\\textquotedbl{}");
        break;
      case '`':
        out.append("\\textasciigrave{}");
        break;
      case '\'':
        out.append("\\textquotesingle{}");
        break;
      case '<':
        out.append("\\textless{}");
        break;
      case '>':
        out.append("\\textgreater{}");
        break;
      case '|':
        out.append("\\textbar{}");
        break;
      case '-':
        out.append("-{}");
        break;
      case ',':
        out.append(at + 1 < text.size() && text[at + 1] == ',' ? ",{}" : ",");
        break;
      default:
        if (text.substr(at).starts_with("\u2212")) {
          out.append("\\textminus{}");
          at += std::string_view("\u2212").size() - 1;
        } else {
          out.append(std::string_view(&text[at], 1));
        }
        break;
    }
    // After a whole character only, not inside its UTF-8 bytes.
    const bool continues =
        at + 1 < text.size() &&
        (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80;
    if (long_word && !continues && at + 1 < word_end) {
      out.append("\\allowbreak{}");
    }
  }
}

// What TeX is told before a teacher's text, so that it breaks its lines
// only at spaces and typed hyphens, never adding a hyphen of its own: the
// text reads as typed.
constexpr std::string_view kNoHyphenation = "\\hyphenpenalty=10000 ";

// The teacher's header line, where there is one, as a paragraph set
// ragged right.
void write_header_line(Output& out, const ClassTest& test) {
  if (test.header_line.empty()) return;
  write_pieces(out, "{\\raggedright", kNoHyphenation);
  write_latex_text(out, test.header_line);
  out.append("\\par}\n");
}

// The minus of a grade's tendency.
constexpr std::string_view kTendencyMinus = "\\textminus{}";

// The table the teacher fills in: the tasks with their points and the
// points reached, in rows of kTasksPerRow tasks, the sum after the last.
void write_points_table(Output& out, size_t tasks, int64_t per_task) {
  out.append("\\begin{center}\n");
  for (size_t first = 0; first < tasks; first += kTasksPerRow) {
    const size_t end = std::min(first + kTasksPerRow, tasks);
    const bool last = end == tasks;
    out.append("\\begin{tabular}{|l|");
    for (size_t k = first; k < end; ++k) out.append("c|");
    if (last) out.append("c|");
    out.append("}\n\\hline\nAufgabe");
    for (size_t k = first; k < end; ++k) write_pieces(out, " & ", k + 1);
    if (last) out.append(" & Summe");
    out.append(" \\\\\n\\hline\nPunkte");
    for (size_t k = first; k < end; ++k) write_pieces(out, " & ", per_task);
    if (last) {
      write_pieces(out, " & ", static_cast<int64_t>(tasks) * per_task);
    }
    out.append(" \\\\\n\\hline\nerreicht");
    for (size_t k = first; k < end + (last ? 1 : 0); ++k) out.append(" &");
    out.append(" \\\\[5mm]\n\\hline\n\\end{tabular}\n");
    if (!last) out.append("\\\\[3mm]\n");
  }
  out.append("\\end{center}\n");
}

void write_test_page(Output& out, TaskSpan group, size_t index,
                     const SheetInfo& info, const ClassTest& test) {
  if (index > 0) out.append("\\newpage\n");
  out.append("\\section*{");
  // A title of the teacher's own unhyphenated (the heading's paragraph
  // ends inside its braces); "Klassenarbeit" as it has always been.
  if (!test.title.empty()) out.append(kNoHyphenation);
  write_group_title(out, written([&](Output& text) {
                      write_latex_text(text, test.shown_title());
                    }),
                    info, index);
  out.append("}\n");
  write_header_line(out, test);
  out.append("{\\small ");
  write_sheet_header(out, info, group.size(), write_math_number,
                     SeedShown::kWithoutSeed);
  out.append(
      "}\n\n\\bigskip\nName: \\rule{7cm}{0.4pt}\\hfill Klasse: "
      "\\rule{2.5cm}{0.4pt}\\hfill Datum: \\rule{3cm}{0.4pt}\n\n");
  if (info.groups > 1 || test.minutes > 0) {
    out.append("\\medskip\n");
    write_group_and_time(out, info, test, index, "\\hfill ");
    out.append("\n\n");
  }
  const int64_t per_task = test.points.per_task();
  write_points_table(out, group.size(), per_task);
  write_pieces(out, "\\hfill ", grade_heading(test.scale),
               ": \\rule{3cm}{0.4pt}\n\n");
  for (size_t i = 0; i < group.size(); ++i) {
    write_pieces(out, "\\subsection*{Aufgabe ", i + 1, "\\hfill{\\normalsize (",
                 points_text(per_task), ")}}\n");
    write_statement_text(out, group[i]);
  }
}

void write_marking_scheme(Output& out, TaskSpan group, size_t index,
                          const SheetInfo& info, const ClassTest& test) {
  out.append("\\newpage\n\\section*{");
  write_group_title(out, "Erwartungshorizont", info, index);
  // The seed and the filter for the teacher alone, to draw the test again
  // (the bounds stand on the test), after the heading.
  write_pieces(out, " {\\normalsize\\mdseries (Seed ", info.seed);
  write_filter(out, info.filter, write_math_number);
  out.append(")}}\n");
  write_header_line(out, test);
  write_pieces(out, "\\smallskip\n", kMarkingNote, "\n\n");
  const int64_t per_task = test.points.per_task();
  for (size_t i = 0; i < group.size(); ++i) {
    write_pieces(
        out, "\\subsection*{Aufgabe ", i + 1, "\\hfill{\\normalsize ",
        points_text(per_task),
        "}}\n"
        "\\begin{tabular*}{\\textwidth}{@{}l@{\\extracolsep{\\fill}}r@{}}\n"
        "Schritt & Punkte \\\\\n\\hline\n\\noalign{\\vskip 4pt}\n");
    for (size_t step = 0; step < test.points.steps(); ++step) {
      const MathSpelling& math = tex_spelling(TexWhere::kLatexCell);
      math.open(out);
      write_solution_step(out, group[i], step, math);
      math.close(out);
      // Space between the rows whatever the height of their columns.
      write_pieces(out, " & ", test.points.step[step],
                   " \\\\\n\\noalign{\\vskip 2pt}\n");
    }
    write_pieces(out, "\\hline\nSumme & ", per_task, "\n\\end{tabular*}\n\n");
  }
  // The total and the key on one page.
  const int64_t total = static_cast<int64_t>(group.size()) * per_task;
  out.append(
      "\\medskip\n\\noindent\\begin{minipage}{\\textwidth}\n"
      "\\subsection*{Zusammen: ");
  write_pieces(out, points_text(total), "}\n\\subsection*{Notenschlüssel}\n");
  write_grade_key_note(out, total, test, kTendencyMinus);
  out.append("\n\n\\medskip\n");
  const GradeKey key = grade_key(total, test.thresholds);
  // A key in several rows has columns of one width, so that its tables
  // stand one above the other as one.
  const bool rows = key.size() > kGradesPerRow;
  const auto cell = [&](const std::string& text) {
    if (rows) {
      write_pieces(out, " & \\makebox[2.6em]{", text, "}");
    } else {
      write_pieces(out, " & ", text);
    }
  };
  for (size_t first = 0; first < key.size(); first += kGradesPerRow) {
    const size_t end = std::min(first + kGradesPerRow, key.size());
    if (first > 0) out.append("\\\\[3mm]\n");
    out.append(rows ? "\\begin{tabular}{|p{2.4cm}|" : "\\begin{tabular}{|l|");
    for (size_t k = first; k < end; ++k) out.append("c|");
    write_pieces(out, "}\n\\hline\n", grade_heading(test.scale));
    for (size_t k = first; k < end; ++k) {
      cell(grade_name(test.scale, k, kTendencyMinus));
    }
    out.append(" \\\\\n\\hline\nab Punkten");
    for (size_t k = first; k < end; ++k) cell(half_points_text(key[k]));
    out.append(" \\\\\n\\hline\n\\end{tabular}\n");
  }
  out.append("\\end{minipage}\n");
}

constexpr ClassTestLayout kLatexClassTest = {
    kPreamble, write_test_page, write_marking_scheme, "\\end{document}\n"};

}  // namespace

void write_latex_sheet(TaskSpan tasks, const SheetInfo& info, Output& out) {
  if (info.class_test) {
    write_class_test(tasks, info, kLatexClassTest, out);
    return;
  }
  if (info.practice_link.empty()) {
    write_sheet(tasks, info, kLatexSheet, out);
    return;
  }
  // The link's code on the first page, after the header line.
  const std::string after_header = written([&](Output& text) {
    text.append(kLatexSheet.after_header);
    write_latex_practice_code(info.practice_link, text);
  });
  SheetLayout layout = kLatexSheet;
  layout.after_header = after_header;
  write_sheet(tasks, info, layout, out);
}

}  // namespace aufgaben
