#include "report/report.h"

#include <cstring>
#include <string_view>

namespace aufgaben {
namespace {

// Writes "(x<between>y<between>z)" through `writer`.
template <typename Writer>
void write_coordinates(const Vec3& v, std::string_view between,
                       Writer& writer) {
  writer.text("(");
  writer.number(v.x);
  writer.text(between);
  writer.number(v.y);
  writer.text(between);
  writer.number(v.z);
  writer.text(")");
}

// Points on g are written with " | ", the base point and direction with
// " , "; lines 2 and 4 end with a space.

// Lines 1 to 3: M, P and w.
template <typename Writer>
void write_given(const Exercise& e, Writer& writer) {
  writer.text("Der Punkt M");
  write_coordinates(e.M, " | ", writer);
  writer.text(" liegt auf der Geraden g\nDiese Gerade g hat den Aufpunkt P");
  write_coordinates(e.P, " , ", writer);
  writer.text(" \nund der Richtungsvektor w");
  write_coordinates(e.w, " , ", writer);
  writer.text("\n");
}

// Lines 4 to 6: d, A and B, and the request to press a key.
template <typename Writer>
void write_solution(const Exercise& e, Writer& writer) {
  writer.text("Folgende 2 Punkte auf g haben den Abstand ");
  writer.number(e.d);
  writer.text(" von M \nA");
  write_coordinates(e.A, " | ", writer);
  writer.text(" und B");
  write_coordinates(e.B, " | ", writer);
  writer.text("\nWeitere Aufgabe mit Loesung: Bitte Taste druecken\n");
}

// Writes straight into a buffer known to be large enough.
class BufferWriter {
 public:
  explicit BufferWriter(char* start) : end_(start) {}
  void text(std::string_view s) {
    std::memcpy(end_, s.data(), s.size());
    end_ += s.size();
  }
  // An exercise's doubles hold whole numbers well below 2^53 (see
  // kLongestReport), which convert exactly.
  void number(double v) {
    end_ = Output::write_whole(end_, static_cast<int64_t>(v));
  }
  char* end() const { return end_; }

 private:
  char* end_;
};

}  // namespace

void ReportPrinter::print(const Exercise& exercise, Output& out) {
  // One pass straight into the output buffer.
  char* const start = out.reserve(kLongestReport);
  BufferWriter writer(start);
  if (has_given_ && exercise.M == given_.M && exercise.P == given_.P &&
      exercise.w == given_.w) {
    writer.text(std::string_view(given_text_.data(), given_size_));
  } else {
    write_given(exercise, writer);
    given_size_ = static_cast<size_t>(writer.end() - start);
    std::memcpy(given_text_.data(), start, given_size_);
    given_ = exercise;
    has_given_ = true;
  }
  write_solution(exercise, writer);
  out.commit(writer.end());
}

void print_exercise(const Exercise& exercise, Output& out) {
  ReportPrinter().print(exercise, out);
}

}  // namespace aufgaben
