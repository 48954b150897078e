#include "practice/session.h"

#include <algorithm>

#include "io/decimal.h"

namespace aufgaben {

PracticeSession::PracticeSession(std::vector<Level> levels, size_t count,
                                 TaskCheck::Notation notation)
    : levels_(std::move(levels)),
      used_(levels_.size(), 0),
      told_(levels_.size(), false),
      notation_(notation) {
  size_t held = 0;
  for (const Level& level : levels_) held += level.tasks.size();
  size_ = std::min(count, held);
}

std::string_view PracticeSession::level() const {
  const size_t at = taken_.back().level;
  return at == kNoLevel ? std::string_view() : levels_[at].name;
}

size_t PracticeSession::next_level() {
  const auto left = [this](size_t level) {
    return used_[level] < levels_[level].tasks.size();
  };
  if (left(at_)) return at_;
  // The nearest level with a task left, the lower on a tie; one exists
  // while fewer than size() tasks were taken.
  size_t nearest = at_;
  for (size_t step = 1; step < levels_.size(); ++step) {
    if (at_ >= step && left(at_ - step)) {
      nearest = at_ - step;
      break;
    }
    if (at_ + step < levels_.size() && left(at_ + step)) {
      nearest = at_ + step;
      break;
    }
  }
  if (!told_[at_]) {
    told_[at_] = true;
    note_ = "Auf der Stufe " + std::string(levels_[at_].name) +
            " gibt es keine weitere Aufgabe; weiter mit der Stufe " +
            std::string(levels_[nearest].name) + ".\n";
  }
  right_in_a_row_ = 0;
  solutions_shown_ = 0;
  return nearest;
}

const Task* PracticeSession::next() {
  if (ended_ || begun_ >= size_) {
    end();
    return nullptr;
  }
  note_.clear();
  Taken& taken = taken_.emplace_back();
  if (levels_.empty()) {
    taken.task = tasks_[begun_];
  } else {
    at_ = next_level();
    taken.level = at_;
    taken.task = levels_[at_].tasks[used_[at_]++];
  }
  taken.check.emplace(taken.task, notation_);
  ++begun_;
  running_ = true;
  return &taken.task;
}

TaskCheck::Reply PracticeSession::answer(const Point& a, const Point& b) {
  return counted(running().answer(a, b));
}

TaskCheck::Reply PracticeSession::answer_other(const Point& c) {
  return counted(running().answer_other(c));
}

TaskCheck::Reply PracticeSession::counted(TaskCheck::Reply reply) {
  const TaskCheck& done = check();
  if (done.asks() == TaskCheck::Ask::kDone) {
    taken_.back().finished = true;
    ++finished_;
    if (done.right()) ++right_;
    if (!levels_.empty()) follow(done);
  }
  return reply;
}

void PracticeSession::follow(const TaskCheck& check) {
  right_in_a_row_ = check.right_at_first_try() ? right_in_a_row_ + 1 : 0;
  if (check.right()) solutions_shown_ = 0;
  if (check.solved()) ++solutions_shown_;
  if (right_in_a_row_ == 3 && at_ + 1 < levels_.size()) {
    ++at_;
    right_in_a_row_ = 0;
    solutions_shown_ = 0;
  } else if (solutions_shown_ == 2 && at_ > 0) {
    --at_;
    right_in_a_row_ = 0;
    solutions_shown_ = 0;
  }
}

void PracticeSession::end() {
  running_ = false;
  ended_ = true;
}

std::vector<PracticeSession::Review> PracticeSession::review() const {
  std::vector<Review> rows;
  for (const Taken& taken : taken_) {
    Review row;
    row.number = rows.size() + 1;
    row.task = &taken.task;
    row.level = taken.level == kNoLevel ? std::string_view()
                                        : levels_[taken.level].name;
    row.check = taken.check ? &*taken.check : nullptr;
    row.finished = taken.finished;
    rows.push_back(row);
  }
  if (levels_.empty()) {
    for (size_t i = rows.size(); i < tasks_.size(); ++i) {
      Review row;
      row.number = i + 1;
      rows.push_back(row);
    }
  }
  return rows;
}

PracticeSession::Progress PracticeSession::progress(uint64_t mastery) const {
  const size_t total = size_;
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
  running_ = false;
  ended_ = early;
  begun_ = static_cast<size_t>(finished.value);
  finished_ = begun_;
  right_ = static_cast<size_t>(right.value);
  taken_.clear();
  for (size_t i = 0; i < begun_; ++i) {
    taken_.push_back({tasks_[i], kNoLevel, std::nullopt, true});
  }
  return "";
}

std::string_view review_verdict(const PracticeSession::Review& row) {
  if (row.check == nullptr) {
    return row.finished ? "vorher beendet" : "nicht begonnen";
  }
  if (row.check->right()) return "richtig";
  return row.finished ? "nicht richtig" : "nicht beendet";
}

}  // namespace aufgaben
