// libFuzzer target: any bytes through the point parser. It returns a point
// or nothing, never crashes, and a point it returns prints back to the
// same numbers in both usual notations; read_answer agrees with it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_one.h"
#include "practice/check.h"

namespace aufgaben {
namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

std::string spaced(const Point& p) {
  return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " +
         std::to_string(p[2]);
}

std::string bracketed(const Point& p) {
  return "(" + std::to_string(p[0]) + " | " + std::to_string(p[1]) + " | " +
         std::to_string(p[2]) + ")";
}

}  // namespace

int fuzz_one(std::string_view input) {
  const std::string_view text = input;
  const std::optional<Point> point = parse_point(text);
  const Answer answer = read_answer(text);
  if (point) {
    check(parse_point(spaced(*point)) == point);
    check(parse_point(bracketed(*point)) == point);
    check(answer.kind == Answer::Kind::kPoint && answer.point == *point);
  } else {
    check(answer.kind != Answer::Kind::kPoint);
  }
  return 0;
}

}  // namespace aufgaben
