/*
 * Turns a Status, a code with a row of numbers, into one German sentence. The two-argument words()
 * switches on the code and reads the numbers by place, so the meaning of number(i) changes from
 * code to code and must match the order in which the Status was built. The helpers above it hold
 * phrases that several codes share and the differences between the front ends. The three-argument
 * words() rewrites only the no-task refusal for a named level and hands everything else to the
 * first.
 */
#include "request/words.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "request/levels.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

std::string number(const Status& status, size_t i) {
  return std::to_string(status.number(i));
}

bool flag(const Status& status, size_t i) { return status.number(i) != 0; }

// A refusal of the bounds: aufgaben names its option first.
std::string of_bounds(std::string_view why, FrontEnd front_end) {
  // The conditional yields a plain C string; making a std::string of `why` is what turns + into
  // concatenation.
  return (front_end == FrontEnd::kCommandLine ? "--grenzen: " : "") +
         std::string(why);
}

// "zwischen den Grenzen -5 und 5 gibt es keine Aufgabe": aufgaben after
// its own "aufgaben: ", the page as a sentence, its numbers with their
// minus signs. `what` follows the bounds; the filter's flag is number 2.
std::string between_bounds(const Status& status, std::string_view what,
                           FrontEnd front_end) {
  const bool page = front_end == FrontEnd::kPage;
  // For -5 the page gets the minus sign U+2212 and the command line the plain hyphen.
  const auto bound = [&](size_t i) {
    return page ? signed_text(status.number(i)) : number(status, i);
  };
  // The full stop must stay the last character on the page: the three-argument words() cuts it off
  // to continue the sentence.
  return (page ? "Zwischen den Grenzen " : "zwischen den Grenzen ") + bound(0) +
         " und " + bound(1) + std::string(what) +
         (flag(status, 2) ? ", die zum Filter passt" : "") + (page ? "." : "");
}

// "mit mehr als 2001 ganzen Zahlen zwischen den Grenzen": boxes wider than
// the number i.
std::string wider_than(const Status& status, size_t i) {
  return "mit mehr als " + number(status, i) +
         " ganzen Zahlen zwischen den Grenzen";
}

// A box too far from 0: for which boxes, then how far its nearer bound may
// lie at most (number i).
std::string too_far(std::string_view boxes, const Status& status, size_t i,
                    FrontEnd front_end) {
  return of_bounds(
      "Grenzen zu weit für ihren Abstand von 0: " + std::string(boxes) +
          " darf die Grenze, die 0 näher liegt, höchstens " +
          number(status, i) + " von 0 entfernt sein",
      front_end);
}

// A box too wide for the filter (wider than number 0): what the filter
// would have to do.
std::string too_wide_for_filter(const Status& status, std::string_view what,
                                FrontEnd front_end) {
  return of_bounds("Grenzen zu weit für den Filter: " + wider_than(status, 0) +
                       std::string(what),
                   front_end);
}

std::string in_cases(const Status& status) {
  return status.number(0) == 1 ? std::string("In einem Fall")
                               : "In " + number(status, 0) + " Fällen";
}

}  // namespace

