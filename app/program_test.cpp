// End-to-end tests of the built program: piped dialogues with their exact
// output, and a session on a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/dialogue_output.h"
#include "testing/program_runner.h"

namespace aufgaben {
namespace {

using std::chrono::milliseconds;

const std::string kProgram = PROGRAM_PATH;
const std::string kHead =
    "Dies ist ein A U F G A B E N - G E N E R A T O R "
    "(Aufgaben-Erstellungsprogramm)\n"
    "fuer Aufgaben der folgenden Form:\n\n";
const std::string kTail = "\n\n\nBitte Programm beenden mit ENTER\n";
const char kPause[] = "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n";

TEST(ProgramTest, PipedDialoguesPrintExactlyWhatTheDialogueDefines) {
  struct Case {
    std::string input;
    int exercises;
    bool asks_for_bounds;
  };
  const Case cases[] = {
      {"n\n", 384, false},        {"", 384, false},
      {"j\n-3\n5\n", 12, true},   {"j\r\n-5 3\r\n", 12, true},
      {"j\nabc\n", 384, true},    {"j\n9\n1\n", 0, true},
      {"n\nabc\n", 384, false},   {"j\n-3\n5\n\n\n\n", 12, true},
      {"J\n-3\n5\n", 384, false},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_program({kProgram}, c.input);
    EXPECT_EQ(run.exit_status, 0) << c.input;
    EXPECT_EQ(run.output, dialogue_output(c.input)) << c.input;
    EXPECT_TRUE(run.output.starts_with(kHead)) << c.input;
    EXPECT_TRUE(run.output.ends_with("Es gibt " + std::to_string(c.exercises) +
                                     " Aufgaben zum Ueben" + kTail))
        << c.input;
    EXPECT_EQ(count_of(run.output, kPause), static_cast<size_t>(c.exercises))
        << c.input;
    EXPECT_EQ(count_of(run.output, "untere Grenze eingeben\n"),
              c.asks_for_bounds ? 1u : 0u)
        << c.input;
  }
}

TEST(ProgramTest, PipedRunMatchesAFixedTranscript) {
  // Kept as a file rather than computed by the dialogue code, so that it
  // also holds that code to account: the whole run for bounds -3 and 5.
  const std::string expected =
      slurp(std::string(TESTDATA_DIR) + "/transcript_bounds_-3_5.txt");
  ASSERT_FALSE(expected.empty());
  const ProgramRun run = run_program({kProgram}, "j\n-3\n5\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, expected);
}

TEST(ProgramTest, UnreadableInputCountsAsEndOfInput) {
  const std::string expected = dialogue_output("");
  for (const Stdin kind : {Stdin::kClosed, Stdin::kDirectory}) {
    const ProgramRun run = run_program({kProgram}, "", {.stdin_kind = kind});
    EXPECT_EQ(run.exit_status, 0) << static_cast<int>(kind);
    EXPECT_EQ(run.output, expected) << static_cast<int>(kind);
  }
}

TEST(ProgramTest, WideBoundsGiveTheirFirstExercisesAtOnceInLittleMemory) {
  // Searching these bounds to the end would never finish; the test reads
  // the first 256 KiB and goes away, as `| head -c` would. The first
  // exercise of each was found by an independent search.
  struct Case {
    std::string input;
    std::string first_exercise;
  };
  const Case cases[] = {
      {"j\n-2147483648\n2147483647\n",
       "Der Punkt M(-3 | -9 | -1929597512) liegt auf der Geraden g\n"},
      {"j\n-1000000\n3\n",
       "Der Punkt M(-499999 | -500005 | -859640) liegt auf der Geraden g\n"},
  };
  const ProgramRun usual = run_program({kProgram}, "n\n");
  for (const Case& c : cases) {
    const ProgramRun run = run_program({kProgram}, c.input,
                                       {.limit = std::chrono::seconds(30),
                                        .read_at_most = size_t{256} * 1024});
    EXPECT_FALSE(run.was_killed) << c.input;
    EXPECT_EQ(run.exit_status, 0) << c.input;
    EXPECT_NE(run.output.find("Bitte warten ........\n"
                              "untere Grenze eingeben\n"
                              "obere Grenze eingeben\n" +
                              c.first_exercise),
              std::string::npos)
        << c.input;
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer's shadow memory
    EXPECT_LT(run.peak_kib, usual.peak_kib + 1024) << c.input;
#endif
  }
}

TEST(ProgramTest, OnATerminalEachPromptIsShownBeforeTheProgramWaits) {
  Terminal terminal(kProgram);
  const milliseconds quiet(300);
  ASSERT_TRUE(terminal.wait_for("Wollen Sie die Grenzen aendern (j/n)?\r\n"));
  EXPECT_TRUE(terminal.stays_quiet(quiet)) << terminal.screen();

  terminal.type("n\r");
  ASSERT_TRUE(terminal.wait_for("Bitte Taste druecken\r\n", 1));
  EXPECT_TRUE(terminal.stays_quiet(quiet)) << terminal.screen();
  EXPECT_EQ(count_of(terminal.screen(), "Bitte Taste druecken"), 1u);

  // One ENTER lets exactly one exercise through.
  terminal.type("\r");
  ASSERT_TRUE(terminal.wait_for("Bitte Taste druecken\r\n", 2));
  EXPECT_TRUE(terminal.stays_quiet(quiet));
  EXPECT_EQ(count_of(terminal.screen(), "Bitte Taste druecken"), 2u);

  // A line of two characters and its line end answer three pauses.
  terminal.type("ab\r");
  ASSERT_TRUE(terminal.wait_for("Bitte Taste druecken\r\n", 5));
  EXPECT_TRUE(terminal.stays_quiet(quiet));
  EXPECT_EQ(count_of(terminal.screen(), "Bitte Taste druecken"), 5u);

  // An end of input typed at a pause lets one exercise through and is then
  // forgotten: the next pause waits again.
  terminal.type("\x04");
  ASSERT_TRUE(terminal.wait_for("Bitte Taste druecken\r\n", 6));
  EXPECT_TRUE(terminal.stays_quiet(quiet));
  EXPECT_EQ(count_of(terminal.screen(), "Bitte Taste druecken"), 6u);
}

TEST(ProgramTest, OnATerminalTheBoundPromptsWaitForTheirLines) {
  Terminal terminal(kProgram);
  const milliseconds quiet(300);
  ASSERT_TRUE(terminal.wait_for("(j/n)?\r\n"));
  terminal.type("j\r");
  ASSERT_TRUE(
      terminal.wait_for("Bitte warten ........\r\n"
                        "untere Grenze eingeben\r\n"));
  EXPECT_TRUE(terminal.stays_quiet(quiet));
  terminal.type("-3\r");
  ASSERT_TRUE(terminal.wait_for("obere Grenze eingeben\r\n"));
  EXPECT_TRUE(terminal.stays_quiet(quiet));
  terminal.type("5\r");
  ASSERT_TRUE(terminal.wait_for("Bitte Taste druecken\r\n"));
  EXPECT_NE(terminal.screen().find(
                "Der Punkt M(1 | 0 | 3) liegt auf der Geraden g\r\n"
                "Diese Gerade g hat den Aufpunkt P(-3 , 4 , 5) \r\n"),
            std::string::npos)
      << terminal.screen();
  // The line end typed after the upper bound was dropped: the first pause
  // waits.
  EXPECT_TRUE(terminal.stays_quiet(quiet)) << "the first pause waits";
  EXPECT_EQ(count_of(terminal.screen(), "Bitte Taste druecken"), 1u);
  for (int pause = 1; pause <= 12; ++pause) terminal.type("\r");
  ASSERT_TRUE(
      terminal.wait_for("Es gibt 12 Aufgaben zum Ueben\r\n"
                        "\r\n\r\nBitte Programm beenden mit ENTER\r\n"));
  EXPECT_TRUE(terminal.stays_quiet(quiet)) << "the closing read waits";
  terminal.type("\r");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

TEST(ProgramTest, OnATerminalCharactersLeftAfterTheLastPauseEndTheProgram) {
  Terminal terminal(kProgram);
  ASSERT_TRUE(terminal.wait_for("(j/n)?\r\n"));
  terminal.type("j\r-3 5\r");
  ASSERT_TRUE(terminal.wait_for("Bitte Taste druecken\r\n"));
  // Ten line ends for pauses 1 to 10; "yz" for pauses 11 and 12, and the
  // line end behind them for the closing read, which must not wait.
  for (int pause = 1; pause <= 10; ++pause) terminal.type("\r");
  terminal.type("yz\r");
  EXPECT_EQ(terminal.wait_for_exit(), 0) << terminal.screen();
  EXPECT_NE(terminal.screen().find("Es gibt 12 Aufgaben zum Ueben\r\n"),
            std::string::npos)
      << terminal.screen();
}

}  // namespace
}  // namespace aufgaben
