// Benchmarks of the search and of the whole program. After the usual table
// it prints the ratios that matter, each from medians measured in this run:
// the exhaustive against the fast search, the program against `cat` copying
// the same output, and the program's peak memory for wide bounds against the
// default run's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "search/factor.h"
#include "search/search.h"
#include "testing/program_runner.h"

namespace aufgaben {
namespace {

const char kProgram[] = PROGRAM_PATH;
const char kAufgaben[] = AUFGABEN_PATH;

// Counts the exercises one by one as the search hands them over.
int64_t count_by_enumeration(const Bounds& bounds, SearchMethod method) {
  int64_t count = 0;
  search_exercises(
      bounds,
      [&count](const Exercise&) {
        ++count;
        return true;
      },
      method);
  return count;
}

void BM_ExhaustiveSearch(benchmark::State& state) {
  const Bounds bounds{static_cast<int32_t>(state.range(0)),
                      static_cast<int32_t>(state.range(1))};
  int64_t count = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    count = 0;
    search_exercises_exhaustively(bounds, [&count](const Exercise&) {
      ++count;
      return true;
    });
    benchmark::DoNotOptimize(count);
  }
  state.counters["exercises"] = static_cast<double>(count);
}
BENCHMARK(BM_ExhaustiveSearch)
    ->Args({-5, 5})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BM_FastSearch(benchmark::State& state) {
  const Bounds bounds{static_cast<int32_t>(state.range(0)),
                      static_cast<int32_t>(state.range(1))};
  const auto method = static_cast<SearchMethod>(state.range(2));
  int64_t count = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    count = count_by_enumeration(bounds, method);
    benchmark::DoNotOptimize(count);
  }
  state.counters["exercises"] = static_cast<double>(count);
}
constexpr int64_t kAuto = static_cast<int64_t>(SearchMethod::kAuto);
constexpr int64_t kRowScan = static_cast<int64_t>(SearchMethod::kRowScan);
BENCHMARK(BM_FastSearch)
    ->Args({-5, 5, kAuto})
    ->Args({-5, 5, kRowScan})
    ->Args({-10, 10, kAuto})
    ->Args({-12, 12, kAuto})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

// Runs `command` with `input` on a pipe as standard input; throws unless it
// ends with status 0.
ProgramRun run_checked(const std::vector<std::string>& command,
                       const std::string& input, const RunOptions& options) {
  ProgramRun run = run_program(command, input, options);
  if (run.exit_status != 0) {
    throw std::runtime_error(command[0] + " failed: " + run.error_output);
  }
  return run;
}

// Runs `command` with `input` on a pipe as standard input and `output_file`
// ("/dev/null" to throw the output away) as standard output; returns the
// child's peak resident memory in KiB.
long run_child(const std::vector<std::string>& command,
               const std::string& input, const std::string& output_file) {
  return run_checked(command, input, {.output_file = output_file}).peak_kib;
}

// Runs `command` with `input` on standard input until it has written `bytes`
// bytes to a pipe, then closes the pipe, as `| head -c` would, and waits for
// it to end.
void run_child_for_bytes(const std::vector<std::string>& command,
                         const std::string& input, size_t bytes) {
  run_checked(command, input, {.read_at_most = bytes});
}

std::string answers_for(int64_t lower, int64_t upper) {
  if (lower == -5 && upper == 5) return "n\n";
  return "j\n" + std::to_string(lower) + "\n" + std::to_string(upper) + "\n";
}

void BM_Program(benchmark::State& state) {
  const std::string input = answers_for(state.range(0), state.range(1));
  long peak = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    peak = run_child({kProgram}, input, "/dev/null");
  }
  state.counters["peak_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_Program)
    ->Args({-5, 5})
    ->Args({-10, 10})
    ->Args({-12, 12})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// Wide bounds: the time until the first 64 KiB block of exercises (some
// 200) has left the program.
void BM_ProgramFirstBlock(benchmark::State& state) {
  const std::string input = answers_for(state.range(0), state.range(1));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child_for_bytes({kProgram}, input, 1 << 16);
  }
}
BENCHMARK(BM_ProgramFirstBlock)
    ->Args({-100'000, 100'000})
    ->Args({-1'000'000, 1'000'000})
    ->Args({-100'000'000, 100'000'000})
    ->Args({INT32_MIN, INT32_MAX})
    ->Args({-1'000'000, 3})
    ->Args({-7, INT32_MAX})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// aufgaben blatt: 30 tasks drawn for bounds ±N, whole process, with its
