#include "sheet/math_spelling.h"

#include <array>

#include "sheet/writing.h"

namespace aufgaben {
namespace {

// TeX as pdflatex (with amsmath) and MathJax take it; "-" is a minus sign
// in math mode.
class TexSpelling final : public MathSpelling {
 public:
  constexpr TexSpelling(std::string_view open, std::string_view close,
                        std::string_view align)
      : open_(open), close_(close), align_(align) {}

  void open(Output& out) const override { out.append(open_); }
  void close(Output& out) const override { out.append(close_); }
  void name(Output& out, std::string_view letters) const override {
    out.append(letters);
  }
  void words(Output& out, std::string_view words) const override {
    write_pieces(out, "\\text{", words, "}");
  }
  void number(Output& out, int64_t value) const override {
    out.append_integer(value);
  }
  void sign(Output& out, Sign sign) const override {
    static constexpr std::array<std::string_view, 4> kSigns = {
        " = ", " + ", " - ", " \\cdot "};
    out.append(kSigns[static_cast<size_t>(sign)]);
  }
  void align(Output& out) const override { out.append(align_); }
  void vector(Output& out, std::string_view name) const override {
    write_pieces(out, name.size() == 1 ? "\\vec{" : "\\overrightarrow{", name,
                 "}");
  }
  void bars_open(Output& out) const override { out.append("|"); }
  void bars_close(Output& out) const override { out.append("|"); }
  void root_open(Output& out) const override { out.append("\\sqrt{"); }
  void root_close(Output& out) const override { out.append("}"); }
  void quotient_open(Output& out) const override { out.append("\\frac{"); }
  void quotient_middle(Output& out) const override { out.append("}{"); }
  void quotient_close(Output& out) const override { out.append("}"); }
  void square(Output& out, int64_t value) const override {
    if (value < 0) {
      write_pieces(out, "(", value, ")^2");
    } else {
      write_pieces(out, value, "^2");
    }
  }
  // Fixed spaces about the bars, where \mid's would stretch with the line;
  // a negative coordinate in braces, so that its sign is no binary minus
  // after a bar; the bracket drawn up to the name, to which TeX's italic
  // correction would leave a gap that text extraction reads as a space.
  void point(Output& out, std::string_view name,
             const Point& p) const override {
    write_pieces(out, name, "\\mkern-1mu(");
    for (size_t i = 0; i < 3; ++i) {
      if (i > 0) out.append(" \\mkern5mu|\\mkern5mu ");
      if (p[i] < 0) {
        write_pieces(out, "{", p[i], "}");
      } else {
        out.append_integer(p[i]);
      }
    }
    out.append(")");
  }
  void column(Output& out, const Point& p) const override {
    write_pieces(out, "\\begin{pmatrix}", p[0], "\\\\", p[1], "\\\\", p[2],
                 "\\end{pmatrix}");
  }
  void may_break(Output& /*out*/) const override {}
  void then(Output& out, bool long_line) const override {
    if (long_line && !align_.empty()) {
      out.append("\\\\\n&\\phantom{{}={}}\\text{also }");
    } else {
      out.append("\\text{, also }");
    }
  }

 private:
  std::string_view open_;
  std::string_view close_;
  std::string_view align_;
};

// MathML Core. Every element is written with `prefix` before its name.
class MathMlSpelling final : public MathSpelling {
 public:
  constexpr MathMlSpelling(std::string_view prefix, WriteNumber digits,
                           std::string_view space)
      : prefix_(prefix), digits_(digits), space_(space) {}

