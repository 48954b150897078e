#include "practice/practice.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "testing/string_sink.h"

namespace aufgaben {
namespace {

// Lines handed out one per read; the end of input after the last.
class ScriptedLines : public LineSource {
 public:
  explicit ScriptedLines(std::vector<std::string> lines)
      : lines_(std::move(lines)) {}
  std::optional<std::string_view> read_line() override {
    if (next_ == lines_.size()) return std::nullopt;
    return lines_[next_++];
  }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

Task task(const Point& P, const Point& w, int64_t t, int64_t s) {
  return *make_task({-5, 5}, P, w, t, s);
}

// The first two tasks of the default bounds for seed 1.
const std::vector<Task> kTasks = {task({0, 5, -5}, {1, 2, -2}, -1, 1),
                                  task({-5, 0, 5}, {-2, -1, 2}, -1, 1)};

const std::string kFirst =
    "Aufgabe 1 von 2\n"
    "Der Punkt M(-1 | 3 | -3) liegt auf der Geraden g\n"
    "Die Gerade g hat den Aufpunkt P(0 , 5 , -5)\n"
    "und den Richtungsvektor w(1 , 2 , -2)\n"
    "Wie lauten die 2 Punkte A und B auf g,\n"
    "die von M den Abstand 3 haben?\n";
const std::string kSecond =
    "\nAufgabe 2 von 2\n"
    "Der Punkt M(-3 | 1 | 3) liegt auf der Geraden g\n"
    "Die Gerade g hat den Aufpunkt P(-5 , 0 , 5)\n"
    "und den Richtungsvektor w(-2 , -1 , 2)\n"
    "Wie lauten die 2 Punkte A und B auf g,\n"
    "die von M den Abstand 3 haben?\n";
const std::string kFirstSolution =
    "Die Loesung:\n"
    "|w| = Wurzel(1^2 + 2^2 + (-2)^2) = 3\n"
    "s = d / |w| = 3 / 3 = 1\n"
    "A = M + s*w = (0 | 5 | -5)\n"
    "B = M - s*w = (-2 | 1 | -1)\n";
const std::string kAgain =
    "Bitte drei ganze Zahlen eingeben, etwa 1 2 3 oder (1|2|3).\n";
// What follows a first miss where the wrong point is off g.
const std::string kOffLine =
    "Der Punkt liegt nicht auf g: auf g liegen nur Punkte P + r*w, mit "
    "derselben Zahl r fuer alle drei Koordinaten.\n";

int count_of_lines_starting(const std::string& text, const std::string& start) {
  int count = 0;
  for (size_t at = text.find(start); at != std::string::npos;
       at = text.find(start, at + 1)) {
    count += at == 0 || text[at - 1] == '\n' || text[at - 1] == ' ' ? 1 : 0;
  }
  return count;
}

// The last line counts the tasks finished, right or with the solution; one
// left half-way counts for nothing.
const std::string kTwoOfTwo = "Ergebnis: 2 von 2 Aufgaben richtig\n";
const std::string kNoneOfTwo = "Ergebnis: 0 von 2 Aufgaben richtig\n";
const std::string kOneOfOne = "Ergebnis: 1 von 1 Aufgabe richtig\n";
const std::string kNoneOfOne = "Ergebnis: 0 von 1 Aufgabe richtig\n";
const std::string kNoneAnswered = "Ergebnis: keine Aufgabe beantwortet\n";
// What follows the result: the review.
const std::string kReview = "\n\nRueckblick\n";

// What stands before the review.
std::string before_review(const std::string& text) {
  return text.substr(0, text.find(kReview));
}

TEST(PracticeTest, ScriptedSessionsGiveTheirExactOutput) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::string expected;
  };
  const std::string both_right_second = "A = B = Richtig!\n";
  const Case cases[] = {
      {"right at once, then exchanged",
       {"0 5 -5", "-2 1 -1", "-1 2 1", "-5 0 5"},
       kFirst + "A = B = Richtig!\n" + kSecond + both_right_second + kTwoOfTwo},
      {"one wrong, then the other right",
       {"0 5 -5", "9 9 9", "(-2|1|-1)", "q"},
       kFirst +
           "A = B = Der Punkt (0 | 5 | -5) stimmt, der andere nicht. Noch "
           "ein Versuch:\n" +
           kOffLine + "Punkt = Richtig!\n" + kSecond + "A = " + kOneOfOne},
      {"one wrong, then wrong again",
       {"0 5 -5", "9 9 9", "8 8 8"},
       kFirst +
           "A = B = Der Punkt (0 | 5 | -5) stimmt, der andere nicht. Noch "
           "ein Versuch:\n" +
           kOffLine + "Punkt = " + kFirstSolution + kSecond + "A = \n" +
           kNoneOfOne},
      {"two misses, the same point twice counts as a miss",
       {"1 1 1", "2 2 2", "0 5 -5", "0 5 -5", "q"},
       kFirst + "A = B = Leider nicht richtig. Noch ein Versuch:\n" + kOffLine +
           "A = B = " + kFirstSolution + kSecond + "A = " + kNoneOfOne},
      {"every notation",
       {"A(0|5|-5)", "B = -2, 1, -1", "(-1 | 2 | 1)", " -5;0;5 "},
       kFirst + "A = B = Richtig!\n" + kSecond + both_right_second + kTwoOfTwo},
      {"hints, then garbage, then right",
       {"?", "?", "?", "abc", "1 2", "1 2 3 4", std::string{'\xff', '\0', 'x'},
        "0 5 -5", "", "-2 1 -1", "q"},
       kFirst +
           "A = Tipp: |w| = 3\nA = Tipp: s = d / |w| = 1\nA = Tipp: s = "
           "d / |w| = 1\nA = " +
           kAgain + "A = " + kAgain + "A = " + kAgain + "A = " + kAgain +
           "A = B = " + kAgain + "B = Richtig!\n" + kSecond +
           "A = " + kOneOfOne},
      // The point already confirmed is no answer for the other one.
      {"one wrong, then the confirmed point again",
       {"0 5 -5", "9 9 9", "0 5 -5"},
       kFirst +
           "A = B = Der Punkt (0 | 5 | -5) stimmt, der andere nicht. Noch "
           "ein Versuch:\n" +
           kOffLine + "Punkt = " + kFirstSolution + kSecond + "A = \n" +
           kNoneOfOne},
      {"the other one wrong, then the confirmed point again",
       {"9 9 9", "-2 1 -1", "-2 1 -1", "q"},
       kFirst +
           "A = B = Der Punkt (-2 | 1 | -1) stimmt, der andere nicht. Noch "
           "ein Versuch:\n" +
           kOffLine + "Punkt = " + kFirstSolution + kSecond +
           "A = " + kNoneOfOne},
      // Each task starts its hints afresh, with |w|.
      {"hints in both tasks",
       {"?", "?", "0 5 -5", "-2 1 -1", "?", "q"},
       kFirst +
           "A = Tipp: |w| = 3\nA = Tipp: s = d / |w| = 1\nA = B = "
           "Richtig!\n" +
           kSecond + "A = Tipp: |w| = 3\nA = " + kOneOfOne},
      {"both missed twice",
       {"1 1 1", "2 2 2", "1 1 1", "2 2 2", "1 1 1", "2 2 2", "1 1 1", "2 2 2"},
       kFirst + "A = B = Leider nicht richtig. Noch ein Versuch:\n" + kOffLine +
           "A = B = " + kFirstSolution + kSecond +
           "A = B = Leider nicht richtig. Noch ein Versuch:\n" + kOffLine +
           "A = B = Die Loesung:\n" +
           "|w| = Wurzel((-2)^2 + (-1)^2 + 2^2) = 3\n" +
           "s = d / |w| = 3 / 3 = 1\n" + "A = M + s*w = (-5 | 0 | 5)\n" +
           "B = M - s*w = (-1 | 2 | 1)\n" + kNoneOfTwo},
      {"q at once", {"q"}, kFirst + "A = " + kNoneAnswered},
      {"end of input at the first prompt",
       {},
       kFirst + "A = \n" + kNoneAnswered},
      {"end of input at the second prompt",
       {"0 5 -5"},
       kFirst + "A = B = \n" + kNoneAnswered},
      {"end of input at the third prompt",
       {"0 5 -5", "7 7 7"},
       kFirst +
           "A = B = Der Punkt (0 | 5 | -5) stimmt, der andere nicht. Noch "
           "ein Versuch:\n" +
           kOffLine + "Punkt = \n" + kNoneAnswered},
  };
  for (const Case& c : cases) {
    StringSink sink;
    Output out(sink);
    ScriptedLines lines(c.lines);
    EXPECT_EQ(run_practice(TaskList(kTasks), lines, out), 0) << c.name;
    // Today's lines up to the result, then the review.
    const size_t review = sink.text.find(kReview);
    ASSERT_NE(review, std::string::npos) << c.name << ":\n" << sink.text;
    EXPECT_EQ(sink.text.substr(0, review + 1), c.expected) << c.name;
  }
}

TEST(PracticeTest, PointsAreReadInTheUsualNotations) {
  struct Case {
    std::string text;
    std::optional<Point> point;
  };
  const Case cases[] = {
      {"1 2 3", Point{1, 2, 3}},
      {"1,2,3", Point{1, 2, 3}},
      {"1;2;3", Point{1, 2, 3}},
      {"(1|2|3)", Point{1, 2, 3}},
      {"( 1 | -2 | +3 )", Point{1, -2, 3}},
      {"A(1|2|3)", Point{1, 2, 3}},
      {"b = 1 2 3", Point{1, 2, 3}},
      {"  -7\t0 ,12  ", Point{-7, 0, 12}},
      {"1 2", std::nullopt},
      {"1 2 3 4", std::nullopt},
      {"(1|2|3", std::nullopt},
      {"1.5 2 3", std::nullopt},
      {"x y z", std::nullopt},
      {"AB(1|2|3)", std::nullopt},
      {"99999999999999999999 1 2", std::nullopt},
      {"", std::nullopt},
      {"--1 2 3", std::nullopt},
      // What phones and word processors type for a minus and a space.
      {"\u22123 0 \u22121", Point{-3, 0, -1}},
      {"(1\u00A0|\u2009\u22122\u202F|\u20073)", Point{1, -2, 3}},
      {"\u2013 4 5 6", std::nullopt},
      {"\u2212\u22121 2 3", std::nullopt},
      {"1 2 3\u20AC", std::nullopt},
      {"1 2 \xE2\x88", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_point(c.text), c.point) << "'" << c.text << "'";
  }
}

TEST(PracticeTest, AFirstMissNamesTheMistakeOfTheFirstWrongPoint) {
  // Task 1: P = A = (0 | 5 | -5), w = (1 | 2 | -2), |w| = 3, M = (-1 | 3 |
  // -3), B = (-2 | 1 | -1), d = 3, s = 1. Task 2: the same line with M =
  // P - 4w, where M + d*w = P - s*w. Task 3: the same line with M = P + 3w,
  // where P - s*w is none of the earlier kinds. kTasks[1]: w = (-2 | -1 |
  // 2), its largest coordinate negative, M = (-3 | 1 | 3), A = P = (-5 | 0
  // | 5), B = (-1 | 2 | 1).
  const Task second = *make_task({-20, 20}, {0, 5, -5}, {1, 2, -2}, -4, 1);
  const Task third = *make_task({-20, 20}, {0, 5, -5}, {1, 2, -2}, 3, 1);
  struct Case {
    int number;  // of the kind, 1 to 7
    std::string kind;
    const Task* task;
    std::string a;
    std::string b;
    std::string after;  // the line after the first one, and the next prompt
  };
  const std::string none = "Leider nicht richtig. Noch ein Versuch:\n";
  const std::string one_a =
      "Der Punkt (0 | 5 | -5) stimmt, der andere nicht. Noch ein Versuch:\n";
  const Case cases[] = {
      {1, "M", kTasks.data(), "-1 3 -3", "9 9 9",
       none +
           "Das ist M selbst. Gesucht "
           "sind zwei andere Punkte auf g, jeweils im Abstand d von M.\nA = "},
      // The wrong point is B: A right says nothing about it.
      {1, "M for B, A right", kTasks.data(), "0 5 -5", "-1 3 -3",
       one_a + "Das ist M selbst. Gesucht sind zwei andere Punkte auf g, "
               "jeweils im Abstand d von M.\nPunkt = "},
      {1, "M for both", kTasks.data(), "-1 3 -3", "-1 3 -3",
       none + "Das ist M "
              "selbst. Gesucht sind zwei andere Punkte auf g, jeweils im "
              "Abstand d "
              "von M.\nA = "},
      {2, "M + d*w", kTasks.data(), "2 9 -9", "-2 1 -1",
       "Der Punkt (-2 | 1 | -1) "
       "stimmt, der andere nicht. Noch ein Versuch:\nDas ist M +/- d*w: w hat "
       "nicht die Laenge 1, also erst s = d / |w| bestimmen.\nPunkt = "},
      {2, "M - d*w", kTasks.data(), "0 5 -5", "-4 -3 3",
       one_a + "Das ist M +/- d*w: w hat nicht die Laenge 1, also erst s = d "
               "/ |w| bestimmen.\nPunkt = "},
      {2, "M + d*w, also P - s*w", &second, "-1 3 -3", "0 0 0",
       none + "Das ist "
              "M +/- d*w: w hat nicht die Laenge 1, also erst s = d / |w| "
              "bestimmen.\nA = "},
      {3, "P + s*w", kTasks.data(), "0 5 -5", "1 7 -7",
       one_a + "Das ist P +/- s*w: "
               "A und B liegen im Abstand d von M, nicht von P.\nPunkt = "},
      {3, "P - s*w", &third, "4 13 -13", "-1 3 -3",
       "Der Punkt (4 | 13 | -13) stimmt, der andere nicht. Noch ein "
       "Versuch:\nDas ist P +/- s*w: A und B liegen im Abstand d von M, nicht "
       "von P.\nPunkt = "},
      {4, "on g, twice d", kTasks.data(), "0 5 -5", "-3 -1 1",
       one_a + "Der Punkt "
               "liegt auf g, aber im Abstand 6 von M statt 3.\nPunkt = "},
      {4, "on g, four times d", kTasks.data(), "3 11 -11", "0 5 -5",
       "Der Punkt (0 "
       "| 5 | -5) stimmt, der andere nicht. Noch ein Versuch:\nDer Punkt liegt "
       "auf g, aber im Abstand 12 von M statt 3.\nPunkt = "},
      // k = (x - M) / w read off w's largest coordinate, here negative.
      {4, "on g, twice d, w's largest coordinate negative", &kTasks[1],
       "-5 0 5", "1 3 -1",
       "Der Punkt (-5 | 0 | 5) stimmt, der andere nicht. Noch ein "
       "Versuch:\nDer Punkt liegt auf g, aber im Abstand 6 von M statt "
       "3.\nPunkt = "},
      {5, "x2 of A", kTasks.data(), "0 4 -5", "-2 1 -1",
       "Der Punkt (-2 | 1 | -1) "
       "stimmt, der andere nicht. Noch ein Versuch:\nFast: nur die Koordinate "
       "x2 stimmt nicht.\nPunkt = "},
      {5, "sign of x3 of B", kTasks.data(), "0 5 -5", "-2 1 1",
       one_a + "Fast: nur "
               "die Koordinate x3 stimmt nicht.\nPunkt = "},
      {6, "the same right point", kTasks.data(), "-2 1 -1", "-2 1 -1",
       none + "A "
              "und B muessen verschiedene Punkte sein: der Punkt stimmt, "
              "gesucht ist "
              "noch der andere.\nA = "},
      {7, "off g", kTasks.data(), "9 9 9", "8 8 8", none + kOffLine + "A = "},
  };
  std::map<int, std::string> first_of_kind;
  for (const Case& c : cases) {
    StringSink sink;
    Output out(sink);
    ScriptedLines lines_typed({c.a, c.b, "q"});
    run_practice(TaskList(std::span(c.task, 1)), lines_typed, out);
    EXPECT_NE(sink.text.find("B = " + c.after), std::string::npos)
        << c.kind << ":\n"
        << sink.text;
    const size_t first = c.after.find('\n') + 1;
    first_of_kind.emplace(
        c.number, c.after.substr(first, c.after.find('\n', first) - first));
  }
  // Seven kinds, seven different sentences.
  std::set<std::string> sentences;
  for (const auto& [number, line] : first_of_kind) sentences.insert(line);
  EXPECT_EQ(first_of_kind.size(), 7u);
  EXPECT_EQ(sentences.size(), 7u);
  // A second miss gets the solution and no diagnosis.
  StringSink sink;
  Output out(sink);
  ScriptedLines twice({"-1 3 -3", "9 9 9", "-1 3 -3", "9 9 9"});
  run_practice(TaskList(std::span(kTasks.data(), 1)), twice, out);
  EXPECT_EQ(
      count_of_lines_starting(before_review(sink.text), "Das ist M selbst."), 1)
      << sink.text;
}

TEST(PracticeTest, EveryPromptIsShownBeforeTheRead) {
  class Watching : public LineSource {
   public:
    Watching(StringSink& sink, std::vector<std::string>& seen)
        : sink_(sink), seen_(seen) {}
    std::optional<std::string_view> read_line() override {
      seen_.push_back(sink_.text);
      if (seen_.size() > 2) return std::nullopt;
      return line_;
    }

   private:
    StringSink& sink_;
    std::vector<std::string>& seen_;
    std::string line_ = "0 5 -5";
  };
  StringSink sink;
  Output out(sink);
  std::vector<std::string> seen;
  Watching input(sink, seen);
  run_practice(TaskList(kTasks), input, out);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].ends_with("haben?\nA = "));
  EXPECT_TRUE(seen[1].ends_with("A = B = "));
  EXPECT_TRUE(seen[2].ends_with(
      "Leider nicht richtig. Noch ein Versuch:\nA und B muessen verschiedene "
      "Punkte sein: der Punkt stimmt, gesucht ist noch der andere.\nA = "))
      << seen[2];
}

}  // namespace
}  // namespace aufgaben

