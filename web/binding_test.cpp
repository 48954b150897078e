#include "web/binding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "package/package.h"
#include "request/levels.h"
#include "request/page_form.h"
#include "sample/draw.h"
#include "sheet/sheet.h"
#include "testing/string_sink.h"

namespace aufgaben::web {
namespace {

// The page's fields, as its script hands them to the core: form-encoded
// by their keys, every character but letters and digits escaped.
struct Settings {
  std::string_view lower;
  std::string_view upper;
  std::string_view count;
  std::string_view seed;
  std::string_view length = {};
  std::string_view s = {};
  std::string_view d = {};
};

std::string encoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string fields(const Settings& settings, std::string_view rest = "") {
  std::string text =
      "unten=" + encoded(settings.lower) + "&oben=" + encoded(settings.upper) +
      "&anzahl=" + encoded(settings.count) + "&seed=" + encoded(settings.seed) +
      "&laenge=" + encoded(settings.length) + "&faktor=" + encoded(settings.s) +
      "&abstand=" + encoded(settings.d);
  if (!rest.empty()) text.append("&").append(rest);
  return text;
}

TEST(BindingTest, FieldsThatCannotBeReadAreRefusedNamingTheField) {
  struct Case {
    Settings settings;
    std::string error;  // as it stands in the JSON answer
  };
  const Case cases[] = {
      {{"x", "5", "", ""}, "Untere Grenze: 'x' ist keine ganze Zahl"},
      {{"-5", "0x5", "", ""}, "Obere Grenze: '0x5' ist keine ganze Zahl"},
      // A field left empty is asked for; spaces inside a number are no
      // number.
      {{"", "5", "", ""}, "Untere Grenze: bitte eine ganze Zahl eingeben"},
      {{"-5", "\u00A0", "", ""},
       "Obere Grenze: bitte eine ganze Zahl eingeben"},
      {{"1 2", "5", "", ""}, "Untere Grenze: '1 2' ist keine ganze Zahl"},
      {{"\u22125\u20090", "5", "", ""},
       "Untere Grenze: '-5 0' ist keine ganze Zahl"},
      {{"-5", "5", "", "", "3-9"},
       "Länge |w|: '3-9' ist kein Bereich; bitte die zwei Zahlen mit "
       "Leerzeichen: 3 9"},
      {{"\x01", "5", "", ""}, "Untere Grenze: '\\u0001' ist keine ganze Zahl"},
      {{"a\"b", "5", "", ""}, "Untere Grenze: 'a\\\"b' ist keine ganze Zahl"},
      {{"2147483648", "5", "", ""},
       "Untere Grenze: 2147483648 liegt nicht zwischen -2147483648 und "
       "2147483647"},
      {{"5", "-5", "", ""},
       "Grenzen: die untere Grenze 5 liegt über der oberen \u22125"},
      {{"-5", "5", "0", ""}, "Anzahl: 0 liegt nicht zwischen 1 und 1000"},
      {{"-5", "5", "1001", ""}, "Anzahl: 1001 liegt nicht zwischen 1 und 1000"},
      {{"-5", "5", "3", "-1"},
       "Seed: -1 liegt nicht zwischen 0 und 18446744073709551615"},
      {{"-5", "5", "3", "18446744073709551616"},
       "Seed: 18446744073709551616 liegt nicht zwischen 0 und "
       "18446744073709551615"},
      {{"1", "1", "", ""},
       "Zwischen den Grenzen 1 und 1 gibt es keine "
       "Aufgabe."},
      {{"20000", "2147483647", "", ""},
       "Grenzen zu weit für ihren Abstand von 0: bei diesen Grenzen darf die "
       "Grenze, die 0 näher liegt, höchstens 16383 von 0 entfernt sein"},
      {{"-5", "5", "", "", "0"},
       "Länge |w|: 0 liegt nicht zwischen 1 und 2147483647"},
      {{"-5", "5", "", "", "", "-2"},
       "Faktor s: '-2' bitte ohne Vorzeichen (ganze Zahlen ab 1)"},
      {{"-5", "5", "", "", "", "2 bis 1"},
       "Faktor s: 2 bis 1 ist kein Bereich (die erste Zahl ist größer)"},
      {{"-5", "5", "", "", "", "", "1 2 3"},
       "Abstand d: '1 2 3' ist weder eine Zahl noch ein Bereich wie 1 bis 3"},
      {{"-5", "5", "", "", "", "", "sechs"},
       "Abstand d: 'sechs' ist keine ganze Zahl"},
      // Of length 1733 every direction has a coordinate below 1000.
      {{"1000", "9000000", "", "", "1733"},
       "Zwischen den Grenzen 1000 und 9000000 ließ sich in angemessener Zeit "
       "keine Aufgabe finden, die zum Filter passt."},
      {{"-5", "5", "", "", "", "3"},
       "Zwischen den Grenzen \u22125 und 5 gibt es keine Aufgabe, die zum "
       "Filter "
       "passt."},
      {{"-2147483648", "2147483647", "", "", "", "", "1 bis 1000000"},
       "Grenzen zu weit für den Filter: mit mehr als 2001 ganzen Zahlen "
       "zwischen den Grenzen darf ein Filter höchstens 524288 Längen |w| "
       "zulassen (mit der Länge, oder mit dem Abstand geteilt durch das "
       "kleinste s), dieser lässt 1000000 zu, und unter allen Aufgaben "
       "dieser Grenzen passt zu selten eine; ein Filter nur für s geht bei "
       "diesen Grenzen auch"},
  };
  for (const Case& c : cases) {
    const std::string expected = R"({"ok":false,"error":")" + c.error + R"("})";
    EXPECT_EQ(sheet(fields(c.settings, "format=text"), ""), expected)
        << "'" << c.settings.lower << "' '" << c.settings.upper << "' '"
        << c.settings.count << "' '" << c.settings.seed << "'";
    Practice practice;
    EXPECT_EQ(practice.start(fields(c.settings)), expected)
        << "'" << c.settings.lower << "' '" << c.settings.upper << "' '"
        << c.settings.count << "' '" << c.settings.seed << "'";
  }
}

// A number as phones and word processors type it (U+2212 or the en dash
// for the minus, no-break, narrow and thin spaces around it or between a
// range's ends) is the number, as in the practice: the same sheet.
TEST(BindingTest, NumbersTypedOnAPhoneOrPastedFromADocumentAreTheNumbers) {
  struct Case {
    Settings typed;
    Settings plain;
  };
  const Case cases[] = {
      {{"\u22127", "7", "3", "11"}, {"-7", "7", "3", "11"}},
      {{"\u20137", "\u00A07\u202F", " 3 ", "\u200911"}, {"-7", "7", "3", "11"}},
      {{"-9", "9", "2", "5", "3\u202F9", "1\u00A0bis\u20092"},
       {"-9", "9", "2", "5", "3 9", "1 2"}},
  };
  for (const Case& c : cases) {
    const std::string plain = sheet(fields(c.plain, "format=text"), "");
    ASSERT_TRUE(plain.starts_with(R"({"ok":true)")) << plain;
    EXPECT_EQ(sheet(fields(c.typed, "format=text"), ""), plain)
        << "'" << c.typed.lower << "' '" << c.typed.upper << "' '"
        << c.typed.count << "' '" << c.typed.seed << "' '" << c.typed.length
        << "' '" << c.typed.s << "'";
  }
}

TEST(BindingTest, CountIsThatOfAufgabenAnzahlAndRefusesWhatItRefuses) {
  int calls = 0;
  EXPECT_EQ(count(fields({"-5", "5", "", ""}), [&calls](double) { ++calls; }),
            R"({"ok":true,"count":"384","shown":["Zwischen )"
            "\u22125 und 5 gibt es \",\"384\",\" Aufgaben.\"]}");
  EXPECT_GT(calls, 0);
  EXPECT_EQ(count(fields({"5", "x", "", ""}), nullptr),
            R"({"ok":false,"error":"Obere Grenze: 'x' ist keine ganze Zahl"})");
}

// As the sheets write numbers: a real minus sign, and the count's digits
// grouped by threes with narrow no-break spaces.
TEST(BindingTest, CountIsShownWithMinusSignsAndItsDigitsGrouped) {
  EXPECT_EQ(count(fields({"-10", "010", "", ""}), nullptr),
            R"({"ok":true,"count":"352032","shown":["Zwischen )"
            "\u221210 und 10 gibt es \",\"352\u202F032\",\" Aufgaben.\"]}");
}