// peak memory.
void BM_SheetOfThirty(benchmark::State& state) {
  const std::string n = std::to_string(state.range(0));
  long peak = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    peak = run_child({kAufgaben, "blatt", "--grenzen", "-" + n, n, "--anzahl",
                      "30", "--seed", "1", "--format", "json"},
                     "", "/dev/null");
  }
  state.counters["peak_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_SheetOfThirty)
    ->Arg(5)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// aufgaben blatt: 30 tasks of −1000..1000 through each kind of filter, and
// parallel groups, whole process, with its peak memory.
struct FilteredCase {
  const char* label;
  std::vector<std::string> args;
};
const std::vector<FilteredCase>& filtered_cases() {
  static const std::vector<FilteredCase> cases = {
      {"laenge 3", {"--laenge", "3"}},
      {"laenge 100 200", {"--laenge", "100", "200"}},
      {"faktor 1", {"--faktor", "1"}},
      {"faktor 20 40", {"--faktor", "20", "40"}},
      {"abstand 1000", {"--abstand", "1000"}},
      {"abstand 30 60", {"--abstand", "30", "60"}},
      {"laenge 3 faktor 499", {"--laenge", "3", "--faktor", "499"}},
      {"faktor 500 (none)", {"--faktor", "500"}},
      {"gruppen 2 at -20..20", {"--gruppen", "2"}},
      {"gruppen 6 faktor 1 2", {"--gruppen", "6", "--faktor", "1", "2"}},
  };
  return cases;
}

// blatt with 30 tasks of seed 1 as json, between the bounds, through c.
std::vector<std::string> filtered_sheet_command(const char* lower,
                                                const char* upper,
                                                const FilteredCase& c) {
  std::vector<std::string> command{kAufgaben, "blatt",    "--grenzen", lower,
                                   upper,     "--anzahl", "30",        "--seed",
                                   "1",       "--format", "json"};
  command.insert(command.end(), c.args.begin(), c.args.end());
  return command;
}

void BM_FilteredSheet(benchmark::State& state) {
  const FilteredCase& c = filtered_cases()[static_cast<size_t>(state.range(0))];
  state.SetLabel(c.label);
  const bool small =
      std::string_view(c.label).find("-20..20") != std::string_view::npos;
  const std::vector<std::string> command =
      filtered_sheet_command(small ? "-20" : "-1000", small ? "20" : "1000", c);
  long peak = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    // A filter that leaves nothing ends with status 1: timed all the same.
    peak = run_program(command, "", {.output_file = "/dev/null"}).peak_kib;
  }
  state.counters["peak_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_FilteredSheet)
    ->DenseRange(0, 9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// aufgaben blatt: 30 tasks through a filter at −1000..1000 (range 1: 0) and
// at the widest bounds (1), whole process: a thin filter costs the same.
const std::vector<FilteredCase>& wide_filtered_cases() {
  static const std::vector<FilteredCase> cases = {
      {"laenge 3", {"--laenge", "3"}},
      {"laenge 3 30", {"--laenge", "3", "30"}},
      {"laenge 3 1000", {"--laenge", "3", "1000"}},
      {"abstand 30 60", {"--abstand", "30", "60"}},
      {"laenge 3 faktor 499", {"--laenge", "3", "--faktor", "499"}},
      {"gruppen 3 laenge 3 30", {"--gruppen", "3", "--laenge", "3", "30"}},
      // s alone: the shape sampler at ±1000, the quaternion one at ±2^31.
      {"faktor 1", {"--faktor", "1"}},
      {"faktor 499", {"--faktor", "499"}},
      // |w| or d with long directions: at ±2^31 on their spheres.
      {"laenge 1001", {"--laenge", "1001"}},
      {"abstand 1000 2000", {"--abstand", "1000", "2000"}},
      // Without A or B at P: alone, checked around the quaternion sampler
      // at both bounds; with groups, around the partners' spheres too; the
      // levels by the shape sampler, schwer at ±2^31 checked.
      {"ohne-p", {"--ohne-p"}},
      {"gruppen 3 ohne-p", {"--gruppen", "3", "--ohne-p"}},
      {"stufe mittel", {"--stufe", "mittel"}},
      {"stufe schwer", {"--stufe", "schwer"}},
  };
  return cases;
}

void BM_WideFilteredSheet(benchmark::State& state) {
  const FilteredCase& c =
      wide_filtered_cases()[static_cast<size_t>(state.range(0))];
  const bool widest = state.range(1) != 0;
  state.SetLabel(c.label);
  const std::vector<std::string> command = filtered_sheet_command(
      widest ? "-2147483648" : "-1000", widest ? "2147483647" : "1000", c);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child(command, "", "/dev/null");
  }
}
BENCHMARK(BM_WideFilteredSheet)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 13, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// aufgaben blatt: a sheet of 100,000 tasks of −1000..1000, whole process,
// with its peak memory: the drawn tasks, kept by their candidates, and the
// sampler's set of them are most of it.
void BM_BigSheet(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    peak = run_child(
        {kAufgaben, "blatt", "--grenzen", "-1000", "1000", "--anzahl",
         std::to_string(state.range(0)), "--seed", "1", "--format", "json"},
        "", "/dev/null");
  }
  state.counters["peak_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_BigSheet)
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// aufgaben blatt: 30 tasks of the default bounds in each format.
void BM_SheetFormat(benchmark::State& state) {
  static const char* const kFormats[] = {"text", "json", "latex", "html",
                                         "moodle"};
  const std::string format = kFormats[state.range(0)];
  state.SetLabel(format);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child({kAufgaben, "blatt", "--anzahl", "30", "--seed", "1", "--format",
               format},
              "", "/dev/null");
  }
}
BENCHMARK(BM_SheetFormat)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// aufgaben anzahl for −20 and 20 (60,096,984 exercises).
void BM_CountTwenty(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child({kAufgaben, "anzahl", "--grenzen", "-20", "20"}, "", "/dev/null");
  }
}
BENCHMARK(BM_CountTwenty)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// aufgaben anzahl for −B and B, counted by arithmetic: ±100 (about 10^12
// exercises) and ±1000 (about 2.8·10^17).
void BM_Count(benchmark::State& state) {
  const std::string bound = std::to_string(state.range(0));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child({kAufgaben, "anzahl", "--grenzen", "-" + bound, bound}, "",
              "/dev/null");
  }
}
BENCHMARK(BM_Count)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);
BENCHMARK(BM_Count)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

