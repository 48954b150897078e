// QR codes of short texts (the links of a practice), made by the QR Code
// generator library (qrcodegen, Debian's libqrcodegencpp) and drawn for
// the two kinds of document that carry them: an SVG path for HTML and the
// page, TikZ rectangles for LaTeX. Both drawings are made of the same
// runs of dark modules, so that what one shows the other shows too, each
// with the quiet zone of four modules that readers need around a code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/output.h"

namespace aufgaben {

// The modules of one QR code, row by row from the top, each dark or light;
// `size` modules a side (21 to 177), 0 for no code.
struct QrCode {
  int size = 0;
  std::vector<bool> dark;

  bool empty() const { return size == 0; }
  bool at(int x, int y) const {
    return dark[static_cast<size_t>(y) * static_cast<size_t>(size) +
                static_cast<size_t>(x)];
  }
};

// Texts longer than this get no code: a link of a practice is far
// shorter, and a code of the largest version (2,331 bytes at the error
// correction used) could not be read from paper anyway.
inline constexpr size_t kMostQrText = 1000;

// The code of `text`, in ASCII (readers take a code's other bytes as
// Latin-1 or Shift JIS: an address has them percent-encoded,
// served_page in request/page_form.h), at error correction level M (a code
// printed on a sheet survives a fold or a stain), the smallest version that
// holds it; empty for a text longer than kMostQrText.
QrCode make_qr_code(std::string_view text);

// Modules of quiet zone on each side of every drawing.
inline constexpr int kQrBorder = 4;

// A horizontal run of dark modules: `length` modules from column `x` in
// row `y`, counted within the code (without the quiet zone).
struct QrRun {
  int x = 0;
  int y = 0;
  int length = 0;
};
// Every run of the code, row by row, each as long as it goes.
std::vector<QrRun> qr_runs(const QrCode& code);

// An inline SVG of the code, `label` its accessible name: a white square
// with the quiet zone and one black path, one module one unit of its
// viewBox, drawn `width_css` wide (a CSS length such as "12rem"). Nothing
// for an empty code.
void write_qr_svg(const QrCode& code, std::string_view label,
                  std::string_view width_css, Output& out);

// A tikzpicture of the code, one module `module_um` micrometres (1000: a
// millimetre), with the quiet zone in white. Nothing for an empty code.
void write_qr_tikz(const QrCode& code, int module_um, Output& out);

}  // namespace aufgaben