// The filters are read as the command line reads them, in the page's
// words ("1 bis 2"), and count and draw what aufgaben counts and draws.
TEST(BindingTest, FiltersCountAndDrawAsOnTheCommandLine) {
  EXPECT_EQ(count(fields({"-5", "5", "", "", "3", " 2 ", ""}), nullptr),
            R"({"ok":true,"count":"48","shown":["Zwischen )"
            "\u22125 und 5 gibt es \",\"48\",\" Aufgaben, die zum Filter "
            "passen.\"]}");
  EXPECT_EQ(count(fields({"-5", "5", "", "", "", "", "6"}), nullptr),
            R"({"ok":true,"count":"144","shown":["Zwischen )"
            "\u22125 und 5 gibt es \",\"144\",\" Aufgaben, die zum Filter "
            "passen.\"]}");
  // As a phone types it: no-break and thin spaces around "bis".
  EXPECT_EQ(count(fields({"-5", "5", "", "",
                          "3\xC2\xA0"
                          "bis\xE2\x80\x89"
                          "3",
                          "2", ""}),
                  nullptr),
            R"({"ok":true,"count":"48","shown":["Zwischen )"
            "\u22125 und 5 gibt es \",\"48\",\" Aufgaben, die zum Filter "
            "passen.\"]}");
  DrawRequest request;
  request.bounds = {-20, 20};
  request.count = 4;
  request.seed = 9;
  request.filter.s = {1, 2};
  request.filter.d = {10, 30};
  const DrawnSheet drawn = draw_sheet(request);
  SheetInfo info;
  info.bounds = request.bounds;
  info.seed = 9;
  info.filter = request.filter;
  StringSink expected;
  {
    Output out(expected);
    write_text_sheet(drawn.tasks, info, out);
  }
  const std::string answer = sheet(
      fields({"-20", "20", "4", "9", "", "1 bis 2", "10 30"}, "format=text"),
      "");
  ASSERT_TRUE(answer.starts_with(R"({"ok":true,"seed":"9")")) << answer;
  std::string escaped;
  for (const char c : expected.text) {
    escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  EXPECT_NE(answer.find(escaped), std::string::npos) << answer;
  EXPECT_NE(expected.text.find("Seed 9, s = 1 bis 2, d = 10 bis 30"),
            std::string::npos);
}

// A coordinate as the page says it, with a real minus sign (U+2212).
std::string page_number(int64_t v) {
  return v < 0 ? "\u2212" + std::to_string(-v) : std::to_string(v);
}

std::string point(const Point& p) {
  return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " +
         std::to_string(p[2]);
}

// "(1 | −2 | 3)", as the page's review writes a point.
std::string page_point(const Point& p) {
  return "(" + page_number(p[0]) + " | " + page_number(p[1]) + " | " +
         page_number(p[2]) + ")";
}

// ["x₁","x₃"]: the names of the coordinates where `typed` is not `right`.
std::string wrong_names(const Point& typed, const Point& right) {
  static constexpr std::string_view kNames[] = {"x₁", "x₂", "x₃"};
  std::string json = "[";
  for (size_t i = 0; i < 3; ++i) {
    if (typed[i] == right[i]) continue;
    json += json.size() > 1 ? ",\"" : "\"";
    json.append(kNames[i]).append("\"");
  }
  return json + "]";
}

// A row of the review at the end of a practice without levels.
std::string review_row(size_t number, std::string_view verdict,
                       const std::vector<Point>& typed, const Task& task,
                       std::string_view mistake = "") {
  std::string row = R"({"number":)" + std::to_string(number) +
                    R"(,"level":"","verdict":")" + std::string(verdict) +
                    R"(","right":)" +
                    (verdict == "richtig" ? "true" : "false") + R"(,"typed":[)";
  for (size_t i = 0; i < typed.size(); ++i) {
    row += (i > 0 ? ",\"" : "\"") + page_point(typed[i]) + "\"";
  }
  return row + R"(],"solution":[")" + page_point(task.A) + R"(",")" +
         page_point(task.B) + R"("],"mistake":")" + std::string(mistake) +
         R"("})";
}