// aufgaben anzahl for −999 and 1000: a box one value short of ±1000 that
// has no negative of each direction's count, to set beside ±1000.
void BM_CountLopsided(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child({kAufgaben, "anzahl", "--grenzen", "-999", "1000"}, "",
              "/dev/null");
  }
}
BENCHMARK(BM_CountLopsided)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

// The same counts in process on one thread, as the page counts: the work
// itself, whatever the cores that anzahl spreads it over.
void BM_CountOneThread(benchmark::State& state) {
  const Bounds bounds{static_cast<int32_t>(state.range(0)),
                      static_cast<int32_t>(state.range(1))};
  Counts counts;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    counts = count_exercises(bounds, TaskFilter{}, nullptr, 1);
    benchmark::DoNotOptimize(counts);
  }
}
BENCHMARK(BM_CountOneThread)
    ->Args({-1000, 1000})
    ->Args({-999, 1000})
    ->Args({-2000, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The least a count by direction must do: every direction of whole length
// between −B and B, walked as count_exercises walks them (the magnitudes
// r and p, q from the completions of p² + r² to a square, the choices of
// signs that leave three different values within the box), and nothing
// done with them but counting. In process.
void BM_DirectionFloor(benchmark::State& state) {
  const auto most = static_cast<uint64_t>(state.range(0));
  const auto bound = static_cast<int64_t>(most);
  int64_t directions = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    directions = 0;
    SquareCompleter completer;
    for (uint64_t r = 1; r <= most; ++r) {
      for (uint64_t p = 1; p <= r; ++p) {
        for (const uint64_t q : completer.completions(p * p + r * r, p, r)) {
          for (int signs = 0; signs < 8; ++signs) {
            const int64_t x = (signs & 1) != 0 ? -static_cast<int64_t>(p)
                                               : static_cast<int64_t>(p);
            const int64_t y = (signs & 2) != 0 ? -static_cast<int64_t>(q)
                                               : static_cast<int64_t>(q);
            const int64_t z = (signs & 4) != 0 ? -static_cast<int64_t>(r)
                                               : static_cast<int64_t>(r);
            if (x == y || y == z || std::max({x, y, z}) > bound ||
                std::min({x, y, z}) < -bound) {
              continue;
            }
            ++directions;
          }
        }
      }
    }
    benchmark::DoNotOptimize(directions);
  }
  state.counters["directions"] = static_cast<double>(directions);
}
BENCHMARK(BM_DirectionFloor)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

// The same without A or B at P: one s fewer for each t, the same sums.
// (At the widest bounds a count takes as long as one without the filter,
// far too long to time.)
void BM_CountWithoutP(benchmark::State& state) {
  const std::string bound = std::to_string(state.range(0));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child(
        {kAufgaben, "anzahl", "--grenzen", "-" + bound, bound, "--ohne-p"}, "",
        "/dev/null");
  }
}
BENCHMARK(BM_CountWithoutP)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);
BENCHMARK(BM_CountWithoutP)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

