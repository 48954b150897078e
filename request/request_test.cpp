/*
 * Checks that what a person typed is read into the same request whether it comes as command line
 * texts or as the page's encoded fields, and that defaults, refusals, written sheets and download
 * names follow from it. The tests build RequestTexts for read_request or an encoded string for
 * page_request, then compare the RequestRead's fields or its exact German error. Where one table
 * serves both front ends, read_page_fields turns a row's string into texts that are then read as
 * the command line's. Two tests go on through draw_sheet, one to draw_failure and one to
 * write_sheet. The tests share no state.
 */
#include "request/request.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "request/levels.h"
#include "search/search.h"
#include "testing/string_sink.h"

namespace aufgaben {
namespace {

// Goes the page's whole way, decoding first and reading second, so a bad escape and a number out
// of range both arrive in the same RequestRead::error.
RequestRead page_request(std::string_view fields, Purpose purpose) {
  return read_page_request(fields, purpose);
}

// Two spellings of one request, set side by side: separate words in RequestTexts against one
// encoded string. A field that only one of the two readings picks up fails in the shared loop
// below.
TEST(RequestTest, TheSameFieldsGiveTheSameRequestOnBothFrontEnds) {
  RequestTexts typed;
  typed.lower = "-20";
  typed.upper = "20";
  typed.count = "4";
  typed.seed = "9";
  // The command line's two words for a range. The page sends the same range as one text,
  // "faktor=1+bis+2", which decodes to "1 bis 2"; both must end as lo = 1 and hi = 2.
  typed.s = {"1", "2"};
  // A single number is a range of one value, so d is expected with lo and hi both 10.
  typed.d = {"10"};
  typed.groups = "2";
  typed.format = "latex";
  typed.grid = true;
  const RequestRead command_line =
      read_request(typed, Purpose::kSheet, FrontEnd::kCommandLine);
  const RequestRead page = page_request(
      "unten=-20&oben=20&anzahl=4&seed=9&laenge=&faktor=1+bis+2&abstand=10"
      "&gruppen=2&format=latex&raster=1&bestehen=&ohne-loesungen=0",
      Purpose::kSheet);
  // Loops over pointers, so both results pass the same expectations without being copied. A failed
  // ASSERT leaves the whole test, not just this round of the loop.
  for (const RequestRead* read : {&command_line, &page}) {
    ASSERT_TRUE(read->ok()) << read->error;
    const Request& r = read->request;
    EXPECT_EQ(r.draw.bounds.lower, -20);
    EXPECT_EQ(r.draw.bounds.upper, 20);
    EXPECT_EQ(r.draw.count, 4u);
    EXPECT_EQ(r.draw.seed, 9u);
    // The typed request leaves length an empty vector and the page sends "laenge=" with nothing
    // after it. Both mean no filter, which is the full range rather than an error.
    EXPECT_TRUE(TaskFilter::is_all(r.draw.filter.length));
    EXPECT_EQ(r.draw.filter.s.lo, 1);
    EXPECT_EQ(r.draw.filter.s.hi, 2);
    EXPECT_EQ(r.draw.filter.d.lo, 10);
    EXPECT_EQ(r.draw.filter.d.hi, 10);
    EXPECT_EQ(r.draw.groups, 2);
    EXPECT_EQ(r.format, Format::kLatex);
    EXPECT_TRUE(r.grid);
  }
}

// A level chosen in bounds too narrow for it is refused in the level's
// words, and the bounds that refusal suggests hold hundreds of its tasks.
TEST(RequestTest, ALevelTooWideForItsBoundsSuggestsBoundsThatHoldIt) {
  for (const Level& level : kLevels) {
    // Counts every level's tasks within kLevelsBounds. If a level's ranges or these bounds change
    // so that fewer than 100 tasks remain, this fails before a refusal can suggest bounds of
    // little use.
    const Count held = count_exercises(kLevelsBounds, level.filter()).exercises;
    EXPECT_GE(held, Count(100)) << level.name << ": " << to_decimal(held);
  }
  // Only the level is typed, so the bounds are the default -5 and 5, which hold no task of
  // "mittel".
  RequestTexts typed;
  typed.level = "mittel";
  const RequestRead read =
      read_request(typed, Purpose::kSheet, FrontEnd::kCommandLine);
  // Reading succeeds although no such task exists: read_request does not search, and the lack
  // shows only once the sheet is drawn.
  ASSERT_TRUE(read.ok()) << read.error;
  const DrawnSheet drawn = draw_sheet(read.request.draw);
  const std::optional<DrawFailure> failure =
      draw_failure(drawn, read.request.level, FrontEnd::kCommandLine);
  ASSERT_TRUE(failure.has_value());
  // The typed texts were well formed and the bounds merely hold no fitting task, so this does not
  // count as a fault of usage.
  EXPECT_FALSE(failure->usage);
  // The level's name has to be handed to draw_failure, because the message speaks of "der Stufe
  // mittel". The option "--grenzen" in it comes from asking for the command line's words.
  EXPECT_EQ(failure->error,
            "zwischen den Grenzen -5 und 5 gibt es keine Aufgabe der Stufe "
            "mittel; Aufgaben dieser Stufe gibt es etwa mit --grenzen -10 10");
}

// Each level is its row of the table, A and B never P, whether named on
// the command line or chosen on the page, for every purpose; beside a
// filter of its own it is refused in each front end's words.
TEST(RequestTest, ALevelIsItsFilterWithoutPOnBothFrontEnds) {
  // Takes its expectations from kLevels itself, so a level added to the table or changed there is
  // covered without touching this test.
  for (const Level& level : kLevels) {
    RequestTexts typed;
    typed.level = std::string(level.name);
    const std::string fields = "stufe=" + std::string(level.name);
    // The level must not depend on the purpose: counting, listing, a sheet and a practice each get
    // the same filter, so a count speaks of the same tasks that a sheet draws from.
    for (const Purpose purpose : {Purpose::kCount, Purpose::kList,
                                  Purpose::kSheet, Purpose::kPractice}) {
      const RequestRead command_line =
          read_request(typed, purpose, FrontEnd::kCommandLine);
      const RequestRead page = page_request(fields, purpose);
      for (const RequestRead* read : {&command_line, &page}) {
        ASSERT_TRUE(read->ok()) << level.name << ": " << read->error;
        // A level replaces all three ranges as well as the flag, so each bound is compared.
        // Setting only some of them would leave the others at the full range.
        const TaskFilter& f = read->request.draw.filter;
        EXPECT_TRUE(f.ohne_p) << level.name;
        EXPECT_EQ(f.length.lo, level.length.lo) << level.name;
        EXPECT_EQ(f.length.hi, level.length.hi) << level.name;
        EXPECT_EQ(f.s.lo, level.s.lo) << level.name;
        EXPECT_EQ(f.s.hi, level.s.hi) << level.name;
        EXPECT_EQ(f.d.lo, level.d.lo) << level.name;
        EXPECT_EQ(f.d.hi, level.d.hi) << level.name;
      }
    }
  }
  // The level fixes s too, so a typed "1" is refused even though it equals what "leicht" sets. The
  // rule is about giving both, not about whether they contradict each other.
  RequestTexts both;
  both.level = "leicht";
  both.s = {"1"};
  EXPECT_EQ(read_request(both, Purpose::kSheet, FrontEnd::kCommandLine).error,
            "--stufe: legt --laenge, --faktor und --abstand selbst fest; "
            "bitte nur eines von beiden angeben");
  EXPECT_EQ(page_request("stufe=leicht&faktor=1", Purpose::kSheet).error,
            "Stufe: legt Länge |w|, Faktor s und Abstand d selbst fest; "
            "bitte nur eines von beiden angeben");
  // The box alone, and with nothing typed neither.
  EXPECT_TRUE(
      page_request("ohne-p=1", Purpose::kCount).request.draw.filter.ohne_p);
  // A flag of 0 and an empty level count as not given. The filter must then narrow nothing, or the
  // page, which sends such empty fields, would count too few tasks.
  EXPECT_FALSE(page_request("ohne-p=0&stufe=", Purpose::kCount)
                   .request.draw.filter.narrows());
}

// The levels as the help and the page write them.
TEST(RequestTest, LevelsAreWrittenOutAsTheyAreSet) {
  // Shows the three shapes a range takes in words: one value as "s = 1", a closed range as "s = 1
  // bis 2" and one without an upper end as "s ab 2". A range that is not restricted is left out,
  // as d is for "leicht".
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"leicht", "|w| = 3, s = 1"},
      {"mittel", "|w| = 3 bis 7, s = 1 bis 2, d = 6 bis 11"},
      {"schwer", "s ab 2, d ab 12"},
  };
  for (const auto& [name, text] : cases) {
    const Level* level = find_level(name);
    // Must stop the test when the name is unknown, since the next line dereferences the pointer.
    ASSERT_NE(level, nullptr) << name;
    EXPECT_EQ(level_text(*level), text) << name;
  }
  // Names are matched with their case, so "Leicht" is unknown.
  EXPECT_EQ(find_level("Leicht"), nullptr);
  EXPECT_EQ(level_names(), "leicht, mittel oder schwer");
}

