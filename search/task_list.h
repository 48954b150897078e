// The drawn tasks of a sheet, kept compactly: each by its Candidate (P, w,
// t and s, 32 bytes), its points worked out again whenever it is read, where
// a whole Task takes 152. A sheet of a million tasks then holds 32 MB of
// them instead of 152.
//
// TaskSpan is the one way a writer, a package or a practice reads tasks: a
// read-only view, like std::span, of tasks someone else keeps (a TaskList),
// with their number, random access, the subranges of a sheet's groups, and
// each task as a Task by value, made from its record when asked for. It
// holds no tasks itself and must not outlive what it views. TaskList owns
// the records, in the order they were added; it is reserved and moved, not
// copied, on the way from the draw to the writers.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "search/candidate.h"
#include "search/task.h"

namespace aufgaben {

class TaskSpan {
 public:
  // Reads the tasks one after another, each a Task by value.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Task;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Task;

    Iterator() = default;
    explicit Iterator(const Candidate* at) : at_(at) {}

    Task operator*() const { return task_of(*at_); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      const Iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const Candidate* at_ = nullptr;
  };

  TaskSpan() = default;
  // Each candidate is one that accepted_task accepts, with s > 0: the
  // candidate of a task (candidate_of).
  explicit TaskSpan(std::span<const Candidate> candidates)
      : candidates_(candidates) {}

  size_t size() const { return candidates_.size(); }
  bool empty() const { return candidates_.empty(); }
  // Requires i < size().
  Task operator[](size_t i) const { return task_of(candidates_[i]); }

  // The first `count` tasks, and the `count` tasks from `offset` on (all
  // from there by default), as std::span's: each requires them to exist.
  TaskSpan first(size_t count) const {
    return TaskSpan(candidates_.first(count));
  }
  TaskSpan subspan(size_t offset, size_t count = std::dynamic_extent) const {
    return TaskSpan(candidates_.subspan(offset, count));
  }

  Iterator begin() const { return Iterator(candidates_.data()); }
  Iterator end() const {
    return Iterator(candidates_.data() + candidates_.size());
  }

  // What the view holds: the tasks' records.
  std::span<const Candidate> candidates() const { return candidates_; }

 private:
  std::span<const Candidate> candidates_;
};

class TaskList {
 public:
  TaskList() = default;
  // The tasks of `tasks`, each made by make_task or accepted_task.
  explicit TaskList(std::span<const Task> tasks) {
    candidates_.reserve(tasks.size());
    for (const Task& task : tasks) push_back(task);
  }
  // Room for `count` tasks, so that adding them copies none.
  void reserve(size_t count) { candidates_.reserve(count); }
  // Requires a task made by make_task or accepted_task (s > 0).
  void push_back(const Task& task) {
    candidates_.push_back(candidate_of(task));
  }
  void append(TaskSpan tasks) {
    candidates_.insert(candidates_.end(), tasks.candidates().begin(),
                       tasks.candidates().end());
  }
  void clear() { candidates_.clear(); }

  size_t size() const { return candidates_.size(); }
  bool empty() const { return candidates_.empty(); }
  // Requires i < size().
  Task operator[](size_t i) const { return task_of(candidates_[i]); }

  TaskSpan view() const { return TaskSpan(candidates_); }
  // A list is read where a view is taken, as a vector is where a span is.
  // NOLINTNEXTLINE(google-explicit-constructor)
  operator TaskSpan() const { return view(); }
  TaskSpan::Iterator begin() const { return view().begin(); }
  TaskSpan::Iterator end() const { return view().end(); }

  friend bool operator==(const TaskList&, const TaskList&) = default;

 private:
  std::vector<Candidate> candidates_;
};

}  // namespace aufgaben
