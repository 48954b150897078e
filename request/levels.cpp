/*
 * Draws one sheet across the levels of kLevels and puts levels into words. draw_levels calls
 * draw_sheet once per level, with that level's filter in place of the request's, and joins the
 * tasks in table order. The other functions find a level by its exact name or phrase names and
 * ranges in German.
 */
#include "request/levels.h"

#include <charconv>
#include <optional>

namespace aufgaben {
namespace {

std::string number(int64_t value) {
  char digits[24];
  char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return {digits, end};
}

// ", |w| = 3 bis 7"; nothing for a range that lets everything through.
void add_range(std::string& text, std::string_view name, const Range& r) {
  if (TaskFilter::is_all(r)) return;
  text += text.empty() ? "" : ", ";
  text += name;
  // Tested before equality, so an open upper end reads " ab 5" for a lo of 5, while 4 to 4 reads "
  // = 4".
  if (r.hi == TaskFilter::kMost) {
    text += " ab " + number(r.lo);
  } else if (r.lo == r.hi) {
    text += " = " + number(r.lo);
  } else {
    text += " = " + number(r.lo) + " bis " + number(r.hi);
  }
}

}  // namespace

LevelsDrawn draw_levels(const DrawRequest& request) {
  LevelsDrawn all;
  DrawRequest each = request;
  std::optional<Status> refused;
  for (size_t i = 0; i < kLevels.size(); ++i) {
    each.filter = kLevels[i].filter();
    DrawnSheet drawn = draw_sheet(each);
    if (!drawn.drawn()) {
      // A level without tasks, or with none found in time, is merely skipped. Of other errors the
      // first is kept and reported after the loop, even if other levels gave tasks.
      const Status::Code code = drawn.error.code();
      if (code != Status::Code::kNoTasks &&
          code != Status::Code::kNoneFoundInTime && !refused) {
        refused = drawn.error;
      }
      continue;
    }
    // The first level that succeeds fixes the seed for those after it, so they share one; its
    // kSeedDrawn note is taken over once, here.
    if (!each.seed) {
      each.seed = drawn.seed;
      for (const Status& note : drawn.notes) {
        if (note.code() == Status::Code::kSeedDrawn) {
          all.drawn.notes.push_back(note);
        }
      }
    }
    all.drawn.seed = drawn.seed;
    all.sizes[i] = drawn.tasks.size();
    all.drawn.tasks.append(drawn.tasks);
  }
  if (refused) {
    all.drawn.error = *refused;
  } else if (all.drawn.tasks.empty()) {
    all.drawn.error = Status(Status::Code::kNoTasks,
                             {request.bounds.lower, request.bounds.upper, 1});
  }
  if (!all.drawn.drawn()) all.drawn.notes.clear();
  return all;
}

const Level* find_level(std::string_view name) {
  for (const Level& level : kLevels) {
    if (level.name == name) return &level;
  }
  return nullptr;
}

std::string level_names() {
  std::string names;
  for (size_t i = 0; i < kLevels.size(); ++i) {
    // Three names a, b and c give "a, b oder c".
    if (i > 0) names += i + 1 == kLevels.size() ? " oder " : ", ";
    names += kLevels[i].name;
  }
  return names;
}

std::string level_text(const Level& level) {
  std::string text;
  add_range(text, "|w|", level.length);
  add_range(text, "s", level.s);
  add_range(text, "d", level.d);
  return text;
}

}  // namespace aufgaben
