#include "report/report.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace aufgaben {
namespace {

// The report is written straight into the output buffer, piece by piece,
// as Output's write_literal and write_whole write: a writer object changed
// through references kept the position in memory, and the pieces cost
// `aufgaben alle` more than the search that finds the exercises.
template <size_t N>
char* put(char* at, const char (&piece)[N]) {
  return Output::write_literal(at, piece);
}

// An exercise's doubles hold whole numbers well below 2^53 (see
// kLongestReport), which convert exactly.
char* put_number(char* at, double v) {
  return Output::write_whole(at, static_cast<int64_t>(v));
}

// "(x<between>y<between>z)".
template <size_t N>
char* put_coordinates(char* at, const Vec3& v, const char (&between)[N]) {
  at = put_number(put(at, "("), v.x);
  at = put_number(put(at, between), v.y);
  at = put_number(put(at, between), v.z);
  return put(at, ")");
}

// Points on g are written with " | ", the base point and direction with
// " , "; lines 2 and 4 end with a space.

// Lines 1 to 3: M, P and w.
char* put_given(char* at, const Exercise& e) {
  at = put_coordinates(put(at, "Der Punkt M"), e.M, " | ");
  at = put(at, " liegt auf der Geraden g\nDiese Gerade g hat den Aufpunkt P");
  at = put_coordinates(at, e.P, " , ");
  at = put_coordinates(put(at, " \nund der Richtungsvektor w"), e.w, " , ");
  return put(at, "\n");
}

// Lines 4 to 6: d, A and B, and the request to press a key.
char* put_solution(char* at, const Exercise& e) {
  at = put_number(put(at, "Folgende 2 Punkte auf g haben den Abstand "), e.d);
  at = put_coordinates(put(at, " von M \nA"), e.A, " | ");
  at = put_coordinates(put(at, " und B"), e.B, " | ");
  return put(at, "\nWeitere Aufgabe mit Loesung: Bitte Taste druecken\n");
}

}  // namespace

void ReportPrinter::print(const Exercise& exercise, Output& out) {
  // One pass straight into the output buffer.
  char* const start = out.reserve(kLongestReport);
  char* at = start;
  if (has_given_ && exercise.M == given_.M && exercise.P == given_.P &&
      exercise.w == given_.w) {
    std::memcpy(at, given_text_.data(), given_size_);
    at += given_size_;
  } else {
    at = put_given(at, exercise);
    given_size_ = static_cast<size_t>(at - start);
    std::memcpy(given_text_.data(), start, given_size_);
    given_ = exercise;
    has_given_ = true;
  }
  out.commit(put_solution(at, exercise));
}

void print_exercise(const Exercise& exercise, Output& out) {
  ReportPrinter().print(exercise, out);
}

}  // namespace aufgaben
