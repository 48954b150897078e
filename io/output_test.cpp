#include "io/output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "testing/string_sink.h"

namespace aufgaben {
namespace {

std::string printf_whole(long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", value);
  return text;
}

std::string formatted(int64_t value) {
  StringSink sink;
  {
    Output out(sink);
    out.append_integer(value);
  }
  return sink.text;
}

TEST(OutputTest, WholeNumbersAreWrittenAsPrintfWouldWriteThem) {
  // The small numbers come from a table, the rest are converted: both sides
  // of the seam at ±100, and the ends of the range.
  for (int64_t v = -1100; v <= 1100; ++v) {
    ASSERT_EQ(formatted(v), printf_whole(v)) << v;
  }
  const int64_t cases[] = {2147483647,
                           -2147483648,
                           4294967296,
                           -8589934592,
                           9007199254740993,
                           std::numeric_limits<int64_t>::max(),
                           std::numeric_limits<int64_t>::min()};
  for (const int64_t v : cases) {
    EXPECT_EQ(formatted(v), printf_whole(v)) << v;
  }
  StringSink sink;
  {
    Output out(sink);
    out.append_integer(std::numeric_limits<uint64_t>::max());
  }
  EXPECT_EQ(sink.text, "18446744073709551615");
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
    out.append_integer(int64_t{i});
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

// A sink that takes the first `capacity` writes and refuses the rest.
class RefusingSink : public ByteSink {
 public:
  explicit RefusingSink(int capacity) : capacity_(capacity) {}
  bool write(std::string_view bytes) override {
    ++calls;
    if (capacity_-- <= 0) return false;
    text.append(bytes);
    return true;
  }
  std::string text;
  int calls = 0;

 private:
  int capacity_;
};

TEST(OutputTest, AfterTheSinkRefusesNothingMoreIsHandedToIt) {
  RefusingSink sink(1);
  Output out(sink);
  out.append("erster Block");
  out.flush();
  EXPECT_FALSE(out.failed());
  out.append("zweiter Block");
  out.flush();
  EXPECT_TRUE(out.failed());
  // Neither buffered text nor a piece larger than the buffer reaches the
  // sink again, so a caller that goes on by mistake costs no system calls.
  out.append("dritter Block");
  out.append(std::string(100'000, 'x'));
  out.flush();
  EXPECT_EQ(sink.text, "erster Block");
  EXPECT_EQ(sink.calls, 2);
  EXPECT_TRUE(out.failed());
}

}  // namespace
}  // namespace aufgaben
