// PracticeSession: one practice over a list of tasks, a task at a time, as
// aufgaben ueben and the page's Üben have it, apart from how answers
// arrive and how replies are shown. It holds what a practice is beyond
// one task: which task runs (its TaskCheck, check.h), how many were begun,
// finished and right, whether the student ended early, the result line,
// the progress a learning platform keeps, and resuming from it.
//
// A task is finished when it is right or ended with the solution; one left
// half-way (the next begun, "q", Beenden, the end of input) counts for
// nothing. The practice is over once it has ended: past the last task, or
// early by end().
//
// A practice over levels follows the student instead of a fixed list: each
// level (easiest first) brings its own drawn tasks, taken in their order,
// and the next task comes from the level the student stands at. It begins
// at the first level, moves one up after three tasks in a row right at the
// first try, one down after two tasks whose solution was shown (the second
// miss) without a task right between them; both counts begin anew at every
// move, never below the first level or above the last. A task left
// half-way moves nothing. Where the level stood at has no task left (or
// never had one), the task comes from the nearest level that has one, the
// lower on a tie, the student stands there from then on, and note() says
// so once for that level. The practice has as many tasks as asked for, or
// all the levels hold together where they hold fewer. The levels' tasks
// must be different from each other (each level's filter is its own).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice/check.h"
#include "search/task.h"
#include "search/task_list.h"

namespace aufgaben {

class PracticeSession {
 public:
  // How a learning platform (SCORM 1.2) is told the practice stands.
  struct Progress {
    // The share of ALL tasks right in whole percent, rounded down: tasks
    // not done count as not right.
    uint64_t score = 0;
    // "incomplete" while tasks remain and the student has not ended the
    // practice, then "passed" or "failed" against the mastery percent.
    std::string_view status;
    // "1;finished;right", with ";e" after it where the student ended early:
    // what resume() takes to go on from here.
    std::string suspend;
  };

  // One level of a practice over levels: its name and its tasks, in the
  // order they are taken.
  struct Level {
    std::string_view name;
    TaskSpan tasks;
  };

  // A task of the practice as the review at its end shows it.
  struct Review {
    size_t number = 0;  // from 1
    // The task, kept by the session; nullptr where it was not reached (a
    // practice without levels lists those too), which shows no solution.
    const Task* task = nullptr;
    std::string_view level;  // "" in a practice without levels
    // The task's check: what stands typed, whether it is right, the
    // mistake; nullptr where the task was not begun here (not reached, or
    // finished before the practice was resumed).
    const TaskCheck* check = nullptr;
    bool finished = false;  // right or ended with the solution

    // Whether the review shows the right points: once the task was
    // finished or answered at least once here. A task ended or left before
    // any answer keeps them, so that ending a practice at once shows no
    // solution the rules of practice would not have shown.
    bool shows_solution() const {
      return finished || (check != nullptr && check->typed());
    }
  };

  // No tasks: over at once, with "Ergebnis: keine Aufgabe beantwortet".
  PracticeSession() = default;
  // `tasks` are not copied and must outlive the session (each task begun is
  // made from its record and kept); the replies of its checks are written
  // in `notation`.
  PracticeSession(TaskSpan tasks, TaskCheck::Notation notation)
      : tasks_(tasks), size_(tasks.size()), notation_(notation) {}
  // A practice over `levels` (easiest first; their tasks not copied) of
  // `count` tasks at most.
  PracticeSession(std::vector<Level> levels, size_t count,
                  TaskCheck::Notation notation);
  // Moved, never copied: the checks point to the tasks the session keeps.
  PracticeSession(PracticeSession&&) = default;
  PracticeSession& operator=(PracticeSession&&) = default;
  PracticeSession(const PracticeSession&) = delete;
  PracticeSession& operator=(const PracticeSession&) = delete;
  ~PracticeSession() = default;

  size_t size() const { return size_; }
  bool has_levels() const { return !levels_.empty(); }

