#include "report/report.h"

namespace aufgaben {
namespace {

// Appends "(x<separator>y<separator>z)".
void append_coordinates(const Vec3& v, std::string_view separator,
                        Output& out) {
  out.append("(");
  out.append_whole(v.x);
  out.append(separator);
  out.append_whole(v.y);
  out.append(separator);
  out.append_whole(v.z);
  out.append(")");
}

}  // namespace

void print_exercise(const Exercise& exercise, Output& out) {
  // Points on g are written with " | ", the base point and direction with
  // " , "; lines 2 and 4 end with a space.
  out.append("Der Punkt M");
  append_coordinates(exercise.M, " | ", out);
  out.append(" liegt auf der Geraden g\nDiese Gerade g hat den Aufpunkt P");
  append_coordinates(exercise.P, " , ", out);
  out.append(" \nund der Richtungsvektor w");
  append_coordinates(exercise.w, " , ", out);
  out.append("\nFolgende 2 Punkte auf g haben den Abstand ");
  out.append_whole(exercise.d);
  out.append(" von M \nA");
  append_coordinates(exercise.A, " | ", out);
  out.append(" und B");
  append_coordinates(exercise.B, " | ", out);
  out.append("\nWeitere Aufgabe mit Loesung: Bitte Taste druecken\n");
}

}  // namespace aufgaben
