#include "practice/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample/draw.h"

namespace aufgaben {
namespace {

// What a student does, one step at a time.
enum class Step {
  kNext,       // takes the next task
  kRight,      // A and B right
  kMiss,       // two points that are neither A nor B
  kOneRight,   // A right, B wrong: the other point is asked for
  kOther,      // the other point, right
  kOtherMiss,  // the other point, wrong: the solution follows
  kEnd,        // "q", Beenden or the end of input
};

const char* name(Step step) {
  static constexpr const char* kNames[] = {
      "next", "right", "miss", "one right", "other", "other miss", "end"};
  return kNames[static_cast<size_t>(step)];
}

std::string script(const std::vector<Step>& steps) {
  std::string text;
  for (const Step step : steps)
    text += std::string(text.empty() ? "" : ", ") + name(step);
  return "{" + text + "}";
}

constexpr Point kOff = {9, 9, 9};  // outside the bounds: never A or B
constexpr Point kOffToo = {8, 8, 8};

void play(PracticeSession& session, const std::vector<Step>& steps) {
  for (const Step step : steps) {
    switch (step) {
      case Step::kNext:
        session.next();
        break;
      case Step::kRight:
        session.answer(session.task().A, session.task().B);
        break;
      case Step::kMiss:
        session.answer(kOff, kOffToo);
        break;
      case Step::kOneRight:
        session.answer(session.task().A, kOff);
        break;
      case Step::kOther:
        session.answer_other(session.task().B);
        break;
      case Step::kOtherMiss:
        session.answer_other(kOff);
        break;
      case Step::kEnd:
        session.end();
        break;
    }
  }
}

// Three tasks of the default bounds, all different.
const TaskList& three_tasks() {
  static const TaskList tasks = draw_sheet({-5, 5}, 3, 4).tasks;
  return tasks;
}

// Score, status and suspend text in a line, as a row of a table writes
// them: "33 incomplete 1;1;1".
std::string progress_line(const PracticeSession::Progress& progress) {
  return std::to_string(progress.score) + " " + std::string(progress.status) +
         " " + progress.suspend;
}

// The result and the platform's progress count the tasks finished (right,
// or ended with the solution); one left half-way or passed over counts for
// nothing, and ending with tasks left is ending early.
TEST(PracticeSessionTest, ResultAndProgressCountOnlyTheTasksFinished) {
  using enum Step;
  struct Case {
    std::vector<Step> steps;
    std::string result;    // after "Ergebnis: "
    std::string progress;  // at a mastery of 50
  };
  const std::string none = "keine Aufgabe beantwortet";
  const Case cases[] = {
      {{}, none, "0 incomplete 1;0;0"},
      {{kNext}, none, "0 incomplete 1;0;0"},
      {{kNext, kMiss}, none, "0 incomplete 1;0;0"},
      {{kNext, kRight}, "1 von 1 Aufgabe richtig", "33 incomplete 1;1;1"},
      {{kNext, kMiss, kMiss}, "0 von 1 Aufgabe richtig", "0 incomplete 1;1;0"},
      {{kNext, kOneRight, kOther},
       "1 von 1 Aufgabe richtig",
       "33 incomplete 1;1;1"},
      {{kNext, kOneRight, kOtherMiss},
       "0 von 1 Aufgabe richtig",
       "0 incomplete 1;1;0"},
      // One right at the second try ends with the solution.
      {{kNext, kMiss, kOneRight},
       "0 von 1 Aufgabe richtig",
       "0 incomplete 1;1;0"},
      // Passed over: the second task is the one answered.
      {{kNext, kNext, kRight},
       "1 von 1 Aufgabe richtig",
       "33 incomplete 1;1;1"},
      {{kNext, kRight, kNext},
       "1 von 1 Aufgabe richtig",
       "33 incomplete 1;1;1"},
      // Ended early: the tasks left count as not right.
      {{kEnd}, none, "0 failed 1;0;0;e"},
      {{kNext, kRight, kNext, kMiss, kEnd},
       "1 von 1 Aufgabe richtig",
       "33 failed 1;1;1;e"},
      {{kNext, kRight, kNext, kRight, kEnd},
       "2 von 2 Aufgaben richtig",
       "66 passed 1;2;2;e"},
      // Past the last task with the last one left half-way is early too.
      {{kNext, kRight, kNext, kRight, kNext, kNext},
       "2 von 2 Aufgaben richtig",
       "66 passed 1;2;2;e"},
      // Nothing is begun once the practice has ended.
      {{kNext, kRight, kEnd, kNext},
       "1 von 1 Aufgabe richtig",
       "33 failed 1;1;1;e"},
      // Every task finished: over, and not early, also after an end.
      {{kNext, kRight, kNext, kRight, kNext, kMiss, kMiss},
       "2 von 3 Aufgaben richtig",
       "66 passed 1;3;2"},
      {{kNext, kRight, kNext, kMiss, kMiss, kNext, kMiss, kMiss, kNext, kEnd},
       "1 von 3 Aufgaben richtig",
       "33 failed 1;3;1"},
      {{kNext, kRight, kNext, kRight, kNext, kOneRight, kOther, kNext},
       "3 von 3 Aufgaben richtig",
       "100 passed 1;3;3"},
  };
  for (const Case& c : cases) {
    PracticeSession session(three_tasks(), TaskCheck::Notation::kConsole);
    play(session, c.steps);
    EXPECT_EQ(session.result(), "Ergebnis: " + c.result) << script(c.steps);
    EXPECT_EQ(progress_line(session.progress(50)), c.progress)
        << script(c.steps);
  }
}

// Of all tasks, tasks not done included, in whole percent rounded down;
// passed from the mastery percent on.
TEST(PracticeSessionTest, ScoreIsRoundedDownAndPassesFromTheMasteryOn) {
  struct Case {
    size_t tasks;
    size_t right;
    size_t solved;
    uint64_t mastery;
    uint64_t score;
    std::string status;
  };
  const Case cases[] = {
      {3, 2, 1, 67, 66, "failed"},
      {3, 2, 1, 66, 66, "passed"},
      {3, 1, 2, 33, 33, "passed"},
      {7, 6, 1, 86, 85, "failed"},
      {7, 6, 1, 85, 85, "passed"},
      {1, 1, 0, 100, 100, "passed"},
      {1, 0, 1, 0, 0, "passed"},
      {1, 0, 1, 1, 0, "failed"},
      {200, 199, 1, 100, 99, "failed"},
      // Tasks not finished yet: no decision.
      {7, 6, 0, 0, 85, "incomplete"},
  };
  for (const Case& c : cases) {
    // Any task will do for counting; the same one again and again.
    const TaskList tasks(std::vector<Task>(c.tasks, three_tasks()[0]));
    PracticeSession session(tasks, TaskCheck::Notation::kConsole);
    for (size_t i = 0; i < c.right; ++i)
      play(session, {Step::kNext, Step::kRight});
    for (size_t i = 0; i < c.solved; ++i) {
      play(session, {Step::kNext, Step::kMiss, Step::kMiss});
    }
    const PracticeSession::Progress progress = session.progress(c.mastery);
    const std::string input = std::to_string(c.right) + " right and " +
                              std::to_string(c.solved) + " solved of " +
                              std::to_string(c.tasks) + ", mastery " +
                              std::to_string(c.mastery);
    EXPECT_EQ(progress.score, c.score) << input;
    EXPECT_EQ(progress.status, c.status) << input;
  }
}

// Resuming goes on at the first task not finished, or at the end where the
// student had ended early, and counts as the suspended practice did.
TEST(PracticeSessionTest, ResumeGoesOnWhereTheSuspendTextWasTaken) {
  struct Case {
    std::string suspend;
    size_t next;  // the number of the next task, 0 for the end
    std::string result;
    std::string status;  // at a mastery of 50
  };
  const Case cases[] = {
      {"1;0;0", 1, "Ergebnis: keine Aufgabe beantwortet", "incomplete"},
      {"1;1;1", 2, "Ergebnis: 1 von 1 Aufgabe richtig", "incomplete"},
      {"1;2;1", 3, "Ergebnis: 1 von 2 Aufgaben richtig", "incomplete"},
      {"1;3;2", 0, "Ergebnis: 2 von 3 Aufgaben richtig", "passed"},
      {"1;1;0;e", 0, "Ergebnis: 0 von 1 Aufgabe richtig", "failed"},
      {"1;0;0;e", 0, "Ergebnis: keine Aufgabe beantwortet", "failed"},
      {"1;2;2;e", 0, "Ergebnis: 2 von 2 Aufgaben richtig", "passed"},
  };
  for (const Case& c : cases) {
    PracticeSession session(three_tasks(), TaskCheck::Notation::kConsole);
    ASSERT_EQ(session.resume(c.suspend), "") << c.suspend;
    // Before and after the next task is taken: the same counts.
    EXPECT_EQ(session.progress(50).suspend, c.suspend) << c.suspend;
    EXPECT_EQ(session.progress(50).status, c.status) << c.suspend;
    const Task* task = session.next();
    if (c.next == 0) {
      EXPECT_EQ(task, nullptr) << c.suspend;
    } else {
      ASSERT_NE(task, nullptr) << c.suspend;
      EXPECT_EQ(session.number(), c.next) << c.suspend;
      EXPECT_EQ(*task, three_tasks()[c.next - 1]) << c.suspend;
    }
    EXPECT_EQ(session.result(), c.result) << c.suspend;
  }
}

// A text resume() did not write is refused in German and leaves the
// practice as it was, its running task included.
TEST(PracticeSessionTest, ResumeRefusesTextsItDidNotWriteAndChangesNothing) {
  struct Case {
    std::string suspend;
    std::string error;
  };
  const std::string unknown = "Fortsetzen: unbekannter Stand";
  const Case cases[] = {
      {"", unknown},
      {"1", unknown},
      {"1;2", unknown},
      {"2;1;1", unknown},
      {";1;1", unknown},
      {"1;4;0", "Fortsetzen: 4 liegt nicht zwischen 0 und 3"},
      // Ended early, one task at least was left.
      {"1;3;3;e", "Fortsetzen: 3 liegt nicht zwischen 0 und 2"},
      {"1;1;2", "Fortsetzen: 2 liegt nicht zwischen 0 und 1"},
      {"1;x;0", "Fortsetzen: 'x' ist keine ganze Zahl"},
      {"1;;0", "Fortsetzen: '' ist keine ganze Zahl"},
      {"1;-1;0", "Fortsetzen: -1 liegt nicht zwischen 0 und 3"},
      {"1;1;1;1", "Fortsetzen: '1;1' ist keine ganze Zahl"},
      {"1;1;1;e;e", "Fortsetzen: '1;e' ist keine ganze Zahl"},
      {"1;1;1e", "Fortsetzen: '1e' ist keine ganze Zahl"},
  };
  for (const Case& c : cases) {
    PracticeSession session(three_tasks(), TaskCheck::Notation::kConsole);
    play(session, {Step::kNext, Step::kRight, Step::kNext, Step::kMiss});
    EXPECT_EQ(session.resume(c.suspend), c.error) << "'" << c.suspend << "'";
    EXPECT_EQ(session.progress(50).suspend, "1;1;1") << "'" << c.suspend << "'";
    EXPECT_EQ(session.asks(), TaskCheck::Ask::kBoth) << "'" << c.suspend << "'";
    EXPECT_EQ(session.number(), 2u) << "'" << c.suspend << "'";
  }
  // Without tasks there is nothing to go on with.
  PracticeSession empty;
  EXPECT_EQ(empty.resume("1;0;0"), unknown);
}

// Which task runs and what it asks, from the first prompt to after the end.
TEST(PracticeSessionTest, TheRunningTaskAsksUntilItIsOverAndHintsUntilTheNext) {
  PracticeSession session(three_tasks(), TaskCheck::Notation::kConsole);
  EXPECT_FALSE(session.has_task());
  EXPECT_EQ(session.asks(), TaskCheck::Ask::kDone);

  const Task* first = session.next();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, three_tasks()[0]);
  EXPECT_EQ(session.number(), 1u);
  EXPECT_EQ(session.asks(), TaskCheck::Ask::kBoth);
  const TaskCheck::Reply one = session.answer(session.task().A, kOff);
  EXPECT_EQ(one.verdict, TaskCheck::Verdict::kOneRight);
  EXPECT_EQ(session.asks(), TaskCheck::Ask::kOther);
  EXPECT_EQ(session.answer_other(session.task().B).verdict,
            TaskCheck::Verdict::kRight);
  // Over, yet its hints are still there, from the first on.
  EXPECT_EQ(session.asks(), TaskCheck::Ask::kDone);
  ASSERT_TRUE(session.has_task());
  EXPECT_EQ(session.hint(),
            "Tipp: |w| = " + std::to_string(three_tasks()[0].length));