// Reaches the defaults by two ways: texts that were never set, and page fields present but empty.
// The number of tasks is the default that depends on the purpose, 10 for a sheet and 5 for a
// practice.
TEST(RequestTest, WhatIsNotGivenTakesTheDefaultOfItsPurpose) {
  const RequestRead sheet =
      read_request({}, Purpose::kSheet, FrontEnd::kCommandLine);
  const RequestRead practice =
      page_request("unten=-5&oben=5&anzahl=&seed=", Purpose::kPractice);
  ASSERT_TRUE(sheet.ok() && practice.ok());
  EXPECT_EQ(sheet.request.draw.count, kSheetTasks);
  EXPECT_EQ(practice.request.draw.count, kPracticeTasks);
  EXPECT_EQ(sheet.request.draw.bounds.lower, -5);
  EXPECT_EQ(sheet.request.draw.bounds.upper, 5);
  // Without a typed seed the request holds none, rather than some fixed number. The seed in use is
  // then read from the DrawnSheet.
  EXPECT_FALSE(sheet.request.draw.seed.has_value());
  EXPECT_EQ(sheet.request.format, Format::kText);
  EXPECT_EQ(sheet.request.mastery, kDefaultMastery);
}

// Each front end names the field it refuses in its own words.
TEST(RequestTest, RefusalsNameTheFieldAsTheFrontEndCallsIt) {
  struct Case {
    std::string fields;  // the page's
    Purpose purpose;
    // Empty where the page accepts the fields, as it does "format=body", which the command line
    // does not know.
    std::string page_error;  // and what aufgaben says to the same
    // Empty where the command line is not asked, for instance because it allows more: 1001 tasks
    // are over the page's 1000 but within aufgaben's 1000000.
    std::string command_line_error;
  };
  // The messages are compared whole, so rewording a refusal means changing its row here. Front
  // ends differ beyond the field's name: the page writes the minus sign U+2212 where aufgaben
  // writes "-", and lists formats by their titles in the SCORM row. Groups share the limit on
  // tasks: with 3 groups the page's 1000 leave 1000 / 3 = 333 each, so 400, which would make 1200,
  // is refused. The free texts are tried one character past their limits, 201 and 101.
  const Case cases[] = {
      {"unten=5&oben=-5", Purpose::kCount,
       "Grenzen: die untere Grenze 5 liegt über der oberen \u22125",
       "--grenzen: die untere Grenze 5 liegt über der oberen -5"},
      {"unten=-5&oben=5&anzahl=1001", Purpose::kSheet,
       "Anzahl: 1001 liegt nicht zwischen 1 und 1000", ""},
      {"unten=-5&oben=5&anzahl=0", Purpose::kPractice,
       "Anzahl: 0 liegt nicht zwischen 1 und 1000",
       "--anzahl: 0 liegt nicht zwischen 1 und 1000000"},
      {"unten=-5&oben=5&faktor=2+bis+1", Purpose::kCount,
       "Faktor s: 2 bis 1 ist kein Bereich (die erste Zahl ist größer)", ""},
      {"unten=-5&oben=5&abstand=1+2+3", Purpose::kCount,
       "Abstand d: '1 2 3' ist weder eine Zahl noch ein Bereich wie 1 bis 3",
       ""},
      {"unten=-5&oben=5&gruppen=2", Purpose::kPractice,
       "Gruppen: nur für Aufgabenblätter",
       "--gruppen: nur für Aufgabenblätter (aufgaben blatt)"},
      {"unten=-5&oben=5&gruppen=7", Purpose::kSheet,
       "Gruppen: 7 liegt nicht zwischen 2 und 6",
       "--gruppen: 7 liegt nicht zwischen 2 und 6"},
      {"unten=-5&oben=5&gruppen=3&anzahl=400", Purpose::kSheet,
       "Anzahl: mit 3 Gruppen höchstens 333 Aufgaben je Gruppe", ""},
      {"unten=-5&oben=5&gruppen=2&format=scorm", Purpose::kSheet,
       "Gruppen: nicht für SCORM-Pakete (möglich: Text, JSON, LaTeX, HTML, "
       "Moodle, Word)",
       "--gruppen: nicht mit --format scorm (möglich: text, json, latex, "
       "html, moodle, docx)"},
      {"unten=-5&oben=5&format=pdf", Purpose::kSheet,
       "Format: unbekanntes Format 'pdf' (möglich: text, json, latex, html, "
       "moodle, scorm, qti, docx)",
       "--format: unbekanntes Format 'pdf' (möglich: text, json, latex, "
       "html, moodle, scorm, qti, docx)"},
      {"unten=-5&oben=5&format=body", Purpose::kSheet, "",
       "--format: unbekanntes Format 'body' (möglich: text, json, latex, "
       "html, moodle, scorm, qti, docx)"},
      {"unten=-5&oben=5&format=latex", Purpose::kList,
       "Format: unbekanntes Format 'latex' (möglich: text, json)",
       "--format: unbekanntes Format 'latex' (möglich: text, json)"},
      {"unten=-5&oben=5&format=scorm&bestehen=101", Purpose::kSheet,
       "Bestehen: 101 liegt nicht zwischen 0 und 100",
       "--bestehen: 101 liegt nicht zwischen 0 und 100"},
      {"format=latex&klassenarbeit=1&punkte=1,x,1,1", Purpose::kSheet,
       "Punkte: 'x' ist keine ganze Zahl",
       "--punkte: 'x' ist keine ganze Zahl"},
      // The page's json takes the points of its class test; aufgaben's
      // takes --punkte alone.
      {"format=json&klassenarbeit=1&punkte=1,1,101,1", Purpose::kSheet,
       "Punkte: 101 liegt nicht zwischen 0 und 100",
       "--klassenarbeit: nur mit --format latex, html oder docx"},
      {"format=body&klassenarbeit=1&punkte=0,0,0,0", Purpose::kSheet,
       "Punkte: jede Aufgabe hätte 0 Punkte; mindestens ein Schritt braucht "
       "Punkte",
       ""},
      {"format=html&klassenarbeit=1&zeit=0", Purpose::kSheet,
       "Zeit: 0 liegt nicht zwischen 1 und 600",
       "--zeit: 0 liegt nicht zwischen 1 und 600"},
      {"format=html&klassenarbeit=1&notenschluessel=85,70,55,40,20,10",
       Purpose::kSheet,
       "Notenschlüssel: '85,70,55,40,20,10' sind nicht fünf ganze Zahlen mit "
       "Komma für die Noten 1 bis 5, etwa 85,70,55,40,20",
       "--notenschluessel: '85,70,55,40,20,10' sind nicht fünf ganze Zahlen "
       "mit Komma für die Noten 1 bis 5, etwa 85,70,55,40,20"},
      {"format=latex&klassenarbeit=1&notenschluessel=85,70,55,20,40",
       Purpose::kSheet,
       "Notenschlüssel: die Prozente müssen von Note 1 bis 5 fallen, doch auf "
       "20 folgt 40",
       "--notenschluessel: die Prozente müssen von Note 1 bis 5 fallen, doch "
       "auf 20 folgt 40"},
      {"format=latex&klassenarbeit=1&punkte=1,1,2", Purpose::kSheet,
       "Punkte: '1,1,2' sind nicht vier ganze Zahlen mit Komma für |w|, s, A "
       "und B, etwa 1,1,2,2, oder fünf mit der Probe |MA| = d, etwa 1,1,2,2,1",
       "--punkte: '1,1,2' sind nicht vier ganze Zahlen mit Komma für |w|, s, "
       "A und B, etwa 1,1,2,2, oder fünf mit der Probe |MA| = d, etwa "
       "1,1,2,2,1"},
      {"format=latex&klassenarbeit=1&punkte=0,0,0,0,0", Purpose::kSheet,
       "Punkte: jede Aufgabe hätte 0 Punkte; mindestens ein Schritt braucht "
       "Punkte",
       "--punkte: jede Aufgabe hätte 0 Punkte; mindestens ein Schritt "
       "braucht Punkte"},
      // The kinds of key with fifteen thresholds.
      {"format=latex&klassenarbeit=1&notenart=notenpunkte"
       "&notenschluessel=85,70,55,40,20",
       Purpose::kSheet,
       "Notenschlüssel: '85,70,55,40,20' sind nicht 15 ganze Zahlen mit "
       "Komma für 15 bis 1 Notenpunkte, etwa "
       "95,90,85,80,75,70,65,60,55,50,45,40,33,27,20",
       "--notenschluessel: '85,70,55,40,20' sind nicht 15 ganze Zahlen mit "
       "Komma für 15 bis 1 Notenpunkte, etwa "
       "95,90,85,80,75,70,65,60,55,50,45,40,33,27,20"},
      {"format=html&klassenarbeit=1&notenart=tendenzen"
       "&notenschluessel=95,90,85,80,75,70,65,60,55,50,45,40,33,40,20",
       Purpose::kSheet,
       "Notenschlüssel: die Prozente müssen von Note 1+ bis 5\u2212 fallen, "
       "doch auf 33 folgt 40",
       "--notenschluessel: die Prozente müssen von Note 1+ bis 5\u2212 "
       "fallen, doch auf 33 folgt 40"},
      {"format=html&klassenarbeit=1&notenart=notenpunkte"
       "&notenschluessel=95,90,85,80,75,70,65,60,55,50,45,40,33,27,101",
       Purpose::kSheet, "Notenschlüssel: 101 liegt nicht zwischen 0 und 100",
       "--notenschluessel: 101 liegt nicht zwischen 0 und 100"},
      {"format=html&klassenarbeit=1"
       "&notenschluessel=95,90,85,80,75,70,65,60,55,50,45,40,33,27,20",
       Purpose::kSheet,
       "Notenschlüssel: '95,90,85,80,75,70,65,60,55,50,45,40,33,27,20' sind "
       "nicht fünf ganze Zahlen mit Komma für die Noten 1 bis 5, etwa "
       "85,70,55,40,20; 15 nur mit der Notenart Tendenzen oder Notenpunkte",
       "--notenschluessel: '95,90,85,80,75,70,65,60,55,50,45,40,33,27,20' "
       "sind nicht fünf ganze Zahlen mit Komma für die Noten 1 bis 5, etwa "
       "85,70,55,40,20; 15 nur mit --tendenzen oder --notenpunkte"},
      // The page's select holds only known words; its address may not.
      {"format=html&klassenarbeit=1&notenart=punkte", Purpose::kSheet,
       "Notenart: unbekannte Notenart 'punkte' (möglich: tendenzen, "
       "notenpunkte, oder leer für die Noten 1 bis 6)",
       ""},
      // Free texts that no document can hold as typed.
      {"format=latex&klassenarbeit=1&titel=%E2%98%BA", Purpose::kSheet,
       "Titel: das Zeichen „☺“ kann das LaTeX-Dokument nicht setzen "
       "(möglich: lateinische Buchstaben, auch mit Akzenten, Ziffern und "
       "Satzzeichen)",
       "--titel: das Zeichen „☺“ kann das LaTeX-Dokument nicht setzen "
       "(möglich: lateinische Buchstaben, auch mit Akzenten, Ziffern und "
       "Satzzeichen)"},
      {"format=html&klassenarbeit=1&kopfzeile=a%07b", Purpose::kSheet,
       "Kopfzeile: enthält ein Steuerzeichen; möglich sind Buchstaben, "
       "Ziffern, Leer- und Satzzeichen",
       "--kopfzeile: enthält ein Steuerzeichen; möglich sind Buchstaben, "
       "Ziffern, Leer- und Satzzeichen"},
      {"format=html&klassenarbeit=1&kopfzeile=%FF", Purpose::kSheet,
       "Kopfzeile: kein lesbarer Text (kein UTF-8)",
       "--kopfzeile: kein lesbarer Text (kein UTF-8)"},
      {"format=html&klassenarbeit=1&kopfzeile=" + std::string(201, 'x'),
       Purpose::kSheet, "Kopfzeile: höchstens 200 Zeichen, nicht 201",
       "--kopfzeile: höchstens 200 Zeichen, nicht 201"},
      {"format=html&klassenarbeit=1&titel=" + std::string(101, 'x'),
       Purpose::kSheet, "Titel: höchstens 100 Zeichen, nicht 101",
       "--titel: höchstens 100 Zeichen, nicht 101"},
  };
  for (const Case& c : cases) {
    // The page's half runs for every row, including those whose expected error is empty.
    const RequestRead page = page_request(c.fields, c.purpose);
    EXPECT_EQ(page.error, c.page_error) << c.fields;
    if (c.command_line_error.empty()) continue;
    std::string error;
    // Decodes the row once more, because page_request gives back only the finished request. The
    // decoded texts can then be read a second time as if they had been typed at the command line.
    const std::optional<RequestTexts> texts = read_page_fields(c.fields, error);
    ASSERT_TRUE(texts) << error;
    RequestTexts split = *texts;
    // The command line has the words of a filter apart.
    for (auto* words : {&split.length, &split.s, &split.d}) {
      // Keeps the first and the last word: "2 bis 1" becomes "2" and "1", and "bis" is dropped. A
      // single number or an empty text has no space and stays as it is.
      if (words->size() == 1 && words->front().find(' ') != std::string::npos) {
        const std::string one = words->front();
        *words = {one.substr(0, one.find(' ')), one.substr(one.rfind(' ') + 1)};
      }
    }
    EXPECT_EQ(read_request(split, c.purpose, FrontEnd::kCommandLine).error,
              c.command_line_error)
        << c.fields;
  }
}

