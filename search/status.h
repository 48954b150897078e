// Status: the one result of everything in the core that can refuse (a
// sampler that cannot take a box, a draw that finds nothing, a field that
// does not read, a package setting out of range): a code and the numbers
// the words need, never the words themselves. The core speaks no language;
// each front end turns a Status into its German sentence in one place
// (request/words.h), so that a sentence is written once and every refusal
// can be tested by its code.
//
// A Status is a small value: copy it, compare it, return it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace aufgaben {

class Status {
 public:
  // Each code documents the numbers it carries, in order. Add a code here,
  // its words in request/words.cpp and a row in request/words_test.cpp.
  enum class Code : uint8_t {
    kOk,
    // The draw's refusals (sample/draw.h); a flag is 1 or 0.
    // The box has more values than a sampler takes: the most it takes.
    kBoxTooWide,
    // A box not holding 0 lies too far from 0 for its width: the farthest
    // its nearer bound may lie.
    kBoxTooFarFromZero,
    // The same for a box wider than another sampler takes: the most values
    // that one takes, the farthest the nearer bound may lie.
    kWideBoxTooFarFromZero,
    // A filter lets directions too long be listed by their shapes: the
    // most values of a box with any filter, the longest coordinate of w a
    // wider box takes, the least s that keeps w that short.
    kBoxTooWideForFilter,
    // A filter lets too many lengths |w| through: the most values of a box
    // with any filter, the most lengths taken, the lengths it lets through,
    // and a flag: 1 where that number is only a bound.
    kTooManyLengths,
    // Besides the refusal it carries, the tasks drawn without the filter
    // pass it too rarely to be drawn and checked: the code of that refusal
    // as a number, then its numbers.
    kFilterPassesRarely,
    // No task lies between the bounds: the lower and upper bound, a flag
    // for a filter (none passes).
    kNoTasks,
    // None was found in reasonable time: as kNoTasks.
    kNoneFoundInTime,
    // The draw's notes (sample/draw.h), the person asking is told.
    // The seed drawn for them: its 64 bits as a signed number.
    kSeedDrawn,
    // Fewer tasks exist than asked for: all there are, the number of
    // groups, the tasks each group has, a flag for a filter.
    kFewerTasks,
    // Fewer were found in reasonable time: the tasks each group has, the
    // number of groups, a flag for a filter.
    kFewerFoundInTime,
    // How often a group got group A's task, none with the same |w| and s
    // being left: that number.
    kPartnerRepeated,
    // The same, none being found in reasonable time: that number.
    kPartnerNotFoundInTime,
    // The rest is added by the parts that refuse; see their headers.
  };

  static constexpr size_t kMostNumbers = 6;

  Status() = default;  // ok
  explicit Status(Code code, std::initializer_list<int64_t> numbers = {})
      : code_(code) {
    for (const int64_t number : numbers) {
      if (count_ < kMostNumbers) numbers_[count_++] = number;
    }
  }

  static Status Ok() { return Status(); }

  bool ok() const { return code_ == Code::kOk; }
  Code code() const { return code_; }
  // The i-th number, 0 where the code carries fewer.
  int64_t number(size_t i) const { return i < count_ ? numbers_[i] : 0; }
  size_t number_count() const { return count_; }

  friend bool operator==(const Status& a, const Status& b) {
    if (a.code_ != b.code_ || a.count_ != b.count_) return false;
    for (size_t i = 0; i < a.count_; ++i) {
      if (a.numbers_[i] != b.numbers_[i]) return false;
    }
    return true;
  }

 private:
  Code code_ = Code::kOk;
  std::array<int64_t, kMostNumbers> numbers_{};
  size_t count_ = 0;
};

}  // namespace aufgaben