  const Task* second = session.next();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(*second, three_tasks()[1]);
  EXPECT_EQ(session.number(), 2u);
  EXPECT_EQ(session.task(), three_tasks()[1]);
  // The session keeps each task begun where it was.
  EXPECT_EQ(*first, three_tasks()[0]);
  // Each task's hints start afresh.
  EXPECT_EQ(session.hint(),
            "Tipp: |w| = " + std::to_string(three_tasks()[1].length));
  session.end();
  EXPECT_FALSE(session.has_task());
  EXPECT_EQ(session.asks(), TaskCheck::Ask::kDone);
  EXPECT_EQ(session.next(), nullptr);
}

// The console writes ASCII, the page Unicode (w⃗ with its arrow, real
// minus signs); the checks and hints the session makes follow the
// notation it was given.
TEST(PracticeSessionTest, ChecksReplyInTheNotationOfTheSession) {
  struct Case {
    TaskCheck::Notation notation;
    std::string hints;  // the first two
    std::string line;   // after a miss off g
  };
  const Task& first = three_tasks()[0];
  const std::string length = std::to_string(first.length);
  const std::string s = std::to_string(first.s);
  const Case cases[] = {
      {TaskCheck::Notation::kConsole,
       "Tipp: |w| = " + length + "\nTipp: s = d / |w| = " + s,
       "Der Punkt liegt nicht auf g: auf g liegen nur Punkte P + r*w, mit "
       "derselben Zahl r fuer alle drei Koordinaten.\n"},
      {TaskCheck::Notation::kPage,
       "Tipp: |w\u20D7| = " + length + "\nTipp: s = d / |w\u20D7| = " + s,
       "Der Punkt liegt nicht auf g: auf g liegen nur Punkte P + "
       "r\u00B7w\u20D7, mit derselben Zahl r f\u00FCr alle drei "
       "Koordinaten.\n"},
  };
  for (const Case& c : cases) {
    PracticeSession session(three_tasks(), c.notation);
    session.next();
    const std::string first_hint = session.hint();
    EXPECT_EQ(first_hint + "\n" + session.hint(), c.hints);
    const TaskCheck::Reply reply = session.answer(kOff, kOffToo);
    EXPECT_EQ(reply.text, "Leider nicht richtig. Noch ein Versuch:\n" + c.line);
  }
}

// One right point is named as each front end writes points: the console
// with "-", the page with a real minus sign.
TEST(PracticeSessionTest, NamesTheRightPointInTheNotationOfTheSession) {
  const Task& first = three_tasks()[0];
  for (const TaskCheck::Notation notation :
       {TaskCheck::Notation::kConsole, TaskCheck::Notation::kPage}) {
    const bool page = notation == TaskCheck::Notation::kPage;
    PracticeSession session(three_tasks(), notation);
    session.next();
    const TaskCheck::Reply reply = session.answer(first.A, kOff);
    std::string named = "(";
    for (size_t i = 0; i < 3; ++i) {
      const int64_t v = first.A[i];
      if (i > 0) named += " | ";
      named += v < 0 ? (page ? "\u2212" : "-") + std::to_string(-v)
                     : std::to_string(v);
    }
    named += ")";
    EXPECT_TRUE(reply.text.starts_with("Der Punkt " + named + " stimmt"))
        << (page ? "page: " : "console: ") << reply.text;
  }
}

}  // namespace
}  // namespace aufgaben
