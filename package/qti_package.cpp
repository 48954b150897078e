// The QTI 2.1 test: an IMS Content Package of one assessmentTest and one
// assessmentItem per task, for OpenOlat, ONYX/OPAL, Inspera, TAO and the
// like. Each item asks for the coordinates of A and B in six integer
// gaps and scores 2 when both points are right in either order, 1 when
// exactly one is (also when the same right point is typed twice), 0
// otherwise; its feedback shows the solution steps, unless they are
// withheld. The test allows one submission per item, so that the solution
// never comes before the answer that counts. Every outcome has a default
// value: some engines (TAO's scorer among them) score nothing at all where
// one lacks it. Identifiers and file names have no dots, spaces or leading
// digits, which OpenOlat refuses. Everything is XML with Unicode
// characters only, no HTML entities.
#include <array>
#include <string>
#include <vector>

#include "package/package.h"
#include "sheet/sheet.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

// The formulas in MathML, which QTI 2.1 takes inside its XHTML.
const MathSpelling& mathml() { return mathml_spelling(MathMlHost::kQti); }

constexpr std::array<std::string_view, 6> kGaps = {"A1", "A2", "A3",
                                                   "B1", "B2", "B3"};

std::string item_name(size_t index) {
  return "aufgabe_" + std::to_string(index + 1);
}

// "Point `field` (A or B) as typed is `p`": its three gaps match.
struct TypedIs {
  std::string_view field;
  const Point& p;
};
void write_piece(Output& out, const TypedIs& is) {
  out.append("<and>");
  for (size_t i = 0; i < 3; ++i) {
    write_pieces(out, "<match><variable identifier=\"", is.field, i + 1,
                 "\"/><baseValue baseType=\"integer\">", is.p[i],
                 "</baseValue></match>");
  }
  out.append("</and>");
}

struct Score {
  int points;
};
void write_piece(Output& out, Score s) {
  write_pieces(out,
               "<setOutcomeValue identifier=\"SCORE\"><baseValue "
               "baseType=\"float\">",
               s.points, "</baseValue></setOutcomeValue>");
}

// The solution steps, shown once FEEDBACK is LOESUNG.
void write_solution_feedback(Output& out, const Task& t) {
  out.append(
      "<modalFeedback outcomeIdentifier=\"FEEDBACK\" identifier=\"LOESUNG\" "
      "showHide=\"show\" title=\"Lösung\">\n");
  write_solution_paragraphs(out, t, mathml());
  out.append("</modalFeedback>\n");
}

void write_item(Output& out, const Task& t, size_t index, const SheetInfo& info,
                QtiSolutions solutions) {
  const bool shown = solutions == QtiSolutions::kShown;
  write_pieces(
      out,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<assessmentItem xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" "
      "xmlns:m=\"http://www.w3.org/1998/Math/MathML\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imsqti_v2p1 "
      "http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd\" "
      "identifier=\"",
      item_name(index), "\" title=\"Aufgabe ", index + 1);
  // Students see the titles. Bounds and seed would let them draw the same
  // tasks, with solutions, elsewhere, so a test without solutions names
  // neither.
  if (shown) {
    out.append(" (");
    write_bounds_and_seed(out, info, write_unicode_number);
    out.append(")");
  }
  out.append("\" adaptive=\"false\" timeDependent=\"false\">\n");
  const std::array<const Point*, 2> points = {&t.A, &t.B};
  for (size_t g = 0; g < kGaps.size(); ++g) {
    write_pieces(out, "<responseDeclaration identifier=\"", kGaps[g],
                 "\" cardinality=\"single\" baseType=\"integer\">"
                 "<correctResponse><value>",
                 (*points[g / 3])[g % 3],
                 "</value></correctResponse></responseDeclaration>\n");
  }
  out.append(
      "<outcomeDeclaration identifier=\"SCORE\" cardinality=\"single\" "
      "baseType=\"float\"><defaultValue><value>0</value></defaultValue>"
      "</outcomeDeclaration>\n"
      "<outcomeDeclaration identifier=\"MAXSCORE\" cardinality=\"single\" "
      "baseType=\"float\"><defaultValue><value>2</value></defaultValue>"
      "</outcomeDeclaration>\n");
  if (shown) {
    out.append(
        "<outcomeDeclaration identifier=\"FEEDBACK\" cardinality=\"single\" "
        "baseType=\"identifier\"><defaultValue><value>KEINE</value>"
        "</defaultValue></outcomeDeclaration>\n");
  }
  out.append("<itemBody>\n");
  out.append("<p>");
  write_task_givens(out, t, mathml());
  out.append("</p>\n<p>");
  write_task_question(out, t, mathml());
  out.append(" (in beliebiger Reihenfolge).</p>\n");
  for (const std::string_view point : {"A", "B"}) {
    write_pieces(out, "<p>", point, "(");
    for (int i = 1; i <= 3; ++i) {
      write_pieces(out, "<textEntryInteraction responseIdentifier=\"", point, i,
                   "\" expectedLength=\"6\"/>", i < 3 ? " | " : "");
    }
    out.append(")</p>\n");
  }
  // 2 for both points in either order, 1 for one right point, 0 else.
  write_pieces(out, "</itemBody>\n<responseProcessing>\n<responseCondition>\n",
               "<responseIf><or><and>", TypedIs{"A", t.A}, TypedIs{"B", t.B},
               "</and><and>", TypedIs{"A", t.B}, TypedIs{"B", t.A},
               "</and></or>", Score{2}, "</responseIf>\n<responseElseIf><or>",
               TypedIs{"A", t.A}, TypedIs{"A", t.B}, TypedIs{"B", t.A},
               TypedIs{"B", t.B}, "</or>", Score{1},
               "</responseElseIf>\n<responseElse>", Score{0},
               "</responseElse>\n</responseCondition>\n");
  // The solution follows whatever was answered.
  if (shown) {
    out.append(
        "<setOutcomeValue identifier=\"FEEDBACK\"><baseValue "
        "baseType=\"identifier\">LOESUNG</baseValue></setOutcomeValue>\n");
  }
  out.append("</responseProcessing>\n");
  if (shown) write_solution_feedback(out, t);
  out.append("</assessmentItem>\n");
}

