#include "practice/session.h"

#include "io/decimal.h"

namespace aufgaben {

const Task* PracticeSession::next() {
  if (ended_ || begun_ >= tasks_.size()) {
    end();
    return nullptr;
  }
  const Task& task = tasks_[begun_++];
  check_.emplace(task, notation_);
  return &task;
}

TaskCheck::Reply PracticeSession::answer(const Point& a, const Point& b) {
  return counted(check_->answer(a, b));
}

TaskCheck::Reply PracticeSession::answer_other(const Point& c) {
  return counted(check_->answer_other(c));
}

TaskCheck::Reply PracticeSession::counted(TaskCheck::Reply reply) {
  if (check_->asks() == TaskCheck::Ask::kDone) {
    ++finished_;
    if (check_->right()) ++right_;
  }
  return reply;
}

void PracticeSession::end() {
  check_.reset();
  ended_ = true;
}

PracticeSession::Progress PracticeSession::progress(uint64_t mastery) const {
  const size_t total = tasks_.size();
  Progress progress;
  progress.score = total == 0 ? 0 : uint64_t{100} * right_ / total;
  // Over when every task is finished or the student has ended early (the
  // tasks left count as not right); a platform that comes back then shows
  // the end, not the next task.
  const bool early = ended_ && finished_ < total;
  progress.status = finished_ < total && !early ? "incomplete"
                    : progress.score >= mastery ? "passed"
                                                : "failed";
  progress.suspend =
      "1;" + std::to_string(finished_) + ";" + std::to_string(right_);
  if (early) progress.suspend += ";e";
  return progress;
}

std::string PracticeSession::resume(std::string_view suspend) {
  constexpr std::string_view kEndedEarly = ";e";
  const bool early = suspend.ends_with(kEndedEarly);
  if (early) suspend.remove_suffix(kEndedEarly.size());
  const size_t first = suspend.find(';');
  const size_t second = suspend.find(';', first + 1);
  if (tasks_.empty() || first == std::string_view::npos ||
      second == std::string_view::npos || suspend.substr(0, first) != "1") {
    return "Fortsetzen: unbekannter Stand";
  }
  // Ended early, at least one task was left unfinished.
  const uint64_t most = early ? tasks_.size() - 1 : tasks_.size();
  const auto finished = read_whole<uint64_t>(
      "Fortsetzen", suspend.substr(first + 1, second - first - 1), 0, most);
  if (!finished.ok()) return finished.error;
  const auto right = read_whole<uint64_t>(
      "Fortsetzen", suspend.substr(second + 1), 0, finished.value);
  if (!right.ok()) return right.error;
  check_.reset();
  ended_ = early;
  begun_ = static_cast<size_t>(finished.value);
  finished_ = begun_;
  right_ = static_cast<size_t>(right.value);
  return "";
}

}  // namespace aufgaben
