// aufgaben ueben --stufe auto against a scripted student who reads each
// task off the screen, works it out and answers right, or misses twice, as
// a plan says, task by task.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cli/aufgaben.h"
#include "request/levels.h"
#include "sample/draw.h"
#include "testing/string_sink.h"

namespace aufgaben {
namespace {

// The whole number that begins at `at` in `text`, with its sign; `at`
// then stands after it.
int64_t read_number(const std::string& text, size_t& at) {
  size_t end = at;
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  const int64_t value = std::stoll(text.substr(at, end - at));
  at = end;
  return value;
}

// The three coordinates in "(-1 | 3 | -3)" or "(0 , 5 , -5)" after `name`
// in the last statement of `screen`.
Point read_point(const std::string& statement, const std::string& name) {
  size_t at = statement.find(name + "(");
  EXPECT_NE(at, std::string::npos) << name << " in " << statement;
  if (at == std::string::npos) return {};
  at += name.size() + 1;
  Point p{};
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0) at += 3;  // " | " or " , "
    p[i] = read_number(statement, at);
  }
  return p;
}

// The number after `words` in `text` ("den Abstand 6"), or -1.
int64_t number_after(const std::string& text, const std::string& words) {
  size_t at = text.find(words);
  if (at == std::string::npos) return -1;
  at += words.size();
  return read_number(text, at);
}

// Standard input of the student: at "A = " and "B = " the points of the
// task on screen, worked out from M, w and d, where the plan for that task
// is 'r', or a point far off g where it is 'f' (twice: the solution is
// shown).
class Student : public ByteSource {
 public:
  Student(const StringSink& screen, std::string plan)
      : screen_(screen), plan_(std::move(plan)) {}

  size_t read(std::span<char> buffer) override {
    const std::string& text = screen_.text;
    const size_t at = text.rfind("\nAufgabe ") == std::string::npos
                          ? 0
                          : text.rfind("\nAufgabe ");
    const std::string statement = text.substr(at);
    const size_t task = static_cast<size_t>(headings(text)) - 1;
    std::string line = "1000 1000 1000\n";
    if (task < plan_.size() && plan_[task] == 'r') {
      const Point M = read_point(statement, "M");
      const Point w = read_point(statement, "w");
      const int64_t d = number_after(statement, "den Abstand ");
      const auto length = static_cast<int64_t>(std::llround(std::sqrt(
          static_cast<double>(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]))));
      const int64_t s = d / length;
      const int64_t sign = text.ends_with("A = ") ? 1 : -1;
      line = std::to_string(M[0] + sign * s * w[0]) + " " +
             std::to_string(M[1] + sign * s * w[1]) + " " +
             std::to_string(M[2] + sign * s * w[2]) + "\n";
    }
    EXPECT_LE(line.size(), buffer.size());
    std::copy(line.begin(), line.end(), buffer.begin());
    return line.size();
  }
  bool is_exhausted() const override { return false; }

  static int headings(const std::string& text) {
    int count = 0;
    for (size_t at = text.find("Aufgabe "); at != std::string::npos;
         at = text.find("Aufgabe ", at + 1)) {
      if ((at == 0 || text[at - 1] == '\n') &&
          text.find(" von ", at) < text.find('\n', at)) {
        ++count;
      }
    }
    return count;
  }

 private:
  const StringSink& screen_;
  std::string plan_;
};

struct Practised {
  int status = 0;
  std::string screen;
  std::string errors;
};

Practised practise(std::vector<std::string> args, const std::string& plan) {
  StringSink screen;
  Student student(screen, plan);
  Practised done;
  Console console{screen, student,
                  [&done](std::string_view text) { done.errors += text; }};
  args.insert(args.begin(), {"aufgaben", "ueben"});
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (std::string& arg : args) argv.push_back(arg.data());
  done.status =
      run_aufgaben(static_cast<int>(argv.size()), argv.data(), console);
  done.screen = screen.text;
  return done;
}