std::string words(const Status& status, FrontEnd front_end) {
  switch (status.code()) {
    case Status::Code::kOk:
      // The header rules this status out; should it come anyway, the answer is an empty string.
      return {};
    // The draw's refusals and notes.
    case Status::Code::kBoxTooWide:
      return of_bounds("Grenzen zu weit: ein Aufgabenblatt nimmt höchstens " +
                           number(status, 0) +
                           " ganze Zahlen zwischen den Grenzen",
                       front_end);
    case Status::Code::kBoxTooFarFromZero:
      return too_far("bei diesen Grenzen", status, 0, front_end);
    case Status::Code::kWideBoxTooFarFromZero:
      // Number 0 is the width here, so the distance moves to number 1: {1000001, 4095} allows 4095
      // for boxes of more than 1000001 numbers.
      return too_far(wider_than(status, 0), status, 1, front_end);
    case Status::Code::kBoxTooWideForFilter:
      // Number 1 is said twice, as the cap on |w| and as the multiple of the smallest s; number 2
      // is the least s that would do instead.
      return too_wide_for_filter(
          status,
          " muss ein Filter |w| auf höchstens " + number(status, 1) +
              " begrenzen (mit der Länge, oder mit dem Abstand bis zum " +
              number(status, 1) +
              "-fachen des kleinsten s) oder s auf mindestens " +
              number(status, 2),
          front_end);
    case Status::Code::kTooManyLengths:
      // Number 3 marks number 2 as an upper estimate: {2001, 524288, 4194305, 1} ends in "lässt
      // bis zu 4194305 zu", with 0 the count stands alone.
      return too_wide_for_filter(
          status,
          " darf ein Filter höchstens " + number(status, 1) +
              " Längen |w| zulassen (mit der Länge, oder mit dem Abstand "
              "geteilt durch das kleinste s), dieser lässt " +
              (flag(status, 3) ? "bis zu " : "") + number(status, 2) + " zu",
          front_end);
    case Status::Code::kFilterPassesRarely: {
      // This code wraps another refusal: number 0 is the inner code, and numbers 1 to 5 are the
      // inner numbers, moved up by one place. They are moved back here so that the inner case
      // finds them where it reads them.
      const Status refusal(
          static_cast<Status::Code>(status.number(0)),
          {status.number(1), status.number(2), status.number(3),
           status.number(4), status.number(5)});
      // The tail starts with a comma, so the inner sentence has to come without a full stop, as
      // those built by of_bounds do.
      return words(refusal, front_end) +
             ", und unter allen Aufgaben dieser Grenzen passt zu selten "
             "eine; ein Filter nur für s geht bei diesen Grenzen auch";
    }
    case Status::Code::kNoTasks:
      return between_bounds(status, " gibt es keine Aufgabe", front_end);
    case Status::Code::kNoneFoundInTime:
      return between_bounds(
          status, " ließ sich in angemessener Zeit keine Aufgabe finden",
          front_end);
    case Status::Code::kSeedDrawn:
      // The seed's 64 bits travel in a signed number; the cast reads them as unsigned, so -1
      // prints as 18446744073709551615.
      return "Seed " + std::to_string(static_cast<uint64_t>(status.number(0)));
    case Status::Code::kFewerTasks:
      // Number 1, the count of groups, is not printed but decides whether the share in number 2 is
      // told: {192, 5, 40, 0} ends in "; jede Gruppe hat 40". The filter's flag is number 3 here,
      // not 2.
      return "Es gibt nur " + number(status, 0) +
             " Aufgaben zwischen diesen Grenzen" +
             (flag(status, 3) ? ", die zum Filter passen" : "") +
             (status.number(1) > 1 ? "; jede Gruppe hat " + number(status, 2)
                                   : std::string());
    case Status::Code::kFewerFoundInTime:
      // With more than one group, number 0 is the count per group, not the total as in the case
      // above.
      return "Zwischen so weiten Grenzen ließen sich in angemessener Zeit "
             "nur " +
             number(status, 0) + " Aufgaben" +
             (status.number(1) > 1 ? " je Gruppe" : "") + " finden" +
             (flag(status, 2) ? ", die zum Filter passen" : "");
    case Status::Code::kPartnerRepeated:
      return in_cases(status) +
             " hat eine Gruppe dieselbe Aufgabe wie Gruppe A, weil keine "
             "andere mit gleichem |w| und s übrig war";
    case Status::Code::kPartnerNotFoundInTime:
      return in_cases(status) +
             " hat eine Gruppe dieselbe Aufgabe wie Gruppe A, weil sich "
             "zwischen so weiten Grenzen in angemessener Zeit keine andere "
             "mit gleichem |w| und s finden ließ";
      // The fields' refusals.
  }
  return {};
}

std::string words(const Status& status, std::string_view level,
                  FrontEnd front_end) {
  if (level.empty() || status.code() != Status::Code::kNoTasks) {
    return words(status, front_end);
  }
  // The flag is rebuilt as 0, so the filter clause stays out even where the draw had set it.
  const Status unfiltered(Status::Code::kNoTasks,
                          {status.number(0), status.number(1), 0});
  const bool page = front_end == FrontEnd::kPage;
  std::string text = between_bounds(unfiltered, {}, front_end);
  // Removes the page's full stop, a single byte. The command line's text has none, and cutting
  // there would lose a digit of the upper bound.
  if (page) text.pop_back();
  // Takes a value, not a place in the status, because the suggested bounds come from
  // kLevelsBounds.
  const auto bound = [&](int64_t b) {
    return page ? signed_text(b) : std::to_string(b);
  };
  text += " gibt es keine Aufgabe der Stufe " + std::string(level) +
          "; Aufgaben dieser Stufe gibt es etwa " +
          (page ? "zwischen " + bound(kLevelsBounds.lower) + " und " +
                      bound(kLevelsBounds.upper) + "."
                : "mit --grenzen " + bound(kLevelsBounds.lower) + " " +
                      bound(kLevelsBounds.upper));
  return text;
}

}  // namespace aufgaben
