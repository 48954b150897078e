// MathSpelling: how a document format spells the formulas of a task, so
// that every format says the same sentences (writing.h) and differs only
// here. Three spellings: TeX, for pdflatex and for Moodle's MathJax filter,
// MathML (Core, as Chromium and Firefox render it), for the HTML sheet,
// the page and QTI items, and Office Math (OMML), Word's own formulas.
//
// The formulas are those of a textbook: points as M(−1 | 0 | 2), vectors
// with arrows as columns, w⃗ for a vector of one letter and OA→ for one
// between two points, |w⃗| and √(…) as such. A formula stands between
// open() and close(); every other call writes a part of one.
//
// Only for the writers in sheet/ and package/; callers elsewhere use
// sheet/sheet.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/output.h"
#include "search/box.h"

namespace aufgaben {

class MathSpelling {
 public:
  enum class Sign { kEquals, kPlus, kMinus, kTimes };

  virtual ~MathSpelling() = default;

  // Around a formula in running text ("$…$", "\(…\)", "<math>…</math>").
  virtual void open(Output& out) const = 0;
  virtual void close(Output& out) const = 0;
  // Letters that name a line, a point or a number: g, M, d, s.
  virtual void name(Output& out, std::string_view letters) const = 0;
  // Words inside a formula, upright: "Probe: ". Only our own words, never
  // what a person typed.
  virtual void words(Output& out, std::string_view words) const = 0;
  virtual void number(Output& out, int64_t value) const = 0;
  virtual void sign(Output& out, Sign sign) const = 0;
  // Where the steps of a solution line up, before the first "=" of each;
  // nothing where steps are not aligned.
  virtual void align(Output& out) const = 0;
  // A vector with an arrow above: one letter (w⃗) or the two points from
  // one to the other (OA→).
  virtual void vector(Output& out, std::string_view name) const = 0;
  // |…|, √(…) and a quotient a / b around what is written in between.
  virtual void bars_open(Output& out) const = 0;
  virtual void bars_close(Output& out) const = 0;
  virtual void root_open(Output& out) const = 0;
  virtual void root_close(Output& out) const = 0;
  virtual void quotient_open(Output& out) const = 0;
  virtual void quotient_middle(Output& out) const = 0;
  virtual void quotient_close(Output& out) const = 0;
  // value², a negative value bracketed: (−2)².
  virtual void square(Output& out, int64_t value) const = 0;
  // A point with its name: M(−1 | 0 | 2).
  virtual void point(Output& out, std::string_view name,
                     const Point& p) const = 0;
  // The three coordinates of a vector as a column in round brackets.
  virtual void column(Output& out, const Point& p) const = 0;
  // Where a long formula may go on in the next line, before an "=": in
  // HTML, where a formula is never broken, it ends and the next begins.
  virtual void may_break(Output& out) const = 0;
  // ", also " between a result and what follows from it; `long_line`
  // where the line would be too long for a page (in an align*, the
  // consequence then goes on in a line of its own).
  virtual void then(Output& out, bool long_line) const = 0;
};

// The TeX spellings. LaTeX in running text ($…$), in an align* (no
// delimiters, the steps aligned at their "=") and in a table's cell
// ($\displaystyle …$); Moodle's MathJax filter, on by default, in running
// text (\(…\)). The TeX has no character that HTML or XML would take for
// markup (no <, > or &), so Moodle's HTML in CDATA takes it as it is.
enum class TexWhere { kLatexText, kLatexAligned, kLatexCell, kMoodle };
const MathSpelling& tex_spelling(TexWhere where);

// The MathML spellings: in HTML (elements without a prefix, numbers with
// &minus;) and in a QTI item's XHTML (the prefix m: bound to
// http://www.w3.org/1998/Math/MathML, Unicode characters only). Spaces
// stand between the parts, which MathML does not show, so that the text
// of a formula (what a screen reader or textContent reads) has its words
// apart: "M(−1 | 0 | 2)".
enum class MathMlHost { kHtml, kQti };
const MathSpelling& mathml_spelling(MathMlHost host);

// Office Math Markup (OMML, the prefix m:), the formulas that Word edits
// as its own and LibreOffice Writer imports as formula objects. The
// spelling stands in a WordprocessingML paragraph whose text is inside a
// run: open() ends that run (`</w:t></w:r>`) before `<m:oMath>`, close()
// opens the next after `</m:oMath>`, so that the sentences of writing.h
// append their words between formulas as they do in LaTeX and HTML.
// Numbers with U+2212, columns as a matrix of one column in round
// brackets, w⃗ and OA→ with the arrow accent U+20D7.
const MathSpelling& omml_spelling();

}  // namespace aufgaben