void write_test(Output& out, TaskSpan tasks, const SheetInfo& info,
                QtiSolutions solutions) {
  out.append(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<assessmentTest xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imsqti_v2p1 "
      "http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd\" "
      "identifier=\"aufgabenblatt\" title=\"Aufgabenblatt: ");
  if (solutions == QtiSolutions::kShown) {
    write_sheet_header(out, info, tasks.size(), write_unicode_number);
  } else {
    out.append_integer(static_cast<uint64_t>(tasks.size()));
    out.append(tasks.size() == 1 ? " Aufgabe" : " Aufgaben");
  }
  out.append(
      "\">\n<outcomeDeclaration identifier=\"SCORE\" cardinality=\"single\" "
      "baseType=\"float\"><defaultValue><value>0</value></defaultValue>"
      "</outcomeDeclaration>\n"
      "<outcomeDeclaration identifier=\"MAXSCORE\" cardinality=\"single\" "
      "baseType=\"float\"><defaultValue><value>0</value></defaultValue>"
      "</outcomeDeclaration>\n"
      "<testPart identifier=\"teil\" navigationMode=\"linear\" "
      "submissionMode=\"individual\">\n");
  // One submission per item. Feedback after an item's last attempt is
  // hidden unless showFeedback says otherwise.
  out.append(solutions == QtiSolutions::kShown
                 ? "<itemSessionControl maxAttempts=\"1\" "
                   "showFeedback=\"true\"/>\n"
                 : "<itemSessionControl maxAttempts=\"1\"/>\n");
  out.append(
      "<assessmentSection identifier=\"aufgaben\" title=\"Aufgaben\" "
      "visible=\"true\">\n");
  for (size_t i = 0; i < tasks.size(); ++i) {
    const std::string name = item_name(i);
    write_pieces(out, "<assessmentItemRef identifier=\"", name, "\" href=\"",
                 name, ".xml\"/>\n");
  }
  out.append(
      "</assessmentSection>\n</testPart>\n<outcomeProcessing>\n"
      "<setOutcomeValue identifier=\"SCORE\"><sum><testVariables "
      "variableIdentifier=\"SCORE\"/></sum></setOutcomeValue>\n"
      "<setOutcomeValue identifier=\"MAXSCORE\"><sum><testVariables "
      "variableIdentifier=\"MAXSCORE\"/></sum></setOutcomeValue>\n"
      "</outcomeProcessing>\n</assessmentTest>\n");
}

void write_manifest(Output& out, size_t count) {
  out.append(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 "
      "http://www.imsglobal.org/xsd/imscp_v1p1.xsd\" "
      "identifier=\"aufgabenblatt_paket\">\n"
      "<metadata><schema>QTIv2.1 Package</schema>"
      "<schemaversion>1.0.0</schemaversion></metadata>\n"
      "<organizations/>\n<resources>\n"
      "<resource identifier=\"aufgabenblatt\" type=\"imsqti_test_xmlv2p1\" "
      "href=\"aufgabenblatt.xml\">\n<file href=\"aufgabenblatt.xml\"/>\n");
  for (size_t i = 0; i < count; ++i) {
    write_pieces(out, "<dependency identifierref=\"", item_name(i), "\"/>\n");
  }
  out.append("</resource>\n");
  for (size_t i = 0; i < count; ++i) {
    const std::string name = item_name(i);
    write_pieces(out, "<resource identifier=\"", name,
                 "\" type=\"imsqti_item_xmlv2p1\" href=\"", name,
                 ".xml\">\n<file href=\"", name, ".xml\"/>\n</resource>\n");
  }
  out.append("</resources>\n</manifest>\n");
}

}  // namespace

std::vector<PackageFile> qti_package(TaskSpan tasks, const SheetInfo& info,
                                     QtiSolutions solutions) {
  std::vector<PackageFile> files;
  files.push_back(package_file("imsmanifest.xml", [&](Output& out) {
    write_manifest(out, tasks.size());
  }));
  files.push_back(package_file("aufgabenblatt.xml", [&](Output& out) {
    write_test(out, tasks, info, solutions);
  }));
  for (size_t i = 0; i < tasks.size(); ++i) {
    files.push_back(package_file(item_name(i) + ".xml", [&](Output& out) {
      write_item(out, tasks[i], i, info, solutions);
    }));
  }
  return files;
}

}  // namespace aufgaben
