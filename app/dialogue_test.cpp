#include "app/dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report.h"
#include "search/search.h"
#include "testing/scripted_source.h"
#include "testing/string_sink.h"

namespace aufgaben {
namespace {

const std::string kIntroduction =
    "Dies ist ein A U F G A B E N - G E N E R A T O R "
    "(Aufgaben-Erstellungsprogramm)\n"
    "fuer Aufgaben der folgenden Form:\n"
    "\n"
    "Der Punkt M(? | ? | ?) liegt auf der Geraden g\n"
    "Die Gerade g hat den Aufpunkt P(? | ? | ?)\n"
    "und den Richtunsvektor w(? | ? | ?)\n"
    "Wie lauten die 2 Punkte A(? | ? | ?) und B(? | ? | ?) auf g \n"
    "die von M den Abstand ? haben\n"
    "Alle gegebenen und gesuchten Werte sind \"schoene\", ganze Zahlen\n"
    "d.h. liegen zwischen den Grenzen -5 und 5\n"
    "Wollen Sie die Grenzen aendern (j/n)?\n"
    "Bitte warten ........\n";
const std::string kBoundPrompts =
    "untere Grenze eingeben\nobere Grenze eingeben\n";

// What the program prints after the introduction for `bounds`: every
// exercise as reported, the count and the closing prompt.
std::string exercises_and_summary(const Bounds& bounds) {
  StringSink sink;
  int count = 0;
  {
    Output out(sink);
    search_exercises_exhaustively(bounds, [&](const Exercise& e) {
      print_exercise(e, out);
      ++count;
      return true;
    });
    out.append("Es gibt " + std::to_string(count) +
               " Aufgaben zum Ueben\n\n\nBitte Programm beenden mit ENTER\n");
  }
  return sink.text;
}

struct DialogueRun {
  std::string output;
  int status;
};

DialogueRun run(const std::vector<std::string>& chunks) {
  StringSink sink;
  Output out(sink);
  ScriptedSource source(chunks);
  ConsoleInput input(source, show_output_before_wait(out));
  const int status = run_dialogue(input, out);
  return {sink.text, status};
}

TEST(DialogueTest, AnswersSettleTheBoundsOfTheSearch) {
  const std::string defaults = exercises_and_summary({});
  const std::string upper_range = exercises_and_summary({-3, 5});
  const std::string lower_range = exercises_and_summary({-5, 3});
  const std::string none = exercises_and_summary({9, 1});
  struct Case {
    std::vector<std::string> input;
    std::string expected_after_introduction;
  };
  const Case cases[] = {
      {{"n\n"}, defaults},
      {{}, defaults},
      {{"\n"}, defaults},
      {{"J\n-3\n5\n"}, defaults},
      {{"ja\n-3\n5\n"}, kBoundPrompts + upper_range},
      {{"j\n-3 5\n"}, kBoundPrompts + upper_range},
      {{"j\r\n-3\r\n5\r\n"}, kBoundPrompts + upper_range},
      {{"j\n", "-3\n", "5\n"}, kBoundPrompts + upper_range},
      // A lone minus keeps the lower bound; the upper one is read below it.
      {{"j\n-\n3\n"}, kBoundPrompts + lower_range},
      // Neither bound readable: both keep their values.
      {{"j\nabc\n"}, kBoundPrompts + defaults},
      // The upper bound stops at the x and keeps its value; the 4 on the
      // next line is left for the pauses (read as a bound, it would leave no
      // exercise).
      {{"j\n-3 x\n4\n"}, kBoundPrompts + upper_range},
      {{"j\n+3\n"}, kBoundPrompts + exercises_and_summary({3, 5})},
      {{"j\n9\n1\n"}, kBoundPrompts + none},
      {{"j\n4294967291\n8589934597\n"}, kBoundPrompts + defaults},
      {{"j\n"}, kBoundPrompts + defaults},
      {{"j\n-5\n"}, kBoundPrompts + defaults},
  };
  for (const Case& c : cases) {
    std::string input;
    for (const std::string& chunk : c.input) input += chunk;
    const DialogueRun result = run(c.input);
    EXPECT_EQ(result.status, 0) << input;
    EXPECT_EQ(result.output, kIntroduction + c.expected_after_introduction)
        << "input: " << input;
  }
}

TEST(DialogueTest, EveryPromptAndReportIsShownBeforeTheProgramWaits) {
  StringSink sink;
  Output out(sink);
  std::vector<std::string> shown_at_read;
  ScriptedSource source({"n\n", "\n", "\n", "xy\n"},
                        [&] { shown_at_read.push_back(sink.text); });
  ConsoleInput input(source, show_output_before_wait(out));
  run_dialogue(input, out);

  const auto reports_in = [](const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("Bitte Taste druecken\n");
         at != std::string::npos;
         at = text.find("Bitte Taste druecken\n", at + 1)) {
      ++n;
    }
    return n;
  };
  // The question; one pause per line end; "xy\n" answers three pauses; then
  // the read that meets the end of input, after which nothing waits.
  ASSERT_EQ(shown_at_read.size(), 5u);
  const std::string question = "Wollen Sie die Grenzen aendern (j/n)?\n";
  EXPECT_EQ(shown_at_read[0].substr(shown_at_read[0].size() - question.size()),
            question);
  const size_t expected_reports[] = {0, 1, 2, 3, 6};
  for (size_t i = 0; i < shown_at_read.size(); ++i) {
    EXPECT_EQ(reports_in(shown_at_read[i]), expected_reports[i])
        << "read " << i;
    if (i > 0) {
      EXPECT_TRUE(shown_at_read[i].ends_with("Bitte Taste druecken\n"))
          << "read " << i;
    }
  }
  EXPECT_TRUE(
      sink.text.ends_with("Es gibt 384 Aufgaben zum Ueben\n\n\nBitte Programm "
                          "beenden mit ENTER\n"));
}

TEST(DialogueTest, BoundPromptsAreShownBeforeTheirReads) {
  StringSink sink;
  Output out(sink);
  std::vector<std::string> shown_at_read;
  ScriptedSource source({"j\n", "-3\n", "5\n"},
                        [&] { shown_at_read.push_back(sink.text); });
  ConsoleInput input(source, show_output_before_wait(out));
  run_dialogue(input, out);
  ASSERT_GE(shown_at_read.size(), 3u);
  EXPECT_TRUE(
      shown_at_read[1].ends_with("Bitte warten ........\n"
                                 "untere Grenze eingeben\n"));
  EXPECT_TRUE(shown_at_read[2].ends_with("obere Grenze eingeben\n"));
}

TEST(DialogueTest, BoundsWithoutExercisesStillEndWithTheClosingWait) {
  StringSink sink;
  Output out(sink);
  std::vector<std::string> shown_at_read;
  ScriptedSource source({"j\n-3 3\n", "\n"},
                        [&] { shown_at_read.push_back(sink.text); });
  ConsoleInput input(source, show_output_before_wait(out));
  run_dialogue(input, out);
  // The bounds came with the answer's read; the closing read waits.
  ASSERT_EQ(shown_at_read.size(), 2u);
  EXPECT_TRUE(shown_at_read[1].ends_with(
      "Es gibt 0 Aufgaben zum Ueben\n\n\nBitte Programm beenden mit ENTER\n"));
}

TEST(DialogueTest, CharactersStillPendingAnswerLaterReadsWithoutAWait) {
  // Each case's last chunk must never be asked for: what was typed before it
  // answers every pause and the closing read.
  struct Case {
    std::string name;
    std::vector<std::string> chunks;
    int reads;  // reads that ask the source for input
  };
  const Case cases[] = {
      {"twelve characters for twelve pauses, the line end closes",
       {"j\n", "-3 5\n", "abcdefghijkl\n", "unread\n"},
       3},
      {"twelve empty lines for the pauses, a thirteenth closes",
       {"j\n", "-3\n", "5\n", std::string(13, '\n'), "unread\n"},
       4},
      {"no exercises: the rest of the answer line is dropped, the next closes",
       {"j\n", "-3 3 x\n", "\n", "unread\n"},
       3},
  };
  for (const Case& c : cases) {
    StringSink sink;
    Output out(sink);
    ScriptedSource source(c.chunks);
    ConsoleInput input(source, show_output_before_wait(out));
    run_dialogue(input, out);
    EXPECT_EQ(source.reads, c.reads) << c.name;
    EXPECT_TRUE(sink.text.ends_with("Bitte Programm beenden mit ENTER\n"))
        << c.name;
  }
}

}  // namespace
}  // namespace aufgaben
