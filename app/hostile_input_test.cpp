// The built program against hostile input and a vanishing reader: it must
// neither crash nor hang, keep its memory small, always exit with status 0
// and print exactly what the dialogue defines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "app/dialogue_output.h"
#include "testing/program_runner.h"

namespace aufgaben {
namespace {

using std::chrono::milliseconds;

const std::string kProgram = PROGRAM_PATH;
const std::string kClosing =
    " Aufgaben zum Ueben\n\n\nBitte Programm beenden mit ENTER\n";

std::string random_bytes(size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(generator));
  return bytes;
}

TEST(HostileInputTest, OddInputGivesTheDialoguesOwnOutputAndStatusZero) {
  struct Case {
    std::string name;
    std::string input;
    int exercises;
  };
  // 10^4001 + 3 is 3 modulo 2^32.
  const std::string huge_three = "1" + std::string(4000, '0') + "3";
  const Case cases[] = {
      {"bound of thousands of digits", "j\n-" + huge_three + "\n5\n", 12},
      {"NUL and high bytes as answers",
       std::string{'\0', '\x80', '\n', '\xff', '\xfe', 'j', '\n'} +
           random_bytes(3000, 1),
       384},
      {"NUL and high bytes as bounds",
       std::string{'j', '\n', '\0', '-', '3', '\n', '\x80', '\xff', '5', '\n'},
       384},
      {"random bytes", random_bytes(100'000, 2), 384},
      {"random bytes after yes", "j\n" + random_bytes(100'000, 3), 384},
      {"lowest bounds", "j\n-2147483648\n-2147483640\n", 0},
      {"highest bounds", "j\n2147483639\n2147483647\n", 0},
      {"bounds crossed at the ends", "j\n2147483647\n-2147483648\n", 0},
      {"bounds beyond 32 bits", "j\n-4294967299\n4294967301\n", 12},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_program({kProgram}, c.input);
    EXPECT_EQ(run.exit_status, 0) << c.name;
    EXPECT_EQ(run.output, dialogue_output(c.input)) << c.name;
    EXPECT_TRUE(run.output.ends_with("Es gibt " + std::to_string(c.exercises) +
                                     kClosing))
        << c.name;
  }
}

TEST(HostileInputTest, TenMegabyteLineWithoutLineEndKeepsMemorySmall) {
  std::string input = "n";
  input.resize(10'000'001, 'x');
  const ProgramRun run = run_program({kProgram}, input);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.output.ends_with("Es gibt 384" + kClosing));
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer's shadow memory
  EXPECT_LT(run.peak_kib, 16 * 1024);
#endif
}

TEST(HostileInputTest, NeverEndingInputAnswersEveryPauseAndTheRunEnds) {
  // What `yes | aufgabengenerator` does: y is no, every pause gets a y or a
  // line end, and the closing read takes one more.
  const ProgramRun run = run_program(
      {kProgram}, "y\n",
      {.stdin_kind = Stdin::kEndless, .limit = std::chrono::seconds(60)});
  EXPECT_FALSE(run.was_killed);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output,
            dialogue_output("y\n" + std::string(size_t{385} * 2, 'y')));
}

TEST(HostileInputTest, ReaderThatGoesAwayEndsTheProgramQuietly) {
  // As `aufgabengenerator < /dev/null | head -c 4096`, for bounds whose
  // search would otherwise print for a long time.
  for (const std::string input : {"", "j\n-30\n30\n"}) {
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run =
        run_program({kProgram}, input,
                    {.limit = std::chrono::seconds(30), .read_at_most = 4096});
    EXPECT_FALSE(run.was_killed) << input;
    EXPECT_EQ(run.exit_status, 0) << input;
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(10))
        << input;
  }
}

}  // namespace
}  // namespace aufgaben