// The count of −20..20 in process: by arithmetic, as anzahl counts, and by
// listing every run of the search, as it counted before.
void BM_CountTwentyBy(benchmark::State& state) {
  const Bounds bounds{-20, 20};
  const bool listing = state.range(0) != 0;
  Counts counts;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    counts =
        listing ? count_exercises_by_listing(bounds) : count_exercises(bounds);
    benchmark::DoNotOptimize(counts);
  }
  state.counters["exercises"] =
      static_cast<double>(static_cast<uint64_t>(counts.exercises));
}
BENCHMARK(BM_CountTwentyBy)
    ->ArgName("listing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

// aufgaben alle --format json for −10 and 10, to compare with `cat` of it.
void BM_AllJsonTen(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child({kAufgaben, "alle", "--grenzen", "-10", "10", "--format", "json"},
              "", "/dev/null");
  }
}
BENCHMARK(BM_AllJsonTen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// Times `cat` copying to /dev/null a file that holds what `argv` writes
// for `input`.
void time_cat_of_output(benchmark::State& state,
                        const std::vector<std::string>& argv,
                        const std::string& input) {
  char path[] = "/tmp/aufgaben-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  run_child(argv, input, path);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child({"cat", path}, "", "/dev/null");
  }
  unlink(path);
}

void BM_CatAllJsonTen(benchmark::State& state) {
  time_cat_of_output(
      state, {kAufgaben, "alle", "--grenzen", "-10", "10", "--format", "json"},
      "");
}
BENCHMARK(BM_CatAllJsonTen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// aufgaben alle as text for −10 and 10 (the console program's reports), to
// compare with `cat` of it.
void BM_AllTextTen(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child({kAufgaben, "alle", "--grenzen", "-10", "10"}, "", "/dev/null");
  }
}
BENCHMARK(BM_AllTextTen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

void BM_CatAllTextTen(benchmark::State& state) {
  time_cat_of_output(state, {kAufgaben, "alle", "--grenzen", "-10", "10"}, "");
}
BENCHMARK(BM_CatAllTextTen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// aufgaben blatt: 3 tasks of a box on one side of 0, whole process; a box
// below 0 should cost what its mirror image above 0 costs.
void BM_OneSidedSheet(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child({kAufgaben, "blatt", "--grenzen", std::to_string(state.range(0)),
               std::to_string(state.range(1)), "--anzahl", "3", "--seed", "1"},
              "", "/dev/null");
  }
}
BENCHMARK(BM_OneSidedSheet)
    ->Args({-200'000, 0})
    ->Args({0, 200'000})
    ->Args({-1'000'000, 0})
    ->Args({0, 1'000'000})
    ->Args({INT32_MIN, 0})
    ->Args({0, INT32_MAX})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// aufgaben blatt at the widest bounds and at boxes beyond 1,000,001 values
// (drawn by QuaternionSampler): the first task, and a sheet of 30, whole
// process.
void BM_WideSheet(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_child(
        {kAufgaben, "blatt", "--grenzen", std::to_string(state.range(0)),
         std::to_string(state.range(1)), "--anzahl",
         std::to_string(state.range(2)), "--seed", "1", "--format", "json"},
        "", "/dev/null");
  }
}
// aufgaben blatt --gruppen, 30 tasks per group, whole process, the sheets
// of seeds 1 to 5 one after the other (a partner's time depends much on its
// |w| and s, so one seed says little): beyond 2,001 values without a filter
// group A comes from the quaternion sampler and the partners of long directions
// from the sphere sampler.
void BM_WideGroups(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (int seed = 1; seed <= 5; ++seed) {
      run_child({kAufgaben, "blatt", "--grenzen",
                 std::to_string(state.range(0)), std::to_string(state.range(1)),
                 "--gruppen", std::to_string(state.range(2)), "--anzahl", "30",
                 "--seed", std::to_string(seed), "--format", "json"},
                "", "/dev/null");
    }
  }
}
BENCHMARK(BM_WideGroups)
    ->Args({-1000, 1000, 6})
    ->Args({-1'000'001, 1'000'001, 6})
    ->Args({INT32_MIN, INT32_MAX, 2})
    ->Args({INT32_MIN, INT32_MAX, 6})
    ->Args({0, INT32_MAX, 6})
    ->Args({INT32_MIN, 0, 6})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

BENCHMARK(BM_WideSheet)
    ->Args({INT32_MIN, INT32_MAX, 1})
    ->Args({INT32_MIN, INT32_MAX, 30})
    ->Args({-1'000'001, 1'000'001, 30})
    ->Args({4000, INT32_MAX, 30})
    ->Args({INT32_MIN, -4000, 30})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// `cat` copying to /dev/null a file that holds the program's output.
void BM_CatOutput(benchmark::State& state) {
  time_cat_of_output(state, {kProgram},
                     answers_for(state.range(0), state.range(1)));
}
BENCHMARK(BM_CatOutput)
    ->Args({-10, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// Shows the usual table and keeps each benchmark's median for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      Median& m = medians[run.run_name.str()];
      m.seconds =
          run.real_accumulated_time / static_cast<double>(run.iterations);
      const auto peak = run.counters.find("peak_kib");
      if (peak != run.counters.end()) m.peak_kib = peak->second.value;
    }
  }

  struct Median {
    double seconds = 0;
    double peak_kib = 0;
  };
  std::map<std::string, Median> medians;
};

void print_summary(const MedianReporter& reporter) {
  const auto& m = reporter.medians;
  // Names continue with options such as "/repeats:5"; the prefix is enough.
  const auto get = [&m](const std::string& prefix) {
    const auto it = m.lower_bound(prefix);
    return it == m.end() || it->first.rfind(prefix, 0) != 0
               ? MedianReporter::Median{}
               : it->second;
  };
  // One median against another: "what: ratio x (a ms / b ms)", where b ran.
  const auto print_ratio = [](const std::string& what,
                              const MedianReporter::Median& a,
                              const MedianReporter::Median& b) {
    if (b.seconds <= 0) return;
    std::printf("  %s: %.2f x (%.1f ms / %.1f ms)\n", what.c_str(),
                a.seconds / b.seconds, a.seconds * 1e3, b.seconds * 1e3);
  };
  std::printf("\nFiltered sheets and groups, 30 tasks (medians):\n");
  for (size_t i = 0; i < filtered_cases().size(); ++i) {
    const auto r = get("BM_FilteredSheet/" + std::to_string(i) + "/");
    std::printf("  %-24s %7.1f ms, peak %6.0f KiB\n", filtered_cases()[i].label,
                r.seconds * 1e3, r.peak_kib);
  }
  std::printf(
      "\nFiltered sheets, 30 tasks, -2147483648..2147483647 / -1000..1000 "
      "(medians):\n");
  for (size_t i = 0; i < wide_filtered_cases().size(); ++i) {
    const std::string name = "BM_WideFilteredSheet/" + std::to_string(i);
    print_ratio(wide_filtered_cases()[i].label, get(name + "/1/"),
                get(name + "/0/"));
  }
  const auto plain = get("BM_ExhaustiveSearch/-5/5/");
  const auto fast = get("BM_FastSearch/-5/5/0/");
  const auto program10 = get("BM_Program/-10/10/");
  const auto cat10 = get("BM_CatOutput/-10/10/");
  const auto program5 = get("BM_Program/-5/5/");
  const auto program12 = get("BM_Program/-12/12/");
  std::printf("\nSummary (medians of this run):\n");
  // A thin filter against the same sheet without one (BM_SheetOfThirty's
  // command at ±1000 less the filter).
  const auto unfiltered = get("BM_SheetOfThirty/1000/");
  print_ratio("blatt --faktor 1, -1000..1000 / no filter",
              get("BM_FilteredSheet/2/"), unfiltered);
  print_ratio("blatt --ohne-p, -1000..1000 / no filter",
              get("BM_WideFilteredSheet/10/0/"), unfiltered);
  const auto big = get("BM_BigSheet/100000/");
  if (big.peak_kib > 0) {
    std::printf(
        "  blatt --anzahl 100000, -1000..1000: %.0f ms, peak %.0f KiB\n",
        big.seconds * 1e3, big.peak_kib);
  }
  if (fast.seconds > 0) {
    std::printf(
        "  default bounds, exhaustive / fast search:   %.0f x (%.1f ms / %.1f "
        "us)\n",
        plain.seconds / fast.seconds, plain.seconds * 1e3, fast.seconds * 1e6);
  }
  // A program's time against `cat` copying its output.
  const auto print_against_cat = [&](const std::string& what,
                                     const MedianReporter::Median& program,
                                     const MedianReporter::Median& cat) {
    print_ratio(what + " / cat of its output", program, cat);
  };
  print_against_cat("bounds -10 10, program", program10, cat10);
  print_against_cat("aufgaben alle --format json, -10 10",
                    get("BM_AllJsonTen/"), get("BM_CatAllJsonTen/"));
  print_against_cat("aufgaben alle (text), -10 10", get("BM_AllTextTen/"),
                    get("BM_CatAllTextTen/"));
  const std::pair<const char*, const char*> sides[] = {
      {"200000", "200000"},
      {"1000000", "1000000"},
      {"2147483648", "2147483647"}};
  for (const auto& [below_n, above_n] : sides) {
    print_ratio(
        "blatt --anzahl 3, -" + std::string(below_n) + "..0 / 0.." + above_n,
        get("BM_OneSidedSheet/-" + std::string(below_n) + "/0/"),
        get("BM_OneSidedSheet/0/" + std::string(above_n) + "/"));
  }
  const auto wide_first = get("BM_WideSheet/-2147483648/2147483647/1/");
  const auto wide_thirty = get("BM_WideSheet/-2147483648/2147483647/30/");
  if (wide_first.seconds > 0) {
    std::printf(
        "  blatt at -2147483648..2147483647, first task / 30 tasks: %.1f ms / "
        "%.1f ms\n",
        wide_first.seconds * 1e3, wide_thirty.seconds * 1e3);
  }
  print_ratio(
      "blatt --gruppen 6, seeds 1-5, -2147483648..2147483647 / -1000..1000",
      get("BM_WideGroups/-2147483648/2147483647/6/"),
      get("BM_WideGroups/-1000/1000/6/"));
  print_ratio("blatt --gruppen 6, seeds 1-5, -2147483648..0 / 0..2147483647",
              get("BM_WideGroups/-2147483648/0/6/"),
              get("BM_WideGroups/0/2147483647/6/"));
  print_ratio("blatt --anzahl 30, -2147483648..-4000 / 4000..2147483647",
              get("BM_WideSheet/-2147483648/-4000/30/"),
              get("BM_WideSheet/4000/2147483647/30/"));
  // A count against the bare walk over its directions, and a lopsided box
  // against its symmetric neighbour.
  for (const char* bound : {"1000", "2000"}) {
    print_ratio(std::string("anzahl -") + bound + " " + bound +
                    " / directions of whole length walked",
                get(std::string("BM_Count/") + bound + "/"),
                get(std::string("BM_DirectionFloor/") + bound + "/"));
  }
  print_ratio("anzahl -999 1000 / anzahl -1000 1000", get("BM_CountLopsided/"),
              get("BM_Count/1000/"));
  std::printf("  (anzahl counts on the %u threads of this machine)\n",
              std::max(1U, std::thread::hardware_concurrency()));
  for (const char* bound : {"1000", "2000"}) {
    print_ratio(
        std::string("count of -") + bound + " " + bound +
            " on one thread / directions of whole length walked",
        get(std::string("BM_CountOneThread/-") + bound + "/" + bound + "/"),
        get(std::string("BM_DirectionFloor/") + bound + "/"));
  }
  print_ratio("count of -999 1000 / -1000 1000, one thread",
              get("BM_CountOneThread/-999/1000/"),
              get("BM_CountOneThread/-1000/1000/"));
  const auto arithmetic20 = get("BM_CountTwentyBy/listing:0/");
  const auto listing20 = get("BM_CountTwentyBy/listing:1/");
  if (arithmetic20.seconds > 0) {
    std::printf(
        "  count of -20 20, listing / arithmetic: %.0f x (%.1f ms / %.2f ms)\n",
        listing20.seconds / arithmetic20.seconds, listing20.seconds * 1e3,
        arithmetic20.seconds * 1e3);
  }
  if (program5.peak_kib > 0) {
    std::printf(
        "  bounds -12 12, program: %.0f ms, peak memory %.0f KiB = %.2f x the "
        "default run's %.0f KiB\n",
        program12.seconds * 1e3, program12.peak_kib,
        program12.peak_kib / program5.peak_kib, program5.peak_kib);
  }
}

}  // namespace
}  // namespace aufgaben

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  aufgaben::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  aufgaben::print_summary(reporter);
  benchmark::Shutdown();
  return 0;
}