// The levels named in the headings "Aufgabe k von n (Stufe x)", in order.
std::vector<std::string> levels_of(const std::string& screen) {
  std::vector<std::string> levels;
  const std::string text = "\n" + screen;
  for (size_t at = text.find("\nAufgabe "); at != std::string::npos;
       at = text.find("\nAufgabe ", at + 1)) {
    const size_t end = text.find('\n', at + 1);
    const std::string line = text.substr(at + 1, end - at - 1);
    const size_t level = line.find(" (Stufe ");
    if (line.find(" von ") == std::string::npos || level == std::string::npos ||
        !line.ends_with(")")) {
      continue;
    }
    const size_t from = level + 8;
    levels.push_back(line.substr(from, line.size() - 1 - from));
  }
  return levels;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + " ";
  return text;
}

TEST(UebenTest,
     TheLevelFollowsTheStudentUpAfterThreeRightAndDownAfterTwoShown) {
  struct Case {
    std::string name;
    std::string plan;
    std::vector<std::string> levels;
  };
  const Case cases[] = {
      {"always right: schwer after six tasks",
       "rrrrrrrr",
       {"leicht", "leicht", "leicht", "mittel", "mittel", "mittel", "schwer",
        "schwer"}},
      {"right, then two shown: back down",
       "rrrffrr",
       {"leicht", "leicht", "leicht", "mittel", "mittel", "leicht", "leicht"}},
      {"always wrong: never below leicht",
       "fffff",
       {"leicht", "leicht", "leicht", "leicht", "leicht"}},
      {"a miss breaks the run upwards",
       "rrfrrrr",
       {"leicht", "leicht", "leicht", "leicht", "leicht", "leicht", "mittel"}},
      {"a task right between two shown keeps the level",
       "rrrfrfr",
       {"leicht", "leicht", "leicht", "mittel", "mittel", "mittel", "mittel"}},
  };
  for (const Case& c : cases) {
    const std::string count = std::to_string(c.levels.size());
    const Practised done = practise({"--grenzen", "-10", "10", "--seed", "7",
                                     "--anzahl", count, "--stufe", "auto"},
                                    c.plan);
    EXPECT_EQ(done.status, 0) << c.name << done.errors;
    EXPECT_EQ(joined(levels_of(done.screen)), joined(c.levels))
        << c.name << "\n"
        << done.screen;
    // The review names each task's level.
    for (size_t i = 0; i < c.levels.size(); ++i) {
      const std::string row = "\nAufgabe " + std::to_string(i + 1) +
                              " (Stufe " + c.levels[i] + "): ";
      EXPECT_GT(done.screen.find(row), done.screen.find("\nRueckblick\n"))
          << c.name << ": " << row << "\n"
          << done.screen;
    }
  }
}

// The statements of the tasks on `screen`, in order.
std::vector<std::string> statements(const std::string& screen) {
  // Five lines from "Der Punkt M(… ) liegt".
  std::vector<std::string> found;
  for (size_t at = screen.find("Der Punkt M("); at != std::string::npos;
       at = screen.find("Der Punkt M(", at + 1)) {
    size_t end = at;
    for (int line = 0; line < 5 && end != std::string::npos; ++line) {
      end = screen.find('\n', end);
      if (end != std::string::npos) ++end;
    }
    if (end != std::string::npos) found.push_back(screen.substr(at, end - at));
  }
  return found;
}

TEST(UebenTest, EachLevelsTasksAreItsOwnDrawFromTheSeedAndPassItsFilter) {
  const Bounds bounds{-10, 10};
  const std::vector<std::string> args = {"--grenzen", "-10",     "10",
                                         "--seed",    "7",       "--anzahl",
                                         "7",         "--stufe", "auto"};
  const Practised first = practise(args, "rrrffrr");
  const Practised again = practise(args, "rrrffrr");
  EXPECT_EQ(first.screen, again.screen);
  const Practised other = practise(args, "rrrrrrr");
  EXPECT_NE(first.screen, other.screen);

  // Task k at a level is task k of that level's own draw with the seed.
  for (const Practised* done : {&first, &other}) {
    const std::vector<std::string> levels = levels_of(done->screen);
    const std::vector<std::string> shown = statements(done->screen);
    ASSERT_EQ(shown.size(), levels.size()) << done->screen;
    std::map<std::string, size_t> taken;
    for (size_t i = 0; i < levels.size(); ++i) {
      const Level& level = *find_level(levels[i]);
      DrawRequest request;
      request.bounds = bounds;
      request.count = 7;
      request.seed = 7;
      request.filter = level.filter();
      const DrawnSheet drawn = draw_sheet(request);
      ASSERT_LT(taken[levels[i]], drawn.tasks.size()) << levels[i];
      const Task task = drawn.tasks[taken[levels[i]]++];
      EXPECT_TRUE(level.filter().passes(task.length, task.t, task.s))
          << levels[i] << " task " << i + 1;
      const Point M = read_point(shown[i], "M");
      const Point w = read_point(shown[i], "w");
      EXPECT_EQ(M, task.M) << "task " << i + 1 << "\n" << shown[i];
      EXPECT_EQ(w, task.w) << "task " << i + 1 << "\n" << shown[i];
    }
  }
}