TEST(BindingTest, PracticeFollowsTheRulesOfUebenStepByStep) {
  const DrawnSheet drawn = draw_sheet({-5, 5}, 3, 7);
  ASSERT_EQ(drawn.tasks.size(), 3u);
  const Task& first = drawn.tasks[0];
  const Task& second = drawn.tasks[1];
  const Task& third = drawn.tasks[2];
  // A point off the line in every task of this draw, and outside the
  // bounds, so that each of its coordinates is wrong.
  const std::string off = "9 9 9";
  const Point off_point = {9, 9, 9};
  const std::string kOffLine =
      "Der Punkt liegt nicht auf g: auf g liegen nur Punkte P + r·w⃗, mit "
      "derselben Zahl r für alle drei Koordinaten.";
  const std::string kTwice =
      "A und B müssen verschiedene Punkte sein: der Punkt stimmt, gesucht ist "
      "noch der andere.";

  Practice practice;
  EXPECT_EQ(practice.start(fields({"-5", "5", "3", "7"})),
            R"({"ok":true,"seed":"7","notes":[],"tasks":3})");
  EXPECT_EQ(practice.answer("1 2 3", "1 2 3"),
            R"({"ok":false,"error":"Keine Aufgabe offen"})");
  const std::string task = practice.next();
  EXPECT_TRUE(task.starts_with(
      R"({"ok":true,"kind":"task","number":1,"of":3,"statement":"<p>Die Gerade <math><mi>g</mi></math> hat den Aufpunkt <math>)"))
      << task;
  EXPECT_TRUE(task.ends_with(R"(haben.</p>\n","asks":"both"})")) << task;

  struct Step {
    std::string first;
    std::string second;
    std::string answer;
    bool next = false;  // take the next task before this step
  };
  const Step steps[] = {
      {"?", "",
       R"({"ok":true,"kind":"hint","text":"Tipp: |w⃗| = )" +
           std::to_string(first.length) + "\"}"},
      {"1 2", "?",
       R"({"ok":true,"kind":"no_point","field":"A","text":"Bitte drei ganze Zahlen eingeben, etwa 1 2 3 oder (1|2|3)."})"},
      {point(first.A), "x",
       R"({"ok":true,"kind":"no_point","field":"B","text":"Bitte drei ganze Zahlen eingeben, etwa 1 2 3 oder (1|2|3)."})"},
      // Exchanged is right too.
      {point(first.B), "(" + point(first.A) + ")",
       R"({"ok":true,"kind":"right","text":"Richtig!","asks":"done"})"},
      {"1 2 3", "1 2 3", R"({"ok":false,"error":"Keine Aufgabe offen"})"},
      {off, point(second.B),
       R"({"ok":true,"kind":"one_right","text":"Der Punkt ()" +
           page_number(second.B[0]) + " | " + page_number(second.B[1]) + " | " +
           page_number(second.B[2]) +
           R"() stimmt, der andere nicht. Noch ein Versuch:\n)" + kOffLine +
           R"(","asks":"other","from":"A","wrong":{"Punkt":)" +
           wrong_names(off_point, second.A) + R"(},"mistake":")" + kOffLine +
           R"("})",
       true},
      {point(second.A), "",
       R"({"ok":true,"kind":"right","text":"Richtig!","asks":"done"})"},
      // The same right point twice is no answer; the page's words for it
      // have umlauts.
      {point(third.A), point(third.A),
       R"({"ok":true,"kind":"try_again","text":"Leider nicht richtig. Noch ein Versuch:\n)" +
           kTwice + R"(","asks":"both","wrong":{"A":[],"B":)" +
           wrong_names(third.A, third.B) + R"(},"mistake":")" + kTwice +
           R"("})",
       true},
  };
  for (const Step& step : steps) {
    if (step.next) practice.next();
    EXPECT_EQ(practice.answer(step.first, step.second), step.answer)
        << "'" << step.first << "' '" << step.second << "'";
  }
  // The second miss ends the task with the steps and the sketch, and
  // the wrong coordinates of what stands typed: the right point in B, the
  // point off g held against the other solution.
  const std::string solved = practice.answer(off, point(third.A));
  EXPECT_TRUE(solved.starts_with(
      R"({"ok":true,"kind":"solved","text":"","asks":"done","wrong":{"A":)" +
      wrong_names(off_point, third.B) + R"(,"B":[]},"mistake":")" + kOffLine +
      R"(","solution":"<p>Die Lösung:</p>\n<p class=\"schritt\"><math>)"))
      << solved;
  EXPECT_NE(solved.find("<title>Skizze zu Aufgabe 3</title>"),
            std::string::npos);
  // The review: what stands typed last, the exchanged points as typed,
  // the point typed at Punkt in the field of the wrong one, and the
  // mistake of a task not right.
  const std::string end =
      R"({"ok":true,"kind":"end","result":"Ergebnis: 2 von 3 Aufgaben richtig","review":[)" +
      review_row(1, "richtig", {first.B, first.A}, first) + "," +
      review_row(2, "richtig", {second.A, second.B}, second) + "," +
      review_row(3, "nicht richtig", {off_point, third.A}, third, kOffLine) +
      "]}";
  EXPECT_EQ(practice.next(), end);
  EXPECT_EQ(practice.next(), end);
}

// The verdicts of the rows of a review, in their order, "; " between.
std::string verdicts(const std::string& end) {
  std::string list;
  static constexpr std::string_view kKey = R"("verdict":")";
  for (size_t at = end.find(kKey); at != std::string::npos;
       at = end.find(kKey, at)) {
    at += kKey.size();
    list += (list.empty() ? "" : "; ") + end.substr(at, end.find('"', at) - at);
  }
  return list;
}

