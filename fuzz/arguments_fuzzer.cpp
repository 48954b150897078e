// libFuzzer target: aufgaben's argument handling on fuzzed argument
// vectors (the input split at NUL bytes, "aufgaben" before them). Every
// run ends with status 0, 1 or 2; a failure says so in one German line
// ("aufgaben: ..."; no subcommand at all gets the two lines of the short
// usage); status 2 writes no file. Runs in a scratch directory of its own.
// Vectors that would ask for long work (counting or listing wide bounds,
// huge sheets, bounds beyond ±9999) or name paths outside it are skipped.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/aufgaben.h"
#include "cli/german.h"
#include "fuzz/fuzz_one.h"
#include "io/byte_source.h"
#include "io/output.h"

namespace aufgaben {
namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

class NoInput : public ByteSource {
 public:
  size_t read(std::span<char> /*buffer*/) override { return 0; }
  bool is_exhausted() const override { return true; }
};

class Discard : public ByteSink {
 public:
  bool write(std::string_view /*bytes*/) override { return true; }
};

// The directory every run writes its files in, emptied after each.
const std::filesystem::path& scratch() {
  // Never destroyed: the exit handler below still needs it.
  static const std::filesystem::path* const dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "aufgaben-fuzz-XXXXXX")
            .string();
    check(mkdtemp(pattern.data()) != nullptr);
    check(chdir(pattern.c_str()) == 0);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch(), ignored);
    });
    return new std::filesystem::path(pattern);
  }();
  return *dir;
}

size_t longest_digit_run(std::string_view token) {
  size_t longest = 0;
  size_t run = 0;
  for (const char c : token) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Whether the vector may run: no paths, no long work.
bool harmless(const std::vector<std::string>& args) {
  bool whole_set = false;  // anzahl and alle go through every exercise
  for (const std::string& a : args) {
    if (a == "anzahl" || a == "alle") whole_set = true;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.find('/') != std::string::npos || a.starts_with("..")) return false;
    if (whole_set && longest_digit_run(a) > 1) return false;
    // Sheets of bounds up to ±9999: wider boxes draw in a second, but the
    // instrumented build takes ten times as long.
    if (longest_digit_run(a) > 4 && !(i > 0 && args[i - 1] == "--seed")) {
      return false;
    }
    // At most 99 tasks on a sheet.
    const bool count =
        a.starts_with("--anzahl") || (i > 0 && args[i - 1] == "--anzahl");
    if (count && longest_digit_run(a) > 2) return false;
  }
  return true;
}

}  // namespace

int fuzz_one(std::string_view input) {
  const std::filesystem::path& dir = scratch();
  std::vector<std::string> args{"aufgaben"};
  std::string_view rest = input;
  while (!rest.empty() && args.size() < 16) {
    const size_t end = rest.find('\0');
    args.emplace_back(rest.substr(0, std::min<size_t>(end, 64)));
    rest = end == std::string_view::npos ? std::string_view{}
                                         : rest.substr(end + 1);
  }
  if (!harmless(args)) return -1;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  Discard out;
  NoInput in;
  std::string errors;
  Console console{out, in,
                  [&errors](std::string_view text) { errors += text; }};
  const int status =
      run_aufgaben(static_cast<int>(args.size()), argv.data(), console);
  check(status == 0 || status == 1 || status == 2);
  if (status != 0 && errors != kShortUsage) {
    // What was typed may be quoted, line ends and all: without it, one line
    // of ours after any notes, and no English of CLI11's own. Longer
    // arguments go first, so that a short one inside them stays found.
    std::vector<std::string> typed(args.begin() + 1, args.end());
    std::sort(typed.begin(), typed.end(),
              [](const std::string& x, const std::string& y) {
                return x.size() > y.size();
              });
    const auto without = [&typed](std::string text, bool all) {
      for (const std::string& arg : typed) {
        if (arg.empty() || (!all && arg.find('\n') == std::string::npos)) {
          continue;
        }
        for (size_t at = text.find(arg); at != std::string::npos;
             at = text.find(arg, at)) {
          text.erase(at, arg.size());
        }
      }
      return text;
    };
    const std::string lines = without(errors, /*all=*/false);
    size_t lines_of_ours = 0;
    for (size_t at = lines.find("aufgaben: "); at != std::string::npos;
         at = lines.find("aufgaben: ", at + 1)) {
      lines_of_ours += at == 0 || lines[at - 1] == '\n' ? 1 : 0;
    }
    check(lines_of_ours == 1 && errors.ends_with('\n'));
    const std::string ours = without(errors, /*all=*/true);
    for (const char* english : {"required", "Expected", "Could not",
                                "The following", "is not", "Run with"}) {
      check(ours.find(english) == std::string::npos);
    }
  }
  const bool wrote = std::filesystem::directory_iterator(dir) !=
                     std::filesystem::directory_iterator();
  check(status != 2 || !wrote);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
  return 0;
}

}  // namespace aufgaben