// aufgaben refuses an option beside a format it does nothing for; the
// page, whose form holds every field at once, uses each where it applies.
TEST(RequestTest, OnlyTheCommandLineRefusesFieldsTheFormatDoesNotUse) {
  // One set of fields with two outcomes: the command line's refusal, compared whole, and on the
  // page a request that is accepted with the field left out.
  struct Case {
    std::string fields;
    std::string command_line_error;
    bool page_class_test = false;  // the page makes one of these fields
  };
  // Some values are also wrong in themselves, which fixes the order of the checks. "zeit=0" beside
  // format text is refused for --klassenarbeit and "punkte=x" beside html for lacking the class
  // test, so whether an option fits comes before its value. With json the points do fit, so
  // "1,1,2" gets as far as being counted and is refused for having three numbers.
  const Case cases[] = {
      {"format=text&raster=1",
       "--raster: nur mit --format latex, html oder docx"},
      {"format=html&bestehen=70", "--bestehen: nur mit --format scorm"},
      {"format=scorm&ohne-loesungen=1",
       "--ohne-loesungen: nur mit --format text, latex, html, docx oder qti"},
      {"format=json&nur-loesungen=1",
       "--nur-loesungen: nur mit --format text, latex, html oder docx"},
      {"format=html&ohne-loesungen=1&nur-loesungen=1",
       "--nur-loesungen: nicht mit --ohne-loesungen"},
      {"format=text&klassenarbeit=1&zeit=0",
       "--klassenarbeit: nur mit --format latex, html oder docx"},
      {"format=latex&klassenarbeit=1&raster=1",
       "--raster: nicht mit --klassenarbeit (der Erwartungshorizont hat "
       "keine Skizzen)",
       true},
      {"format=html&punkte=x",
       "--punkte: nur mit --klassenarbeit oder "
       "--format json"},
      {"format=latex&zeit=45", "--zeit: nur mit --klassenarbeit"},
      {"format=json&klassenarbeit=0&notenschluessel=90,80,70,60,50",
       "--notenschluessel: nur mit --klassenarbeit"},
      // json takes points on the command line; the page's points belong to
      // its class test, unticked here.
      {"format=json&klassenarbeit=0&punkte=1,1,2",
       "--punkte: '1,1,2' sind nicht vier ganze Zahlen mit Komma für |w|, "
       "s, A und B, etwa 1,1,2,2, oder fünf mit der Probe |MA| = d, etwa "
       "1,1,2,2,1"},
      {"format=latex&notenart=notenpunkte",
       "--notenpunkte: nur mit --klassenarbeit"},
      {"format=html&notenart=tendenzen",
       "--tendenzen: nur mit --klassenarbeit"},
      {"format=latex&titel=Klausur", "--titel: nur mit --klassenarbeit"},
      {"format=latex&kopfzeile=Q2", "--kopfzeile: nur mit --klassenarbeit"},
      {"format=text&klassenarbeit=1&titel=Klausur",
       "--klassenarbeit: nur mit --format latex, html oder docx"},
  };
  // Both readings start from the same decoded texts, so a difference between them can come only
  // from the front end handed to read_request.
  for (const Case& c : cases) {
    std::string error;
    const std::optional<RequestTexts> texts = read_page_fields(c.fields, error);
    ASSERT_TRUE(texts) << c.fields;
    EXPECT_EQ(
        read_request(*texts, Purpose::kSheet, FrontEnd::kCommandLine).error,
        c.command_line_error);
    const RequestRead page =
        read_request(*texts, Purpose::kSheet, FrontEnd::kPage);
    EXPECT_TRUE(page.ok()) << c.fields << ": " << page.error;
    // The row with "bestehen=70" beside html would show here if the page took the pass mark
    // outside SCORM: 70 instead of the default 50.
    EXPECT_EQ(page.request.mastery, kDefaultMastery) << c.fields;
    // Guards the row that ticks "ohne-loesungen" beside scorm. On the page that box must not reach
    // a format other than QTI.
    EXPECT_EQ(page.request.solutions, QtiSolutions::kShown) << c.fields;
    // Only the row with latex, the ticked class test and the grid makes a class test. There the
    // page uses the test where aufgaben refuses the pair.
    EXPECT_EQ(page.request.class_test.has_value(), c.page_class_test)
        << c.fields;
    // Holds even for the row that makes a class test, since it types no points and Request::points
    // keeps only those given. Points typed without the box are dropped.
    EXPECT_FALSE(page.request.points) << c.fields;
  }
}