// The result counts the tasks finished, right or solved; a task left
// half-way or passed over counts for nothing, and ending before any task
// is finished says so. The review lists every task, with how it stands.
// Each row ends with "q" (or Beenden) and then asks for the next task,
// which repeats the end.
TEST(BindingTest, QuittingCountsOnlyTheTasksFinished) {
  const DrawnSheet drawn = draw_sheet({-5, 5}, 4, 11);
  ASSERT_EQ(drawn.tasks.size(), 4u);
  const auto right = [&](size_t k) {
    return std::pair{point(drawn.tasks[k].A), point(drawn.tasks[k].B)};
  };
  const std::pair<std::string, std::string> miss{"9 9 9", "8 8 8"};
  const std::pair<std::string, std::string> next{"", ""};  // Weiter
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> steps;
    bool finish;  // Beenden, else "q" in A
    std::string result;
    std::string verdicts;
    // How many rows of the review show the right points: those answered
    // at least once; ending before an answer shows no solution.
    size_t solutions;
  };
  const Case cases[] = {
      {"q in the first task",
       {next},
       false,
       "Ergebnis: keine Aufgabe beantwortet",
       "nicht beendet; nicht begonnen; nicht begonnen; nicht begonnen",
       0},
      {"Beenden in the first task",
       {next},
       true,
       "Ergebnis: keine Aufgabe beantwortet",
       "nicht beendet; nicht begonnen; nicht begonnen; nicht begonnen",
       0},
      {"Beenden in the first task after a miss",
       {next, miss},
       true,
       "Ergebnis: keine Aufgabe beantwortet",
       "nicht beendet; nicht begonnen; nicht begonnen; nicht begonnen",
       1},
      {"the first passed over, q in the second",
       {next, next},
       false,
       "Ergebnis: keine Aufgabe beantwortet",
       "nicht beendet; nicht beendet; nicht begonnen; nicht begonnen",
       0},
      {"one right, q in the second",
       {next, right(0), next},
       false,
       "Ergebnis: 1 von 1 Aufgabe richtig",
       "richtig; nicht beendet; nicht begonnen; nicht begonnen",
       1},
      {"one solved, Beenden after it",
       {next, miss, miss},
       true,
       "Ergebnis: 0 von 1 Aufgabe richtig",
       "nicht richtig; nicht begonnen; nicht begonnen; nicht begonnen",
       1},
      {"one solved, one right, q in the third",
       {next, miss, miss, next, right(1), next, miss},
       false,
       "Ergebnis: 1 von 2 Aufgaben richtig",
       "nicht richtig; richtig; nicht beendet; nicht begonnen",
       3},
  };
  for (const Case& c : cases) {
    Practice practice;
    practice.start(fields({"-5", "5", "4", "11"}));
    for (const auto& [a, b] : c.steps) {
      if (a.empty()) {
        practice.next();
      } else {
        practice.answer(a, b);
      }
    }
    const std::string end =
        c.finish ? practice.finish() : practice.answer("q", "");
    EXPECT_TRUE(end.starts_with(R"({"ok":true,"kind":"end","result":")" +
                                c.result + R"(","review":[{"number":1,)"))
        << c.name << ": " << end;
    EXPECT_EQ(verdicts(end), c.verdicts) << c.name;
    size_t solutions = 0;
    for (size_t at = end.find(R"("solution":[")"); at != std::string::npos;
         at = end.find(R"("solution":[")", at + 1)) {
      ++solutions;
    }
    EXPECT_EQ(solutions, c.solutions) << c.name << ": " << end;
    EXPECT_EQ(practice.next(), end) << c.name;
  }
}

// The page starts every practice on the one Practice of its worker: a new
// start forgets what the last practice counted.
TEST(BindingTest, ASecondPracticeOnTheSameObjectCountsOnlyItsOwn) {
  const DrawnSheet drawn = draw_sheet({-5, 5}, 2, 3);
  ASSERT_EQ(drawn.tasks.size(), 2u);
  Practice practice;
  practice.start(fields({"-5", "5", "2", "3"}));
  practice.next();
  practice.answer(point(drawn.tasks[0].A), point(drawn.tasks[0].B));
  practice.next();
  practice.answer(point(drawn.tasks[1].A), point(drawn.tasks[1].B));
  EXPECT_EQ(verdicts(practice.next()), "richtig; richtig");

  practice.start(fields({"-5", "5", "2", "3"}));
  EXPECT_EQ(
      practice.report("50"),
      R"({"ok":true,"score":"0","status":"incomplete","suspend":"1;0;0"})");
  EXPECT_NE(practice.next().find(R"("number":1,"of":2)"), std::string::npos);
  practice.answer("9 9 9", "8 8 8");
  practice.answer("9 9 9", "8 8 8");
  EXPECT_EQ(
      practice.report("50"),
      R"({"ok":true,"score":"0","status":"incomplete","suspend":"1;1;0"})");
  // The review of the second practice: its own first task, with what
  // stood typed in it, and the second not begun.
  const std::string end = practice.finish();
  EXPECT_TRUE(end.starts_with(
      R"x({"ok":true,"kind":"end","result":"Ergebnis: 0 von 1 Aufgabe richtig","review":[{"number":1,"level":"","verdict":"nicht richtig","right":false,"typed":["(9 | 9 | 9)","(8 | 8 | 8)"],)x"))
      << end;
  EXPECT_EQ(verdicts(end), "nicht richtig; nicht begonnen");
}

// Stufe „automatisch“: a scripted student, right at the first try or
// missing twice, against the levels' own draws with the practice's seed.
// Each task is the next of its level, named with it in the task and in
// the review; three right in a row move one up, two solved one down. A
// point typed at Punkt that ends the task is marked in the field Punkt.
TEST(BindingTest, APracticeAtAutomatischFollowsTheStudentAndNamesTheLevel) {
  DrawRequest request;
  request.bounds = {-10, 10};
  request.count = 8;
  request.seed = 7;
  const LevelsDrawn levels = draw_levels(request);
  ASSERT_TRUE(levels.drawn.drawn());
  // The tasks of each level, in their order.
  std::vector<TaskSpan> of_level;
  TaskSpan rest = levels.drawn.tasks;
  for (const size_t size : levels.sizes) {
    ASSERT_GE(size, 4u);
    of_level.push_back(rest.first(size));
    rest = rest.subspan(size);
  }
  struct Case {
    std::string name;
    std::string answers;         // r: right at the first try, x: missed twice
    std::vector<size_t> levels;  // of the tasks in turn
  };
  const Case cases[] = {
      {"right every time", "rrrrrrrr", {0, 0, 0, 1, 1, 1, 2, 2}},
      {"up, then two solved", "rrrxxrrr", {0, 0, 0, 1, 1, 0, 0, 0}},
      {"solved at the first level", "xxxrrrrr", {0, 0, 0, 0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Practice practice;
    ASSERT_EQ(practice.start(fields({"-10", "10", "8", "7"}, "stufe=auto")),
              R"({"ok":true,"seed":"7","notes":[],"tasks":8})")
        << c.name;
    std::vector<size_t> used(kLevels.size());
    std::string review_levels;
    for (size_t k = 0; k < c.answers.size(); ++k) {
      const size_t level = c.levels[k];
      const Task& task = of_level[level][used[level]++];
      const std::string_view name = kLevels[level].name;
      const std::string next = practice.next();
      EXPECT_NE(next.find(R"("asks":"both","level":")" + std::string(name) +
                          R"(","note":""})"),
                std::string::npos)
          << c.name << ", task " << k + 1 << ": " << next;
      if (c.answers[k] == 'r') {
        EXPECT_NE(practice.answer(point(task.A), point(task.B))
                      .find(R"("kind":"right")"),
                  std::string::npos)
            << c.name << ", task " << k + 1;
      } else {
        // B right, then a point off g at Punkt: the mark stands in Punkt.
        practice.answer("11 11 11", point(task.B));
        EXPECT_NE(
            practice.answer("11 11 11", "")
                .find(
                    R"("kind":"solved","text":"","asks":"done","wrong":{"Punkt":["x₁","x₂","x₃"]})"),
            std::string::npos)
            << c.name << ", task " << k + 1;
      }
      review_levels += (k > 0 ? "; " : "") + std::string(name);
    }
    const std::string end = practice.next();
    std::string levels_reviewed;
    static constexpr std::string_view kKey = R"("level":")";
    for (size_t at = end.find(kKey); at != std::string::npos;
         at = end.find(kKey, at)) {
      at += kKey.size();
      levels_reviewed += (levels_reviewed.empty() ? "" : "; ") +
                         end.substr(at, end.find('"', at) - at);
    }
    EXPECT_EQ(levels_reviewed, review_levels) << c.name;
  }
}

