/*
 * Turns a text into a square grid of dark and light modules and draws that grid as SVG or TikZ.
 * make_qr_code fills a QrCode through the library; both writers then take its runs from qr_runs,
 * shift them by the quiet zone and append text to the caller's Output. Nothing is kept between
 * calls. A size of 0 stands for no code, and the writers return before appending anything for it.
 */
#include "qr/qr_code.h"

#include <cstdint>
#include <string>

#include "qrcodegen.hpp"

namespace aufgaben {
namespace {

void append_number(Output& out, int value) {
  out.append_integer(static_cast<int64_t>(value));
}

// Micrometres as the millimetres TikZ takes, in whole numbers alone:
// 1250 as "1.25".
void append_millimetres(Output& out, int micrometres) {
  append_number(out, micrometres / 1000);
  const int rest = micrometres % 1000;
  if (rest == 0) return;
  // All three digits are built so that zeros right after the point survive: 1050 leaves 50, which
  // becomes "050" and then "05", giving 1.05. As rest is not zero here, the trimming stops before
  // the string is empty.
  std::string decimals = {static_cast<char>('0' + rest / 100),
                          static_cast<char>('0' + rest / 10 % 10),
                          static_cast<char>('0' + rest % 10)};
  while (decimals.ends_with('0')) decimals.pop_back();
  out.append(".");
  out.append(decimals);
}

}  // namespace

QrCode make_qr_code(std::string_view text) {
  QrCode code;
  // The library throws where a text does not fit a code; the page's core
  // is built without exceptions, so no such text reaches it.
  if (text.size() > kMostQrText) return code;
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  // MEDIUM is the least level accepted: by default encodeSegments raises it where the chosen
  // version still has room.
  const qrcodegen::QrCode made = qrcodegen::QrCode::encodeSegments(
      {qrcodegen::QrSegment::makeBytes(bytes)}, qrcodegen::QrCode::Ecc::MEDIUM);
  code.size = made.getSize();
  code.dark.resize(static_cast<size_t>(code.size) *
                   static_cast<size_t>(code.size));
  for (int y = 0; y < code.size; ++y) {
    for (int x = 0; x < code.size; ++x) {
      // Row-major, the same index that QrCode::at computes; the two must change together.
      code.dark[static_cast<size_t>(y) * static_cast<size_t>(code.size) +
                static_cast<size_t>(x)] = made.getModule(x, y);
    }
  }
  return code;
}

std::vector<QrRun> qr_runs(const QrCode& code) {
  std::vector<QrRun> runs;
  for (int y = 0; y < code.size; ++y) {
    // The header has no step, since both branches move x themselves: past one light module or past
    // a whole run. Dark, dark, light, dark gives a run at 0 of length 2 and one at 3 of length 1.
    for (int x = 0; x < code.size;) {
      if (!code.at(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < code.size && code.at(x, y)) ++x;
      runs.push_back({start, y, x - start});
    }
  }
  return runs;
}

void write_qr_svg(const QrCode& code, std::string_view label,
                  std::string_view width_css, Output& out) {
  if (code.empty()) return;
  const int side = code.size + 2 * kQrBorder;
  out.append("<svg class=\"qr-code\" xmlns=\"http://www.w3.org/2000/svg\" ");
  out.append("viewBox=\"0 0 ");
  append_number(out, side);
  out.append(" ");
  append_number(out, side);
  out.append("\" style=\"width:");
  append_markup_escaped(out, width_css);
  out.append(";height:auto\" shape-rendering=\"crispEdges\" role=\"img\" ");
  out.append("aria-label=\"");
  append_markup_escaped(out, label);
  out.append("\"><rect width=\"");
  append_number(out, side);
  out.append("\" height=\"");
  append_number(out, side);
  out.append("\" fill=\"#fff\"/><path fill=\"#000\" d=\"");
  for (const QrRun& run : qr_runs(code)) {
    // Each run is a closed rectangle one unit high: x 0, y 0, length 7 becomes M4 4h7v1h-7z.
    out.append("M");
    append_number(out, run.x + kQrBorder);
    out.append(" ");
    append_number(out, run.y + kQrBorder);
    out.append("h");
    append_number(out, run.length);
    out.append("v1h-");
    append_number(out, run.length);
    out.append("z");
  }
  out.append("\"/></svg>");
}

void write_qr_tikz(const QrCode& code, int module_um, Output& out) {
  if (code.empty()) return;
  const int side = code.size + 2 * kQrBorder;
  // y grows downwards, as the rows do.
  out.append("\\begin{tikzpicture}[x=");
  append_millimetres(out, module_um);
  out.append("mm,y=-");
  append_millimetres(out, module_um);
  out.append("mm]\n\\fill[white] (0,0) rectangle (");
  append_number(out, side);
  out.append(",");
  append_number(out, side);
  out.append(");\n");
  for (const QrRun& run : qr_runs(code)) {
    out.append("\\fill (");
    append_number(out, run.x + kQrBorder);
    out.append(",");
    append_number(out, run.y + kQrBorder);
    // The ++ makes the corner relative to the run's start, so the pair is width and height, not a
    // position.
    out.append(") rectangle ++(");
    append_number(out, run.length);
    out.append(",1);\n");
  }
  out.append("\\end{tikzpicture}");
}

}  // namespace aufgaben
