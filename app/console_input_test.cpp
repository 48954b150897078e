#include "app/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scripted_source.h"

namespace aufgaben {
namespace {

std::string show(char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case ' ':
      return "_";
    default:
      if (static_cast<unsigned char>(c) < 0x20 ||
          static_cast<unsigned char>(c) >= 0x7f) {
        return "\\x" + std::to_string(static_cast<unsigned char>(c));
      }
      return std::string(1, c);
  }
}

std::string show(const std::vector<std::string>& chunks) {
  std::string text;
  for (const std::string& chunk : chunks) {
    text += "[";
    for (const char c : chunk) text += show(c);
    text += "]";
  }
  return text;
}

// Runs `ops` over the chunks: c = read_char, i = read_int, d = discard.
// Each read adds what it saw to the transcript: the character ("_" for a
// space) or number stored, "-" when read_int found no digit, "EOF" at the
// end of input.
std::string run(const std::vector<std::string>& chunks, std::string_view ops) {
  ScriptedSource source(chunks);
  ConsoleInput input(source, [] { return true; });
  std::string transcript;
  for (const char op : ops) {
    if (!transcript.empty() && op != 'd') transcript += " ";
    if (op == 'c') {
      char c = '?';
      const ReadResult r = input.read_char(c);
      transcript += r == ReadResult::kEndOfInput ? "EOF" : show(c);
    } else if (op == 'i') {
      int32_t v = 77;
      switch (input.read_int(v)) {
        case ReadResult::kValue:
          transcript += std::to_string(v);
          break;
        case ReadResult::kNoValue:
          transcript += "-";
          break;
        case ReadResult::kEndOfInput:
          transcript += "EOF";
          break;
      }
      if (transcript.back() == '-' || transcript.back() == 'F') {
        EXPECT_EQ(v, 77) << "a failed read changed the value";
      }
    } else {
      input.discard_pending_input();
    }
  }
  return transcript;
}

struct Case {
  std::vector<std::string> chunks;
  std::string_view ops;
  std::string expected;
};

TEST(ConsoleInputTest, ReadsCharactersNumbersAndDiscardsAsTyped) {
  const std::string long_line(5000, 'x');
  const Case cases[] = {
      // The answer and the line end dropped behind it.
      {{"n\n"}, "cdc", "n EOF"},
      {{"ja\nb\n"}, "cdcc", "j b \\n"},
      // Bounds, on separate lines or one; chunking does not matter.
      {{"j\n-3\n5\n"}, "cdiidc", "j -3 5 EOF"},
      {{"j\n", "-3\n", "5\n"}, "cdiidc", "j -3 5 EOF"},
      {{"-3 5\nx"}, "iidc", "-3 5 x"},
      // Signs and digits.
      {{"+5\n"}, "ic", "5 \\n"},
      {{"4294967301\n"}, "i", "5"},
      {{"99999999999999999999999999999999999999\n"}, "i", "-1"},
      {{"2147483648 -2147483648 -4294967295\n"},
       "iii",
       "-2147483648 -2147483648 1"},
      {{"007\n"}, "i", "7"},
      // A lone sign is used up; what follows it stays pending.
      {{"-\n", "7\n"}, "iic", "- 7 \\n"},
      {{"- 7\n"}, "ii", "- 7"},
      {{"+-5\n"}, "ici", "- - 5"},
      // No digit: the character stays pending for the next read.
      {{"abc\n5\n"}, "iidi", "- - 5"},
      {{"12x\n"}, "ic", "12 x"},
      // White space across lines before a number, none after it.
      {{" \t\r\n\v\f\n", "  42 \n"}, "icc", "42 _ \\n"},
      // Line ends: CR LF is one line feed, also across chunks; a lone CR is
      // itself.
      {{"j\r\nx"}, "ccc", "j \\n x"},
      {{"a\rb"}, "ccc", "a \\r b"},
      {{"a\r", "\nb"}, "ccc", "a \\n b"},
      {{"a\r"}, "ccc", "a \\r EOF"},
      {{"a\r\r\n"}, "ccc", "a \\r \\n"},
      {{"5\r\n6"}, "icc", "5 \\n 6"},
      // The end of input at every point.
      {{}, "cic", "EOF EOF EOF"},
      {{"  \n "}, "i", "EOF"},
      {{"-"}, "i", "EOF"},
      {{"12"}, "ic", "12 EOF"},
      {{"x"}, "cdc", "x EOF"},
      // An end typed at a terminal lasts for one read only.
      {{"a", "", "b"}, "ccc", "a EOF b"},
      {{"1", "", "2"}, "ii", "1 2"},
      // A partial line is delivered as it is, and only it is dropped.
      {{"ja", "\nxy\n"}, "cdcc", "j \\n x"},
      // Bytes of every value.
      {{std::string("\0\x80\xff\n", 4)}, "cccc", "\\x0 \\x128 \\x255 \\n"},
      {{"\xff"
        "5\n"},
       "i",
       "-"},
      // One fill holds at most 4096 bytes of a longer line.
      {{long_line + "\ny"}, "cdcdcdc", "x x y EOF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.chunks, c.ops), c.expected)
        << "input " << show(c.chunks) << ", ops " << c.ops;
  }
}

TEST(ConsoleInputTest, LongLineIsTakenInFillsOfAtMostALine) {
  // After dropping the first fill, exactly 5000 - 4096 characters remain.
  ScriptedSource source({std::string(5000, 'x') + "\ny\n"});
  ConsoleInput input(source, [] { return true; });
  char c = 0;
  ASSERT_EQ(input.read_char(c), ReadResult::kValue);
  input.discard_pending_input();
  int xs = 0;
  while (input.read_char(c) == ReadResult::kValue && c == 'x') ++xs;
  EXPECT_EQ(xs, 5000 - static_cast<int>(ConsoleInput::kLineCapacity));
  EXPECT_EQ(c, '\n');
}

TEST(ConsoleInputTest, NumberLongerThanAFillIsReadWhole) {
  // "1" followed by 9999 zeros is 10^9999, which is 0 modulo 2^32; with a
  // final 7 the value is 7.
  ScriptedSource source({"1" + std::string(9999, '0') + "7\n"});
  ConsoleInput input(source, [] { return true; });
  int32_t value = 0;
  EXPECT_EQ(input.read_int(value), ReadResult::kValue);
  EXPECT_EQ(value, 7);
  char c = 0;
  EXPECT_EQ(input.read_char(c), ReadResult::kValue);
  EXPECT_EQ(c, '\n');
}

TEST(ConsoleInputTest, AsksToFlushOnlyBeforeReadsThatMayWait) {
  int flushes = 0;
  ScriptedSource source({"ab\ncd\n"});
  ConsoleInput input(source, [&] {
    ++flushes;
    return true;
  });
  char c = 0;
  for (int i = 0; i < 6; ++i) input.read_char(c);
  EXPECT_EQ(flushes, 1) << "six characters came from one read";
  EXPECT_EQ(input.read_char(c), ReadResult::kEndOfInput);
  EXPECT_EQ(flushes, 2) << "the read that met the end could have waited";
  for (int i = 0; i < 100; ++i) input.read_char(c);
  EXPECT_EQ(flushes, 2) << "an input that has ended cannot make a read wait";
  EXPECT_EQ(source.reads, 2);
}

}  // namespace
}  // namespace aufgaben
