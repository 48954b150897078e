// The codes read back by a real reader: each drawn from its runs (as the
// SVG and the TikZ drawings are) into a bitmap with its quiet zone, and
// decoded by zbarimg (Debian's zbar-tools). A missing zbarimg fails.
#include "qr/qr_code.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/program_runner.h"
#include "testing/scratch_directory.h"
#include "testing/string_sink.h"

namespace aufgaben {
namespace {

// The code as a plain PBM bitmap, `scale` pixels a module, painted from
// its runs alone.
std::string bitmap_of(const QrCode& code, int scale) {
  const int side = (code.size + 2 * kQrBorder) * scale;
  std::vector<bool> black(static_cast<size_t>(side) * side);
  for (const QrRun& run : qr_runs(code)) {
    for (int y = (run.y + kQrBorder) * scale;
         y < (run.y + kQrBorder + 1) * scale; ++y) {
      for (int x = (run.x + kQrBorder) * scale;
           x < (run.x + kQrBorder + run.length) * scale; ++x) {
        black[static_cast<size_t>(y) * side + x] = true;
      }
    }
  }
  std::string pbm =
      "P1\n" + std::to_string(side) + " " + std::to_string(side) + "\n";
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      pbm += black[static_cast<size_t>(y) * side + x] ? '1' : '0';
    }
    pbm += '\n';
  }
  return pbm;
}

// What zbarimg reads from the code's bitmap; its error output where it
// reads nothing.
std::string decoded(const QrCode& code, const std::string& dir) {
  const std::string path = dir + "/code.pbm";
  std::ofstream(path) << bitmap_of(code, 4);
  const ProgramRun run = run_program({"zbarimg", "--raw", "-q", path});
  if (run.exit_status != 0) return "zbarimg: " + run.error_output;
  std::string text = run.output;
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

TEST(QrCodeTest, EveryCodeReadsBackAsItsTextFromItsRuns) {
  const ScratchDirectory dir("qr-test");
  ASSERT_FALSE(dir.path().empty());
  const std::vector<std::string> texts = {
      "x",
      "https://schule.example/aufgaben.html#s=Z3Jlbnplbj0tNSw1JmFuemFobD0xMA",
      std::string("https://schule.example/mathe/aufgaben.html?kurs=9b&jahr=") +
          "2026#s=Z3Jlbnplbj0tMjAsMjAmYW56YWhsPTEyJnNlZWQ9NyZsYWVuZ2U9MyUyMDc",
      // An address with its umlaut percent-encoded (readers take a code's
      // bytes beyond ASCII as Latin-1 or Shift JIS, so links are ASCII),
      // and a text of the greatest length taken.
      "http://schule.example/%C3%BCben/aufgaben.html",
      std::string(kMostQrText, 'a'),
  };
  for (const std::string& text : texts) {
    const QrCode code = make_qr_code(text);
    ASSERT_FALSE(code.empty()) << text;
    EXPECT_EQ(decoded(code, dir.path()), text) << "size " << code.size;
  }
}

TEST(QrCodeTest, ATextLongerThanTheMostGetsNoCodeAndNoDrawing) {
  const QrCode code = make_qr_code(std::string(kMostQrText + 1, 'a'));
  EXPECT_TRUE(code.empty());
  StringSink sink;
  {
    Output out(sink);
    write_qr_svg(code, "QR-Code", "10rem", out);
    write_qr_tikz(code, 1000, out);
  }
  EXPECT_EQ(sink.text, "");
}

// The runs cover exactly the dark modules, each run as long as it goes
// (a run split in two would draw a seam that some readers see).
TEST(QrCodeTest, RunsCoverTheDarkModulesAndNothingElse) {
  const QrCode code = make_qr_code("https://schule.example/aufgaben.html");
  std::vector<bool> covered(code.dark.size());
  for (const QrRun& run : qr_runs(code)) {
    ASSERT_GT(run.length, 0);
    if (run.x + run.length < code.size) {
      EXPECT_FALSE(code.at(run.x + run.length, run.y)) << run.x << "," << run.y;
    }
    if (run.x > 0) {
      EXPECT_FALSE(code.at(run.x - 1, run.y)) << run.x << "," << run.y;
    }
    for (int x = run.x; x < run.x + run.length; ++x) {
      covered[static_cast<size_t>(run.y) * code.size + x] = true;
    }
  }
  EXPECT_EQ(covered, code.dark);
}

}  // namespace
}  // namespace aufgaben
