/*
 * Checks the sentences of words() word for word in both front ends. The first test walks a table
 * that pairs a Status with its two expected sentences and calls the two-argument words() once for
 * each. The second covers the overload that takes a level: the sentence naming the level, and the
 * inputs for which it must give the same as the two-argument one. The tests share no state. A
 * change of wording in words.cpp needs the same change here.
 */
#include "request/words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "search/status.h"
#include "testing/print_status.h"

namespace aufgaben {
namespace {

using Code = Status::Code;

// Two full sentences rather than one and a rule, because the difference depends on the code:
// refusals of the bounds gain "--grenzen: " on the command line, sentences that open with the two
// bounds differ in capital letter, minus sign and full stop, and the others are the same in both.
struct Case {
  Status status;
  std::string command_line;  // as aufgaben says it
  std::string page;          // as the page says it
};

// The draw's sentences, each with the numbers it is told; where the page
// says the same, both columns agree.
TEST(WordsTest, EveryRefusalAndNoteOfTheDrawIsOneSentenceInEachFrontEnd) {
  // Packs a refusal the way words() unpacks it: the code goes to place 0 and the five numbers to
  // places 1 to 5. So too_many becomes its code followed by 2001, 524288, 1000000, 0 and its
  // number 4. If the unpacking in words() shifts by a different amount, the two rows built with
  // this fail.
  const auto rarely = [](const Status& why) {
    return Status(Code::kFilterPassesRarely,
                  {static_cast<int64_t>(why.code()), why.number(0),
                   why.number(1), why.number(2), why.number(3), why.number(4)});
  };
  // Follows directly on the inner refusal, hence the leading comma and no full stop.
  const std::string too_rare =
      ", und unter allen Aufgaben dieser Grenzen passt zu selten eine; ein "
      "Filter nur für s geht bei diesen Grenzen auch";
  // Used by the plain refusal and by the same refusal wrapped in `rarely`. It has no prefix, so
  // each row adds "--grenzen: " for the command line itself.
  const std::string far =
      "Grenzen zu weit für ihren Abstand von 0: bei "
      "diesen Grenzen darf die Grenze, die 0 näher "
      "liegt, höchstens 16383 von 0 entfernt sein";
  // Stops after "lässt " so that a row can go on with an exact count or with "bis zu " and an
  // estimate.
  const std::string lengths =
      "Grenzen zu weit für den Filter: mit mehr als 2001 ganzen Zahlen "
      "zwischen den Grenzen darf ein Filter höchstens 524288 Längen |w| "
      "zulassen (mit der Länge, oder mit dem Abstand geteilt durch das "
      "kleinste s), dieser lässt ";
  // The last number, 0, says that 1000000 is an exact count; the row with 4194305 sets it to 1 and
  // expects "bis zu ".
  const Status too_many(Code::kTooManyLengths, {2001, 524288, 1000000, 0});
  // Every code that words() has a case for appears here, except kOk, which the header excludes.
  // Where a clause depends on a flag or on the number of groups, there is a row with it and a row
  // without it. The singular "In einem Fall" and the plural "In 12 Fällen" are split between the
  // two partner codes, which share one helper. A new code or a new optional clause needs its own
  // rows.
  const Case cases[] = {
      {Status(Code::kBoxTooWide, {1000001}),
       "--grenzen: Grenzen zu weit: ein Aufgabenblatt nimmt höchstens 1000001 "
       "ganze Zahlen zwischen den Grenzen",
       "Grenzen zu weit: ein Aufgabenblatt nimmt höchstens 1000001 ganze "
       "Zahlen zwischen den Grenzen"},
      {Status(Code::kBoxTooFarFromZero, {16383}), "--grenzen: " + far, far},
      {Status(Code::kWideBoxTooFarFromZero, {1000001, 4095}),
       "--grenzen: Grenzen zu weit für ihren Abstand von 0: mit mehr als "
       "1000001 ganzen Zahlen zwischen den Grenzen darf die Grenze, die 0 "
       "näher liegt, höchstens 4095 von 0 entfernt sein",
       "Grenzen zu weit für ihren Abstand von 0: mit mehr als 1000001 ganzen "
       "Zahlen zwischen den Grenzen darf die Grenze, die 0 näher liegt, "
       "höchstens 4095 von 0 entfernt sein"},
      {Status(Code::kBoxTooWideForFilter, {2001, 1000, 1073206}),
       "--grenzen: Grenzen zu weit für den Filter: mit mehr als 2001 ganzen "
       "Zahlen zwischen den Grenzen muss ein Filter |w| auf höchstens 1000 "
       "begrenzen (mit der Länge, oder mit dem Abstand bis zum 1000-fachen "
       "des kleinsten s) oder s auf mindestens 1073206",
       "Grenzen zu weit für den Filter: mit mehr als 2001 ganzen Zahlen "
       "zwischen den Grenzen muss ein Filter |w| auf höchstens 1000 begrenzen "
       "(mit der Länge, oder mit dem Abstand bis zum 1000-fachen des "
       "kleinsten s) oder s auf mindestens 1073206"},
      {too_many, "--grenzen: " + lengths + "1000000 zu",
       lengths + "1000000 zu"},
      {Status(Code::kTooManyLengths, {2001, 524288, 4194305, 1}),
       "--grenzen: " + lengths + "bis zu 4194305 zu",
       lengths + "bis zu 4194305 zu"},
      {rarely(too_many), "--grenzen: " + lengths + "1000000 zu" + too_rare,
       lengths + "1000000 zu" + too_rare},
      {rarely(Status(Code::kBoxTooFarFromZero, {16383})),
       "--grenzen: " + far + too_rare, far + too_rare},
      {Status(Code::kNoTasks, {-5, 5, 0}),
       "zwischen den Grenzen -5 und 5 gibt es keine Aufgabe",
       "Zwischen den Grenzen \u22125 und 5 gibt es keine Aufgabe."},
      {Status(Code::kNoTasks, {-5, 5, 1}),
       "zwischen den Grenzen -5 und 5 gibt es keine Aufgabe, die zum Filter "
       "passt",
       "Zwischen den Grenzen \u22125 und 5 gibt es keine Aufgabe, die zum "
       "Filter passt."},
      {Status(Code::kNoneFoundInTime, {1000, 9000000, 1}),
       "zwischen den Grenzen 1000 und 9000000 ließ sich in angemessener Zeit "
       "keine Aufgabe finden, die zum Filter passt",
       "Zwischen den Grenzen 1000 und 9000000 ließ sich in angemessener Zeit "
       "keine Aufgabe finden, die zum Filter passt."},
      {Status(Code::kNoneFoundInTime, {-2147483648, -16000, 0}),
       "zwischen den Grenzen -2147483648 und -16000 ließ sich in angemessener "
       "Zeit keine Aufgabe finden",
       "Zwischen den Grenzen \u22122147483648 und \u221216000 ließ sich in "
       "angemessener Zeit keine Aufgabe finden."},
      // The seed's 64 bits, the highest set too.
      {Status(Code::kSeedDrawn, {-1}), "Seed 18446744073709551615",
       "Seed 18446744073709551615"},
      {Status(Code::kSeedDrawn, {7}), "Seed 7", "Seed 7"},
      {Status(Code::kFewerTasks, {6, 1, 6, 1}),
       "Es gibt nur 6 Aufgaben zwischen diesen Grenzen, die zum Filter passen",
       "Es gibt nur 6 Aufgaben zwischen diesen Grenzen, die zum Filter "
       "passen"},
      {Status(Code::kFewerTasks, {192, 5, 40, 0}),
       "Es gibt nur 192 Aufgaben zwischen diesen Grenzen; jede Gruppe hat 40",
       "Es gibt nur 192 Aufgaben zwischen diesen Grenzen; jede Gruppe hat "
       "40"},
      {Status(Code::kFewerFoundInTime, {3, 1, 1}),
       "Zwischen so weiten Grenzen ließen sich in angemessener Zeit nur 3 "
       "Aufgaben finden, die zum Filter passen",
       "Zwischen so weiten Grenzen ließen sich in angemessener Zeit nur 3 "
       "Aufgaben finden, die zum Filter passen"},
      {Status(Code::kFewerFoundInTime, {3, 2, 0}),
       "Zwischen so weiten Grenzen ließen sich in angemessener Zeit nur 3 "
       "Aufgaben je Gruppe finden",
       "Zwischen so weiten Grenzen ließen sich in angemessener Zeit nur 3 "
       "Aufgaben je Gruppe finden"},
      {Status(Code::kPartnerRepeated, {1}),
       "In einem Fall hat eine Gruppe dieselbe Aufgabe wie Gruppe A, weil "
       "keine andere mit gleichem |w| und s übrig war",
       "In einem Fall hat eine Gruppe dieselbe Aufgabe wie Gruppe A, weil "
       "keine andere mit gleichem |w| und s übrig war"},
      {Status(Code::kPartnerNotFoundInTime, {12}),
       "In 12 Fällen hat eine Gruppe dieselbe Aufgabe wie Gruppe A, weil sich "
       "zwischen so weiten Grenzen in angemessener Zeit keine andere mit "
       "gleichem |w| und s finden ließ",
       "In 12 Fällen hat eine Gruppe dieselbe Aufgabe wie Gruppe A, weil sich "
       "zwischen so weiten Grenzen in angemessener Zeit keine andere mit "
       "gleichem |w| und s finden ließ"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The rows have no
  // names, so the status is printed to tell which one failed.
  for (const Case& c : cases) {
    EXPECT_EQ(words(c.status, FrontEnd::kCommandLine), c.command_line)
        << c.status;
    EXPECT_EQ(words(c.status, FrontEnd::kPage), c.page) << c.status;
  }
}

// A level finds no task in narrow bounds: the refusal names the level the
// person chose instead of a filter they never typed, and bounds that hold
// it; every other refusal and every draw without a level is unchanged.
TEST(WordsTest, ALevelWithoutTasksIsNamedWithBoundsThatHoldIt) {
  // The filter's flag is set on purpose: the sentences expected below have no filter clause, which
  // shows that a level's name replaces it.
  const Status none(Code::kNoTasks, {-5, 5, 1});
  // The -10 and 10 come from kLevelsBounds in request/levels.h, not from the status, so a change
  // of those bounds changes the texts expected in this test.
  EXPECT_EQ(words(none, "mittel", FrontEnd::kCommandLine),
            "zwischen den Grenzen -5 und 5 gibt es keine Aufgabe der Stufe "
            "mittel; Aufgaben dieser Stufe gibt es etwa mit --grenzen -10 10");
  // The page's version has a single full stop, at the very end. One left over after the 5 would
  // mean that the stop of the shared opening was not removed before the level was added. The
  // suggested bounds carry the minus sign U+2212, just like those of the status.
  EXPECT_EQ(
      words(none, "schwer", FrontEnd::kPage),
      "Zwischen den Grenzen \u22125 und 5 gibt es keine Aufgabe der "
      "Stufe schwer; Aufgaben dieser Stufe gibt es etwa zwischen \u221210 "
      "und "
      "10.");
  // A box wide enough but on one side of 0 is told where the level's tasks
  // are, not that it is too narrow.
  EXPECT_EQ(words(Status(Code::kNoTasks, {0, 2000, 1}), "leicht",
                  FrontEnd::kCommandLine),
            "zwischen den Grenzen 0 und 2000 gibt es keine Aufgabe der Stufe "
            "leicht; Aufgaben dieser Stufe gibt es etwa mit --grenzen -10 10");
  // With an empty level the result must match the two-argument call, filter clause included, since
  // the flag of `none` is set.
  EXPECT_EQ(words(none, "", FrontEnd::kCommandLine),
            words(none, FrontEnd::kCommandLine));
  // A box that is too wide is refused in the same words whether or not a level was chosen: only
  // kNoTasks is rephrased.
  const Status wide(Code::kBoxTooWide, {1000001});
  EXPECT_EQ(words(wide, "mittel", FrontEnd::kPage),
            words(wide, FrontEnd::kPage));
}

}  // namespace
}  // namespace aufgaben
