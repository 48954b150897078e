#include "sheet/class_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace aufgaben {
namespace {

std::string key_text(const GradeKey& key) {
  std::string text;
  for (const int64_t halves : key) {
    if (!text.empty()) text += " ";
    text += half_points_text(halves);
  }
  return text;
}

// Every row worked out by hand: the share p % of the total T is T·p/100
// points, rounded down to the half point below (or on) it.
TEST(ClassTestTest, GradeKeysGiveTheLeastPointsRoundedDownToHalfPoints) {
  struct Case {
    int64_t total;
    GradeThresholds thresholds;
    std::string least;  // grades 1 to 6
  };
  const Case cases[] = {
      // 17, 14, 11, 8 and 4 exactly.
      {20, kDefaultGradeThresholds, "17 14 11 8 4 0"},
      // 11.05, 9.1, 7.15, 5.2, 2.6.
      {13, kDefaultGradeThresholds, "11 9 7 5 2,5 0"},
      // 5.95, 4.9, 3.85, 2.8, 1.4.
      {7, kDefaultGradeThresholds, "5,5 4,5 3,5 2,5 1 0"},
      // 31.45, 25.9, 20.35, 14.8, 7.4.
      {37, kDefaultGradeThresholds, "31 25,5 20 14,5 7 0"},
      // 17.85, 14.7, 11.55, 8.4, 4.2.
      {21, kDefaultGradeThresholds, "17,5 14,5 11,5 8 4 0"},
      // Equal steps of 15 %: 21.6, 18, 14.4, 10.8, 7.2.
      {24, {90, 75, 60, 45, 30}, "21,5 18 14 10,5 7 0"},
      // Equal steps of 20 %: 14.4, 11.2, 8, 4.8, 1.6.
      {16, {90, 70, 50, 30, 10}, "14 11 8 4,5 1,5 0"},
      // The ends of the range: all points for a 1, nothing for a 5.
      {10, {100, 80, 60, 40, 0}, "10 8 6 4 0 0"},
      // A tiny total: 0.85, 0.7 and 0.55 are all half a point.
      {1, kDefaultGradeThresholds, "0,5 0,5 0,5 0 0 0"},
      // Large totals stay exact: 85 % of 400,000,000 and 1 % of 3.
      {400'000'000,
       {99, 85, 50, 2, 1},
       "396000000 340000000 200000000 "
       "8000000 4000000 0"},
      {3, {5, 4, 3, 2, 1}, "0 0 0 0 0 0"},
  };
  for (const Case& c : cases) {
    std::string thresholds;
    for (const int p : c.thresholds) thresholds += std::to_string(p) + " ";
    EXPECT_EQ(key_text(grade_key(c.total, c.thresholds)), c.least)
        << "total " << c.total << ", thresholds " << thresholds;
  }
}

// The keys of fifteen thresholds (Notenpunkte 15 to 1, or 1+ to 5−),
// every row worked out by hand as above: 16 least points, 15 Notenpunkte
// (or 1+) first, 0 (or 6) from 0.
TEST(ClassTestTest, NotenpunkteKeysGiveTheLeastPointsRoundedDownToHalfPoints) {
  struct Case {
    int64_t total;
    std::array<int, 15> thresholds;
    std::string least;  // 15 to 0 Notenpunkte
  };
  const Case cases[] = {
      // 19, 18, …, 8 exactly; 33 % 6.6, 27 % 5.4, 20 % 4.
      {20, kDefaultFifteenThresholds,
       "19 18 17 16 15 14 13 12 11 10 9 8 6,5 5 4 0"},
      // 35.15, 33.3, 31.45, 29.6, 27.75, 25.9, 24.05, 22.2, 20.35, 18.5,
      // 16.65, 14.8, 12.21, 9.99, 7.4.
      {37, kDefaultFifteenThresholds,
       "35 33 31 29,5 27,5 25,5 24 22 20 18,5 16,5 14,5 12 9,5 7 0"},
      // 12.35, 11.7, 11.05, 10.4, 9.75, 9.1, 8.45, 7.8, 7.15, 6.5, 5.85,
      // 5.2, 4.29, 3.51, 2.6.
      {13, kDefaultFifteenThresholds,
       "12 11,5 11 10 9,5 9 8 7,5 7 6,5 5,5 5 4 3,5 2,5 0"},
      // One point: half a point down to 50 %, nothing below.
      {1, kDefaultFifteenThresholds,
       "0,5 0,5 0,5 0,5 0,5 0,5 0,5 0,5 0,5 0,5 0 0 0 0 0 0"},
      // A key of its own in steps of about a fifteenth: 20, 18.6, 17.4, 16,
      // 14.6, 13.4, 12, 10.6, 9.4, 8, 6.6, 5.4, 4, 2.6, 1.4.
      {20,
       {100, 93, 87, 80, 73, 67, 60, 53, 47, 40, 33, 27, 20, 13, 7},
       "20 18,5 17 16 14,5 13 12 10,5 9 8 6,5 5 4 2,5 1 0"},
      // Nothing to reach: every grade from 0.
      {0, kDefaultFifteenThresholds, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
  };
  for (const Case& c : cases) {
    std::string thresholds;
    for (const int p : c.thresholds) thresholds += std::to_string(p) + " ";
    EXPECT_EQ(key_text(grade_key(c.total, c.thresholds)), c.least)
        << "total " << c.total << ", thresholds " << thresholds;
  }
}

TEST(ClassTestTest, EveryKindOfKeyNamesItsGradesBestFirst) {
  const std::pair<GradeScale, std::string> cases[] = {
      {GradeScale::kGrades, "1 2 3 4 5 6"},
      {GradeScale::kTendencies, "1+ 1 1- 2+ 2 2- 3+ 3 3- 4+ 4 4- 5+ 5 5- 6"},
      {GradeScale::kPoints, "15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0"},
  };
  for (const auto& [scale, names] : cases) {
    std::string shown;
    const size_t grades = default_thresholds(scale).size() + 1;
    for (size_t i = 0; i < grades; ++i) {
      shown += (i > 0 ? " " : "") + grade_name(scale, i, "-");
    }
    EXPECT_EQ(shown, names) << "scale " << static_cast<int>(scale);
  }
  // The default keys are strictly falling, the tendencies' and the
  // Notenpunkte's the same, and a grade without its tendency starts where
  // the plain key's does (1− at 85 %, …, 5− at 20 %).
  const std::span<const int> fifteen = default_thresholds(GradeScale::kPoints);
  EXPECT_TRUE(
      std::ranges::equal(fifteen, default_thresholds(GradeScale::kTendencies)));
  EXPECT_TRUE(std::ranges::adjacent_find(fifteen, std::less_equal<>()) ==
              fifteen.end());
  for (size_t grade = 0; grade < kDefaultGradeThresholds.size(); ++grade) {
    EXPECT_EQ(fifteen[3 * grade + 2], kDefaultGradeThresholds[grade])
        << "grade " << grade + 1;
  }
}

// A teacher's title or header line: line breaks and tabs become spaces,
// everything else is kept as typed or the line refused.
TEST(ClassTestTest, TypedLinesAreOnePlainLineOrRefused) {
  using Fault = TypedLine::Fault;
  struct Case {
    std::string typed;
    size_t most;
    std::string text;
    Fault fault;
    std::string character;
  };
  const Case cases[] = {
      {"Klausur", 100, "Klausur", Fault::kNone, ""},
      {"  Mathe LK\tQ2 ", 100, "Mathe LK Q2", Fault::kNone, ""},
      {"Zeile 1\nZeile 2\r\nZeile 3\rZeile 4", 100,
       "Zeile 1 Zeile 2 Zeile 3 Zeile 4", Fault::kNone, ""},
      {"\\ { } % & $ # _ ^ ~ <script>", 100, "\\ { } % & $ # _ ^ ~ <script>",
       Fault::kNone, ""},
      {"Größe „Ä“ – € − Łódź ½", 100, "Größe „Ä“ – € − Łódź ½", Fault::kNone,
       ""},
      {"", 100, "", Fault::kNone, ""},
      {" \n ", 100, "", Fault::kNone, ""},
      {"a\x01b", 100, "", Fault::kControl, ""},
      {"a\x7f", 100, "", Fault::kControl, ""},
      {"a\u0085", 100, "", Fault::kControl, ""},
      {"smile \u263A", 100, "", Fault::kUnsettable, "\u263A"},
      {"\u0127", 100, "", Fault::kUnsettable, "\u0127"},
      {"thin\u2009space", 100, "", Fault::kUnsettable, "\u2009"},
      {"\xff", 100, "", Fault::kNotUtf8, ""},
      {"\xc3", 100, "", Fault::kNotUtf8, ""},
      {"\xc0\xaf", 100, "", Fault::kNotUtf8, ""},      // overlong '/'
      {"\xed\xa0\x80", 100, "", Fault::kNotUtf8, ""},  // a surrogate
      {"äöü", 3, "äöü", Fault::kNone, ""},             // characters, not bytes
      {"äöüß", 3, "äöüß", Fault::kLong, ""},
  };
  for (const Case& c : cases) {
    const TypedLine line = typed_line(c.typed, c.most);
    EXPECT_EQ(line.fault, c.fault) << "'" << c.typed << "'";
    EXPECT_EQ(line.character, c.character) << "'" << c.typed << "'";
    if (c.fault == Fault::kNone || c.fault == Fault::kLong) {
      EXPECT_EQ(line.text, c.text) << "'" << c.typed << "'";
    }
  }
  EXPECT_EQ(typed_line("äöüß", 3).length, 4u);
}

TEST(ClassTestTest, PointsAreWrittenWithADecimalCommaAndTheirNoun) {
  const std::pair<int64_t, std::string> halves[] = {
      {0, "0"}, {1, "0,5"}, {2, "1"}, {13, "6,5"}, {34, "17"}, {201, "100,5"}};
  for (const auto& [value, text] : halves) {
    EXPECT_EQ(half_points_text(value), text) << value << " halves";
  }
  const std::pair<int64_t, std::string> points[] = {
      {0, "0 Punkte"}, {1, "1 Punkt"}, {2, "2 Punkte"}, {21, "21 Punkte"}};
  for (const auto& [value, text] : points) {
    EXPECT_EQ(points_text(value), text) << value << " points";
  }
}

TEST(ClassTestTest, ATaskIsWorthTheSumOfItsSteps) {
  const std::pair<StepPoints, int64_t> cases[] = {
      {StepPoints{}, 4},
      {StepPoints{{2, 1, 2, 2}}, 7},
      {StepPoints{{0, 0, 0, 1}}, 1},
      {StepPoints{{100, 100, 100, 100}}, 400},
      // The check counts where it is a step.
      {StepPoints{{1, 1, 2, 2, 1}, true}, 7},
      {StepPoints{{100, 100, 100, 100, 100}, true}, 500},
  };
  for (const auto& [points, total] : cases) {
    EXPECT_EQ(points.per_task(), total)
        << points.step[0] << "," << points.step[1] << "," << points.step[2]
        << "," << points.step[3] << "," << points.step[4];
  }
}

}  // namespace
}  // namespace aufgaben