TEST(BindingTest, ReportsForAPlatformAndResumesWhereItWasLeft) {
  const DrawnSheet drawn = draw_sheet({-5, 5}, 3, 4);
  ASSERT_EQ(drawn.tasks.size(), 3u);
  Practice practice;
  practice.start(fields({"-5", "5", "3", "4"}));
  EXPECT_EQ(
      practice.report("50"),
      R"({"ok":true,"score":"0","status":"incomplete","suspend":"1;0;0"})");
  practice.next();
  practice.answer(point(drawn.tasks[0].A), point(drawn.tasks[0].B));
  // A task begun but not over is not counted as done.
  practice.next();
  EXPECT_EQ(
      practice.report("50"),
      R"({"ok":true,"score":"33","status":"incomplete","suspend":"1;1;1"})");

  Practice again;
  again.start(fields({"-5", "5", "3", "4"}));
  EXPECT_EQ(again.resume("1;1;1"), R"({"ok":true})");
  EXPECT_NE(again.next().find(R"("number":2,"of":3)"), std::string::npos);
  again.answer(point(drawn.tasks[1].B), point(drawn.tasks[1].A));
  again.next();
  again.answer("9 9 9", "9 9 9");
  EXPECT_EQ(
      again.report("67"),
      R"({"ok":true,"score":"66","status":"incomplete","suspend":"1;2;2"})");
  again.answer("9 9 9", "9 9 9");
  // 2 of 3 right is 66 %, below a mastery of 67 and not below 66.
  EXPECT_EQ(again.report("67"),
            R"({"ok":true,"score":"66","status":"failed","suspend":"1;3;2"})");
  EXPECT_EQ(again.report("66"),
            R"({"ok":true,"score":"66","status":"passed","suspend":"1;3;2"})");
  // The end, then the review of the three tasks, those finished before
  // the resumption among them.
  const std::string again_end = again.next();
  EXPECT_TRUE(again_end.starts_with(
      R"({"ok":true,"kind":"end","result":"Ergebnis: 2 von 3 Aufgaben richtig","review":[{"number":1,"level":"","verdict":"vorher beendet",)"))
      << again_end;
  EXPECT_NE(again_end.find(R"({"number":3,)"), std::string::npos) << again_end;

  // Two done, one of them right: back at the third, and the one right
  // counted as right, the two done as done.
  Practice uneven;
  uneven.start(fields({"-5", "5", "3", "4"}));
  EXPECT_EQ(uneven.resume("1;2;1"), R"({"ok":true})");
  EXPECT_EQ(
      uneven.report("50"),
      R"({"ok":true,"score":"33","status":"incomplete","suspend":"1;2;1"})");
  EXPECT_NE(uneven.next().find(R"("number":3,"of":3)"), std::string::npos);
  uneven.answer(point(drawn.tasks[2].A), point(drawn.tasks[2].B));
  EXPECT_EQ(uneven.report("50"),
            R"({"ok":true,"score":"66","status":"passed","suspend":"1;3;2"})");
  // The end, then the review of the three tasks, those finished before
  // the resumption among them.
  const std::string uneven_end = uneven.next();
  EXPECT_TRUE(uneven_end.starts_with(
      R"({"ok":true,"kind":"end","result":"Ergebnis: 2 von 3 Aufgaben richtig","review":[{"number":1,"level":"","verdict":"vorher beendet",)"))
      << uneven_end;
  EXPECT_NE(uneven_end.find(R"({"number":3,)"), std::string::npos)
      << uneven_end;

  for (const char* bad : {"", "1", "1;2", "2;1;1", "1;4;0", "1;1;2", "1;x;0",
                          "1;-1;0", "1;1;1;1"}) {
    Practice other;
    other.start(fields({"-5", "5", "3", "4"}));
    EXPECT_TRUE(other.resume(bad).starts_with(R"({"ok":false)")) << bad;
  }
  EXPECT_TRUE(practice.report("101").starts_with(R"({"ok":false)"));
}

// The content of a package page's settings element, as the browser hands
// it to the page: the attribute with its &amp; read as &.
std::string settings_of_package(size_t count, const SheetInfo& info,
                                int mastery) {
  const std::vector<PackageFile> files = scorm_package(
      count, info, mastery,
      R"(<head><meta name="aufgaben-lernpaket" content=""></head>)");
  const std::string& page = files.at(1).bytes;
  const std::string_view open = R"(name="aufgaben-lernpaket" content=")";
  const size_t from = page.find(open) + open.size();
  std::string content = page.substr(from, page.find('"', from) - from);
  for (size_t at = content.find("&amp;"); at != std::string::npos;
       at = content.find("&amp;", at + 1)) {
    content.replace(at, 5, "&");
  }
  return content;
}

TEST(BindingTest, APackagesSettingsReadBackAsTheFieldsItWasMadeWith) {
  struct Case {
    size_t count;
    SheetInfo info;
    int mastery;
    std::string expected;
  };
  SheetInfo plain;
  plain.bounds = {-5, 5};
  plain.seed = 3;
  SheetInfo filtered;
  filtered.bounds = {-1000, 7};
  filtered.seed = 18446744073709551615U;
  filtered.filter.length = {3, 3};
  filtered.filter.s = {1, 20};
  filtered.filter.d = {6, 2147483647};
  // A package of today has no key for the box: its practice stays
  // unticked, whatever the page's plain form shows.
  SheetInfo without_p = plain;
  without_p.filter.ohne_p = true;
  const Case cases[] = {
      {4, plain, 50,
       R"({"ok":true,"unten":"-5","oben":"5","anzahl":"4","seed":"3",)"
       R"("laenge":"","faktor":"","abstand":"","ohne-p":false,)"
       R"("bestehen":"50"})"},
      {1000, filtered, 0,
       R"({"ok":true,"unten":"-1000","oben":"7","anzahl":"1000",)"
       R"("seed":"18446744073709551615","laenge":"3","faktor":"1 bis 20",)"
       R"("abstand":"6 bis 2147483647","ohne-p":false,"bestehen":"0"})"},
      {5, without_p, 50,
       R"({"ok":true,"unten":"-5","oben":"5","anzahl":"5","seed":"3",)"
       R"("laenge":"","faktor":"","abstand":"","ohne-p":true,)"
       R"("bestehen":"50"})"},
  };
  for (const Case& c : cases) {
    const std::string content = settings_of_package(c.count, c.info, c.mastery);
    EXPECT_EQ(package_settings(content), c.expected) << content;
  }
}

TEST(BindingTest, SettingsNoPackageWritesAreRefused) {
  const std::string refused =
      R"({"ok":false,"error":"Das Lernpaket ist beschädigt: seine )"
      R"(Einstellungen sind unlesbar."})";
  for (const char* content : {
           "",
           "grenzen=-5,5&anzahl=4&seed=3",            // no pass mark
           "grenzen=-5&anzahl=4&seed=3&bestehen=50",  // bounds without comma
           "grenzen=-5,5&anzahl=4&seed=3&bestehen=50&anzahl=5",   // twice
           "grenzen=-5,5&anzahl=4&seed=3&bestehen=50&farbe=rot",  // unknown
           "grenzen=-5,5&anzahl=4&seed=3&bestehen=50&",  // an empty pair
           "grenzen=-5,5&anzahl&seed=3&bestehen=50",     // no value
       }) {
    EXPECT_EQ(package_settings(content), refused) << content;
  }
}

// A package comes as its files, which the page zips, with the name and
// media type of its download; the SCORM package carries the page it is
// given, its settings filled in.
TEST(BindingTest, APackageComesAsItsFilesAndCarriesThePageItIsGiven) {
  const std::string qti =
      sheet(fields({"-5", "5", "2", "7"}, "format=qti&ohne-loesungen=1"), "");
  EXPECT_TRUE(
      qti.starts_with(R"({"ok":true,"seed":"7","notes":[],"tasks":2,)"
                      R"("name":"aufgabenblatt-7-qti-ohne-loesungen.zip",)"
                      R"("type":"application/zip","files":[{"name":)"
                      R"("imsmanifest.xml","text":"<?xml )"))
      << qti;
  EXPECT_EQ(qti.find("\"document\""), std::string::npos) << qti;
  // Withheld solutions leave the items without feedback.
  EXPECT_EQ(qti.find("modalFeedback"), std::string::npos);
  EXPECT_NE(qti.find(R"({"name":"aufgabe_2.xml","text":")"), std::string::npos);

  const std::string page =
      R"(<html><head><meta name="aufgaben-lernpaket" content=""></head></html>)";
  const std::string scorm =
      sheet(fields({"-5", "5", "2", "7"}, "format=scorm&bestehen=70"), page);
  EXPECT_NE(scorm.find(R"({"name":"index.html","text":"<html><head><meta )"
                       R"(name=\"aufgaben-lernpaket\" content=\"grenzen=-5,5)"
                       R"(&amp;anzahl=2&amp;seed=7&amp;bestehen=70\"></head>)"
                       R"(</html>"})"),
            std::string::npos)
      << scorm;
  EXPECT_EQ(sheet(fields({"-5", "5", "2", "7"}, "format=scorm"), "<html>"),
            R"({"ok":false,"error":"SCORM: die Seite ist unvollständig und )"
            R"(kann sich nicht selbst einpacken."})");
  EXPECT_EQ(
      sheet(fields({"-5", "5", "2", "7"}, "format=scorm&gruppen=2"), page),
      R"x({"ok":false,"error":"Gruppen: nicht für SCORM-Pakete (möglich: )x"
      R"x(Text, JSON, LaTeX, HTML, Moodle, Word)"})x");
}

