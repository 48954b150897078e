// TaskCheck: the rules of practising one task, apart from how answers
// arrive and how replies are shown, so that the console (run_practice) and
// the page check alike and say the same.
//
// The student first gives two points, for A and B. Both right, in either
// order and different: right. Exactly one right: that point is named and
// one more point is asked for, which must be the other one. Neither (or the
// same right point twice): one more try at both. A second miss ends the
// task with the solution. Hints ("?") use up no try: first |w|, then s.
//
// After the first miss a second line names the mistake (diagnose): of the
// first wrong point typed, the first of these that fits: M itself; M ± d·w
// (w not scaled); P ± s·w (from P, not M); on g at another distance; off
// A or B in one coordinate (named, its value not); not on g at all; or the
// same right point typed twice. No right coordinate is given away.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "search/box.h"
#include "search/task.h"

namespace aufgaben {

// A point written as three whole numbers: "1 2 3", "1,2,3", "1;2;3",
// "(1|2|3)", "A(1 | 2 | 3)", with spaces anywhere, also the spaces and the
// minus sign that phones and word processors put in (no-break and thin
// spaces, U+2212); nothing if the text is not one.
std::optional<Point> parse_point(std::string_view text);

// What a student typed at one prompt.
struct Answer {
  enum class Kind { kPoint, kHint, kQuit, kNoPoint } kind;
  Point point{};
};
Answer read_answer(std::string_view text);

// The last line of a practice, without its line end: how many of the
// `finished` tasks (right, or ended with the solution) were right,
// "Ergebnis: 1 von 1 Aufgabe richtig", "Ergebnis: 2 von 5 Aufgaben
// richtig", or, where none was finished, "Ergebnis: keine Aufgabe
// beantwortet". A task left before its end counts for nothing: it was
// neither answered nor missed. The console and the page say the same.
std::string result_text(uint64_t right, uint64_t finished);

// Said when a text is no point; the prompt is asked again.
inline constexpr std::string_view kNoPointText =
    "Bitte drei ganze Zahlen eingeben, etwa 1 2 3 oder (1|2|3).";

// Which coordinates of the points typed for A and B are wrong, each
// against the solution it stands for: a right point has none; beside a
// right point the other is held against the other solution; where
// neither is right, against the pairing (A with A, B with B or crossed)
// that leaves fewer wrong, A with A on a tie. The same right point twice:
// the second is held against the other solution. Which coordinates are
// wrong tells no more than "nur die Koordinate x1 stimmt nicht" does.
struct WrongCoordinates {
  std::array<bool, 3> a{};
  std::array<bool, 3> b{};
};
WrongCoordinates wrong_coordinates(const Task& task, const Point& a,
                                   const Point& b);

class TaskCheck {
 public:
  // What the student is asked for next.
  enum class Ask {
    kBoth,   // A and B
    kOther,  // the other point, at "Punkt = "
    kDone,   // nothing: the task is over
  };
  // How the task stands after an answer.
  enum class Verdict {
    kRight,     // "Richtig!"
    kOneRight,  // one point named right, the other asked for
    kTryAgain,  // neither right: both again
    kSolved,    // the second miss: the caller shows the solution
  };
  struct Reply {
    Verdict verdict = Verdict::kTryAgain;
    std::string text;  // the lines to show, each ending in a line end
  };

  // How the replies write coordinate names and signs: at the console in
  // ASCII ("x1", "*", "+/-"), on the page in Unicode ("x₁", "·", "±").
  enum class Notation { kConsole, kPage };

  explicit TaskCheck(const Task& task, Notation notation = Notation::kConsole)
      : task_(&task), notation_(notation) {}

  Ask asks() const { return ask_; }
  bool right() const { return right_; }
  // Right with the first two points typed (hints use no try).
  bool right_at_first_try() const { return right_ && tries_ == 1 && !other_; }
  // Over with the solution shown: the second miss.
  bool solved() const { return ask_ == Ask::kDone && !right_; }

  // What stands in the fields A and B after the last answer: the two
  // points typed, or, once the other point was typed at "Punkt = ", the
  // point named right and that other one in the field of the wrong one.
  // Nothing before the first answer.
  bool typed() const { return tries_ > 0; }
  const Point& typed_a() const { return typed_a_; }
  const Point& typed_b() const { return typed_b_; }
  // The wrong coordinates of typed_a() and typed_b().
  WrongCoordinates wrong() const {
    return wrong_coordinates(*task_, typed_a_, typed_b_);
  }
  // The line that names the mistake in what stands typed (diagnose), or
  // "" where nothing was typed or it is right.
  std::string mistake() const {
    return typed() && !right_ ? diagnose(typed_a_, typed_b_) : std::string();
  }

  // Requires asks() == kBoth.
  Reply answer(const Point& a, const Point& b);
  // Requires asks() == kOther.
  Reply answer_other(const Point& c);
  // The next hint, a line.
  std::string hint();

  // The line that names the mistake in `typed` (for A and B) after a first
  // miss, with its line end.
  std::string diagnose(const Point& a, const Point& b) const;

 private:
  bool is_solution(const Point& p) const {
    return p == task_->A || p == task_->B;
  }
  Reply finish(Verdict verdict, std::string text);

  const Task* task_;  // not owned; a pointer, so that checks can be assigned
  Notation notation_;
  Ask ask_ = Ask::kBoth;
  int tries_ = 0;
  int hints_ = 0;
  bool right_ = false;
  Point named_{};       // the point found right, while the other is asked for
  bool other_ = false;  // the other point was asked for
  bool named_in_a_ = false;  // named_ was typed for A
  Point typed_a_{};
  Point typed_b_{};
};

// The name of coordinate `axis` (0, 1 or 2) as the replies of `notation`
// write it: "x1" at the console, "x₁" on the page.
std::string_view axis_name(size_t axis, TaskCheck::Notation notation);

}  // namespace aufgaben
