// The LaTeX sheet: a whole document that pdflatex compiles as it is (A4,
// German hyphenation, amsmath for the column vectors), the tasks first and
// the solutions, each with a TikZ sketch, from a new page on.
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
    "\\usepackage{amsmath}\n"
    "\\usepackage{tikz}\n"
    "\\setlength{\\parindent}{0pt}\n"
    "\\begin{document}\n"
    "\\section*{Aufgabenblatt}\n";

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

void write_tikz_axis(Output& out, const Sketch::Axis& a) {
  write_pieces(out, "\\draw[->,gray] ", TikzPoint{a.from}, " -- ",
               TikzPoint{a.to}, ";\n\\node at ", TikzPoint{a.name_at}, " {$x_",
               std::string_view{a.name}.substr(1), "$};\n");
  for (const auto& [at, value] : a.ticks) {
    write_pieces(out, "\\fill[gray] ", TikzPoint{at},
                 " circle (0.03) node[anchor=north east,gray] {\\tiny $", value,
                 "$};\n");
  }
}

void write_tikz(Output& out, const Sketch& s) {
  out.append("\\begin{tikzpicture}[x=1cm,y=1cm,font=\\small]\n");
  for (const Sketch::Axis& a : s.axes) write_tikz_axis(out, a);
  write_pieces(out, "\\draw[blue,thick] ", TikzPoint{s.line_from}, " -- ",
               TikzPoint{s.line_to}, ";\n\\node[blue,anchor=north west] at ",
               TikzPoint{s.line_name_at}, " {$g$};\n");
  for (const Sketch::Mark& m : s.marks) {
    write_pieces(out, "\\fill ", TikzPoint{m.at},
                 " circle (0.06) node[anchor=south east] {$", m.label, "$};\n");
  }
  out.append("\\end{tikzpicture}\n");
}

void write_statement(Output& out, const Task& t, size_t index,
                     const SheetInfo& /*info*/) {
  write_pieces(out, "\\subsection*{Aufgabe ", index + 1,
               "}\nGegeben sind die Gerade $g$ und der Punkt $M$ auf $g$:\n"
               "\\[ g\\colon\\ \\vec{x} = ",
               kColumn(t.P), " + r \\cdot ", kColumn(t.w),
               ", \\qquad M = ", kColumn(t.M),
               " \\]\nBestimmen Sie die beiden Punkte $A$ und $B$ auf $g$, "
               "die von $M$ den Abstand $d = ",
               t.d, "$ haben.\n\n");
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
  write_tikz(out, make_sketch(t, info.bounds, 6.0));
  out.append("\\end{center}\n\n");
}

constexpr std::string_view kSolutions = "\\newpage\n\\section*{Lösungen}\n";

constexpr SheetLayout kLatexSheet = {
    kPreamble,      write_math_number,  ".\n\n", write_statement, kSolutions,
    write_solution, "\\end{document}\n"};

}  // namespace

void write_latex_sheet(std::span<const Task> tasks, const SheetInfo& info,
                       Output& out) {
  write_sheet(tasks, info, kLatexSheet, out);
}

}  // namespace aufgaben
