// The HTML sheet: one self-contained HTML5 page, its CSS inline and an SVG
// sketch per solution, so that it can be mailed or opened offline; it fits
// a phone's screen and prints on A4 with the solutions from a new page on;
// a class test prints each group's test and marking scheme so.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "sheet/practice_code.h"
#include "sheet/sheet.h"
#include "sheet/sketch.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

// The look of tasks, solutions and sketches wherever they are shown: on the
// sheet and on the page (html_figure_style). Printed, the solutions flow,
// none split across pages: each with its steps beside a sketch as wide as
// LaTeX's (6 cm), so that a page holds about three, no more paper than the
// LaTeX sheet takes. A sketch on squared paper keeps its true size below
// the steps; the last row takes what the sketch needs beyond them.
constexpr std::string_view kFigureStyle = R"(
.aufgabe { margin-bottom: 1.2rem; break-inside: avoid; page-break-inside: avoid; }
math { font-size: 1.05em; }
math mtd { padding: .05em .2em; }
/* A formula wider than a narrow screen scrolls sideways within its
   step; its height is the line's, which the column vectors set. */
.schritt { overflow-x: auto; overflow-y: hidden; padding: .15em 0; }
.skizze { width: 100%; max-width: 22rem; height: auto; display: block; }
.skizze .achse { stroke: #888; stroke-width: 1; }
.skizze .gerade { stroke: #1f5fbf; stroke-width: 2; }
.skizze.raster { width: auto; max-width: 100%; }
.skizze line { vector-effect: non-scaling-stroke; }
.skizze .raster { stroke: #d4d4d4; stroke-width: .5; }
.skizze .punkt { fill: #111; }
.skizze .leitlinie { stroke: #111; stroke-width: .6; }
.skizze text { font-family: sans-serif; text-anchor: middle;
               dominant-baseline: central; }
.skizze .wert, .skizze .strich { fill: #595959; }
.skizze .gerade-name { fill: #1f5fbf; }
.massstab { font-size: .8rem; margin: .2rem 0 0; }
@media print {
  .loesungen { break-before: page; page-break-before: always; }
  .loesungen .aufgabe:not(:has(.raster)) { display: grid; column-gap: 1.5rem;
    grid-template-columns: minmax(0, 1fr) auto;
    grid-template-rows: repeat(5, auto) 1fr; }
  .loesungen .aufgabe:not(:has(.raster)) > * { grid-column: 1; }
  .loesungen .aufgabe:not(:has(.raster)) > h2 { grid-column: 1 / -1; }
  .loesungen .aufgabe:not(:has(.raster)) > .skizze { grid-column: 2;
    grid-row: 2 / -1; width: 6cm; }
  /* The steps as close as LaTeX sets its aligned lines. */
  .loesungen .schritt { margin: .2em 0; }
}
)";

// The sheet's own document around its body.
constexpr std::string_view kDocumentStart =
    "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, "
    "initial-scale=1\">\n<title>";
// The document's title, as a browser's tab and a printout's header name it.
constexpr std::string_view kSheetTitle = "Aufgabenblatt";
constexpr std::string_view kSolutionsTitle = "Lösungen";
constexpr std::string_view kMarkingTitle = "Erwartungshorizont";
constexpr std::string_view kDocumentStyle =
    "</title>\n<style>"
    R"(
body { font-family: Georgia, "Times New Roman", serif; max-width: 42rem;
       margin: 0 auto; padding: 1rem; line-height: 1.5; color: #111; }
h1 { font-size: 1.5rem; } h2 { font-size: 1.15rem; margin-bottom: .3rem; }
@media print {
  /* About the size of LaTeX's text, so that the printout takes no more
     pages than the LaTeX sheet of the same tasks. */
  body { max-width: none; font-size: 10.5pt; }
  @page { size: A4; margin: 2cm; }
})";
constexpr std::string_view kDocumentHeadEnd = "</style>\n</head>\n<body>\n";
constexpr std::string_view kDocumentEnd = "</body>\n</html>\n";

// Everything of the body before the header line.
constexpr std::string_view kBodyStart = "<h1>Aufgabenblatt</h1>\n<p>";

// Writes the elements of one sketch.
class SvgCanvas {
 public:
  SvgCanvas(Output& out, double height) : out_(out), height_(height) {}

  void line(std::string_view css_class, const Point2& from, const Point2& to) {
    write_pieces(out_, "<line class=\"", css_class, "\"",
                 place("x1", "y1", from), place("x2", "y2", to), "/>\n");
  }

  // A filled circle of `radius`.
  void dot(std::string_view css_class, const Point2& at, double radius) {
    write_pieces(out_, "<circle class=\"", css_class, "\"",
                 place("cx", "cy", at), " r=\"", Coordinate{radius}, "\"/>");
  }

  // A text element centred on `at` that says `says`.
  template <typename... Pieces>
  void text(std::string_view css_class, const Point2& at,
            const Pieces&... says) {
    write_pieces(out_, "<text class=\"", css_class, "\"", place("x", "y", at),
                 ">", says..., "</text>\n");
  }

 private:
  SvgPoint place(std::string_view x, std::string_view y,
                 const Point2& at) const {
    return {x, y, at, height_};
  }

  Output& out_;
  double height_;
};

// A number as the sketch model writes it ("-5"), with a real minus sign.
struct SignedText {
  std::string_view text;
};
void write_piece(Output& out, SignedText n) {
  if (n.text.starts_with('-')) {
    write_pieces(out, "&minus;", n.text.substr(1));
  } else {
    out.append(n.text);
  }
}

// The subscript digits of the axis names, "x₁" to "x₃".
constexpr std::array<std::string_view, 3> kSubscripts = {"₁", "₂", "₃"};

void write_svg_label(SvgCanvas& svg, const Label& label) {
  if (!label.shown) return;
  if (label.leader) svg.line("leitlinie", label.anchor, leader_end(label));
  switch (label.kind) {
    case Label::Kind::kAxisName:
      svg.text("achsenname", label.at, "x",
               kSubscripts[static_cast<size_t>(label.text[1] - '1')]);
      break;
    case Label::Kind::kTickValue:
      svg.text("wert", label.at, SignedText{label.text});
      break;
    case Label::Kind::kLineName:
      svg.text("name gerade-name", label.at, label.text);
      break;
    case Label::Kind::kPoint:
      svg.text("name", label.at, label.text);
      break;
  }
}

// Where the points lie, in words, for those who cannot see the sketch:
// along g in the direction of w⃗, points that coincide named together,
// each as "B(5 | −5 | −5)".
void write_svg_description(Output& out, const Task& t) {
  struct OnLine {
    int64_t r;  // x = P + r·w
    std::string_view name;
    const Point* at;
  };
  std::array<OnLine, 4> points = {{{t.t - t.s, "B", &t.B},
                                   {t.t, "M", &t.M},
                                   {t.t + t.s, "A", &t.A},
                                   {0, "P", &t.P}}};
  std::stable_sort(points.begin(), points.end(),
                   [](const OnLine& a, const OnLine& b) { return a.r < b.r; });
  out.append("<desc>Auf g liegen in Richtung von w&#x20D7; nacheinander ");
  for (size_t i = 0; i < points.size(); ++i) {
    const bool same_as_next =
        i + 1 < points.size() && points[i + 1].r == points[i].r;
    out.append(points[i].name);
    if (same_as_next) {
      out.append(" = ");
      continue;
    }
    write_pieces(out, kHtmlPoint(*points[i].at));
    size_t rest = 0;  // places still to come
    for (size_t j = i + 1; j < points.size(); ++j) {
      rest += points[j].r != points[j - 1].r ? 1 : 0;
    }
    if (rest > 1) out.append(", ");
    if (rest == 1) out.append(" und ");
  }
  write_pieces(out, ". A und B haben von M den Abstand d = ", t.d,
               ", A in Richtung von w&#x20D7;, B entgegen.</desc>\n");
}

// The sketch of task `index` (counting from 0). On squared paper its size
// is given in centimetres, so that it prints true to scale.
void write_svg(Output& out, const Task& task, const Sketch& s, size_t index) {
  const bool grid = !s.grid.empty();
  write_pieces(out, "<svg class=\"skizze", grid ? " raster" : "",
               "\" role=\"img\" viewBox=\"0 0 ", Coordinate{s.width}, " ",
               Coordinate{s.height}, "\"");
  if (grid) {
    write_pieces(out, " width=\"", Coordinate{s.width}, "cm\" height=\"",
                 Coordinate{s.height}, "cm\"");
  }
  write_pieces(out, " font-size=\"", Coordinate{s.font},
               "\">\n<title>Skizze zu Aufgabe ", index + 1, "</title>\n");
  write_svg_description(out, task);
  SvgCanvas svg(out, s.height);
  for (const auto& [from, to] : s.grid) svg.line("raster", from, to);
  for (const Sketch::Axis& a : s.axes) {
    svg.line("achse", a.from, a.to);
    for (const auto& tick : a.ticks) {
      svg.dot("strich", tick.first, s.tick_radius);
    }
  }
  svg.line("gerade", s.line_from, s.line_to);
  for (const Sketch::Mark& m : s.marks) svg.dot("punkt", m.at, s.mark_radius);
  for (const Label& label : s.labels) write_svg_label(svg, label);
  out.append("</svg>\n");
  if (grid) write_pieces(out, "<p class=\"massstab\">", s.scale_note, "</p>\n");
}

void write_statement_paragraphs(Output& out, const Task& t) {
  const MathSpelling& math = mathml_spelling(MathMlHost::kHtml);
  out.append("<p>");
  write_task_givens(out, t, math);
  out.append("</p>\n<p>");
  write_task_question(out, t, math);
  out.append(".</p>\n");
}

void write_statement(Output& out, const Task& t, size_t index,
                     const SheetInfo& /*info*/) {
  write_pieces(out, "<section class=\"aufgabe\">\n<h2>Aufgabe ", index + 1,
               "</h2>\n");
  write_statement_paragraphs(out, t);
  out.append("</section>\n");
}

void write_solution_steps_and_sketch(Output& out, const Task& t, size_t index,
                                     const SheetInfo& info) {
  write_solution_paragraphs(out, t, mathml_spelling(MathMlHost::kHtml),
                            "<p class=\"schritt\">");
  write_svg(out, t,
            info.grid ? make_grid_sketch(t, info.bounds)
                      : make_sketch(t, info.bounds, 300.0),
            index);
}

void write_solution(Output& out, const Task& t, size_t index,
                    const SheetInfo& info) {
  write_pieces(out, "<section class=\"aufgabe\">\n<h2>Aufgabe ", index + 1,
               "</h2>\n");
  write_solution_steps_and_sketch(out, t, index, info);
  out.append("</section>\n");
}

// The solutions in one block, which the print style starts on a new page.
constexpr std::string_view kSolutions =
    "<div class=\"loesungen\">\n<h1>Lösungen</h1>\n";
constexpr std::string_view kBodyEnd = "</div>\n";

constexpr SheetLayout kHtmlBody = {
    kBodyStart,
    write_html_number,
    ".</p>\n",
    write_statement,
    kSolutions,
    write_solution,
    kBodyEnd,
    // Sheets without groups keep their style sheet as it was: the page
    // break before each further group is the group's own.
    {.open = "",
     .page = "<div class=\"seitenwechsel\" style=\"break-before: page; "
             "page-break-before: always\"></div>\n",
     .title = "<section class=\"gruppe\">\n<h1>Aufgabenblatt, Gruppe ",
     .title_end = "</h1>\n<p>",
     .end = "</section>\n",
     .middle = "",
     .solutions = "<div class=\"loesungen\">\n<h1>Lösungen, Gruppe ",
     .solutions_title_end = "</h1>\n",
     .solutions_end = "</div>\n",
     .close = "",
     .solutions_open = "",
     .solutions_header = "<p>"},
    "<div class=\"loesungen\">\n<h1>Lösungen</h1>\n<p>",
    ""};

// ---- The class test.

// The look of a class test beyond the sheet's: lines to write on, tables
// with rules, each group's test and each marking scheme from a new page
// on when printed.
constexpr std::string_view kClassTestStyle = R"(
/* A class test prints at the screen's size: its pages are set by its
   parts, one test or marking scheme a page, not by the text's size. */
@media print { body { font-size: inherit; } }
.kopf { display: flex; flex-wrap: wrap; gap: .4rem 1.5rem; margin: 1rem 0; }
.kopf span { flex: 1 1 8rem; border-bottom: 1px solid; padding-top: 1.2rem; }
.kopf .name { flex-basis: 16rem; }
.punktetabelle, .schritte, .notenschluessel { border-collapse: collapse;
  margin: .6rem 0; }
.punktetabelle th, .punktetabelle td, .notenschluessel th,
.notenschluessel td { border: 1px solid; padding: .2rem .6rem;
  text-align: center; }
.punktetabelle .leer { height: 2.2rem; }
.schritte { width: 100%; }
.schritte td, .schritte th { padding: .05rem .6rem .05rem 0; line-height: 1.35;
  text-align: left; vertical-align: middle; }
.schritte tr > :last-child { text-align: right; padding-right: 0; }
.schritte tr:first-child, .schritte tr.summe { border-bottom: 1px solid; }
.schritte tr.summe { border-top: 1px solid; border-bottom: 0; }
.aufgabe .punkte { font-weight: normal; float: right; }
.note { text-align: right; }
.note span { display: inline-block; width: 6rem; border-bottom: 1px solid; }
.schluessel { break-inside: avoid; page-break-inside: avoid; }
.schritte th, .notenschluessel td { white-space: nowrap; }
.breit { overflow-x: auto; }
.notenschluessel td { min-width: 2em; }
@media (max-width: 30rem) {
  .notenschluessel th, .notenschluessel td { padding: .2rem .3rem; }
  .notenschluessel td { min-width: 0; }
}
.neue-seite { break-before: page; page-break-before: always; }
h1, .kopfzeile { overflow-wrap: anywhere; }
)";

// The teacher's header line, where there is one, as a paragraph.
void write_header_line(Output& out, const ClassTest& test) {
  if (test.header_line.empty()) return;
  out.append("<p class=\"kopfzeile\">");
  append_markup_escaped(out, test.header_line);
  out.append("</p>\n");
}

// Where the page breaks before what follows when printed.
constexpr std::string_view kNewPage = " class=\"neue-seite\"";

// The tables of the tasks' points that the teacher fills in: a column per
// task, kTasksPerRow to a table, and one for the sum after the last; the
// last row is left empty for the points reached.
void write_points_table(Output& out, size_t tasks, int64_t per_task) {
  for (size_t first = 0; first < tasks; first += kTasksPerRow) {
    const size_t end = std::min(first + kTasksPerRow, tasks);
    const bool last = end == tasks;
    out.append(
        "<table class=\"punktetabelle\">\n<tr><th scope=\"row\">Aufgabe</th>");
    for (size_t k = first; k < end; ++k) {
      write_pieces(out, "<td>", k + 1, "</td>");
    }
    if (last) out.append("<td>Summe</td>");
    out.append("</tr>\n<tr><th scope=\"row\">Punkte</th>");
    for (size_t k = first; k < end; ++k) {
      write_pieces(out, "<td>", per_task, "</td>");
    }
    if (last) {
      write_pieces(out, "<td>", static_cast<int64_t>(tasks) * per_task,
                   "</td>");
    }
    out.append("</tr>\n<tr class=\"leer\"><th scope=\"row\">erreicht</th>");
    for (size_t k = first; k < end + (last ? 1 : 0); ++k) {
      out.append("<td></td>");
    }
    out.append("</tr>\n</table>\n");
  }
}

void write_test_page(Output& out, TaskSpan group, size_t index,
                     const SheetInfo& info, const ClassTest& test) {
  write_pieces(out, "<section", index > 0 ? kNewPage : "", ">\n<h1>");
  write_group_title(out, written([&](Output& text) {
                      append_markup_escaped(text, test.shown_title());
                    }),
                    info, index);
  out.append("</h1>\n");
  write_header_line(out, test);
  out.append("<p>");
  write_sheet_header(out, info, group.size(), write_html_number,
                     SeedShown::kWithoutSeed);
  out.append(
      ".</p>\n<p class=\"kopf\"><span class=\"name\">Name:</span> "
      "<span>Klasse:</span> <span>Datum:</span></p>\n");
  if (info.groups > 1 || test.minutes > 0) {
    out.append("<p>");
    write_group_and_time(out, info, test, index, " &middot; ");
    out.append("</p>\n");
  }
  const int64_t per_task = test.points.per_task();
  write_points_table(out, group.size(), per_task);
  write_pieces(out, "<p class=\"note\">", grade_heading(test.scale),
               ": <span></span></p>\n");
  for (size_t i = 0; i < group.size(); ++i) {
    write_pieces(out, "<section class=\"aufgabe\">\n<h2>Aufgabe ", i + 1,
                 " <span class=\"punkte\">(", points_text(per_task),
                 ")</span></h2>\n");
    write_statement_paragraphs(out, group[i]);
    out.append("</section>\n");
  }
  out.append("</section>\n");
}

void write_marking_scheme(Output& out, TaskSpan group, size_t index,
                          const SheetInfo& info, const ClassTest& test) {
  write_pieces(out, "<section", kNewPage, ">\n<h1>");
  write_group_title(out, "Erwartungshorizont", info, index);
  // The seed and the filter for the teacher alone, to draw the test again
  // (the bounds stand on the test).
  write_pieces(out, " <small>(Seed ", info.seed);
  write_filter(out, info.filter, write_html_number);
  out.append(")</small></h1>\n");
  write_header_line(out, test);
  write_pieces(out, "<p>", kMarkingNote, "</p>\n");
  const int64_t per_task = test.points.per_task();
  for (size_t i = 0; i < group.size(); ++i) {
    write_pieces(
        out, "<section class=\"aufgabe\">\n<h2>Aufgabe ", i + 1,
        " <span class=\"punkte\">(", points_text(per_task),
        ")</span></h2>\n<div class=\"breit\"><table "
        "class=\"schritte\">\n<tr><th "
        "scope=\"col\">Schritt</th><th scope=\"col\">Punkte</th></tr>\n");
    for (size_t step = 0; step < test.points.steps(); ++step) {
      out.append("<tr><td>");
      // A step alone, as the solutions word it, in a cell. A formula
      // breaks only where the step allows it, so the table scrolls on
      // the narrowest screens rather than the page.
      const MathSpelling& math = mathml_spelling(MathMlHost::kHtml);
      math.open(out);
      write_solution_step(out, group[i], step, math);
      math.close(out);
      write_pieces(out, "</td><td>", test.points.step[step], "</td></tr>\n");
    }
    write_pieces(out, "<tr class=\"summe\"><th scope=\"row\">Summe</th><td>",
                 per_task, "</td></tr>\n</table></div>\n</section>\n");
  }
  const int64_t total = static_cast<int64_t>(group.size()) * per_task;
  // The total and the key stay together on one printed page, as in LaTeX.
  write_pieces(out,
               "<div class=\"schluessel\">\n<h2>Zusammen: ", points_text(total),
               "</h2>\n<h2>Notenschlüssel</h2>\n<p>");
  write_grade_key_note(out, total, test, "&minus;");
  out.append("</p>\n<div class=\"breit\">");
  const GradeKey key = grade_key(total, test.thresholds);
  for (size_t first = 0; first < key.size(); first += kGradesPerRow) {
    const size_t end = std::min(first + kGradesPerRow, key.size());
    write_pieces(out,
                 "<table class=\"notenschluessel\">\n<tr><th scope=\"row\">",
                 grade_heading(test.scale), "</th>");
    for (size_t k = first; k < end; ++k) {
      write_pieces(out, "<td>", grade_name(test.scale, k, "&minus;"), "</td>");
    }
    out.append("</tr>\n<tr><th scope=\"row\">ab Punkten</th>");
    for (size_t k = first; k < end; ++k) {
      write_pieces(out, "<td>", half_points_text(key[k]), "</td>");
    }
    out.append("</tr>\n</table>");
  }
  out.append("</div>\n</div>\n</section>\n");
}

constexpr ClassTestLayout kHtmlClassTest = {"", write_test_page,
                                            write_marking_scheme, ""};

}  // namespace

void write_html_sheet(TaskSpan tasks, const SheetInfo& info, Output& out) {
  const bool solutions = info.content == SheetContent::kSolutions;
  out.append(kDocumentStart);
  // A class test with a title of its own is called so in the browser's tab
  // and the print's header; one without keeps the name it has always had.
  if (solutions) {
    out.append(info.class_test ? kMarkingTitle : kSolutionsTitle);
  } else if (info.class_test && !info.class_test->title.empty()) {
    append_markup_escaped(out, info.class_test->title);
  } else {
    out.append(kSheetTitle);
  }
  write_pieces(out, kDocumentStyle, kFigureStyle);
  if (info.class_test) out.append(kClassTestStyle);
  out.append(kDocumentHeadEnd);
  write_html_sheet_body(tasks, info, out);
  out.append(kDocumentEnd);
}

void write_html_sheet_body(TaskSpan tasks, const SheetInfo& info, Output& out) {
  if (info.class_test) {
    write_class_test(tasks, info, kHtmlClassTest, out);
    return;
  }
  if (info.practice_link.empty()) {
    write_sheet(tasks, info, kHtmlBody, out);
    return;
  }
  // The link's code on the first page, after the header line.
  const std::string after_header = written([&](Output& text) {
    text.append(kHtmlBody.after_header);
    write_html_practice_code(info.practice_link, text);
  });
  SheetLayout layout = kHtmlBody;
  layout.after_header = after_header;
  write_sheet(tasks, info, layout, out);
}

std::string_view html_class_test_style() { return kClassTestStyle; }

void write_html_statement(const Task& task, Output& out) {
  write_statement_paragraphs(out, task);
}

void write_html_answer(const Task& task, size_t index, const SheetInfo& info,
                       Output& out) {
  write_solution_steps_and_sketch(out, task, index, info);
}

std::string_view html_figure_style() { return kFigureStyle; }

}  // namespace aufgaben
