// The sheets meant for people: LaTeX, HTML with SVG sketches, and a Moodle
// quiz. Real German spelling in UTF-8; each states its bounds and seed.
#include <cstdio>
#include <string>
#include <string_view>

#include "sheet/sheet.h"
#include "sheet/sketch.h"

namespace aufgaben {
namespace {

std::string num(int64_t v) { return std::to_string(v); }
std::string num(uint64_t v) { return std::to_string(v); }

// A number for reading: with a real minus sign.
std::string html_num(int64_t v) { return v < 0 ? "&minus;" + num(-v) : num(v); }

// A drawing coordinate, two decimals.
std::string coord(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// `bound` writes a bound as the format shows negative numbers.
template <typename WriteBound>
std::string header_line(const SheetInfo& info, size_t count, WriteBound bound) {
  return num(static_cast<uint64_t>(count)) + " Aufgaben, Grenzen " +
         bound(int64_t{info.bounds.lower}) + " und " +
         bound(int64_t{info.bounds.upper}) + ", Seed " + num(info.seed);
}

// ---- LaTeX -------------------------------------------------------------

std::string column(const Point& p) {
  return "\\begin{pmatrix}" + num(p[0]) + "\\\\" + num(p[1]) + "\\\\" +
         num(p[2]) + "\\end{pmatrix}";
}

std::string squared(int64_t v) {
  return v < 0 ? "(" + num(v) + ")^2" : num(v) + "^2";
}

std::string tikz(const Sketch& s) {
  std::string out = "\\begin{tikzpicture}[x=1cm,y=1cm,font=\\small]\n";
  for (const Sketch::Axis& a : s.axes) {
    out += "\\draw[->,gray] (" + coord(a.from.x) + "," + coord(a.from.y) +
           ") -- (" + coord(a.to.x) + "," + coord(a.to.y) + ");\n\\node at (" +
           coord(a.name_at.x) + "," + coord(a.name_at.y) + ") {$x_" +
           a.name.substr(1) + "$};\n";
    for (const auto& [at, value] : a.ticks) {
      out += "\\fill[gray] (" + coord(at.x) + "," + coord(at.y) +
             ") circle (0.03) node[anchor=north east,gray] {\\tiny $" +
             num(value) + "$};\n";
    }
  }
  out += "\\draw[blue,thick] (" + coord(s.line_from.x) + "," +
         coord(s.line_from.y) + ") -- (" + coord(s.line_to.x) + "," +
         coord(s.line_to.y) + ");\n\\node[blue,anchor=north west] at (" +
         coord(s.line_name_at.x) + "," + coord(s.line_name_at.y) + ") {$g$};\n";
  for (const Sketch::Mark& m : s.marks) {
    out += "\\fill (" + coord(m.at.x) + "," + coord(m.at.y) +
           ") circle (0.06) node[anchor=south east] {$" + m.label + "$};\n";
  }
  out += "\\end{tikzpicture}\n";
  return out;
}

// ---- HTML --------------------------------------------------------------

std::string svg(const Sketch& s, size_t index) {
  const auto x = [](double v) { return coord(v); };
  const auto y = [&s](double v) { return coord(s.height - v); };  // y down
  std::string out = "<svg class=\"skizze\" role=\"img\" viewBox=\"0 0 " +
                    coord(s.width) + " " + coord(s.height) +
                    "\" aria-label=\"Skizze zu Aufgabe " +
                    num(static_cast<uint64_t>(index)) + "\">\n";
  for (const Sketch::Axis& a : s.axes) {
    out += "<line class=\"achse\" x1=\"" + x(a.from.x) + "\" y1=\"" +
           y(a.from.y) + "\" x2=\"" + x(a.to.x) + "\" y2=\"" + y(a.to.y) +
           "\"/>\n<text class=\"achsenname\" x=\"" + x(a.name_at.x) +
           "\" y=\"" + y(a.name_at.y) + "\">x<tspan baseline-shift=\"sub\">" +
           a.name.substr(1) + "</tspan></text>\n";
    for (const auto& [at, value] : a.ticks) {
      out += "<circle class=\"strich\" cx=\"" + x(at.x) + "\" cy=\"" + y(at.y) +
             "\" r=\"1.5\"/><text class=\"wert\" x=\"" + x(at.x - 3) +
             "\" y=\"" + y(at.y - 9) + "\">" + html_num(value) + "</text>\n";
    }
  }
  out += "<line class=\"gerade\" x1=\"" + x(s.line_from.x) + "\" y1=\"" +
         y(s.line_from.y) + "\" x2=\"" + x(s.line_to.x) + "\" y2=\"" +
         y(s.line_to.y) + "\"/>\n<text class=\"name gerade-name\" x=\"" +
         x(s.line_name_at.x + 4) + "\" y=\"" + y(s.line_name_at.y - 12) +
         "\">g</text>\n";
  for (const Sketch::Mark& m : s.marks) {
    out += "<circle class=\"punkt\" cx=\"" + x(m.at.x) + "\" cy=\"" +
           y(m.at.y) + "\" r=\"3\"/><text class=\"name\" x=\"" + x(m.at.x + 4) +
           "\" y=\"" + y(m.at.y + 4) + "\">" + m.label + "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

std::string html_point(const Point& p) {
  return "(" + html_num(p[0]) + "&nbsp;|&nbsp;" + html_num(p[1]) +
         "&nbsp;|&nbsp;" + html_num(p[2]) + ")";
}

std::string html_column(const Point& p) {
  return "<span class=\"spalte\"><span>" + html_num(p[0]) + "</span><span>" +
         html_num(p[1]) + "</span><span>" + html_num(p[2]) + "</span></span>";
}

constexpr std::string_view kStyle = R"(
body { font-family: Georgia, "Times New Roman", serif; max-width: 42rem;
       margin: 0 auto; padding: 1rem; line-height: 1.5; color: #111; }
h1 { font-size: 1.5rem; } h2 { font-size: 1.15rem; margin-bottom: .3rem; }
.aufgabe { margin-bottom: 1.2rem; break-inside: avoid; page-break-inside: avoid; }
.spalte { display: inline-flex; flex-direction: column; vertical-align: middle;
          text-align: right; border-left: 1px solid; border-right: 1px solid;
          border-radius: .4rem; padding: 0 .35rem; line-height: 1.15; }
.skizze { width: 100%; max-width: 22rem; height: auto; display: block; }
.skizze .achse { stroke: #888; stroke-width: 1; }
.skizze .gerade { stroke: #1f5fbf; stroke-width: 2; }
.skizze .punkt { fill: #111; }
.skizze text { font-size: 11px; font-family: sans-serif; }
.skizze .wert, .skizze .strich { fill: #888; }
.skizze .gerade-name { fill: #1f5fbf; }
.skizze .achsenname { text-anchor: middle; dominant-baseline: middle; }
@media print {
  body { max-width: none; }
  .loesungen { break-before: page; page-break-before: always; }
  @page { size: A4; margin: 2cm; }
}
)";

// ---- Moodle ------------------------------------------------------------

std::string squared_html(int64_t v) {
  return (v < 0 ? "(" + html_num(v) + ")" : html_num(v)) + "<sup>2</sup>";
}

std::string gap(int64_t v) { return "{1:NUMERICAL:=" + num(v) + ":0}"; }

std::string steps_html(const Task& t) {
  return "<p>|w| = &radic;(" + squared_html(t.w[0]) + " + " +
         squared_html(t.w[1]) + " + " + squared_html(t.w[2]) +
         ") = " + num(t.length) + "</p>\n<p>s = d / |w| = " + num(t.d) + " / " +
         num(t.length) + " = " + num(t.s) +
         "</p>\n<p>A = M + s&middot;w = " + html_point(t.A) +
         "</p>\n<p>B = M &minus; s&middot;w = " + html_point(t.B) + "</p>\n";
}

}  // namespace

void write_latex_sheet(std::span<const Task> tasks, const SheetInfo& info,
                       Output& out) {
  out.append(
      "\\documentclass[a4paper,11pt]{article}\n"
      "\\usepackage[T1]{fontenc}\n"
      "\\usepackage{lmodern}\n"
      "\\usepackage[ngerman]{babel}\n"
      "\\usepackage{amsmath}\n"
      "\\usepackage{tikz}\n"
      "\\setlength{\\parindent}{0pt}\n"
      "\\begin{document}\n"
      "\\section*{Aufgabenblatt}\n");
  out.append(header_line(info, tasks.size(),
                         [](int64_t v) { return "$" + num(v) + "$"; }) +
             ".\n\n");
  for (size_t i = 0; i < tasks.size(); ++i) {
    const Task& t = tasks[i];
    out.append("\\subsection*{Aufgabe " + num(static_cast<uint64_t>(i + 1)) +
               "}\nGegeben sind die Gerade $g$ und der Punkt $M$ auf $g$:\n"
               "\\[ g\\colon\\ \\vec{x} = " +
               column(t.P) + " + r \\cdot " + column(t.w) +
               ", \\qquad M = " + column(t.M) +
               " \\]\nBestimmen Sie die beiden Punkte $A$ und $B$ auf $g$, die "
               "von $M$ den Abstand $d = " +
               num(t.d) + "$ haben.\n\n");
  }
  out.append("\\newpage\n\\section*{Lösungen}\n");
  for (size_t i = 0; i < tasks.size(); ++i) {
    const Task& t = tasks[i];
    out.append("\\subsection*{Aufgabe " + num(static_cast<uint64_t>(i + 1)) +
               "}\n\\begin{align*}\n|\\vec{w}| &= \\sqrt{" + squared(t.w[0]) +
               " + " + squared(t.w[1]) + " + " + squared(t.w[2]) + "} = " +
               num(t.length) + "\\\\\ns &= \\frac{d}{|\\vec{w}|} = \\frac{" +
               num(t.d) + "}{" + num(t.length) + "} = " + num(t.s) +
               "\\\\\nA &= M + s \\cdot \\vec{w} = " + column(t.M) + " + " +
               num(t.s) + " \\cdot " + column(t.w) + " = " + column(t.A) +
               "\\\\\nB &= M - s \\cdot \\vec{w} = " + column(t.M) + " - " +
               num(t.s) + " \\cdot " + column(t.w) + " = " + column(t.B) +
               "\n\\end{align*}\n\\begin{center}\n");
    out.append(tikz(make_sketch(t, info.bounds, 6.0)));
    out.append("\\end{center}\n\n");
  }
  out.append("\\end{document}\n");
}

void write_html_sheet(std::span<const Task> tasks, const SheetInfo& info,
                      Output& out) {
  out.append(
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>Aufgabenblatt</title>\n<style>");
  out.append(kStyle);
  out.append("</style>\n</head>\n<body>\n<h1>Aufgabenblatt</h1>\n<p>");
  out.append(header_line(info, tasks.size(), html_num) + ".</p>\n");
  for (size_t i = 0; i < tasks.size(); ++i) {
    const Task& t = tasks[i];
    out.append("<section class=\"aufgabe\">\n<h2>Aufgabe " +
               num(static_cast<uint64_t>(i + 1)) +
               "</h2>\n<p>Die Gerade g: x&#x20D7; = " + html_column(t.P) +
               " + r&middot;" + html_column(t.w) +
               " enthält den Punkt M = " + html_column(t.M) +
               ".</p>\n<p>Bestimmen Sie die beiden Punkte A und B auf g, die "
               "von M den Abstand d = " +
               num(t.d) + " haben.</p>\n</section>\n");
  }
  out.append("<div class=\"loesungen\">\n<h1>Lösungen</h1>\n");
  for (size_t i = 0; i < tasks.size(); ++i) {
    const Task& t = tasks[i];
    out.append("<section class=\"aufgabe\">\n<h2>Aufgabe " +
               num(static_cast<uint64_t>(i + 1)) + "</h2>\n" + steps_html(t));
    out.append(svg(make_sketch(t, info.bounds, 300.0), i + 1));
    out.append("</section>\n");
  }
  out.append("</div>\n</body>\n</html>\n");
}

void write_moodle_quiz(std::span<const Task> tasks, const SheetInfo& info,
                       Output& out) {
  out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n");
  for (size_t i = 0; i < tasks.size(); ++i) {
    const Task& t = tasks[i];
    out.append(
        "<question type=\"cloze\">\n<name><text>Aufgabe " +
        num(static_cast<uint64_t>(i + 1)) + " (Grenzen " +
        num(int64_t{info.bounds.lower}) + " und " +
        num(int64_t{info.bounds.upper}) + ", Seed " + num(info.seed) +
        ")</text></name>\n<questiontext format=\"html\"><text><![CDATA[");
    out.append("<p>Der Punkt M" + html_point(t.M) +
               " liegt auf der Geraden g mit dem Aufpunkt P" + html_point(t.P) +
               " und dem Richtungsvektor w" + html_point(t.w) +
               ".</p>\n<p>Bestimmen Sie die beiden Punkte "
               "A und B auf g, die von M den Abstand " +
               num(t.d) +
               " haben. A liegt von M aus in Richtung von w, B in der "
               "Gegenrichtung.</p>\n<p>A = (" +
               gap(t.A[0]) + " | " + gap(t.A[1]) + " | " + gap(t.A[2]) +
               ")</p>\n<p>B = (" + gap(t.B[0]) + " | " + gap(t.B[1]) + " | " +
               gap(t.B[2]) + ")</p>");
    out.append(
        "]]></text></questiontext>\n<generalfeedback format=\"html\">"
        "<text><![CDATA[");
    out.append(steps_html(t));
    out.append("]]></text></generalfeedback>\n</question>\n");
  }
  out.append("</quiz>\n");
}

}  // namespace aufgaben
