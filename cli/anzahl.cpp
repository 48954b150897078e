// aufgaben anzahl: how many exercises the bounds hold, the number the
// console program ends with; with a filter, how many of them pass.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "cli/command.h"
#include "cli/options.h"
#include "search/search.h"
#include "search/whole_numbers.h"

namespace aufgaben {
namespace {

// Shows a bar with the share done and the expected remaining time on
// stderr, once a second, from the first second on.
class ProgressBar {
 public:
  ProgressBar(const Bounds& bounds, bool shown)
      : bounds_(bounds), shown_(shown), start_(Clock::now()), last_(start_) {}
  // Erases the line only if update() ever drew one: \r returns to its start and \033[K clears to
  // its end. A count that finishes within a second writes nothing to stderr.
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
    // Converting to double before subtracting keeps the widest bounds from overflowing: INT32_MIN
    // to INT32_MAX gives 4294967296. For -20 to 20 the width is 41, so x = 0 gives done = 20 / 41,
    // about 0.49, and 14 of the 30 cells are filled.
    const double width = static_cast<double>(bounds_.upper) - bounds_.lower + 1;
    const double done = (static_cast<double>(x) - bounds_.lower) / width;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    constexpr int kBar = 30;
    char bar[kBar + 1];
    // The clamp keeps both memset lengths within the buffer, even for an x outside the bounds.
    const int full = std::clamp(static_cast<int>(done * kBar), 0, kBar);
    std::memset(bar, '#', static_cast<size_t>(full));
    std::memset(bar + full, '.', static_cast<size_t>(kBar - full));
    bar[kBar] = '\0';
    // At x = lower nothing is done yet, and the estimate would divide by zero. Otherwise it
    // assumes a steady pace: 10 s spent on 20 of 41 values leave about 10.5 s.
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

struct Options {
  RequestOptions request;

  void add_to(CLI::App& command) {
    request.add_bounds(command);
    request.add_filters(command);
    request.add_groups_elsewhere(command);
  }
};

int count(const Options& options, Environment& env) {
  const Request request = options.request.read(Purpose::kCount);
  const Bounds bounds = request.draw.bounds;
  const TaskFilter filter = request.draw.filter;
  Counts counts;
  {
    ProgressBar bar(bounds, env.progress_shown);
    // On every core: a count of −1000..1000 takes seconds on one.
    counts = count_exercises(
        bounds, filter, [&bar](int64_t x) { bar.update(x); },
        std::max(1U, std::thread::hardware_concurrency()));
  }
  env.out.append(to_decimal(counts.exercises));
  env.out.append("\n");
  return 0;
}

}  // namespace

Command add_count_command(CLI::App& program) {
  return make_command<Options>(
      program, "anzahl",
      "Die Anzahl der Aufgaben zwischen den Grenzen ausgeben", count);
}

}  // namespace aufgaben
