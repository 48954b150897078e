// The Word document: WordprocessingML written directly, the files of an
// Office Open XML package that the front end zips (docx_document in
// package.h). It holds what the LaTeX sheet holds, in its order and with
// its page breaks (writing.h orders both): the tasks, the solutions from a
// new page on, each with the sketch of the HTML sheet's model as an SVG
// picture, each group's tasks on pages of their own; or a class test, each
// group's test and each marking scheme on pages of their own, its header,
// points and grade key as Word tables. Every formula is an Office Math
// formula (omml_spelling), which Word edits as its own. A4, margins of
// 2 cm, German as the language of every run.
//
// The same tasks give the same bytes: no dates, no random identifiers; the
// pictures and their relationships are numbered in the order they appear.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "package/package.h"
#include "qr/qr_code.h"
#include "sheet/class_test.h"
#include "sheet/practice_code.h"
#include "sheet/sheet.h"
#include "sheet/sketch.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

// ---- The parts of the package around the document.

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

constexpr std::string_view kContentTypes =
    "<Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/"
    ">"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"svg\" ContentType=\"image/svg+xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "<Override PartName=\"/word/settings.xml\" "
    "ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
    "</Types>\n";

constexpr std::string_view kPackageRelationships =
    "<Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "</Relationships>\n";

// The mode of today's Word (15), not the compatibility mode in which Word
// opens a file that names none, and German for the spelling check.
constexpr std::string_view kSettings =
    "<w:settings "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
    "main\">"
    "<w:defaultTabStop w:val=\"709\"/>"
    "<w:characterSpacingControl w:val=\"doNotCompress\"/>"
    "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
    "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/>"
    "</w:compat>"
    "<w:themeFontLang w:val=\"de-DE\"/>"
    "</w:settings>\n";

// Text at 11 points, as the LaTeX sheet's; headings as its \section* and
// \subsection*, each kept with what follows.
constexpr std::string_view kStyles =
    "<w:styles "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
    "main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr>"
    "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
    "w:eastAsia=\"Times New Roman\" w:cs=\"Times New Roman\"/>"
    "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>"
    "<w:lang w:val=\"de-DE\" w:eastAsia=\"de-DE\" w:bidi=\"ar-SA\"/>"
    "</w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after=\"120\" w:line=\"264\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
    "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\">"
    "<w:name w:val=\"heading 1\"/><w:basedOn w:val=\"Normal\"/>"
    "<w:next w:val=\"Normal\"/><w:qFormat/>"
    "<w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before=\"360\" "
    "w:after=\"200\"/><w:outlineLvl w:val=\"0\"/></w:pPr>"
    "<w:rPr><w:b/><w:bCs/><w:sz w:val=\"30\"/><w:szCs w:val=\"30\"/></w:rPr>"
    "</w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\">"
    "<w:name w:val=\"heading 2\"/><w:basedOn w:val=\"Normal\"/>"
    "<w:next w:val=\"Normal\"/><w:qFormat/>"
    "<w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before=\"120\" "
    "w:after=\"60\"/><w:outlineLvl w:val=\"1\"/></w:pPr>"
    "<w:rPr><w:b/><w:bCs/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr>"
    "</w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Hyperlink\">"
    "<w:name w:val=\"Hyperlink\"/>"
    "<w:rPr><w:color w:val=\"1F5FBF\"/><w:u w:val=\"single\"/></w:rPr>"
    "</w:style>"
    "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
    "<w:name w:val=\"Normal Table\"/><w:tblPr><w:tblInd w:w=\"0\" "
    "w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
    "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/>"
    "<w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>"
    "</w:style>"
    "</w:styles>\n";

constexpr std::string_view kDocumentOpen =
    "<w:document "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/"
    "wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
    "<w:body>\n";

// A4 (in twentieths of a point), margins of 2 cm.
constexpr std::string_view kDocumentClose =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" "
    "w:left=\"1134\" w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/>"
    "</w:sectPr></w:body></w:document>\n";

// The width of the text between the margins, in twentieths of a point.
constexpr int kTextWidth = 11906 - 2 * 1134;

// ---- Paragraphs. Every paragraph's text stands in a run, which a formula
// ends and reopens (omml_spelling), so a paragraph opens with a run and
// closes it.

constexpr std::string_view kRun = "<w:r><w:t xml:space=\"preserve\">";
constexpr std::string_view kRunEnd = "</w:t></w:r>";

const MathSpelling& omml() { return omml_spelling(); }