// The page's points belong to its class test: a json download carries
// them with the box ticked and leaves them, bad or not, without it.
TEST(BindingTest, AJsonDownloadCarriesThePointsOnlyWithTheClassTestTicked) {
  struct Case {
    std::string_view rest;
    bool points;
  };
  const Case cases[] = {
      {"format=json&klassenarbeit=1&punkte=2,0,3,3", true},
      {"format=json&klassenarbeit=0&punkte=2,0,3,3", false},
      {"format=json&klassenarbeit=0&punkte=1,1,2", false},
  };
  for (const Case& c : cases) {
    const std::string json = sheet(fields({"-5", "5", "2", "7"}, c.rest), "");
    EXPECT_TRUE(json.starts_with(R"({"ok":true,)")) << c.rest << ": " << json;
    EXPECT_EQ(
        json.find(R"(\"punkte\":{\"laenge\":2,\"s\":0,)") != std::string::npos,
        c.points)
        << c.rest << ": " << json;
  }
}

// The page shows the core's defaults in its fields, so that they stand in
// one place.
TEST(BindingTest, ThePagesDefaultsAreTheCoresOwn) {
  const std::string facts = page_facts();
  EXPECT_TRUE(facts.starts_with(R"({"ok":true,"css":")")) << facts;
  EXPECT_TRUE(facts.ends_with(
      R"("defaults":{"unten":"-5","oben":"5","blatt":"10","ueben":"5",)"
      R"("bestehen":"50","punkte":"1,1,1,1",)"
      R"("notenschluessel":"85,70,55,40,20"}})"))
      << facts;
  // Each part's form as it opens, the hints of the class test's empty
  // fields, and the fields of a download.
  for (const std::string_view part :
       {R"("blatt":{"unten":"-5","oben":"5","anzahl":"10","seed":"",)"
        R"("raster":false,"gruppen":"","klassenarbeit":false,"punkte":"",)",
        R"("ueben":{"unten":"-5","oben":"5","anzahl":"5","seed":"",)"
        R"("laenge":"","faktor":"","abstand":"","ohne-p":true,"stufe":""})",
        R"("anzahl":{"unten":"-5","oben":"5","laenge":"","faktor":"",)"
        R"("abstand":"","ohne-p":true,"stufe":""})",
        R"("downloads":{"format":"text","bestehen":"50",)"
        R"("ohne-loesungen":false,"nur-loesungen":false}})",
        R"("hints":{"blatt":{"punkte":"1,1,1,1",)"
        R"("notenschluessel":"85,70,55,40,20","titel":"Klassenarbeit"},)"
        R"("ueben":{},"anzahl":{}})",
        // The grade key's hint for each kind of key.
        R"("gradeKeyHints":{"":"85,70,55,40,20",)"
        R"("tendenzen":"95,90,85,80,75,70,65,60,55,50,45,40,33,27,20",)"
        R"("notenpunkte":"95,90,85,80,75,70,65,60,55,50,45,40,33,27,20"})"}) {
    EXPECT_NE(facts.find(part), std::string::npos) << part << "\n" << facts;
  }
  // The look of a class test's tables and page breaks comes along.
  EXPECT_NE(facts.find(".neue-seite { break-before: page;"), std::string::npos)
      << facts;
}

// A link opens as the page has always opened it: its part, every field of
// that part's form as the address gives it or at its default, and a bad
// address told with the fields read before the fault (or, not readable
// at all, or of no part, the sheet at its defaults).
TEST(BindingTest, AnAddressOpensItsPartWithTheFieldsItNames) {
  const std::string_view cases[][2] = {
      {"#blatt&klassenarbeit=1&notenart=tendenzen&titel=Klausur%20%26%20"
       "Co&kopfzeile=LK%20Q2%0AGTR",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
       R"x(ssenarbeit":true,"punkte":"","zeit":"","notenschluessel":")x"
       R"x(","notenart":"tendenzen","titel":"Klausur & Co","kopfzeile)x"
       R"x(":"LK Q2\nGTR","laenge":"","faktor":"","abstand":"","inhal)x"
       R"x(t":"","ohne-p":false,"stufe":""}})x"},
      {"", R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
           R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
           R"x(ssenarbeit":false,"punkte":"","zeit":"","notenschluessel":)x"
           R"x("","notenart":"","titel":"","kopfzeile":"","laenge":"","fa)x"
           R"x(ktor":"","abstand":"","inhalt":"","ohne-p":true,"stufe":"")x"
           R"x(}})x"},
      {"#ueben",
       R"x({"ok":true,"part":"ueben","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"5","seed":"","laenge":"","faktor":"","abstand")x"
       R"x(:"","ohne-p":false,"stufe":""}})x"},
      {"#%62latt&seed=3",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"3","raster":false,"gruppen":"","kl)x"
       R"x(assenarbeit":false,"punkte":"","zeit":"","notenschluessel")x"
       R"x(:"","notenart":"","titel":"","kopfzeile":"","laenge":"","f)x"
       R"x(aktor":"","abstand":"","inhalt":"","ohne-p":false,"stufe":)x"
       R"x(""}})x"},
      {"#blatt&grenzen=-50,50&anzahl=4&seed=99&raster=1",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-50","oben":")x"
       R"x(50","anzahl":"4","seed":"99","raster":true,"gruppen":"","k)x"
       R"x(lassenarbeit":false,"punkte":"","zeit":"","notenschluessel)x"
       R"x(":"","notenart":"","titel":"","kopfzeile":"","laenge":"",")x"
       R"x(faktor":"","abstand":"","inhalt":"","ohne-p":false,"stufe")x"
       R"x(:""}})x"},
      {"#quadrat",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
       R"x(ssenarbeit":false,"punkte":"","zeit":"","notenschluessel":)x"
       R"x("","notenart":"","titel":"","kopfzeile":"","laenge":"","fa)x"
       R"x(ktor":"","abstand":"","inhalt":"","ohne-p":true,"stufe":"")x"
       R"x(},"error":"Unbekannter Teil „quadrat“ in der Adresse; mögl)x"
       R"x(ich sind blatt, ueben und anzahl."})x"},
      {"#blatt&grenzen=1,2,3",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
       R"x(ssenarbeit":false,"punkte":"","zeit":"","notenschluessel":)x"
       R"x("","notenart":"","titel":"","kopfzeile":"","laenge":"","fa)x"
       R"x(ktor":"","abstand":"","inhalt":"","ohne-p":false,"stufe":")x"
       R"x("},"error":"grenzen: „1,2,3“ sind nicht zwei Zahlen mit Ko)x"
       R"x(mma, etwa grenzen=-5,5."})x"},
      {"#anzahl&anzahl=3",
       R"x({"ok":true,"part":"anzahl","values":{"unten":"-5","oben":")x"
       R"x(5","laenge":"","faktor":"","abstand":"","ohne-p":false,"st)x"
       R"x(ufe":""},"error":"Unbekannte Angabe „anzahl“ in der Adress)x"
       R"x(e; für anzahl möglich: grenzen, laenge, faktor, abstand, oh)x"
       R"x(ne-p, stufe."})x"},
      {"#blatt&grenzen=%ED%A0%80,5",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
       R"x(ssenarbeit":false,"punkte":"","zeit":"","notenschluessel":)x"
       R"x("","notenart":"","titel":"","kopfzeile":"","laenge":"","fa)x"
       R"x(ktor":"","abstand":"","inhalt":"","ohne-p":true,"stufe":"")x"
       R"x(},"error":"Die Adresse ist nicht lesbar kodiert."})x"},
      {"#blatt&seed=%F4%90%80%80",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
       R"x(ssenarbeit":false,"punkte":"","zeit":"","notenschluessel":)x"
       R"x("","notenart":"","titel":"","kopfzeile":"","laenge":"","fa)x"
       R"x(ktor":"","abstand":"","inhalt":"","ohne-p":true,"stufe":"")x"
       R"x(},"error":"Die Adresse ist nicht lesbar kodiert."})x"},
      {"#blatt&seed=%F0%9F%98%80",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"😀","raster":false,"gruppen":"","kl)x"
       R"x(assenarbeit":false,"punkte":"","zeit":"","notenschluessel")x"
       R"x(:"","notenart":"","titel":"","kopfzeile":"","laenge":"","f)x"
       R"x(aktor":"","abstand":"","inhalt":"","ohne-p":false,"stufe":)x"
       R"x(""}})x"},
      {"#blatt&raster",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
       R"x(ssenarbeit":false,"punkte":"","zeit":"","notenschluessel":)x"
       R"x("","notenart":"","titel":"","kopfzeile":"","laenge":"","fa)x"
       R"x(ktor":"","abstand":"","inhalt":"","ohne-p":false,"stufe":")x"
       R"x("},"error":"raster: „“ ist weder 0 noch 1."})x"},
      {"#blatt&faktor=1%26seed=5%23x",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
       R"x(ssenarbeit":false,"punkte":"","zeit":"","notenschluessel":)x"
       R"x("","notenart":"","titel":"","kopfzeile":"","laenge":"","fa)x"
       R"x(ktor":"1&seed=5#x","abstand":"","inhalt":"","ohne-p":false)x"
       R"x(,"stufe":""}})x"},
      {"#blatt&seed=1&seed=2",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"2","raster":false,"gruppen":"","kl)x"
       R"x(assenarbeit":false,"punkte":"","zeit":"","notenschluessel")x"
       R"x(:"","notenart":"","titel":"","kopfzeile":"","laenge":"","f)x"
       R"x(aktor":"","abstand":"","inhalt":"","ohne-p":false,"stufe":)x"
       R"x(""}})x"},
      {"#anzahl&grenzen=-3,7&farbe=1&seed=%",
       R"x({"ok":true,"part":"anzahl","values":{"unten":"-3","oben":")x"
       R"x(7","laenge":"","faktor":"","abstand":"","ohne-p":false,"st)x"
       R"x(ufe":""},"error":"Unbekannte Angabe „farbe“ in der Adresse)x"
       R"x(; für anzahl möglich: grenzen, laenge, faktor, abstand, ohn)x"
       R"x(e-p, stufe."})x"},
      {"#blatt&laenge=a+b=c",
       R"x({"ok":true,"part":"blatt","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"10","seed":"","raster":false,"gruppen":"","kla)x"
       R"x(ssenarbeit":false,"punkte":"","zeit":"","notenschluessel":)x"
       R"x("","notenart":"","titel":"","kopfzeile":"","laenge":"a+b=c)x"
       R"x(","faktor":"","abstand":"","inhalt":"","ohne-p":false,"stu)x"
       R"x(fe":""}})x"},
      // The box and the level, which no address of before names.
      {"#ueben&ohne-p=1&stufe=schwer",
       R"x({"ok":true,"part":"ueben","values":{"unten":"-5","oben":"5)x"
       R"x(","anzahl":"5","seed":"","laenge":"","faktor":"","abstand")x"
       R"x(:"","ohne-p":true,"stufe":"schwer"}})x"},
      {"#anzahl&grenzen=-9,9&ohne-p=0",
       R"x({"ok":true,"part":"anzahl","values":{"unten":"-9","oben":")x"
       R"x(9","laenge":"","faktor":"","abstand":"","ohne-p":false,"st)x"
       R"x(ufe":""}})x"},
      {"#anzahl&ohne-p=ja",
       R"x({"ok":true,"part":"anzahl","values":{"unten":"-5","oben":")x"
       R"x(5","laenge":"","faktor":"","abstand":"","ohne-p":false,"st)x"
       R"x(ufe":""},"error":"ohne-p: „ja“ ist weder 0 noch 1."})x"},
  };
  for (const auto& [hash, expected] : cases) {
    EXPECT_EQ(read_address(hash), expected) << hash;
  }
  // What the sheet holds: one of the page's choices, or told.
  const std::string_view content[][2] = {
      {"#blatt&seed=3&inhalt=aufgaben",
       R"x("inhalt":"aufgaben","ohne-p":false,"stufe":""}})x"},
      {"#blatt&inhalt=loesungen",
       R"x("inhalt":"loesungen","ohne-p":false,"stufe":""}})x"},
      {"#blatt&inhalt=", R"x("inhalt":"","ohne-p":false,"stufe":""}})x"},
      {"#blatt&inhalt=alles",
       R"x("inhalt":"","ohne-p":false,"stufe":""},"error":"inhalt: „)x"
       R"x(alles“ gibt es )x"
       R"x(nicht; möglich sind aufgaben und loesungen, ohne die Angabe )x"
       R"x(beides."})x"},
      {"#ueben&inhalt=aufgaben",
       R"x("ohne-p":false,"stufe":""},"error":"Unbekannte Angabe „inh)x"
       R"x(alt“ in der Ad)x"
       R"x(resse; für ueben möglich: grenzen, anzahl, seed, laenge, fak)x"
       R"x(tor, abstand, ohne-p, stufe."})x"},
  };
  for (const auto& [hash, ending] : content) {
    EXPECT_TRUE(read_address(hash).ends_with(ending))
        << hash << ": " << read_address(hash);
  }
}

