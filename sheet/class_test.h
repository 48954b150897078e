// A class test (Klassenarbeit, Klausur, Test): the points of every solution
// step, the totals, the grade key that turns a student's points into a
// grade, and the free texts a teacher puts at its head.
//
// Points are whole numbers; only the least points of a grade may be half
// points, because each is its threshold's share of the total rounded down
// to a half point, in the students' favour. All of it is worked out in
// whole numbers (half points counted as units), never in floating point,
// so that 85 % of 20 is 17 and not 16.999…. The three kinds of key that
// German-speaking schools use (GradeScale) are all worked out so.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace aufgaben {

// The four steps of every solution, in the order the sheets write them:
// |w⃗|, s = d / |w⃗|, OA→ = OM→ + s·w⃗ and OB→ = OM→ − s·w⃗ (the text
// sheet's words: |w|, s, A = M + s*w and B = M - s*w); and the check
// |MA→| = d, a fifth step of the marking scheme alone.
inline constexpr size_t kSolutionSteps = 4;
inline constexpr size_t kMarkingSteps = kSolutionSteps + 1;

// The points a teacher gives each step, in that order (1 each unless
// set). Each from 0 to kMostStepPoints; a task is worth their sum. The
// check is a step of the marking scheme only where its points were given
// (`check`); otherwise it is not shown and worth nothing, so that a test
// of four steps is what it has always been.
struct StepPoints {
  std::array<int, kMarkingSteps> step = {1, 1, 1, 1, 0};
  bool check = false;

  int64_t per_task() const;
  // How many steps the marking scheme shows: four, or five with the check.
  size_t steps() const { return check ? kMarkingSteps : kSolutionSteps; }
  bool operator==(const StepPoints&) const = default;
};
inline constexpr int kMostStepPoints = 100;

// The kinds of grade key: the grades 1 to 6; the grades with tendencies
// 1+, 1, 1−, 2+, …, 5−, 6 (16 grades); the Notenpunkte 15 to 0 of the
// Oberstufe (16 as well). Each is given by the least percent of the total
// for every grade but the last, strictly falling.
enum class GradeScale : uint8_t { kGrades, kTendencies, kPoints };

// The percent of the total from which the grades 1 to 5 are given,
// strictly falling, each from 0 to 100; below the last, grade 6.
using GradeThresholds = std::array<int, 5>;
inline constexpr GradeThresholds kDefaultGradeThresholds = {85, 70, 55, 40, 20};
// The same for the 15 grades 1+ to 5− and the 15 Notenpunkte 15 to 1: the
// common key of the Oberstufe, 15 points from 95 %, 14 from 90, … 1 from
// 20, 0 below. Its tendencies are the Notenpunkte's (15 = 1+, 14 = 1,
// 13 = 1−, …, 1 = 5−, 0 = 6), and a grade without its tendency (1−, 2−,
// …, 5−) starts where the plain key's does: 85, 70, 55, 40 and 20 %.
inline constexpr std::array<int, 15> kDefaultFifteenThresholds = {
    95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 33, 27, 20};

// How many thresholds a kind of key takes (one fewer than its grades) and
// its default ones.
std::span<const int> default_thresholds(GradeScale scale);

// Numbers as the fields of a class test take them and its help and hints
// show them: "85,70,55,40,20".
std::string comma_listed(std::span<const int> numbers);

// The name of grade `index` (from 0, the best) of `scale`: "1" to "6",
// "1+", "1", "1" `minus`, …, "6", or "15" to "0"; `minus` is how the
// format writes the minus of a tendency.
std::string grade_name(GradeScale scale, size_t index, std::string_view minus);

// The longest time a class test may be given, in minutes (a school day).
inline constexpr int kMostMinutes = 600;

// What frames the tasks of a class test: the points of each step, the
// time allowed (0: not stated), the grade key's thresholds (as many as
// its kind takes), its title (empty: "Klassenarbeit") and one free line
// for school, course or aids allowed (empty: none), both already made one
// plain line (typed_line).
struct ClassTest {
  StepPoints points;
  int minutes = 0;
  std::vector<int> thresholds = {kDefaultGradeThresholds.begin(),
                                 kDefaultGradeThresholds.end()};
  GradeScale scale = GradeScale::kGrades;
  std::string title = {};
  std::string header_line = {};

  // "Klassenarbeit" where no title is given.
  std::string_view shown_title() const;
};
inline constexpr std::string_view kDefaultTitle = "Klassenarbeit";

// The least points for each grade of a key out of `total` (≥ 0), best
// grade first, in half points: each threshold's share of `total`, rounded
// down to a half point; the last grade from 0. A grade whose least points
// equal the better one's (a tiny total, or thresholds close together)
// cannot be reached: the better grade is given.
using GradeKey = std::vector<int64_t>;
GradeKey grade_key(int64_t total, std::span<const int> thresholds);

// Half points as a German reads them: 34 halves are "17", 13 are "6,5".
std::string half_points_text(int64_t halves);

// "1 Punkt", "0 Punkte", "4 Punkte".
std::string points_text(int64_t points);

// The longest title and header line, in characters: a title fits two
// lines of a heading, a header line three of text.
inline constexpr size_t kMostTitleCharacters = 100;
inline constexpr size_t kMostHeaderCharacters = 200;

// What a teacher types as a title or header line, made one plain line:
// each line break (CR, LF or CR LF) and tab a space, the spaces at either
// end gone. Refused (`fault`) where it is no UTF-8, holds another control
// character, or a character that the LaTeX document cannot set (it sets
// the Latin letters of Western and Central Europe, digits, the punctuation
// of a German keyboard and „“‚‘–—…€−; `character` is the first other), or
// is longer than `most` characters (`length` says how long). Every
// character it keeps is written as typed by the LaTeX and the HTML
// writers, none of them changing what the document does.
struct TypedLine {
  enum class Fault : uint8_t { kNone, kNotUtf8, kControl, kUnsettable, kLong };
  std::string text;
  Fault fault = Fault::kNone;
  std::string character;
  size_t length = 0;
};
TypedLine typed_line(std::string_view typed, size_t most);

}  // namespace aufgaben
