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
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "practice/check.h"
#include "search/task.h"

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

  // No tasks: over at once, with "Ergebnis: keine Aufgabe beantwortet".
  PracticeSession() = default;
  // `tasks` are not copied and must outlive the session; the replies of
  // its checks are written in `notation`.
  PracticeSession(std::span<const Task> tasks, TaskCheck::Notation notation)
      : tasks_(tasks), notation_(notation) {}

  size_t size() const { return tasks_.size(); }

  // Begins the next task and returns it, or, past the last one or once the
  // practice has ended, ends it and returns nothing.
  const Task* next();

  // Whether a task has begun and neither the next one nor the end has come;
  // it may be over already (asks() == kDone), its hints still given.
  bool has_task() const { return check_.has_value(); }
  // The task begun last, and its number from 1. Require has_task().
  const Task& task() const { return tasks_[begun_ - 1]; }
  size_t number() const { return begun_; }

  // What the running task asks for next; kDone where none runs.
  TaskCheck::Ask asks() const {
    return check_ ? check_->asks() : TaskCheck::Ask::kDone;
  }
  // The running task's check, counted once the task is over. Require
  // asks() == kBoth and kOther.
  TaskCheck::Reply answer(const Point& a, const Point& b);
  TaskCheck::Reply answer_other(const Point& c);
  // The next hint for the running task, a line. Requires has_task().
  std::string hint() { return check_->hint(); }

  // Ends the practice ("q", Beenden, the end of input); the running task,
  // unless over, counts for nothing.
  void end();

  // The last line of the practice, without its line end (result_text).
  std::string result() const { return result_text(right_, finished_); }

  // `mastery` in percent, 0 to 100.
  Progress progress(uint64_t mastery) const;

  // Goes on where progress()'s suspend text was taken, over the same
  // tasks: the next task is the first not finished then, or, where the
  // student had ended early, the end. Answers the German sentence why the
  // text cannot be resumed from (nothing changed then), or "" once done.
  std::string resume(std::string_view suspend);

 private:
  TaskCheck::Reply counted(TaskCheck::Reply reply);

  std::span<const Task> tasks_;
  TaskCheck::Notation notation_ = TaskCheck::Notation::kConsole;
  size_t begun_ = 0;
  size_t finished_ = 0;  // right or ended with the solution
  size_t right_ = 0;
  bool ended_ = false;
  std::optional<TaskCheck> check_;  // of task begun_ − 1, while it runs
};

}  // namespace aufgaben
