#include "report/report.h"

#include <gtest/gtest.h>

#include <string>

#include "search/test_support.h"
#include "testing/string_sink.h"

namespace aufgaben {
namespace {

std::string report(const Exercise& exercise) {
  StringSink sink;
  {
    Output out(sink);
    print_exercise(exercise, out);
  }
  return sink.text;
}

TEST(ReportTest, FirstDefaultExerciseIsPrintedByteForByte) {
  EXPECT_EQ(report(kFirstDefaultExercise),
            "Der Punkt M(-3 | 0 | -1) liegt auf der Geraden g\n"
            "Diese Gerade g hat den Aufpunkt P(-5 , -4 , 3) \n"
            "und der Richtungsvektor w(1 , 2 , -2)\n"
            "Folgende 2 Punkte auf g haben den Abstand 6 von M \n"
            "A(-5 | -4 | 3) und B(-1 | 4 | -5)\n"
            "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n");
}

TEST(ReportTest, EveryValueLandsInItsOwnPlace) {
  // Distinct values everywhere, so a swapped argument shows.
  const Exercise e{.P = {11, 12, 13},
                   .w = {21, 22, 23},
                   .M = {31, 32, 33},
                   .A = {41, 42, 43},
                   .B = {51, 52, 53},
                   .t = 7,
                   .s = 8,
                   .d = -2147483648.0};
  EXPECT_EQ(report(e),
            "Der Punkt M(31 | 32 | 33) liegt auf der Geraden g\n"
            "Diese Gerade g hat den Aufpunkt P(11 , 12 , 13) \n"
            "und der Richtungsvektor w(21 , 22 , 23)\n"
            "Folgende 2 Punkte auf g haben den Abstand -2147483648 von M \n"
            "A(41 | 42 | 43) und B(51 | 52 | 53)\n"
            "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n");
}

TEST(ReportTest, PrinterWritesEachExerciseAsPrintExerciseDoes) {
  // Runs that share M, P and w, and neighbours that differ from the one
  // before only in M, only in w, or only in P, or only in d.
  Exercise second = kFirstDefaultExercise;
  second.A = {-4, -2, 1};
  second.B = {-2, 2, -3};
  second.s = -1;
  second.d = 3;
  Exercise other_m = second;
  other_m.M = {-4, -2, 1};
  Exercise other_w = other_m;
  other_w.w = {2, 1, -2};
  Exercise other_p = other_w;
  other_p.P = {-5, -4, 2};
  Exercise farther = other_p;
  farther.d = 6;
  const Exercise sequence[] = {kFirstDefaultExercise,
                               second,
                               second,
                               other_m,
                               other_w,
                               other_p,
                               farther,
                               farther,
                               other_p,
                               kFirstDefaultExercise};
  StringSink sink;
  std::string expected;
  {
    Output out(sink);
    ReportPrinter printer;
    for (const Exercise& e : sequence) {
      printer.print(e, out);
      expected += report(e);
    }
  }
  EXPECT_EQ(sink.text, expected);
}

}  // namespace
}  // namespace aufgaben