// The page writes the address of a form byte for byte as it always has:
// the bounds and the count always, the rest where given, each piece
// encoded as encodeURI does, '&' and '#' too.
TEST(BindingTest, TheAddressOfAFormIsWrittenAsThePageHasAlwaysWrittenIt) {
  const std::string_view cases[][3] = {
      {"blatt",
       R"x(unten=-5&oben=5&anzahl=10&seed=&raster=0&gruppen=&klassenarb)x"
       R"x(eit=0&punkte=&zeit=&notenschluessel=&laenge=&faktor=&abstand)x"
       R"x(=)x",
       R"x(#blatt&grenzen=-5,5&anzahl=10)x"},
      {"blatt",
       R"x(unten=-50&oben=50&anzahl=4&seed=99&raster=1&gruppen=2&klasse)x"
       R"x(narbeit=1&punkte=1%2C1%2C2%2C2&zeit=45&notenschluessel=90%2C)x"
       R"x(75%2C60%2C45%2C30&laenge=3+bis+9&faktor=1%26seed%3D5%23x&abs)x"
       R"x(tand=6)x",
       R"x(#blatt&grenzen=-50,50&anzahl=4&seed=99&raster=1&gruppen=2&kl)x"
       R"x(assenarbeit=1&punkte=1,1,2,2&zeit=45&notenschluessel=90,75,6)x"
       R"x(0,45,30&laenge=3%20bis%209&faktor=1%26seed=5%23x&abstand=6)x"},
      {"blatt",
       R"x(unten=&oben=&anzahl=&seed=0&raster=0&gruppen=&klassenarbeit=)x"
       R"x(0&punkte=%C3%A4+%C3%B6%25&zeit=&notenschluessel=&laenge=%E2%)x"
       R"x(88%923&faktor=&abstand=+%2B1%3B%2F%3F%3A%40%3D%24%2C-_.%21%7)x"
       R"x(E*%27%28%29%5B%5D%7B%7D%22%3C%3E%5C%5E%60%7C)x",
       R"x(#blatt&grenzen=,&anzahl=&seed=0&punkte=%C3%A4%20%C3%B6%25&la)x"
       R"x(enge=%E2%88%923&abstand=%20+1;/?:@=$,-_.!~*'()%5B%5D%7B%7D%2)x"
       R"x(2%3C%3E%5C%5E%60%7C)x"},
      {"ueben",
       R"x(unten=-5&oben=5&anzahl=5&seed=42&laenge=&faktor=1+bis+2&abst)x"
       R"x(and=)x",
       R"x(#ueben&grenzen=-5,5&anzahl=5&seed=42&faktor=1%20bis%202)x"},
      {"ueben",
       R"x(unten=-5&oben=5&anzahl=5&seed=&raster=1&punkte=1&laenge=&fak)x"
       R"x(tor=&abstand=)x",
       R"x(#ueben&grenzen=-5,5&anzahl=5)x"},
      // The box where ticked, the level where chosen, after the filters.
      {"ueben",
       R"x(unten=-5&oben=5&anzahl=5&seed=&laenge=&faktor=&abstand=&ohne)x"
       R"x(-p=1&stufe=leicht)x",
       R"x(#ueben&grenzen=-5,5&anzahl=5&ohne-p=1&stufe=leicht)x"},
      {"anzahl",
       R"x(unten=-5&oben=5&laenge=3&faktor=&abstand=&ohne-p=0&stufe=)x",
       R"x(#anzahl&grenzen=-5,5&laenge=3)x"},
      {"anzahl", R"x(unten=-3&oben=7&laenge=&faktor=&abstand=)x",
       R"x(#anzahl&grenzen=-3,7)x"},
      {"blatt", R"x(unten=-5&oben=5&anzahl=8&seed=2027&inhalt=aufgaben)x",
       R"x(#blatt&grenzen=-5,5&anzahl=8&seed=2027&inhalt=aufgaben)x"},
      {"blatt", R"x(unten=-5&oben=5&anzahl=8&seed=&inhalt=)x",
       R"x(#blatt&grenzen=-5,5&anzahl=8)x"},
      // A Klausur's kind of key, title and header line, '&' and '#'
      // inside them kept there.
      {"blatt",
       R"x(unten=-5&oben=5&anzahl=3&seed=1&klassenarbeit=1&notenart=not)x"
       R"x(enpunkte&titel=Klausur+%26+%23Test&kopfzeile=LK+Q2%0AGTR+%E2)x"
       R"x(%80%9EA%E2%80%9C)x",
       R"x(#blatt&grenzen=-5,5&anzahl=3&seed=1&klassenarbeit=1&notenart)x"
       R"x(=notenpunkte&titel=Klausur%20%26%20%23Test&kopfzeile=LK%20Q2)x"
       R"x(%0AGTR%20%E2%80%9EA%E2%80%9C)x"},

  };
  for (const auto& [part, fields, expected] : cases) {
    EXPECT_EQ(address(part, fields),
              R"({"ok":true,"address":")" + std::string(expected) + "\"}")
        << part << " " << fields;
  }
  EXPECT_EQ(address("blatt", "raster=ja"),
            R"({"ok":false,"error":"raster: „ja“ ist weder 0 noch 1."})");
}