// "<w:p><w:pPr>…</w:pPr><w:r><w:t …>": a paragraph of `properties`, its
// first run open.
struct Paragraph {
  std::string_view properties;
};
void write_piece(Output& out, Paragraph p) {
  out.append("<w:p>");
  if (!p.properties.empty())
    write_pieces(out, "<w:pPr>", p.properties, "</w:pPr>");
  out.append(kRun);
}
constexpr std::string_view kParagraphEnd = "</w:t></w:r></w:p>\n";

constexpr std::string_view kHeading1 = "<w:pStyle w:val=\"Heading1\"/>";
constexpr std::string_view kHeading1NewPage =
    "<w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/>";
constexpr std::string_view kHeading2 = "<w:pStyle w:val=\"Heading2\"/>";
// A solution's steps stay with its sketch, as LaTeX's do on one page.
constexpr std::string_view kStep = "<w:keepNext/><w:spacing w:after=\"0\"/>";
constexpr std::string_view kCentred = "<w:jc w:val=\"center\"/>";
// A sketch below its steps, as close to them as the LaTeX sheet's.
constexpr std::string_view kPicture =
    "<w:spacing w:before=\"60\" w:after=\"0\"/><w:jc w:val=\"center\"/>";

// A paragraph of text that a person typed (a title, a header line),
// escaped, so that it is text whatever its characters.
void write_typed(Output& out, std::string_view text) {
  append_markup_escaped(out, text);
}

// A run of smaller text (the class test's header line with the bounds).
constexpr std::string_view kSmallRun =
    "<w:r><w:rPr><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr>"
    "<w:t xml:space=\"preserve\">";

// ---- The sketches. The solution's place in the document gets the marker
// below; once the document is written, each marker, in order, becomes the
// picture of the next solution's task, which is the next task of the
// sheet (writing.h writes the solutions in the order of the tasks). The
// byte is a control character, which no text of the document holds.

constexpr char kSketchMarker = '\x01';

// The side of a plain sketch, in centimetres: a little smaller than the
// LaTeX sheet's 6 cm, as LibreOffice sets the steps' formulas taller than
// TeX, so that a page holds two solutions as in LaTeX.
constexpr double kSketchSize = 5.0;

