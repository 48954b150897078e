// The LaTeX sheet: a whole document that pdflatex compiles as it is (A4,
// German hyphenation, amsmath for the column vectors), the tasks first and
// the solutions, each with a TikZ sketch, from a new page on.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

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

constexpr TripleStyle kColumn = {"\\begin{pmatrix}", "\\\\", "\\end{pmatrix}"};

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

void write_statement(Output& out, const Task& t, size_t index,
                     const SheetInfo& /*info*/) {
  write_pieces(out, "\\subsection*{Aufgabe ", index + 1,
               "}\nGegeben sind die Gerade $g$ und der Punkt $M$ auf $g$:\n"
               "\\[ g\\colon\\ \\vec{x} = ",
               kColumn(t.P), " + r \\cdot ", kColumn(t.w),
               ", \\qquad M = ", kColumn(t.M), " \\]\n");
  write_task_question(out, t, {.math = "$", .math_end = "$"});
  out.append(".\n\n");
}

// The step to A or B: `name` = M `sign` s·w, written out with M and w as
// columns and the value of s, = `end`.
void write_end_point(Output& out, const Task& t, std::string_view name,
                     std::string_view sign, const Point& end) {
  write_pieces(out, name, " &= M ", sign, " s \\cdot \\vec{w} = ", kColumn(t.M),
               " ", sign, " ", t.s, " \\cdot ", kColumn(t.w), " = ",
               kColumn(end));
}

void write_solution(Output& out, const Task& t, size_t index,
                    const SheetInfo& info) {
  write_pieces(out, "\\subsection*{Aufgabe ", index + 1,
               "}\n\\begin{align*}\n|\\vec{w}| &= \\sqrt{",
               SumOfSquares{t.w, write_plain_number, "^2"}, "} = ", t.length,
               "\\\\\ns &= \\frac{d}{|\\vec{w}|} = \\frac{", t.d, "}{",
               t.length, "} = ", t.s, "\\\\\n");
  write_end_point(out, t, "A", "+", t.A);
  out.append("\\\\\n");
  write_end_point(out, t, "B", "-", t.B);
  out.append("\n\\end{align*}\n\\begin{center}\n");
  write_tikz(out, info.grid ? make_grid_sketch(t, info.bounds)
                            : make_sketch(t, info.bounds, 6.0));
  out.append("\\end{center}\n\n");
}

constexpr std::string_view kSolutions = "\\newpage\n\\section*{Lösungen}\n";

constexpr std::string_view kTitle = "\\section*{Aufgabenblatt}\n";

// kPreamble and kTitle as one: the layout's opening is one piece.
constexpr auto kOpening = [] {
  std::array<char, kPreamble.size() + kTitle.size()> text{};
  std::copy(kPreamble.begin(), kPreamble.end(), text.begin());
  std::copy(kTitle.begin(), kTitle.end(), text.begin() + kPreamble.size());
  return text;
}();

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
     .close = "\\end{document}\n"}};

}  // namespace

void write_latex_sheet(std::span<const Task> tasks, const SheetInfo& info,
                       Output& out) {
  write_sheet(tasks, info, kLatexSheet, out);
}

}  // namespace aufgaben