  // Begins the next task and returns it (kept by the session, as long as it
  // lives and resume() is not called), or, past the last one or once the
  // practice has ended, ends it and returns nothing.
  const Task* next();

  // Whether a task has begun and neither the next one nor the end has come;
  // it may be over already (asks() == kDone), its hints still given.
  bool has_task() const { return running_; }
  // The task begun last, and its number from 1. Require has_task().
  const Task& task() const { return taken_.back().task; }
  size_t number() const { return begun_; }
  // The level of the task begun last, "" without levels. Requires
  // has_task().
  std::string_view level() const;
  // Said once where the level stood at had no task left for the task begun
  // last (see above), as a line with its line end; "" otherwise.
  const std::string& note() const { return note_; }

  // What the running task asks for next; kDone where none runs.
  TaskCheck::Ask asks() const {
    return running_ ? check().asks() : TaskCheck::Ask::kDone;
  }
  // The running task's check, counted once the task is over. Require
  // asks() == kBoth and kOther.
  TaskCheck::Reply answer(const Point& a, const Point& b);
  TaskCheck::Reply answer_other(const Point& c);
  // The next hint for the running task, a line. Requires has_task().
  std::string hint() { return running().hint(); }
  // The running task's check. Requires has_task().
  const TaskCheck& check() const { return *taken_.back().check; }

  // Ends the practice ("q", Beenden, the end of input); the running task,
  // unless over, counts for nothing.
  void end();

  // The last line of the practice, without its line end (result_text).
  std::string result() const { return result_text(right_, finished_); }

  // Every task of the practice in its order, for the review at its end:
  // those begun, and without levels those not reached too.
  std::vector<Review> review() const;

  // `mastery` in percent, 0 to 100.
  Progress progress(uint64_t mastery) const;

  // Goes on where progress()'s suspend text was taken, over the same
  // tasks: the next task is the first not finished then, or, where the
  // student had ended early, the end. Answers the German sentence why the
  // text cannot be resumed from (nothing changed then), or "" once done.
  // A practice over levels cannot be resumed: its tasks follow answers
  // that the text does not keep.
  std::string resume(std::string_view suspend);

 private:
  static constexpr size_t kNoLevel = static_cast<size_t>(-1);
  struct Taken {
    Task task;
    size_t level = kNoLevel;         // kNoLevel without levels
    std::optional<TaskCheck> check;  // nothing for tasks resumed past
    bool finished = false;
  };

  TaskCheck& running() { return *taken_.back().check; }
  TaskCheck::Reply counted(TaskCheck::Reply reply);
  // The level the next task comes from, with the note where it is not the
  // one stood at.
  size_t next_level();
  // After a finished task of a practice over levels.
  void follow(const TaskCheck& check);

  TaskSpan tasks_;
  std::vector<Level> levels_;
  std::vector<size_t> used_;  // per level: how many of its tasks were taken
  std::vector<bool> told_;    // per level: its note was said
  size_t at_ = 0;             // the level stood at
  int right_in_a_row_ = 0;    // at the first try, at this level
  int solutions_shown_ = 0;   // at this level, none right since
  std::string note_;
  size_t size_ = 0;
  TaskCheck::Notation notation_ = TaskCheck::Notation::kConsole;
  size_t begun_ = 0;
  size_t finished_ = 0;  // right or ended with the solution
  size_t right_ = 0;
  bool ended_ = false;
  bool running_ = false;  // taken_.back() runs
  // Every task begun (or resumed past), in order; a deque, since each check
  // points to its task, which must stay where it is as tasks are added.
  std::deque<Taken> taken_;
};

// How a task of the review ended, the same word at the console and on the
// page: "richtig", "nicht richtig" (the solution shown), "nicht beendet"
// (left half-way), "nicht begonnen" (the practice ended before it), "vorher
// beendet" (finished before the practice was resumed).
std::string_view review_verdict(const PracticeSession::Review& row);

}  // namespace aufgaben