// Centimetres in the units of DrawingML (EMU).
int64_t emu(double cm) { return std::llround(cm * 360'000.0); }

// A length of the sketch, in centimetres, written in the SVG's unit, the
// millimetre.
struct Mm {
  double cm;
};
void write_piece(Output& out, Mm length) {
  write_pieces(out, Coordinate{length.cm * 10.0});
}

// A point of the sketch in millimetres.
SvgPoint svg_at(std::string_view x, std::string_view y, const Point2& at,
                double height) {
  return {x, y, at, height, 10.0};
}

// The subscript digits of the axis names, "x₁" to "x₃", and the tick
// values with a real minus sign, as the HTML sheet's sketch says them.
constexpr std::array<std::string_view, 3> kSubscripts = {"₁", "₂", "₃"};

void write_svg_text(Output& out, const Label& label, double height,
                    std::string_view fill) {
  // The centre of the text at the label's place: the baseline a third of
  // the font below it (LibreOffice's SVG import knows no
  // dominant-baseline).
  const Point2 baseline = {label.at.x, label.at.y - 0.35 * label.font};
  write_pieces(out, "<text", svg_at("x", "y", baseline, height), " fill=\"",
               fill, "\">");
  switch (label.kind) {
    case Label::Kind::kAxisName:
      write_pieces(out, "x",
                   kSubscripts[static_cast<size_t>(label.text[1] - '1')]);
      break;
    case Label::Kind::kTickValue:
      if (label.text.starts_with('-')) {
        write_pieces(out, "\u2212", std::string_view{label.text}.substr(1));
      } else {
        out.append(label.text);
      }
      break;
    default:
      out.append(label.text);
      break;
  }
  out.append("</text>\n");
}

// The sketch as a file of its own: an SVG in millimetres, its size that
// of the picture, its colours those of the HTML sheet.
std::string sketch_svg(const Sketch& s) {
  return written([&](Output& out) {
    const double h = s.height;
    write_pieces(out, kXmlDeclaration,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"",
                 Mm{s.width}, "mm\" height=\"", Mm{h}, "mm\" viewBox=\"0 0 ",
                 Mm{s.width}, " ", Mm{h},
                 "\" font-family=\"Liberation Sans, Arial, sans-serif\" "
                 "font-size=\"",
                 Mm{s.font}, "\" text-anchor=\"middle\">\n");
    const auto line = [&](const Point2& from, const Point2& to,
                          std::string_view stroke, std::string_view width) {
      write_pieces(out, "<line", svg_at("x1", "y1", from, h),
                   svg_at("x2", "y2", to, h), " stroke=\"", stroke,
                   "\" stroke-width=\"", width, "\"/>\n");
    };
    const auto dot = [&](const Point2& at, double radius,
                         std::string_view fill) {
      write_pieces(out, "<circle", svg_at("cx", "cy", at, h), " r=\"",
                   Mm{radius}, "\" fill=\"", fill, "\"/>\n");
    };
    for (const auto& [from, to] : s.grid) line(from, to, "#d4d4d4", "0.1");
    for (const Sketch::Axis& a : s.axes) {
      line(a.from, a.to, "#888888", "0.2");
      for (const auto& tick : a.ticks)
        dot(tick.first, s.tick_radius, "#595959");
    }
    // The arrows' tips, as the axes of TikZ and of the HTML sheet end.
    for (const Sketch::Axis& a : s.axes) {
      const double dx = a.to.x - a.from.x;
      const double dy = a.to.y - a.from.y;
      const double length = length_of(dx, dy);
      if (length == 0) continue;
      const double size = 0.6 * s.font;
      const Point2 u = {dx / length, dy / length};
      const Point2 back = {a.to.x - size * u.x, a.to.y - size * u.y};
      const Point2 left = {back.x - 0.4 * size * u.y,
                           back.y + 0.4 * size * u.x};
      const Point2 right = {back.x + 0.4 * size * u.y,
                            back.y - 0.4 * size * u.x};
      write_pieces(out, "<path fill=\"#888888\" d=\"M", Mm{a.to.x}, " ",
                   Mm{h - a.to.y}, "L", Mm{left.x}, " ", Mm{h - left.y}, "L",
                   Mm{right.x}, " ", Mm{h - right.y}, "Z\"/>\n");
    }
    line(s.line_from, s.line_to, "#1f5fbf", "0.3");
    for (const Sketch::Mark& m : s.marks) dot(m.at, s.mark_radius, "#111111");
    for (const Label& label : s.labels) {
      if (!label.shown) continue;
      if (label.leader) line(label.anchor, leader_end(label), "#111111", "0.1");
      const std::string_view fill =
          label.kind == Label::Kind::kTickValue  ? "#595959"
          : label.kind == Label::Kind::kLineName ? "#1f5fbf"
                                                 : "#111111";
      write_svg_text(out, label, h, fill);
    }
    out.append("</svg>\n");
  });
}

// An inline picture of `width` × `height` cm, the relationship `id` its
// SVG; `number` tells the pictures of the document apart, `description`
// is its alternative text. Word since 2016 and LibreOffice draw the SVG
// itself; older Word would need a PNG beside it, which is not made here.
void write_picture(Output& out, std::string_view id, size_t number,
                   std::string_view description, double width, double height) {
  const int64_t cx = emu(width);
  const int64_t cy = emu(height);
  write_pieces(
      out,
      "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" "
      "distR=\"0\"><wp:extent cx=\"",
      cx, "\" cy=\"", cy, "\"/><wp:docPr id=\"", number, "\" name=\"Bild ",
      number, "\" descr=\"", description,
      "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks "
      "noChangeAspect=\"1\"/></wp:cNvGraphicFramePr><a:graphic><a:graphicData "
      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
      "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"",
      number, "\" name=\"Bild ", number,
      "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"", id,
      "\"><a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\">"
      "<asvg:svgBlip "
      "xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/"
      "main\" r:embed=\"",
      id,
      "\"/></a:ext></a:extLst></a:blip><a:stretch><a:fillRect/></a:stretch>"
      "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"",
      cx, "\" cy=\"", cy,
      "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
      "</pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline>"
      "</w:drawing></w:r>");
}

// The relationship of sketch `k` (from 0) and its file in the package.
std::string sketch_id(size_t k) { return "rIdSkizze" + std::to_string(k + 1); }
std::string sketch_file(size_t k) {
  return "media/skizze" + std::to_string(k + 1) + ".svg";
}

constexpr std::string_view kQrId = "rIdQr";
constexpr std::string_view kQrFile = "media/qr-code.svg";
constexpr std::string_view kLinkId = "rIdLink";

// ---- Tables.

// Rules of half a point round every cell.
constexpr std::string_view kRuled =
    "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" "
    "w:color=\"000000\"/><w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" "
    "w:color=\"000000\"/><w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" "
    "w:color=\"000000\"/><w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" "
    "w:color=\"000000\"/><w:insideH w:val=\"single\" w:sz=\"4\" "
    "w:space=\"0\" w:color=\"000000\"/><w:insideV w:val=\"single\" "
    "w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/></w:tblBorders>";

// A table of columns `widths` (twentieths of a point), centred or from
// the left margin, with rules or none.
void write_table_open(Output& out, std::span<const int> widths, bool centred,
                      bool ruled) {
  int total = 0;
  for (const int w : widths) total += w;
  write_pieces(out, "<w:tbl><w:tblPr><w:tblW w:w=\"", total,
               "\" w:type=\"dxa\"/>", centred ? "<w:jc w:val=\"center\"/>" : "",
               ruled ? kRuled : "",
               "<w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>");
  for (const int w : widths) write_pieces(out, "<w:gridCol w:w=\"", w, "\"/>");
  out.append("</w:tblGrid>\n");
}
constexpr std::string_view kTableEnd = "</w:tbl>\n";

// A row at least `height` high (0: as its text needs).
void write_row_open(Output& out, int height = 0) {
  out.append("<w:tr>");
  if (height > 0) {
    write_pieces(out, "<w:trPr><w:cantSplit/><w:trHeight w:val=\"", height,
                 "\"/></w:trPr>");
  } else {
    out.append("<w:trPr><w:cantSplit/></w:trPr>");
  }
}
constexpr std::string_view kRowEnd = "</w:tr>\n";

// A cell `width` wide whose one paragraph (of `properties`) says
// `pieces`; `cell` adds to the cell's properties (its borders).
template <typename... Pieces>
void write_cell(Output& out, int width, std::string_view cell,
                std::string_view properties, const Pieces&... pieces) {
  write_pieces(out, "<w:tc><w:tcPr><w:tcW w:w=\"", width, "\" w:type=\"dxa\"/>",
               cell, "<w:vAlign w:val=\"center\"/></w:tcPr>",
               Paragraph{properties}, pieces..., kParagraphEnd, "</w:tc>");
}

// A cell's paragraph without space after it.
// Each keeps its table on one page with what follows.
constexpr std::string_view kTight =
    "<w:keepNext/><w:spacing w:before=\"0\" w:after=\"0\"/>";
constexpr std::string_view kTightCentred =
    "<w:keepNext/><w:spacing w:before=\"0\" w:after=\"0\"/><w:jc "
    "w:val=\"center\"/>";
constexpr std::string_view kTightRight =
    "<w:keepNext/><w:spacing w:before=\"0\" w:after=\"0\"/><w:jc "
    "w:val=\"right\"/>";
// The same in a table's last row, after which the page may break.
constexpr std::string_view kLast = "<w:spacing w:before=\"0\" w:after=\"0\"/>";
constexpr std::string_view kLastCentred =
    "<w:spacing w:before=\"0\" w:after=\"0\"/><w:jc w:val=\"center\"/>";
constexpr std::string_view kLastRight =
    "<w:spacing w:before=\"0\" w:after=\"0\"/><w:jc w:val=\"right\"/>";

// ---- The sheet.

void write_statement_text(Output& out, const Task& t) {
  write_pieces(out, Paragraph{""});
  write_task_givens(out, t, omml());
  write_pieces(out, kParagraphEnd, Paragraph{""});
  write_task_question(out, t, omml());
  write_pieces(out, ".", kParagraphEnd);
}

void write_statement(Output& out, const Task& t, size_t index,
                     const SheetInfo& /*info*/) {
  write_pieces(out, Paragraph{kHeading2}, "Aufgabe ", index + 1, kParagraphEnd);
  write_statement_text(out, t);
}

// The steps, one formula a paragraph, and the marker of the sketch.
void write_solution(Output& out, const Task& t, size_t index,
                    const SheetInfo& /*info*/) {
  write_pieces(out, Paragraph{kHeading2}, "Aufgabe ", index + 1, kParagraphEnd);
  for (size_t step = 0; step < kSolutionSteps; ++step) {
    write_pieces(out, Paragraph{kStep});
    omml().open(out);
    write_solution_step(out, t, step, omml());
    omml().close(out);
    out.append(kParagraphEnd);
  }
  out.append(std::string_view(&kSketchMarker, 1));
}

constexpr std::string_view kSheetOpen =
    "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>"
    "Aufgabenblatt</w:t></w:r></w:p>\n<w:p><w:r><w:t xml:space=\"preserve\">";
constexpr std::string_view kAfterHeader = ".</w:t></w:r></w:p>\n";
constexpr std::string_view kSolutionsNewPage =
    "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/></w:pPr>"
    "<w:r><w:t>Lösungen</w:t></w:r></w:p>\n";
constexpr std::string_view kSolutionsOpen =
    "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>"
    "Lösungen</w:t></w:r></w:p>\n<w:p><w:r><w:t xml:space=\"preserve\">";

constexpr SheetLayout kDocxSheet = {
    kSheetOpen,
    write_unicode_number,
    kAfterHeader,
    write_statement,
    kSolutionsNewPage,
    write_solution,
    "",
    // Each group's heading starts a page; the first group's stands first
    // in the document, where a break before it makes no empty page.
    {.open = "",
     .page = "",
     .title = "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/>"
              "</w:pPr><w:r><w:t xml:space=\"preserve\">Aufgabenblatt, Gruppe ",
     .title_end = "</w:t></w:r></w:p>\n<w:p><w:r><w:t xml:space=\"preserve\">",
     .end = "",
     .middle = "",
     .solutions = "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/>"
                  "<w:pageBreakBefore/></w:pPr><w:r><w:t "
                  "xml:space=\"preserve\">Lösungen, Gruppe ",
     .solutions_title_end = "</w:t></w:r></w:p>\n",
     .solutions_end = "",
     .close = "",
     .solutions_open = "",
     .solutions_header = "<w:p><w:r><w:t xml:space=\"preserve\">"},
    kSolutionsOpen,
    ""};

// The block of the link to the practice, after the header line: the code
// as a picture beside the sentence and the link, in a table without rules.
void write_practice_block(Output& out, std::string_view link, double side) {
  constexpr std::array<int, 2> kWidths = {2552, kTextWidth - 2552};
  write_table_open(out, kWidths, false, false);
  write_row_open(out);
  write_pieces(out, "<w:tc><w:tcPr><w:tcW w:w=\"", kWidths[0],
               "\" w:type=\"dxa\"/><w:vAlign w:val=\"center\"/></w:tcPr>",
               Paragraph{kLast}, kRunEnd);
  write_picture(out, kQrId, 1, "QR-Code der Übung dieser Aufgaben", side, side);
  write_pieces(out, kRun, kParagraphEnd, "</w:tc>");
  write_pieces(out, "<w:tc><w:tcPr><w:tcW w:w=\"", kWidths[1],
               "\" w:type=\"dxa\"/><w:vAlign w:val=\"center\"/></w:tcPr>",
               Paragraph{kLast}, kPracticeCodeText, kParagraphEnd,
               Paragraph{kLast}, kRunEnd, "<w:hyperlink r:id=\"", kLinkId,
               "\"><w:r><w:rPr><w:rStyle w:val=\"Hyperlink\"/><w:sz "
               "w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr><w:t>");
  append_markup_escaped(out, link);
  write_pieces(out, "</w:t></w:r></w:hyperlink>", kRun, kParagraphEnd,
               "</w:tc>", kRowEnd, kTableEnd);
}

// The side of the QR code's picture, in centimetres: as the LaTeX sheet's,
// at most kLatexModule a module and kLatexCodeSide in all.
double qr_side(const QrCode& code) {
  const int side = code.size + 2 * kQrBorder;
  const int module = std::min(kLatexModule, kLatexCodeSide / side);
  return side * module / 10'000.0;
}

// ---- The class test.

void write_header_line(Output& out, const ClassTest& test) {
  if (test.header_line.empty()) return;
  write_pieces(out, Paragraph{""});
  write_typed(out, test.header_line);
  out.append(kParagraphEnd);
}

// The lines to fill in: a table of three cells, each ruled below.
void write_name_table(Output& out) {
  constexpr std::array<int, 3> kWidths = {5102, 1984, kTextWidth - 5102 - 1984};
  constexpr std::string_view kRuledBelow =
      "<w:tcBorders><w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" "
      "w:color=\"000000\"/></w:tcBorders>";
  write_table_open(out, kWidths, false, false);
  write_row_open(out, 567);
  constexpr std::array<std::string_view, 3> kFields = {
      "Name:", "Klasse:", "Datum:"};
  for (size_t i = 0; i < kFields.size(); ++i) {
    write_pieces(out, "<w:tc><w:tcPr><w:tcW w:w=\"", kWidths[i],
                 "\" w:type=\"dxa\"/>", kRuledBelow,
                 "<w:vAlign w:val=\"bottom\"/></w:tcPr>", Paragraph{kLast},
                 kFields[i], kParagraphEnd, "</w:tc>");
  }
  write_pieces(out, kRowEnd, kTableEnd);
}

// A small gap between two tables, kept with them.
constexpr std::string_view kGap =
    "<w:keepNext/><w:spacing w:after=\"0\" w:line=\"240\" "
    "w:lineRule=\"auto\"/><w:rPr><w:sz w:val=\"12\"/></w:rPr>";

// The width of a column of a table of numbers.
constexpr int kNumberColumn = 680;
constexpr int kHeadingColumn = 1300;

// The tables of the tasks' points that the teacher fills in, as the LaTeX
// sheet's: a column per task, kTasksPerRow to a table, the sum after the
// last; the points reached in a row left empty.
void write_points_table(Output& out, size_t tasks, int64_t per_task) {
  for (size_t first = 0; first < tasks; first += kTasksPerRow) {
    const size_t end = std::min(first + kTasksPerRow, tasks);
    const bool last = end == tasks;
    std::vector<int> widths = {kHeadingColumn};
    widths.resize(1 + end - first + (last ? 1 : 0), kNumberColumn);
    if (last) widths.back() = 900;
    if (first > 0) write_pieces(out, Paragraph{kGap}, kParagraphEnd);
    write_table_open(out, widths, true, true);
    write_row_open(out);
    write_cell(out, kHeadingColumn, "", kTight, "Aufgabe");
    for (size_t k = first; k < end; ++k) {
      write_cell(out, kNumberColumn, "", kTightCentred, k + 1);
    }
    if (last) write_cell(out, widths.back(), "", kTightCentred, "Summe");
    write_pieces(out, kRowEnd);
    write_row_open(out);
    write_cell(out, kHeadingColumn, "", kTight, "Punkte");
    for (size_t k = first; k < end; ++k) {
      write_cell(out, kNumberColumn, "", kTightCentred, per_task);
    }
    if (last) {
      write_cell(out, widths.back(), "", kTightCentred,
                 static_cast<int64_t>(tasks) * per_task);
    }
    write_pieces(out, kRowEnd);
    write_row_open(out, 624);
    write_cell(out, kHeadingColumn, "", kTight, "erreicht");
    for (size_t k = 1; k < widths.size(); ++k) {
      write_cell(out, widths[k], "", kTight, "");
    }
    write_pieces(out, kRowEnd, kTableEnd);
  }
}

// "Aufgabe N" as a heading, its points in normal type at the right margin.
void write_task_heading(Output& out, size_t index, std::string_view points) {
  write_pieces(out,
               Paragraph{"<w:pStyle w:val=\"Heading2\"/><w:tabs><w:tab "
                         "w:val=\"right\" w:pos=\"9638\"/></w:tabs>"},
               "Aufgabe ", index + 1, kRunEnd,
               "<w:r><w:rPr><w:b w:val=\"0\"/><w:bCs w:val=\"0\"/><w:sz "
               "w:val=\"22\"/></w:rPr><w:tab/><w:t>",
               points, "</w:t></w:r>", kRun, kParagraphEnd);
}

void write_test_page(Output& out, TaskSpan group, size_t index,
                     const SheetInfo& info, const ClassTest& test) {
  write_pieces(out, Paragraph{index > 0 ? kHeading1NewPage : kHeading1});
  write_group_title(out, written([&](Output& text) {
                      write_typed(text, test.shown_title());
                    }),
                    info, index);
  out.append(kParagraphEnd);
  write_header_line(out, test);
  write_pieces(out, "<w:p>", kSmallRun);
  write_sheet_header(out, info, group.size(), write_unicode_number,
                     SeedShown::kWithoutSeed);
  write_pieces(out, ".", kParagraphEnd);
  write_name_table(out);
  if (info.groups > 1 || test.minutes > 0) {
    write_pieces(out, Paragraph{"<w:spacing w:before=\"240\"/>"});
    write_group_and_time(out, info, test, index, " \u00B7 ");
    out.append(kParagraphEnd);
  }
  const int64_t per_task = test.points.per_task();
  write_pieces(out, Paragraph{""}, kParagraphEnd);
  write_points_table(out, group.size(), per_task);
  // "Note: ____" at the right margin, the line a tab's leader.
  write_pieces(out,
               Paragraph{"<w:tabs><w:tab w:val=\"left\" w:pos=\"6804\"/>"
                         "<w:tab w:val=\"right\" w:leader=\"underscore\" "
                         "w:pos=\"9638\"/></w:tabs><w:spacing "
                         "w:before=\"240\"/>"},
               kRunEnd, "<w:r><w:tab/><w:t xml:space=\"preserve\">",
               grade_heading(test.scale), ": </w:t><w:tab/></w:r>", kRun,
               kParagraphEnd);
  for (size_t i = 0; i < group.size(); ++i) {
    write_task_heading(out, i, "(" + points_text(per_task) + ")");
    write_statement_text(out, group[i]);
  }
}

void write_marking_scheme(Output& out, TaskSpan group, size_t index,
                          const SheetInfo& info, const ClassTest& test) {
  // A page of its own; where the marking schemes stand alone, the first
  // opens the document.
  const bool first = index == 0 && info.content == SheetContent::kSolutions;
  write_pieces(out, Paragraph{first ? kHeading1 : kHeading1NewPage});
  write_group_title(out, "Erwartungshorizont", info, index);
  // The seed and the filter for the teacher alone, to draw the test again
  // (the bounds stand on the test).
  write_pieces(out, kRunEnd,
               "<w:r><w:rPr><w:b w:val=\"0\"/><w:bCs w:val=\"0\"/><w:sz "
               "w:val=\"22\"/></w:rPr><w:t xml:space=\"preserve\"> (Seed ",
               info.seed);
  write_filter(out, info.filter, write_unicode_number);
  write_pieces(out, ")", kParagraphEnd);
  write_header_line(out, test);
  write_pieces(out, Paragraph{""}, kMarkingNote, kParagraphEnd);
  const int64_t per_task = test.points.per_task();
  constexpr std::array<int, 2> kWidths = {kTextWidth - 1134, 1134};
  constexpr std::string_view kRuleBelow =
      "<w:tcBorders><w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" "
      "w:color=\"000000\"/></w:tcBorders>";
  constexpr std::string_view kRuleAbove =
      "<w:tcBorders><w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" "
      "w:color=\"000000\"/></w:tcBorders>";
  for (size_t i = 0; i < group.size(); ++i) {
    write_task_heading(out, i, points_text(per_task));
    write_table_open(out, kWidths, false, false);
    write_row_open(out);
    write_cell(out, kWidths[0], kRuleBelow, kTight, "Schritt");
    write_cell(out, kWidths[1], kRuleBelow, kTightRight, "Punkte");
    out.append(kRowEnd);
    for (size_t step = 0; step < test.points.steps(); ++step) {
      write_row_open(out);
      write_cell(out, kWidths[0], "", kTight, written([&](Output& cell) {
                   omml().open(cell);
                   write_solution_step(cell, group[i], step, omml());
                   omml().close(cell);
                 }));
      write_cell(out, kWidths[1], "", kTightRight, test.points.step[step]);
      out.append(kRowEnd);
    }
    write_row_open(out);
    write_cell(out, kWidths[0], kRuleAbove, kLast, "Summe");
    write_cell(out, kWidths[1], kRuleAbove, kLastRight, per_task);
    write_pieces(out, kRowEnd, kTableEnd);
  }
  // The total and the key together, as on one page in LaTeX.
  const int64_t total = static_cast<int64_t>(group.size()) * per_task;
  write_pieces(out, Paragraph{kHeading2}, "Zusammen: ", points_text(total),
               kParagraphEnd, Paragraph{kHeading2}, "Notenschlüssel",
               kParagraphEnd, Paragraph{"<w:keepNext/>"}, kRunEnd, kSmallRun);
  write_grade_key_note(out, total, test, "\u2212");
  out.append(kParagraphEnd);
  const GradeKey key = grade_key(total, test.thresholds);
  for (size_t from = 0; from < key.size(); from += kGradesPerRow) {
    const size_t end = std::min(from + kGradesPerRow, key.size());
    std::vector<int> widths = {1560};
    widths.resize(1 + end - from, 760);
    if (from > 0) write_pieces(out, Paragraph{kGap}, kParagraphEnd);
    write_table_open(out, widths, false, true);
    write_row_open(out);
    write_cell(out, widths[0], "", kTight, grade_heading(test.scale));
    for (size_t k = from; k < end; ++k) {
      write_cell(out, 760, "", kTightCentred,
                 grade_name(test.scale, k, "\u2212"));
    }
    out.append(kRowEnd);
    // The key's tables together, the page free to break after the last.
    const bool last = end == key.size();
    write_row_open(out);
    write_cell(out, widths[0], "", last ? kLast : kTight, "ab Punkten");
    for (size_t k = from; k < end; ++k) {
      write_cell(out, 760, "", last ? kLastCentred : kTightCentred,
                 half_points_text(key[k]));
    }
    write_pieces(out, kRowEnd, kTableEnd);
  }
}

constexpr ClassTestLayout kDocxClassTest = {"", write_test_page,
                                            write_marking_scheme, ""};

// The body of the document, the sketches as markers.
std::string body_with_markers(TaskSpan tasks, const SheetInfo& info,
                              const QrCode& code) {
  return written([&](Output& out) {
    if (info.class_test) {
      write_class_test(tasks, info, kDocxClassTest, out);
      return;
    }
    if (code.empty()) {
      write_sheet(tasks, info, kDocxSheet, out);
      return;
    }
    // The link's code on the first page, after the header line.
    const std::string after_header = written([&](Output& text) {
      text.append(kDocxSheet.after_header);
      write_practice_block(text, info.practice_link, qr_side(code));
    });
    SheetLayout layout = kDocxSheet;
    layout.after_header = after_header;
    write_sheet(tasks, info, layout, out);
  });
}

}  // namespace

std::vector<PackageFile> docx_document(TaskSpan tasks, const SheetInfo& info) {
  const QrCode code = info.practice_link.empty() || info.class_test
                          ? QrCode{}
                          : make_qr_code(info.practice_link);
  const std::string body = body_with_markers(tasks, info, code);
  // Each marker becomes the picture of the next task's sketch.
  std::vector<PackageFile> sketches;
  const size_t per_group =
      tasks.size() / static_cast<size_t>(std::max(info.groups, 1));
  const std::string_view rest = body;
  const std::string document = written([&](Output& out) {
    write_pieces(out, kXmlDeclaration, kDocumentOpen);
    size_t from = 0;
    for (size_t at = body.find(kSketchMarker); at != std::string::npos;
         at = body.find(kSketchMarker, from)) {
      out.append(rest.substr(from, at - from));
      from = at + 1;
      const size_t k = sketches.size();
      const Task& task = tasks[k];
      const Sketch sketch = info.grid
                                ? make_grid_sketch(task, info.bounds)
                                : make_sketch(task, info.bounds, kSketchSize);
      write_pieces(out, Paragraph{kPicture}, kRunEnd);
      write_picture(out, sketch_id(k), k + 2,
                    "Skizze zu Aufgabe " + std::to_string(k % per_group + 1),
                    sketch.width, sketch.height);
      write_pieces(out, kRun, kParagraphEnd);
      if (!sketch.scale_note.empty()) {
        write_pieces(out, Paragraph{kCentred}, kRunEnd,
                     "<w:r><w:rPr><w:sz "
                     "w:val=\"18\"/></w:rPr><w:t>",
                     sketch.scale_note, "</w:t></w:r>", kRun, kParagraphEnd);
      }
      sketches.push_back({"word/" + sketch_file(k), sketch_svg(sketch)});
    }
    write_pieces(out, rest.substr(from), kDocumentClose);
  });
  const std::string relationships = written([&](Output& out) {
    write_pieces(out, kXmlDeclaration,
                 "<Relationships "
                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                 "relationships\">"
                 "<Relationship Id=\"rIdStyles\" "
                 "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/styles\" Target=\"styles.xml\"/>"
                 "<Relationship Id=\"rIdSettings\" "
                 "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/settings\" Target=\"settings.xml\"/>");
    constexpr std::string_view kImage =
        "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/image\" Target=\"";
    if (!code.empty()) {
      write_pieces(out, "<Relationship Id=\"", kQrId, kImage, kQrFile,
                   "\"/><Relationship Id=\"", kLinkId,
                   "\" Type=\"http://schemas.openxmlformats.org/"
                   "officeDocument/2006/relationships/hyperlink\" Target=\"");
      append_markup_escaped(out, info.practice_link);
      out.append("\" TargetMode=\"External\"/>");
    }
    for (size_t k = 0; k < sketches.size(); ++k) {
      write_pieces(out, "<Relationship Id=\"", sketch_id(k), kImage,
                   sketch_file(k), "\"/>");
    }
    out.append("</Relationships>\n");
  });
  std::vector<PackageFile> files = {
      {"[Content_Types].xml",
       std::string(kXmlDeclaration) + std::string(kContentTypes)},
      {"_rels/.rels",
       std::string(kXmlDeclaration) + std::string(kPackageRelationships)},
      {"word/document.xml", document},
      {"word/styles.xml", std::string(kXmlDeclaration) + std::string(kStyles)},
      {"word/settings.xml",
       std::string(kXmlDeclaration) + std::string(kSettings)},
      {"word/_rels/document.xml.rels", relationships},
  };
  if (!code.empty()) {
    files.push_back({"word/" + std::string(kQrFile), written([&](Output& out) {
                       write_pieces(out, kXmlDeclaration);
                       write_qr_svg(code, "QR-Code der Übung dieser Aufgaben",
                                    "4cm", out);
                       out.append("\n");
                     })});
  }
  for (PackageFile& sketch : sketches) files.push_back(std::move(sketch));
  return files;
}

}  // namespace aufgaben