namespace aufgaben {
namespace {

TEST(PracticeTest, TheReviewShowsEveryTaskWithWhatStoodTypedAndTheMistake) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::string review;  // after the result line
  };
  const std::string right_1 =
      "  richtig:    A = (0 | 5 | -5), B = (-2 | 1 | -1)\n";
  const std::string right_2 =
      "  richtig:    A = (-5 | 0 | 5), B = (-1 | 2 | 1)\n";
  const Case cases[] = {
      {"right, then the solution after two misses",
       {"-2 1 -1", "0 5 -5", "1 1 1", "2 2 2", "-1 3 -3", "9 9 9"},
       "Aufgabe 1: richtig\n"
       "  eingegeben: A = (-2 | 1 | -1), B = (0 | 5 | -5)\n" +
           right_1 +
           "Aufgabe 2: nicht richtig\n"
           "  eingegeben: A = (-1 | 3 | -3), B = (9 | 9 | 9)\n" +
           right_2 + "  " + kOffLine},
      // The other point typed at "Punkt = " stands where the wrong one was.
      {"one right, the other wrong at Punkt, then left",
       {"9 9 9", "-2 1 -1", "1 5 -5", "q"},
       "Aufgabe 1: nicht richtig\n"
       "  eingegeben: A = (1 | 5 | -5), B = (-2 | 1 | -1)\n" +
           right_1 +
           "  Fast: nur die Koordinate x1 stimmt nicht.\n"
           "Aufgabe 2: nicht beendet\n"},
      {"left half-way after a miss, the next not begun",
       {"-1 3 -3", "0 5 -5", "q"},
       "Aufgabe 1: nicht beendet\n"
       "  eingegeben: A = (-1 | 3 | -3), B = (0 | 5 | -5)\n" +
           right_1 +
           "  Das ist M selbst. Gesucht sind zwei andere Punkte auf g, "
           "jeweils im Abstand d von M.\n"
           "Aufgabe 2: nicht begonnen\n"},
      // Ended before any answer: the review shows no solution the rules
      // of practice would not have shown.
      {"nothing typed",
       {"q"},
       "Aufgabe 1: nicht beendet\nAufgabe 2: nicht begonnen\n"},
  };
  for (const Case& c : cases) {
    StringSink sink;
    Output out(sink);
    ScriptedLines lines(c.lines);
    run_practice(TaskList(kTasks), lines, out);
    const size_t review = sink.text.find(kReview);
    ASSERT_NE(review, std::string::npos) << c.name << ":\n" << sink.text;
    EXPECT_EQ(sink.text.substr(review + kReview.size()), c.review)
        << c.name << ":\n"
        << sink.text;
  }
}

