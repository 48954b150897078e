#include "cli/commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "io/atomic_file.h"
#include "practice/practice.h"
#include "report/report.h"
#include "sample/sampler.h"
#include "search/search.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

// Shows a bar with the share done and the expected remaining time on
// stderr, once a second, from the first second on.
class ProgressBar {
 public:
  ProgressBar(const Bounds& bounds, bool shown)
      : bounds_(bounds), shown_(shown), start_(Clock::now()), last_(start_) {}
  ~ProgressBar() {
    if (drawn_) std::fputs("\r\033[K", stderr);
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void update(int64_t x) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    if (now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    const double width = static_cast<double>(bounds_.upper) - bounds_.lower + 1;
    const double done = (static_cast<double>(x) - bounds_.lower) / width;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    constexpr int kBar = 30;
    char bar[kBar + 1];
    const int full = std::clamp(static_cast<int>(done * kBar), 0, kBar);
    std::memset(bar, '#', static_cast<size_t>(full));
    std::memset(bar + full, '.', static_cast<size_t>(kBar - full));
    bar[kBar] = '\0';
    if (done > 0) {
      const double left = elapsed * (1 - done) / done;
      std::fprintf(stderr, "\r[%s] %3.0f %%, noch etwa %.0f s ", bar,
                   done * 100, left);
    } else {
      std::fprintf(stderr, "\r[%s] %3.0f %% ", bar, 0.0);
    }
    std::fflush(stderr);
    drawn_ = true;
  }

 private:
  using Clock = std::chrono::steady_clock;
  Bounds bounds_;
  bool shown_;
  bool drawn_ = false;
  Clock::time_point start_;
  Clock::time_point last_;
};

void write_sheet(Format format, const std::vector<Task>& tasks,
                 const SheetInfo& info, Output& out) {
  switch (format) {
    case Format::kText:
      write_text_sheet(tasks, info, out);
      break;
    case Format::kJson:
      for (const Task& task : tasks) write_json_task(task, out);
      break;
    case Format::kLatex:
      write_latex_sheet(tasks, info, out);
      break;
    case Format::kHtml:
      write_html_sheet(tasks, info, out);
      break;
    case Format::kMoodle:
      write_moodle_quiz(tasks, info, out);
      break;
  }
}

// Writes the sheet into a new file beside `path` and renames it over `path`
// once complete, so that `path` is never left partial.
int write_atomically(const std::string& path, const std::vector<Task>& tasks,
                     const SheetInfo& info, Format format,
                     const Messages& messages) {
  const auto fail = [&](int error) {
    messages("aufgaben: --ausgabe " + path +
             ": kann nicht geschrieben werden: " + std::strerror(error));
    return 1;
  };
  AtomicFile file(path);
  if (!file.ok()) return fail(file.error());
  {
    Output out(file.sink());
    write_sheet(format, tasks, info, out);
  }
  if (!file.commit()) return fail(file.error());
  return 0;
}

}  // namespace

std::string to_decimal(Count value) {
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

int count_command(const Bounds& bounds, Output& out, bool show_progress) {
  Counts counts;
  {
    ProgressBar bar(bounds, show_progress);
    counts = count_exercises(bounds, [&bar](int64_t x) { bar.update(x); });
  }
  out.append(to_decimal(counts.exercises));
  out.append("\n");
  return 0;
}

int list_command(const Bounds& bounds, Format format, Output& out) {
  ReportPrinter printer;
  search_exercises(bounds, [&](const Exercise& e) {
    if (format == Format::kText) {
      printer.print(e, out);
    } else {
      write_json_exercise(e, out);
    }
    // Formatting on after the output has failed would be in vain.
    return !out.failed();
  });
  return 0;
}

std::optional<std::vector<Task>> draw_sheet(const SheetRequest& request,
                                            uint64_t& seed,
                                            const Messages& messages,
                                            int& status) {
  if (const auto why = TaskSampler::unsupported(request.bounds)) {
    messages("aufgaben: --grenzen: " + *why);
    status = 2;
    return std::nullopt;
  }
  TaskSampler sampler(request.bounds);
  if (!sampler.has_tasks()) {
    messages("aufgaben: zwischen den Grenzen " +
             std::to_string(request.bounds.lower) + " und " +
             std::to_string(request.bounds.upper) + " gibt es keine Aufgabe");
    status = 1;
    return std::nullopt;
  }
  if (request.seed) {
    seed = *request.seed;
  } else {
    std::random_device device;
    seed = (uint64_t{device()} << 32) | device();
    messages("Seed " + std::to_string(seed));
  }
  std::mt19937_64 rng(seed);
  std::vector<Task> tasks;
  tasks.reserve(static_cast<size_t>(std::min<uint64_t>(request.count, 4096)));
  while (tasks.size() < request.count) {
    std::optional<Task> task = sampler.next(rng);
    if (!task) break;
    tasks.push_back(*task);
  }
  if (tasks.size() < request.count) {
    messages("Es gibt nur " + std::to_string(tasks.size()) +
             " Aufgaben zwischen diesen Grenzen");
  }
  status = 0;
  return tasks;
}

int sheet_command(const SheetRequest& request, Output& out,
                  const Messages& messages) {
  uint64_t seed = 0;
  int status = 0;
  const std::optional<std::vector<Task>> tasks =
      draw_sheet(request, seed, messages, status);
  if (!tasks) return status;
  const SheetInfo info{request.bounds, seed};
  if (request.file) {
    return write_atomically(*request.file, *tasks, info, request.format,
                            messages);
  }
  write_sheet(request.format, *tasks, info, out);
  return 0;
}

int practice_command(const SheetRequest& request, LineSource& input,
                     Output& out, const Messages& messages) {
  uint64_t seed = 0;
  int status = 0;
  const std::optional<std::vector<Task>> tasks =
      draw_sheet(request, seed, messages, status);
  if (!tasks) return status;
  return run_practice(*tasks, input, out);
}

}  // namespace aufgaben