  void open(Output& out) const override { element(out, "math"); }
  void close(Output& out) const override { end(out, "math"); }
  void words(Output& out, std::string_view words) const override {
    element(out, "mtext");
    out.append(words);
    end(out, "mtext");
  }
  void name(Output& out, std::string_view letters) const override {
    // Each letter an identifier of its own, italic as every single letter
    // is in MathML: "OA" is two names side by side.
    for (size_t i = 0; i < letters.size(); ++i) {
      element(out, "mi");
      out.append(letters.substr(i, 1));
      end(out, "mi");
    }
  }
  void number(Output& out, int64_t value) const override {
    element(out, "mn");
    digits_(out, value);
    end(out, "mn");
  }
  void sign(Output& out, Sign sign) const override {
    static constexpr std::array<std::string_view, 4> kSigns = {
        "=", "+", "\u2212", "\u00B7"};
    // Infix always, also at the start of a formula after a break (where
    // MathML would take "+" for a sign of the number after it).
    write_pieces(out, " <", prefix_, "mo form=\"infix\">",
                 kSigns[static_cast<size_t>(sign)], "</", prefix_, "mo> ");
  }
  void align(Output& /*out*/) const override {}
  void vector(Output& out, std::string_view name) const override {
    out.append("<");
    write_pieces(out, prefix_, "mover accent=\"true\">");
    if (name.size() > 1) element(out, "mrow");
    this->name(out, name);
    if (name.size() > 1) end(out, "mrow");
    operator_(out, "\u2192");
    end(out, "mover");
  }
  // |w⃗| as a row of its own, so that the bars are its opening and
  // closing fences.
  void bars_open(Output& out) const override {
    element(out, "mrow");
    fence(out, "|");
  }
  void bars_close(Output& out) const override {
    fence(out, "|");
    end(out, "mrow");
  }
  void root_open(Output& out) const override { element(out, "msqrt"); }
  void root_close(Output& out) const override { end(out, "msqrt"); }
  // In running text a quotient is written with a slash, as textbooks
  // write it in a line: a fraction would set d and |w⃗| in a smaller type.
  void quotient_open(Output& out) const override { element(out, "mrow"); }
  void quotient_middle(Output& out) const override {
    out.append(" ");
    operator_(out, "/");
    out.append(" ");
  }
  void quotient_close(Output& out) const override { end(out, "mrow"); }
  void square(Output& out, int64_t value) const override {
    element(out, "msup");
    if (value < 0) {
      element(out, "mrow");
      fence(out, "(");
      number(out, value);
      fence(out, ")");
      end(out, "mrow");
    } else {
      number(out, value);
    }
    number(out, 2);
    end(out, "msup");
  }
  void point(Output& out, std::string_view name,
             const Point& p) const override {
    element(out, "mrow");
    this->name(out, name);
    element(out, "mrow");
    fence(out, "(");
    for (size_t i = 0; i < 3; ++i) {
      if (i > 0) {
        // The bars between coordinates stand apart as in "(1 | 2 | 3)",
        // not as fences or as "divides".
        write_pieces(out, " <", prefix_, "mo stretchy=\"false\" ", "lspace=\"",
                     space_, "\" rspace=\"", space_, "\">|</", prefix_, "mo> ");
      }
      number(out, p[i]);
    }
    fence(out, ")");
    end(out, "mrow");
    end(out, "mrow");
  }
  // Stretchy round brackets around a table of one column.
  void column(Output& out, const Point& p) const override {
    element(out, "mrow");
    operator_(out, "(");
    element(out, "mtable");
    for (size_t i = 0; i < 3; ++i) {
      out.append(" ");
      element(out, "mtr");
      element(out, "mtd");
      number(out, p[i]);
      end(out, "mtd");
      end(out, "mtr");
    }
    out.append(" ");
    end(out, "mtable");
    operator_(out, ")");
    end(out, "mrow");
  }
  // A formula ends and the next begins, with a space between them where
  // the text may go on in the next line.
  void may_break(Output& out) const override {
    close(out);
    out.append(" ");
    open(out);
  }
  void then(Output& out, bool /*long_line*/) const override {
    close(out);
    out.append(", also ");
    open(out);
  }

 private:
  void element(Output& out, std::string_view tag) const {
    write_pieces(out, "<", prefix_, tag, ">");
  }
  void end(Output& out, std::string_view tag) const {
    write_pieces(out, "</", prefix_, tag, ">");
  }
  void operator_(Output& out, std::string_view sign) const {
    element(out, "mo");
    out.append(sign);
    end(out, "mo");
  }
  // A bracket or bar of the height of the text, close to what it
  // encloses, at the start or end of a row.
  void fence(Output& out, std::string_view sign) const {
    write_pieces(out, "<", prefix_,
                 "mo stretchy=\"false\" lspace=\"0\" rspace=\"0\">", sign, "</",
                 prefix_, "mo>");
  }

