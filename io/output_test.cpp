#include "report/output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "report/string_sink.h"

namespace aufgaben {
namespace {

std::string printf_whole(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

std::string formatted(double value) {
  StringSink sink;
  {
    Output out(sink);
    out.append_whole(value);
  }
  return sink.text;
}

TEST(OutputTest, WholeNumbersAreWrittenAsPrintfWouldWriteThem) {
  for (int v = -1100; v <= 1100; ++v) {
    ASSERT_EQ(formatted(v), printf_whole(v)) << v;
  }
  const double cases[] = {2147483647.0,
                          -2147483648.0,
                          4294967296.0,
                          -8589934592.0,
                          9007199254740991.0,
                          -9007199254740991.0,
                          9007199254740992.0,
                          -9007199254740994.0,
                          1e19,
                          -1.5e300};
  for (const double v : cases) {
    EXPECT_EQ(formatted(v), printf_whole(v)) << v;
  }
}

TEST(OutputTest, TextReachesTheSinkOnlyInLargeBlocksOrOnFlush) {
  StringSink sink;
  Output out(sink);
  std::string expected;
  out.append("kurz");
  expected += "kurz";
  EXPECT_TRUE(sink.writes.empty());
  // Enough small pieces to fill the buffer several times over, and one piece
  // larger than the whole buffer.
  for (int i = 0; i < 50'000; ++i) {
    out.append("Zeile ");
    out.append_whole(i);
    out.append("\n");
    expected += "Zeile " + std::to_string(i) + "\n";
  }
  const std::string huge(200'000, 'x');
  out.append(huge);
  expected += huge;
  out.append("Ende");
  expected += "Ende";
  out.flush();
  EXPECT_EQ(sink.text, expected);
  ASSERT_GE(sink.writes.size(), 3u);
  for (size_t i = 0; i + 1 < sink.writes.size(); ++i) {
    EXPECT_GE(sink.writes[i].size(), 4096u) << "write " << i;
  }
  out.flush();
  EXPECT_EQ(sink.text, expected) << "a second flush writes nothing more";
}

}  // namespace
}  // namespace aufgaben
