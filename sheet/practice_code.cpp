/*
 * Writes the practice block twice over, once as LaTeX and once as HTML. Both writers first build
 * the QR code from the link and write nothing at all if it comes back empty; otherwise code,
 * sentence and link follow in that order, appended to the caller's output.
 */
#include "sheet/practice_code.h"

#include <algorithm>

#include "qr/qr_code.h"

namespace aufgaben {
namespace {

// The link in LaTeX's typewriter type: its special characters escaped,
// and a break allowed after each piece of the address and within long
// runs (base64url), so that no line runs into the margin.
void write_latex_link(std::string_view link, Output& out) {
  constexpr size_t kLongestRun = 20;
  size_t run = 0;
  for (const char c : link) {
    switch (c) {
      case '#':
      case '%':
      case '&':
      case '_':
      case '$':
        out.append("\\");
        out.append(std::string_view(&c, 1));
        break;
      // A backslash before ~ would set an accent in LaTeX, so it needs a command of its own.
      case '~':
        out.append("\\textasciitilde{}");
        break;
      default:
        out.append(std::string_view(&c, 1));
    }
    ++run;
    // The run counts characters of the link, not of the escaped output, and the break follows a
    // whole escape, so it never splits one.
    if (std::string_view("/?&=#").find(c) != std::string_view::npos ||
        run == kLongestRun) {
      out.append("\\allowbreak{}");
      run = 0;
    }
  }
}

}  // namespace

void write_latex_practice_code(std::string_view link, Output& out) {
  const QrCode code = make_qr_code(link);
  if (code.empty()) return;
  const int side = code.size + 2 * kQrBorder;
  // Division rounds down, so the code never exceeds the limit: 60 modules a side give 666
  // micrometres each, 39,960 in all; up to 50 modules keep the full 800.
  const int module = std::min(kLatexModule, kLatexCodeSide / side);
  out.append("\\begin{center}\n\\begin{minipage}[c]{4.2cm}\\centering\n");
  write_qr_tikz(code, module, out);
  out.append("\n\\end{minipage}\\hfill\n\\begin{minipage}[c]{12.5cm}\n");
  out.append(kPracticeCodeText);
  out.append("\\\\[1mm]\n{\\small\\ttfamily ");
  write_latex_link(link, out);
  out.append("}\n\\end{minipage}\n\\end{center}\n\n");
}

void write_html_practice_code(std::string_view link, Output& out) {
  const QrCode code = make_qr_code(link);
  if (code.empty()) return;
  out.append(
      "<div class=\"uebungslink\" style=\"display: flex; flex-wrap: wrap; "
      "gap: .5rem 1.2rem; align-items: center; margin: 1rem 0\">\n");
  write_qr_svg(code, "QR-Code der Übung dieser Aufgaben", "9rem", out);
  out.append("\n<p style=\"flex: 1 1 14rem; margin: 0\">");
  out.append(kPracticeCodeText);
  out.append("<br>\n<a style=\"overflow-wrap: anywhere\" href=\"");
  append_markup_escaped(out, link);
  out.append("\">");
  append_markup_escaped(out, link);
  out.append("</a></p>\n</div>\n");
}

}  // namespace aufgaben