// The page's link for students is the one aufgaben writes for the same
// tasks: a practice's as it stands, a sheet's with the sheet's number of
// tasks; its code only where the page is served from http or https.
TEST(BindingTest, TheLinkForStudentsIsTheCoresForTheTasksShown) {
  struct Case {
    std::string_view part;
    std::string_view fields;
    std::string_view base;
    std::string_view link;  // empty: refused
    bool code;
  };
  DrawRequest practice_draw;
  practice_draw.bounds = {-20, 20};
  practice_draw.count = 3;
  practice_draw.filter.length = {3, 9};
  const std::string practice = student_address(practice_draw, 7);
  DrawRequest sheet_draw;
  sheet_draw.count = 10;
  const std::string sheet = student_address(sheet_draw, 12);
  const Case cases[] = {
      {"ueben",
       "unten=-20&oben=20&anzahl=3&seed=7&laenge=3+bis+9&faktor=&abstand=",
       "https://schule.example/aufgaben.html", practice, true},
      {"blatt",
       "unten=-5&oben=5&anzahl=&seed=12&raster=1&klassenarbeit=0&punkte=1,1,2,"
       "2",
       "http://127.0.0.1:8000/aufgaben.html", sheet, true},
      {"blatt", "unten=-5&oben=5&anzahl=10&seed=12",
       "file:///home/l/aufgaben.html", sheet, false},
      {"blatt", "unten=-5&oben=5&anzahl=10&seed=12&gruppen=2", "https://x/", "",
       false},
      {"ueben", "unten=-5&oben=5&anzahl=3&seed=", "https://x/", "", false},
      {"anzahl", "unten=-5&oben=5", "https://x/", "", false},
  };
  for (const Case& c : cases) {
    const std::string answer = student_link(c.part, c.fields, c.base);
    const std::string what = std::string(c.part) + " " + std::string(c.fields);
    if (c.link.empty()) {
      EXPECT_TRUE(answer.starts_with(R"({"ok":false,"error":")"))
          << what << ": " << answer;
      continue;
    }
    const std::string base(c.base.substr(0, c.base.find('#')));
    EXPECT_TRUE(answer.starts_with(R"({"ok":true,"link":")" + base +
                                   std::string(c.link) + "\""))
        << what << ": " << answer;
    EXPECT_EQ(answer.find(R"("qr":"<svg )") != std::string::npos, c.code)
        << what;
    EXPECT_EQ(answer.find(R"("note":"Die Seite ist als Datei geöffnet)") !=
                  std::string::npos,
              !c.code)
        << what;
  }
  // Read back, the link opens the practice alone.
  EXPECT_TRUE(read_address(practice).find(R"("student":true)") !=
              std::string::npos);
  EXPECT_EQ(read_address("#ueben&seed=7").find("student"), std::string::npos);
}

}  // namespace
}  // namespace aufgaben::web