TEST(UebenTest, EveryTaskOfEachLevelPassesItsFilter) {
  // Long practices that walk every level: each statement's |w|, s and d
  // (s read off d / |w|) against the level it was shown at.
  for (const uint64_t seed : {1, 2, 3}) {
    const Practised done =
        practise({"--grenzen", "-12", "12", "--seed", std::to_string(seed),
                  "--anzahl", "16", "--stufe", "auto"},
                 "rrrrrrffffrrrrrr");
    const std::vector<std::string> levels = levels_of(done.screen);
    const std::vector<std::string> shown = statements(done.screen);
    ASSERT_EQ(levels.size(), 16u) << done.screen;
    for (size_t i = 0; i < shown.size(); ++i) {
      const Point w = read_point(shown[i], "w");
      const auto length = static_cast<uint64_t>(std::llround(std::sqrt(
          static_cast<double>(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]))));
      const int64_t d = number_after(shown[i], "den Abstand ");
      ASSERT_GT(d, 0) << shown[i];
      const Level& level = *find_level(levels[i]);
      const TaskFilter filter = level.filter();
      const auto s = d / static_cast<int64_t>(length);
      EXPECT_TRUE(filter.length.contains(static_cast<int64_t>(length)) &&
                  filter.s.contains(s) && filter.d.contains(d))
          << "seed " << seed << " task " << i + 1 << " at " << levels[i]
          << ":\n"
          << shown[i];
    }
  }
}

TEST(UebenTest, WhereALevelHasNoTasksThePracticeStaysAndSaysSoOnce) {
  // At the default bounds only leicht has tasks without A or B at P.
  const Practised done =
      practise({"--seed", "7", "--anzahl", "8", "--stufe", "auto"}, "rrrrrrrr");
  EXPECT_EQ(done.status, 0) << done.errors;
  EXPECT_EQ(joined(levels_of(done.screen)),
            "leicht leicht leicht leicht leicht leicht leicht leicht ");
  const std::string note =
      "Auf der Stufe mittel gibt es keine weitere Aufgabe; weiter mit der "
      "Stufe leicht.\n";
  const size_t at = done.screen.find(note);
  ASSERT_NE(at, std::string::npos) << done.screen;
  EXPECT_EQ(done.screen.find(note, at + 1), std::string::npos);
  // It comes with the fourth task, the first after the move up.
  EXPECT_NE(done.screen.find("Aufgabe 4 von 8 (Stufe leicht)\n" + note),
            std::string::npos)
      << done.screen;
  EXPECT_NE(done.screen.find("Ergebnis: 8 von 8 Aufgaben richtig\n"),
            std::string::npos);
}

TEST(UebenTest, AutoIsAPracticesLevelAloneAndTakesNoFilters) {
  const Practised beside =
      practise({"--stufe", "auto", "--laenge", "3", "--seed", "1"}, "");
  EXPECT_EQ(beside.status, 2);
  EXPECT_NE(beside.errors.find("bitte nur eines von beiden angeben"),
            std::string::npos)
      << beside.errors;
  const Practised none =
      practise({"--stufe", "auto", "--grenzen", "0", "8", "--seed", "1"}, "");
  EXPECT_EQ(none.status, 1) << none.screen;
  EXPECT_NE(none.errors.find("keine Aufgabe"), std::string::npos)
      << none.errors;
}

}  // namespace
}  // namespace aufgaben