TEST(PracticeTest, WrongCoordinatesAreMarkedAgainstThePointEachStandsFor) {
  // kTasks[0]: A = (0 | 5 | -5), B = (-2 | 1 | -1).
  struct Case {
    std::string name;
    Point a;
    Point b;
    std::array<bool, 3> wrong_a;
    std::array<bool, 3> wrong_b;
  };
  const Case cases[] = {
      {"both right", {0, 5, -5}, {-2, 1, -1}, {}, {}},
      {"both right, exchanged", {-2, 1, -1}, {0, 5, -5}, {}, {}},
      {"A right, B off in x3",
       {0, 5, -5},
       {-2, 1, 1},
       {},
       {false, false, true}},
      {"B right as A, A off in x1: held against the other",
       {-1, 1, -1},
       {0, 5, -5},
       {true, false, false},
       {}},
      {"neither right: the pairing with fewer wrong, crossed",
       {-2, 1, 9},
       {0, 9, -5},
       {false, false, true},
       {false, true, false}},
      {"neither right: straight on a tie",
       {9, 9, 9},
       {9, 9, 9},
       {true, true, true},
       {true, true, true}},
      {"the same right point twice: the second against the other",
       {0, 5, -5},
       {0, 5, -5},
       {},
       {true, true, true}},
      {"the same right point twice, B's",
       {-2, 1, -1},
       {-2, 1, -1},
       {},
       {true, true, true}},
  };
  for (const Case& c : cases) {
    const WrongCoordinates wrong = wrong_coordinates(kTasks[0], c.a, c.b);
    EXPECT_EQ(wrong.a, c.wrong_a) << c.name;
    EXPECT_EQ(wrong.b, c.wrong_b) << c.name;
  }
}