  std::string_view prefix_;
  WriteNumber digits_;
  std::string_view space_;
};

// Office Math. Every run of a formula is one m:r, its text in m:t, which
// Word sets in its math font, single letters italic; the structures
// (m:d, m:rad, m:f, m:acc, m:sSup, m:m) hold their parts in m:e.
class OmmlSpelling final : public MathSpelling {
 public:
  void open(Output& out) const override { out.append("</w:t></w:r><m:oMath>"); }
  void close(Output& out) const override {
    out.append("</m:oMath><w:r><w:t xml:space=\"preserve\">");
  }
  void name(Output& out, std::string_view letters) const override {
    run(out, letters);
  }
  // Words as normal text, upright in the text's font, spaces kept.
  void words(Output& out, std::string_view words) const override {
    write_pieces(out,
                 "<m:r><m:rPr><m:nor/></m:rPr><m:t "
                 "xml:space=\"preserve\">",
                 words, "</m:t></m:r>");
  }
  void number(Output& out, int64_t value) const override {
    out.append("<m:r><m:t>");
    write_unicode_number(out, value);
    out.append("</m:t></m:r>");
  }
  void sign(Output& out, Sign sign) const override {
    static constexpr std::array<std::string_view, 4> kSigns = {
        "=", "+", "\u2212", "\u00B7"};
    run(out, kSigns[static_cast<size_t>(sign)]);
  }
  void align(Output& /*out*/) const override {}
  void vector(Output& out, std::string_view name) const override {
    out.append("<m:acc><m:accPr><m:chr m:val=\"\u20D7\"/></m:accPr><m:e>");
    run(out, name);
    out.append("</m:e></m:acc>");
  }
  void bars_open(Output& out) const override {
    out.append(
        "<m:d><m:dPr><m:begChr m:val=\"|\"/><m:endChr "
        "m:val=\"|\"/></m:dPr><m:e>");
  }
  void bars_close(Output& out) const override { out.append("</m:e></m:d>"); }
  void root_open(Output& out) const override {
    out.append(
        "<m:rad><m:radPr><m:degHide m:val=\"1\"/></m:radPr><m:deg/><m:e>");
  }
  void root_close(Output& out) const override { out.append("</m:e></m:rad>"); }
  void quotient_open(Output& out) const override { out.append("<m:f><m:num>"); }
  void quotient_middle(Output& out) const override {
    out.append("</m:num><m:den>");
  }
  void quotient_close(Output& out) const override {
    out.append("</m:den></m:f>");
  }
  void square(Output& out, int64_t value) const override {
    out.append("<m:sSup><m:e>");
    if (value < 0) {
      out.append("<m:d><m:e>");
      number(out, value);
      out.append("</m:e></m:d>");
    } else {
      number(out, value);
    }
    out.append("</m:e><m:sup>");
    number(out, 2);
    out.append("</m:sup></m:sSup>");
  }
  // The name, then the coordinates in round brackets, a thick space each
  // side of the bars between them (U+2004, as TeX's \mid has): a formula
  // sets no space it is given as a plain one, and a delimiter's separators
  // stand tight against the coordinates.
  void point(Output& out, std::string_view name,
             const Point& p) const override {
    run(out, name);
    run(out, "(");
    for (size_t i = 0; i < p.size(); ++i) {
      if (i > 0) {
        out.append(
            "<m:r><m:rPr><m:nor/></m:rPr><m:t xml:space=\"preserve\"> | "
            "</m:t></m:r>");
      }
      number(out, p[i]);
    }
    run(out, ")");
  }
  void column(Output& out, const Point& p) const override {
    out.append(
        "<m:d><m:e><m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count "
        "m:val=\"1\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
        "</m:mPr>");
    for (const int64_t v : p) {
      out.append("<m:mr><m:e>");
      number(out, v);
      out.append("</m:e></m:mr>");
    }
    out.append("</m:m></m:e></m:d>");
  }
  // One formula: Word breaks a long one at its signs itself, and
  // LibreOffice takes a formula that begins with "=" for a fault.
  void may_break(Output& /*out*/) const override {}
  // A line too long for the page goes on in the next, as in LaTeX.
  void then(Output& out, bool long_line) const override {
    if (long_line) {
      out.append("</m:oMath><w:r><w:br/><w:t xml:space=\"preserve\">");
      out.append("also ");
      open(out);
      return;
    }
    close(out);
    out.append(", also ");
    open(out);
  }

 private:
  static void run(Output& out, std::string_view text) {
    write_pieces(out, "<m:r><m:t>", text, "</m:t></m:r>");
  }
};

}  // namespace

const MathSpelling& tex_spelling(TexWhere where) {
  static const TexSpelling kLatexText{"$", "$", ""};
  static const TexSpelling kLatexAligned{"", "", "&"};
  static const TexSpelling kLatexCell{"$\\displaystyle ", "$", ""};
  static const TexSpelling kMoodle{"\\(", "\\)", ""};
  switch (where) {
    case TexWhere::kLatexText:
      return kLatexText;
    case TexWhere::kLatexAligned:
      return kLatexAligned;
    case TexWhere::kLatexCell:
      return kLatexCell;
    case TexWhere::kMoodle:
      break;
  }
  return kMoodle;
}

const MathSpelling& mathml_spelling(MathMlHost host) {
  // A thick space each side of the bars of a point, as TeX's \mid has.
  static const MathMlSpelling kHtml{"", write_html_number, "0.2778em"};
  static const MathMlSpelling kQti{"m:", write_unicode_number, "0.2778em"};
  return host == MathMlHost::kHtml ? kHtml : kQti;
}

const MathSpelling& omml_spelling() {
  static const OmmlSpelling kOmml;
  return kOmml;
}

}  // namespace aufgaben