// The class test's fields give the same test on both front ends; json
// takes the points alone; what is not given is 1 point a step, no time
// stated and the key 85, 70, 55, 40, 20.
TEST(RequestTest, AClassTestIsReadAlikeOnBothFrontEnds) {
  // `points` is what Request::points must hold, `test` the class test. They are separate because
  // the default of 1 point a step shows in the test but leaves Request::points empty.
  struct Case {
    std::string fields;
    std::optional<StepPoints> points;
    std::optional<ClassTest> test;
  };
  // In order the step points, the minutes and the thresholds. Scale, title and header line keep
  // their defaults.
  const ClassTest set = {{{2, 0, 3, 3}}, 45, {90, 75, 60, 45, 30}};
  // Spaces around numbers are dropped, so "2, 0 ,3,3" reads as 2, 0, 3, 3, and so are those at the
  // ends of the header line. The flag in StepPoints says that a fifth step was given, and it is
  // set even when that step is worth 0, as in "1,1,2,2,0". Minutes of 0 in an expected test mean
  // that no time was typed; a typed 0 is refused.
  const Case cases[] = {
      {"format=latex&klassenarbeit=1&punkte=2,0,3,3&zeit=45"
       "&notenschluessel=90,75,60,45,30",
       StepPoints{{2, 0, 3, 3}}, set},
      {"format=html&klassenarbeit=1&punkte=2, 0 ,3,3&zeit=45"
       "&notenschluessel=90,75,60,45,30",
       StepPoints{{2, 0, 3, 3}}, set},
      {"format=html&klassenarbeit=1", std::nullopt, ClassTest{}},
      {"format=json&punkte=2,0,3,3", StepPoints{{2, 0, 3, 3}}, std::nullopt},
      {"format=json", std::nullopt, std::nullopt},
      // Notenpunkte at their default key, five steps, a title and a
      // header line whose line break became a space.
      {"format=latex&klassenarbeit=1&notenart=notenpunkte&punkte=1,1,2,2,1"
       "&titel=Klausur&kopfzeile=+LK+Q2%0AHilfsmittel:+GTR+",
       StepPoints{{1, 1, 2, 2, 1}, true},
       ClassTest{
           {{1, 1, 2, 2, 1}, true},
           0,
           {kDefaultFifteenThresholds.begin(), kDefaultFifteenThresholds.end()},
           GradeScale::kPoints,
           "Klausur",
           "LK Q2 Hilfsmittel: GTR"}},
      {"format=html&klassenarbeit=1&notenart=tendenzen&punkte=1,1,1,1"
       "&notenschluessel=96,91,86,81,76,71,66,61,56,51,46,41,34,28,21",
       StepPoints{{1, 1, 1, 1}},
       ClassTest{{{1, 1, 1, 1}},
                 0,
                 {96, 91, 86, 81, 76, 71, 66, 61, 56, 51, 46, 41, 34, 28, 21},
                 GradeScale::kTendencies}},
      // json takes the five points alone.
      {"format=json&punkte=1,1,2,2,0", StepPoints{{1, 1, 2, 2, 0}, true},
       std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<RequestTexts> texts = read_page_fields(c.fields, error);
    ASSERT_TRUE(texts) << c.fields << ": " << error;
    // The page takes its class-test fields only with its box ticked.
    std::string page_fields = c.fields;
    // Rows without the key are the json ones. Ticking the box lets the page take their points, yet
    // no class test may come of it, because json has none; the command line reads the row
    // unchanged.
    if (page_fields.find("klassenarbeit") == std::string::npos) {
      page_fields += "&klassenarbeit=1";
    }
    // The two results are temporaries in a braced list that lives as long as the loop, so the
    // reference stays valid for each round.
    for (const RequestRead& read :
         {read_request(*texts, Purpose::kSheet, FrontEnd::kCommandLine),
          page_request(page_fields, Purpose::kSheet)}) {
      ASSERT_TRUE(read.ok()) << c.fields << ": " << read.error;
      EXPECT_EQ(read.request.points, c.points) << c.fields;
      // Has to be an ASSERT: the lines after it dereference the class test, which must exist
      // whenever one is expected.
      ASSERT_EQ(read.request.class_test.has_value(), c.test.has_value())
          << c.fields;
      // With no test expected, the check above has already shown that none was made, and there is
      // nothing further to compare.
      if (!c.test) continue;
      const ClassTest& got = *read.request.class_test;
      // Compared member by member, so a failure names the part that was read differently.
      EXPECT_EQ(got.points, c.test->points) << c.fields;
      EXPECT_EQ(got.minutes, c.test->minutes) << c.fields;
      EXPECT_EQ(got.thresholds, c.test->thresholds) << c.fields;
      EXPECT_EQ(got.scale, c.test->scale) << c.fields;
      EXPECT_EQ(got.title, c.test->title) << c.fields;
      EXPECT_EQ(got.header_line, c.test->header_line) << c.fields;
    }
  }
  // Without the box the page leaves every class-test field alone, bad or
  // not.
  const RequestRead unticked = page_request(
      "format=latex&punkte=x&zeit=0&notenschluessel=1", Purpose::kSheet);
  ASSERT_TRUE(unticked.ok()) << unticked.error;
  EXPECT_FALSE(unticked.request.class_test);
  EXPECT_FALSE(unticked.request.points);
}

// These refusals come from decoding, before any field is interpreted, so they name the key as
// encoded and not the field's label. An escape cut short ("%2") and one that is not hexadecimal
// ("%zz") get the same answer, and so do an unknown key and a repeated one.
TEST(RequestTest, PageFieldsThatAreNotFormEncodedFieldsAreRefused) {
  const std::string cases[][2] = {
      {"unten=%2", "Die Anfrage ist nicht lesbar kodiert."},
      {"unten=%zz", "Die Anfrage ist nicht lesbar kodiert."},
      {"farbe=rot", "Unbekannte oder doppelte Angabe „farbe“."},
      {"seed=1&seed=2", "Unbekannte oder doppelte Angabe „seed“."},
      {"raster=ja", "raster: „ja“ ist weder 0 noch 1."},
  };
  for (const auto& [fields, error] : cases) {
    std::string told;
    // A refusal has two halves, no texts and a reason in `told`, and both are checked.
    EXPECT_FALSE(read_page_fields(fields, told)) << fields;
    EXPECT_EQ(told, error) << fields;
  }
  std::string error;
  const std::optional<RequestTexts> texts =
      read_page_fields("&unten=%E2%88%925&&laenge=1+bis%203&", error);
  ASSERT_TRUE(texts) << error;
  // Decoding keeps the typed minus sign as it is; it is not turned into "-" at this stage.
  EXPECT_EQ(texts->lower, "\u22125");
  // A key that does not occur leaves the bound without a value, which is how the default comes to
  // hold.
  EXPECT_FALSE(texts->upper.has_value());
  // The page's filter stays one text. It is not split into words here, unlike the command line's
  // two.
  EXPECT_EQ(texts->length, std::vector<std::string>{"1 bis 3"});
}

// Writes one draw in three formats, so that only Request::format decides between files, an error
// and a document.
TEST(RequestTest, ASheetIsWrittenInItsFormatOrAsThePackagesFiles) {
  const RequestRead read = page_request(
      "unten=-5&oben=5&anzahl=3&seed=7&format=qti", Purpose::kSheet);
  ASSERT_TRUE(read.ok()) << read.error;
  const DrawnSheet drawn = draw_sheet(read.request.draw);
  StringSink document;
  // Declared outside the block because it is needed after the Output has ended. `document` is
  // likewise looked at only once the Output writing to it is gone.
  WrittenSheet sheet;
  {
    Output out(document);
    sheet = write_sheet(read.request, drawn, "", FrontEnd::kPage, out);
  }
  EXPECT_TRUE(sheet.error.empty()) << sheet.error;
  // A package comes back as files alone; nothing of it may reach the output as well.
  EXPECT_TRUE(document.text.empty());
  ASSERT_EQ(sheet.files.size(), 5u);  // manifest, test, three items
  EXPECT_EQ(sheet.files[0].name, "imsmanifest.xml");
  // The seed in the name is the one the draw reports, here the 7 that was asked for.
  EXPECT_EQ(file_name(read.request, drawn.seed), "aufgabenblatt-7-qti.zip");

  // Changes only the format of a copy, so the draw made for QTI serves here unchanged and need not
  // be repeated.
  Request scorm = read.request;
  scorm.format = Format::kScorm;
  {
    // A page without the placeholder that a package fills.
    Output out(document);
    // The error comes back in WrittenSheet and nothing is written. It opens with "--format scorm"
    // because this call speaks as the command line.
    EXPECT_EQ(
        write_sheet(scorm, drawn, "<html></html>", FrontEnd::kCommandLine, out)
            .error,
        "--format scorm: dieses aufgaben wurde ohne die Seite gebaut "
        "(erst make web, dann neu bauen)");
  }

  // The reverse of the package: the text goes to the output and the list of files stays empty.
  Request text = read.request;
  text.format = Format::kText;
  {
    Output out(document);
    EXPECT_TRUE(
        write_sheet(text, drawn, "", FrontEnd::kPage, out).files.empty());
  }
  // Also shows that the two earlier calls left the shared `document` untouched, since anything
  // they had written would stand before this line.
  EXPECT_TRUE(document.text.starts_with(
      "Aufgabenblatt: 3 Aufgaben, Grenzen -5 und 5, Seed 7\n"))
      << document.text;
  EXPECT_EQ(file_name(text, 7), "aufgabenblatt-7.txt");
  EXPECT_EQ(media_type(Format::kLatex), "application/x-tex");
}

// The tasks alone and the solutions alone: aufgaben's two options and the
// page's one choice ask for the same sheet, in the formats that part it;
// the page's box of QTI parts no sheet, and a choice the page does not
// offer is told.
TEST(RequestTest, TheTasksAloneOrTheSolutionsAloneAreAskedAlikeOnBothEnds) {
  // Each row holds one wish twice: as the page's word in `choice` and as the command line's pair
  // of flags. At most one flag is set, since aufgaben refuses both together.
  const struct {
    std::string_view format;
    std::string_view choice;  // the page's
    SheetContent content;
    bool without;  // --ohne-loesungen
    bool only;     // --nur-loesungen
  } cases[] = {
      {"text", "", SheetContent::kTasksAndSolutions, false, false},
      {"text", "aufgaben", SheetContent::kTasks, true, false},
      {"latex", "aufgaben", SheetContent::kTasks, true, false},
      {"html", "aufgaben", SheetContent::kTasks, true, false},
      {"html", "loesungen", SheetContent::kSolutions, false, true},
      {"latex", "loesungen", SheetContent::kSolutions, false, true},
      {"text", "loesungen", SheetContent::kSolutions, false, true},
  };
  // The first row sets neither flag and sends "inhalt=" empty, which gives tasks and solutions
  // together.
  for (const auto& c : cases) {
    RequestTexts typed;
    typed.format = c.format;
    typed.without_solutions = c.without;
    typed.only_solutions = c.only;
    const RequestRead command_line =
        read_request(typed, Purpose::kSheet, FrontEnd::kCommandLine);
    const std::string fields =
        "format=" + std::string(c.format) + "&inhalt=" + std::string(c.choice);
    const RequestRead page = page_request(fields, Purpose::kSheet);
    for (const RequestRead* read : {&command_line, &page}) {
      ASSERT_TRUE(read->ok()) << fields << ": " << read->error;
      EXPECT_EQ(read->request.content, c.content) << fields;
      // In these formats --ohne-loesungen changes the content only. The setting for QTI must stay
      // at its default, because the same flag drives both.
      EXPECT_EQ(read->request.solutions, QtiSolutions::kShown) << fields;
    }
  }
  // The page's box beside html changes nothing. Its sheet is parted by "inhalt" alone, so the
  // content stays whole.
  const RequestRead box =
      page_request("format=html&ohne-loesungen=1", Purpose::kSheet);
  ASSERT_TRUE(box.ok()) << box.error;
  EXPECT_EQ(box.request.content, SheetContent::kTasksAndSolutions);
  // The same flag with format qti has the opposite effect to the rows above: the solutions are
  // withheld while the content stays at its default.
  RequestTexts qti;
  qti.format = "qti";
  qti.without_solutions = true;
  const RequestRead withheld =
      read_request(qti, Purpose::kSheet, FrontEnd::kCommandLine);
  ASSERT_TRUE(withheld.ok()) << withheld.error;
  EXPECT_EQ(withheld.request.solutions, QtiSolutions::kWithheld);
  EXPECT_EQ(withheld.request.content, SheetContent::kTasksAndSolutions);
  // An unknown choice is refused and not quietly read as the whole sheet, which would hand out
  // solutions that were not wanted.
  EXPECT_EQ(page_request("format=html&inhalt=alles", Purpose::kSheet).error,
            "Inhalt: „alles“ gibt es nicht (möglich: aufgaben, loesungen)");
}

// No download replaces another: each is named for its format and what it
// holds, and what students get names no seed.
TEST(RequestTest, EveryDownloadIsNamedForWhatItHolds) {
  // The choice of content enters the name only for text, LaTeX, HTML and Word. Beside json, moodle
  // or qti it is ignored, and the box adds "-ohne-loesungen" for QTI alone. With seed 7, the
  // solutions alone keep the number, as "aufgabenblatt-7-loesungen.tex", while the tasks alone
  // drop it.
  const struct {
    std::string_view fields;
    std::string_view name;
  } cases[] = {
      {"format=text", "aufgabenblatt-7.txt"},
      {"format=latex", "aufgabenblatt-7.tex"},
      {"format=html&inhalt=", "aufgabenblatt-7.html"},
      {"format=html&inhalt=aufgaben", "aufgabenblatt-aufgaben.html"},
      {"format=latex&inhalt=loesungen", "aufgabenblatt-7-loesungen.tex"},
      {"format=text&inhalt=aufgaben", "aufgabenblatt-aufgaben.txt"},
      {"format=latex&klassenarbeit=1&inhalt=aufgaben",
       "aufgabenblatt-aufgaben.tex"},
      // The sheet's content is for the documents that part it.
      {"format=json&inhalt=aufgaben", "aufgabenblatt-7.json"},
      {"format=moodle&inhalt=loesungen", "aufgabenblatt-7.xml"},
      {"format=scorm", "aufgabenblatt-7-scorm.zip"},
      {"format=scorm&ohne-loesungen=1", "aufgabenblatt-7-scorm.zip"},
      {"format=qti", "aufgabenblatt-7-qti.zip"},
      {"format=qti&inhalt=aufgaben", "aufgabenblatt-7-qti.zip"},
      {"format=qti&ohne-loesungen=1", "aufgabenblatt-7-qti-ohne-loesungen.zip"},
      {"format=docx", "aufgabenblatt-7.docx"},
      {"format=docx&inhalt=aufgaben", "aufgabenblatt-aufgaben.docx"},
      {"format=docx&inhalt=loesungen", "aufgabenblatt-7-loesungen.docx"},
      {"format=docx&ohne-loesungen=1", "aufgabenblatt-7.docx"},
      // The box is QTI's alone in the page.
      {"format=html&ohne-loesungen=1", "aufgabenblatt-7.html"},
  };
  for (const auto& c : cases) {
    // The seed is typed in every row, so a name without the 7 shows that it was left out on
    // purpose and not merely missing.
    const std::string fields = "seed=7&" + std::string(c.fields);
    const RequestRead read = page_request(fields, Purpose::kSheet);
    ASSERT_TRUE(read.ok()) << fields << ": " << read.error;
    // The name follows from the request and a seed, so no sheet has to be drawn or written for it.
    EXPECT_EQ(file_name(read.request, 7), c.name) << fields;
  }
}

}  // namespace
}  // namespace aufgaben