TEST(PracticeTest, ATaskRightAtTheFirstTryIsToldFromOneRightLater) {
  struct Case {
    std::string name;
    std::vector<Point> typed;  // pairs, then one at "Punkt = "
    bool right;
    bool first_try;
    bool solved;
  };
  const Case cases[] = {
      {"right at once", {{0, 5, -5}, {-2, 1, -1}}, true, true, false},
      {"one right, then the other",
       {{0, 5, -5}, {9, 9, 9}, {-2, 1, -1}},
       true,
       false,
       false},
      {"right at the second try",
       {{9, 9, 9}, {8, 8, 8}, {0, 5, -5}, {-2, 1, -1}},
       true,
       false,
       false},
      {"two misses",
       {{9, 9, 9}, {8, 8, 8}, {9, 9, 9}, {8, 8, 8}},
       false,
       false,
       true},
  };
  for (const Case& c : cases) {
    TaskCheck check(kTasks[0]);
    for (size_t i = 0; i < c.typed.size();) {
      if (check.asks() == TaskCheck::Ask::kOther) {
        check.answer_other(c.typed[i++]);
      } else {
        check.answer(c.typed[i], c.typed[i + 1]);
        i += 2;
      }
    }
    ASSERT_EQ(check.asks(), TaskCheck::Ask::kDone) << c.name;
    EXPECT_EQ(check.right(), c.right) << c.name;
    EXPECT_EQ(check.right_at_first_try(), c.first_try) << c.name;
    EXPECT_EQ(check.solved(), c.solved) << c.name;
  }
}

}  // namespace
}  // namespace aufgaben
