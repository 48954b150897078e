// libFuzzer target: arbitrary bytes through the console reads and through
// the whole dialogue, from an in-memory byte source.
//
// The first byte chooses what is run:
//  - even: a script of console reads. The next byte gives the script's
//    length, the script's bytes choose read_char, read_int or discard; the
//    rest is the input. Without discards, reading the input in one piece and
//    one byte at a time must give the same results.
//  - odd: the whole dialogue on the rest, delivered one line per read. The
//    search only runs for bounds of at most 13 values, so that every input
//    finishes fast; the output must begin with the introduction, end with
//    the closing prompt and count exactly the exercises reported.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/console_input.h"
#include "app/dialogue.h"
#include "io/output.h"
#include "testing/scripted_source.h"

namespace aufgaben {
namespace {

// Keeps the start and the end of everything written.
class EndsSink : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    if (head.size() < kKept) head.append(bytes.substr(0, kKept - head.size()));
    tail.append(bytes);
    if (tail.size() > 2 * kKept) tail.erase(0, tail.size() - kKept);
    return true;
  }

  static constexpr size_t kKept = 4096;
  std::string head;
  std::string tail;
};

void check(bool condition) {
  if (!condition) std::abort();
}

std::string run_script(std::string_view script,
                       std::vector<std::string> chunks) {
  ScriptedSource source(std::move(chunks));
  ConsoleInput input(source, [] { return true; });
  std::string results;
  for (const char op : script) {
    switch (static_cast<unsigned char>(op) % 3) {
      case 0: {
        char c = 0;
        results += input.read_char(c) == ReadResult::kValue ? c : '#';
        break;
      }
      case 1: {
        int32_t value = 12345;
        const ReadResult r = input.read_int(value);
        check(r == ReadResult::kValue || value == 12345);
        results += std::to_string(value) + "/" +
                   std::to_string(static_cast<int>(r)) + ";";
        break;
      }
      default:
        input.discard_pending_input();
        break;
    }
  }
  return results;
}

void fuzz_console_reads(std::string_view data) {
  if (data.empty()) return;
  const size_t length =
      std::min<size_t>(static_cast<unsigned char>(data[0]), data.size() - 1);
  std::string script(data.substr(1, length));
  const std::string_view stream = data.substr(1 + length);
  run_script(script, {std::string(stream)});
  // Without discards, how the input is split into reads must not matter.
  for (char& op : script) {
    if (static_cast<unsigned char>(op) % 3 == 2) op = 0;
  }
  std::vector<std::string> bytes;
  bytes.reserve(stream.size());
  for (const char c : stream) bytes.emplace_back(1, c);
  check(run_script(script, {std::string(stream)}) == run_script(script, bytes));
}

void fuzz_dialogue(std::string_view data) {
  std::vector<std::string> lines;
  while (!data.empty()) {
    const size_t end = data.find('\n');
    const size_t n = end == std::string_view::npos ? data.size() : end + 1;
    lines.emplace_back(data.substr(0, n));
    data.remove_prefix(n);
  }
  ScriptedSource source(std::move(lines));
  EndsSink sink;
  int64_t handed_over = 0;
  {
    Output out(sink);
    ConsoleInput input(source, show_output_before_wait(out));
    const auto limited = [&](const Bounds& bounds,
                             const ExerciseHandler& handler) {
      if (int64_t{bounds.upper} - bounds.lower > 12) return;
      search_exercises(bounds, [&](const Exercise& e) {
        ++handed_over;
        return handler(e);
      });
    };
    check(run_dialogue(input, out, limited) == 0);
  }
  check(sink.head.starts_with(
      "Dies ist ein A U F G A B E N - G E N E R A T O R"));
  const std::string closing =
      "Es gibt " + std::to_string(handed_over) +
      " Aufgaben zum Ueben\n\n\nBitte Programm beenden mit ENTER\n";
  check(sink.tail.ends_with(closing));
}

}  // namespace
}  // namespace aufgaben

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1,
                              size - 1);
  if (data[0] % 2 == 0) {
    aufgaben::fuzz_console_reads(rest);
  } else {
    aufgaben::fuzz_dialogue(rest);
  }
  return 0;
}
