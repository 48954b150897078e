// The built aufgaben, end to end: results against the search, a golden
// sheet per format, the seed rules, json read back by a real parser, and
// the table of bad command lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "search/filter.h"
#include "search/search.h"
#include "search/whole_numbers.h"
#include "testing/program_runner.h"

namespace aufgaben {
namespace {

const std::string kProgram = AUFGABEN_PATH;

// Runs aufgaben with `args` and `input` on standard input.
ProgramRun run(const std::vector<std::string>& args,
               std::string_view input = {}, const RunOptions& options = {}) {
  std::vector<std::string> command{kProgram};
  command.insert(command.end(), args.begin(), args.end());
  return run_program(command, input, options);
}

std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += a + " ";
  return text;
}

TEST(CliTest, CountAndListingAgreeWithTheSearch) {
  const Bounds cases[] = {{-5, 5}, {-3, 5}, {-4, 4}, {-7, 7}};
  for (const Bounds& b : cases) {
    const std::vector<std::string> grenzen{"--grenzen", std::to_string(b.lower),
                                           std::to_string(b.upper)};
    int64_t exercises = 0;
    search_exercises(b, [&](const Exercise&) {
      ++exercises;
      return true;
    });
    std::vector<std::string> args{"anzahl"};
    args.insert(args.end(), grenzen.begin(), grenzen.end());
    const ProgramRun count = run(args);
    EXPECT_EQ(count.exit_status, 0);
    EXPECT_EQ(count.output, std::to_string(exercises) + "\n") << joined(args);

    args[0] = "alle";
    const ProgramRun text = run(args);
    EXPECT_EQ(text.exit_status, 0);
    size_t reports = 0;
    for (size_t at = text.output.find("Bitte Taste druecken\n");
         at != std::string::npos;
         at = text.output.find("Bitte Taste druecken\n", at + 1)) {
      ++reports;
    }
    EXPECT_EQ(reports, static_cast<size_t>(exercises)) << joined(args);
    EXPECT_EQ(text.output.size(), text.output.find_last_of('\n') + 1);
  }
  EXPECT_EQ(run({"anzahl", "--grenzen", "-20", "20"}).output, "60096984\n");
  EXPECT_EQ(run({"anzahl", "--grenzen", "-10", "10"}).output, "352032\n");
  // The listing's first report is the console program's first exercise.
  EXPECT_TRUE(run({"alle"}).output.starts_with(
      "Der Punkt M(-3 | 0 | -1) liegt auf der Geraden g\n"
      "Diese Gerade g hat den Aufpunkt P(-5 , -4 , 3) \n"));
}

TEST(CliTest, GoldenSheetsForAFixedSeed) {
  const ProgramRun json =
      run({"blatt", "--anzahl", "2", "--seed", "1", "--format", "json"});
  EXPECT_EQ(json.exit_status, 0);
  EXPECT_EQ(json.error_output, "");
  EXPECT_EQ(json.output,
            "{\"P\":[0,5,-5],\"w\":[1,2,-2],\"t\":-1,\"s\":1,\"M\":[-1,3,-3],"
            "\"A\":[0,5,-5],\"B\":[-2,1,-1],\"d\":3}\n"
            "{\"P\":[-5,0,5],\"w\":[-2,-1,2],\"t\":-1,\"s\":1,\"M\":[-3,1,3],"
            "\"A\":[-5,0,5],\"B\":[-1,2,1],\"d\":3}\n");
  const ProgramRun text = run({"blatt", "--anzahl", "1", "--seed", "1"});
  EXPECT_EQ(text.output,
            "Aufgabenblatt: 1 Aufgaben, Grenzen -5 und 5, Seed 1\n"
            "\n"
            "Aufgabe 1\n"
            "Der Punkt M(-1 | 3 | -3) liegt auf der Geraden g\n"
            "Die Gerade g hat den Aufpunkt P(0 , 5 , -5)\n"
            "und den Richtungsvektor w(1 , 2 , -2)\n"
            "Wie lauten die 2 Punkte A und B auf g,\n"
            "die von M den Abstand 3 haben?\n"
            "\n"
            "Loesungen\n"
            "\n"
            "Aufgabe 1\n"
            "|w| = Wurzel(1^2 + 2^2 + (-2)^2) = 3\n"
            "s = d / |w| = 3 / 3 = 1\n"
            "A = M + s*w = (0 | 5 | -5)\n"
            "B = M - s*w = (-2 | 1 | -1)\n");
  // The same sheet parted: the students' without seed and filter, the
  // teacher's with both.
  const ProgramRun tasks = run({"blatt", "--anzahl", "1", "--seed", "1",
                                "--faktor", "1", "--ohne-loesungen"});
  EXPECT_EQ(tasks.output,
            "Aufgabenblatt: 1 Aufgaben, Grenzen -5 und 5\n"
            "\n"
            "Aufgabe 1\n"
            "Der Punkt M(-1 | 0 | 1) liegt auf der Geraden g\n"
            "Die Gerade g hat den Aufpunkt P(3 , -2 , -3)\n"
            "und den Richtungsvektor w(-4 , 2 , 4)\n"
            "Wie lauten die 2 Punkte A und B auf g,\n"
            "die von M den Abstand 6 haben?\n");
  const ProgramRun solutions = run({"blatt", "--anzahl", "1", "--seed", "1",
                                    "--faktor", "1", "--nur-loesungen"});
  EXPECT_EQ(solutions.output,
            "Loesungen: 1 Aufgaben, Grenzen -5 und 5, Seed 1, s = 1\n"
            "\n"
            "Aufgabe 1\n"
            "|w| = Wurzel((-4)^2 + 2^2 + 4^2) = 6\n"
            "s = d / |w| = 6 / 6 = 1\n"
            "A = M + s*w = (-5 | 2 | 5)\n"
            "B = M - s*w = (3 | -2 | -3)\n");
}

// The documents for people, byte for byte. Each file was written by the
// command in its row and then read through by hand: the statements, and in
// the solutions |w|, s = d/|w|, A = M + s·w and B = M − s·w with their
// numbers. The wide sheet's second task has s = 3.
TEST(CliTest, LatexAndHtmlSheetsMatchTheirGoldenFiles) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  const Case cases[] = {
      {{"blatt", "--anzahl", "3", "--seed", "7", "--format", "latex"},
       "blatt_bounds_-5_5_seed_7.tex"},
      {{"blatt", "--anzahl", "3", "--seed", "7", "--format", "html"},
       "blatt_bounds_-5_5_seed_7.html"},
      {{"blatt", "--grenzen", "-100", "100", "--anzahl", "2", "--seed", "12",
        "--format", "latex"},
       "blatt_bounds_-100_100_seed_12.tex"},
      {{"blatt", "--grenzen", "-100", "100", "--anzahl", "2", "--seed", "12",
        "--format", "html"},
       "blatt_bounds_-100_100_seed_12.html"},
      {{"blatt", "--anzahl", "2", "--seed", "7", "--format", "latex",
        "--raster"},
       "blatt_bounds_-5_5_seed_7_raster.tex"},
      // The students' sheet of the first row: the tasks, the bounds, no
      // seed; the teacher's: the solutions, with the seed.
      {{"blatt", "--anzahl", "3", "--seed", "7", "--format", "latex",
        "--ohne-loesungen"},
       "blatt_bounds_-5_5_seed_7_aufgaben.tex"},
      {{"blatt", "--anzahl", "3", "--seed", "7", "--format", "html",
        "--nur-loesungen"},
       "blatt_bounds_-5_5_seed_7_loesungen.html"},
  };
  for (const Case& c : cases) {
    const std::string expected =
        slurp(std::string(TESTDATA_DIR) + "/" + c.file);
    ASSERT_FALSE(expected.empty()) << c.file;
    const ProgramRun r = run(c.args);
    EXPECT_EQ(r.exit_status, 0) << joined(c.args);
    EXPECT_EQ(r.error_output, "") << joined(c.args);
    EXPECT_EQ(r.output, expected) << joined(c.args) << "against " << c.file;
  }
}

TEST(CliTest, SeedChoosesTheSameTasksWhateverTheCountAndFormat) {
  for (const std::string bounds : {"5", "1000"}) {
    const std::vector<std::string> common{"blatt",    "--grenzen", "-" + bounds,
                                          bounds,     "--seed",    "42",
                                          "--format", "json"};
    std::vector<std::string> few = common;
    few.insert(few.end(), {"--anzahl", "3"});
    std::vector<std::string> many = common;
    many.insert(many.end(), {"--anzahl", "12"});
    const ProgramRun a = run(few);
    const ProgramRun b = run(many);
    ASSERT_EQ(a.exit_status, 0) << a.error_output;
    EXPECT_TRUE(b.output.starts_with(a.output)) << joined(few);
    // The text sheet states the same A and B.
    std::vector<std::string> text = many;
    text[7] = "text";
    const ProgramRun t = run(text);
    std::istringstream lines(b.output);
    std::string line;
    while (std::getline(lines, line)) {
      const size_t a_at = line.find("\"A\":[") + 5;
      std::string coords = line.substr(a_at, line.find(']', a_at) - a_at);
      for (char& c : coords) {
        if (c == ',') c = '|';
      }
      std::string spaced;
      for (const char c : coords)
        spaced += c == '|' ? std::string(" | ") : std::string(1, c);
      EXPECT_NE(t.output.find("A = M + s*w = (" + spaced + ")"),
                std::string::npos)
          << spaced;
    }
  }
  // Fewer tasks than asked for: all of them, and a note on stderr.
  const ProgramRun all = run({"blatt", "--grenzen", "-3", "5", "--anzahl", "50",
                              "--seed", "9", "--format", "json"});
  EXPECT_EQ(all.exit_status, 0);
  EXPECT_EQ(std::count(all.output.begin(), all.output.end(), '\n'), 6);
  EXPECT_EQ(all.error_output,
            "Es gibt nur 6 Aufgaben zwischen diesen Grenzen\n");
  const ProgramRun unseeded = run({"blatt", "--anzahl", "1"});
  EXPECT_TRUE(unseeded.error_output.starts_with("Seed "))
      << unseeded.error_output;
}

TEST(CliTest, AllTasksOfASparseWideBoxComeOutWhenMoreAreAskedFor) {
  // 2..42 is too wide to list its tasks up front and holds 89,076: drawing
  // them all must end, with every task once, and keep the seed's order.
  const std::vector<std::string> args{"blatt",    "--grenzen", "2",
                                      "42",       "--seed",    "3",
                                      "--format", "json",      "--anzahl"};
  std::vector<std::string> all = args;
  all.push_back("100000");
  std::vector<std::string> some = args;
  some.push_back("60000");
  const ProgramRun everything = run(all);
  const ProgramRun part = run(some);
  EXPECT_EQ(everything.exit_status, 0);
  EXPECT_EQ(everything.error_output,
            "Es gibt nur 89076 Aufgaben zwischen diesen Grenzen\n");
  std::istringstream lines(everything.output);
  std::set<std::string> distinct;
  std::string line;
  while (std::getline(lines, line)) distinct.insert(line);
  EXPECT_EQ(distinct.size(), 89076u);
  EXPECT_EQ(
      std::count(everything.output.begin(), everything.output.end(), '\n'),
      89076);
  EXPECT_TRUE(everything.output.starts_with(part.output));
}

TEST(CliTest, JsonSheetsReadBackWithARealParser) {
  const ProgramRun json = run({"blatt", "--grenzen", "-30", "30", "--anzahl",
                               "40", "--seed", "5", "--format", "json"});
  ASSERT_EQ(json.exit_status, 0);
  // Each line one object with the keys in order; A = M + s·w, B = M − s·w,
  // d² = s²·|w|².
  const std::string check =
      "import json,sys\n"
      "n=0\n"
      "for line in sys.stdin:\n"
      "  o=json.loads(line); n+=1\n"
      "  assert list(o)==['P','w','t','s','M','A','B','d']\n"
      "  assert all(o['A'][i]==o['M'][i]+o['s']*o['w'][i] for i in range(3))\n"
      "  assert all(o['B'][i]==o['M'][i]-o['s']*o['w'][i] for i in range(3))\n"
      "  assert o['d']**2==o['s']**2*sum(c*c for c in o['w'])\n"
      "assert n==40";
  const ProgramRun python = run_program({"python3", "-c", check}, json.output);
  EXPECT_EQ(python.exit_status, 0) << python.error_output;
}

// --punkte gives every json line the points of its steps, last, with
// their sum; the tasks are those of the sheet without points.
TEST(CliTest, JsonSheetsCarryThePointsOfEachStepWhereTheyAreGiven) {
  const std::vector<std::string> draw{"blatt",    "--grenzen", "-9",       "9",
                                      "--seed",   "6",         "--anzahl", "4",
                                      "--format", "json"};
  struct Case {
    std::string points;
    std::vector<std::string> more;  // with points and without
    std::string check;  // of the rows read, `rows`, and those without points
  };
  const Case cases[] = {
      {"2,0,3,3",
       {},
       "assert all(list(r)==['P','w','t','s','M','A','B','d','punkte'] "
       "for r in rows)\n"
       "assert all(r['punkte']=={'laenge':2,'s':0,'A':3,'B':3,'summe':8} "
       "for r in rows)\n"
       "assert [{k:v for k,v in r.items() if k!='punkte'} for r in rows]"
       "==plain"},
      {"1, 1, 2, 2",
       {"--gruppen", "2"},
       "assert [r['gruppe'] for r in rows]==list('AAAABBBB')\n"
       "assert all(list(r)[-1]=='punkte' and r['punkte']['summe']==6 "
       "and r['punkte']['A']==2 for r in rows)\n"
       "assert len(plain)==8 and [{k:v for k,v in r.items() if "
       "k!='punkte'} for r in rows]==plain"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> plain_args = draw;
    plain_args.insert(plain_args.end(), c.more.begin(), c.more.end());
    std::vector<std::string> args = plain_args;
    args.insert(args.end(), {"--punkte", c.points});
    const ProgramRun with_points = run(args);
    ASSERT_EQ(with_points.exit_status, 0) << joined(args);
    const ProgramRun plain = run(plain_args);
    ASSERT_EQ(plain.exit_status, 0) << joined(plain_args);
    const std::string check =
        "import json,sys\n"
        "text=sys.stdin.read().split('\\f')\n"
        "rows=[json.loads(l) for l in text[0].splitlines()]\n"
        "plain=[json.loads(l) for l in text[1].splitlines()]\n" +
        c.check;
    const ProgramRun python = run_program(
        {"python3", "-c", check}, with_points.output + "\f" + plain.output);
    EXPECT_EQ(python.exit_status, 0)
        << joined(args) << ": " << python.error_output;
  }
}

// Filters: anzahl counts what alle lists, and every task of a filtered
// sheet passes; groups come out in json group by group, "gruppe" first.
TEST(CliTest, FiltersCountListAndDrawTheSameTasks) {
  struct Case {
    std::vector<std::string> filter;
    std::string count;  // from the search's own filtered count
  };
  TaskFilter s_two;
  s_two.s = {2, 2};
  TaskFilter d_range;
  d_range.d = {6, 14};
  TaskFilter length_seven;
  length_seven.length = {7, 7};
  TaskFilter without_p;
  without_p.ohne_p = true;
  TaskFilter s_two_without_p = s_two;
  s_two_without_p.ohne_p = true;
  TaskFilter leicht = without_p;
  leicht.length = {3, 3};
  leicht.s = {1, 1};
  TaskFilter mittel = without_p;
  mittel.length = {3, 7};
  mittel.s = {1, 2};
  mittel.d = {6, 11};
  const Bounds bounds{-7, 7};
  const Case cases[] = {
      {{"--faktor", "2"}, to_decimal(count_exercises(bounds, s_two).exercises)},
      {{"--abstand", "6", "14"},
       to_decimal(count_exercises(bounds, d_range).exercises)},
      {{"--laenge", "7"},
       to_decimal(count_exercises(bounds, length_seven).exercises)},
      {{"--faktor", "8"}, "0"},
      {{"--ohne-p"}, to_decimal(count_exercises(bounds, without_p).exercises)},
      {{"--ohne-p", "--faktor", "2"},
       to_decimal(count_exercises(bounds, s_two_without_p).exercises)},
      {{"--stufe", "leicht"},
       to_decimal(count_exercises(bounds, leicht).exercises)},
      // A level leaves out A or B at P by itself; the box changes nothing.
      {{"--stufe", "mittel", "--ohne-p"},
       to_decimal(count_exercises(bounds, mittel).exercises)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"anzahl", "--grenzen", "-7", "7"};
    args.insert(args.end(), c.filter.begin(), c.filter.end());
    const ProgramRun count = run(args);
    EXPECT_EQ(count.exit_status, 0) << joined(args);
    EXPECT_EQ(count.output, c.count + "\n") << joined(args);
    args[0] = "alle";
    args.insert(args.end(), {"--format", "json"});
    const ProgramRun list = run(args);
    EXPECT_EQ(list.exit_status, 0) << joined(args);
    EXPECT_EQ(std::to_string(
                  std::count(list.output.begin(), list.output.end(), '\n')),
              c.count)
        << joined(args);
  }
  const ProgramRun none =
      run({"blatt", "--grenzen", "-7", "7", "--faktor", "8"});
  EXPECT_EQ(none.exit_status, 1);
  EXPECT_EQ(none.output, "");
  EXPECT_NE(none.error_output.find("die zum Filter passt"), std::string::npos);
  // A level the bounds cannot hold is named, with bounds that hold it.
  const ProgramRun narrow = run({"blatt", "--stufe", "schwer"});
  EXPECT_EQ(narrow.exit_status, 1);
  EXPECT_EQ(narrow.output, "");
  EXPECT_EQ(
      narrow.error_output,
      "aufgaben: zwischen den Grenzen -5 und 5 gibt es keine Aufgabe der "
      "Stufe schwer; Aufgaben dieser Stufe gibt es etwa mit --grenzen -10 "
      "10\n");

  const ProgramRun json =
      run({"blatt", "--grenzen", "-20", "20", "--anzahl", "5", "--seed", "3",
           "--gruppen", "3", "--laenge", "3", "9", "--abstand", "10", "40",
           "--format", "json"});
  ASSERT_EQ(json.exit_status, 0) << json.error_output;
  const std::string check =
      "import json,sys\n"
      "rows=[json.loads(l) for l in sys.stdin]\n"
      "assert [r['gruppe'] for r in rows]==list('AAAAABBBBBCCCCC'), rows\n"
      "assert all(list(r)[0]=='gruppe' for r in rows)\n"
      "for r in rows:\n"
      "  n=round(sum(c*c for c in r['w'])**0.5)\n"
      "  assert 3<=n<=9 and 10<=r['d']<=40 and r['d']==r['s']*n, r\n"
      "for k in range(5):\n"
      "  a,b,c=rows[k],rows[5+k],rows[10+k]\n"
      "  assert a['s']==b['s']==c['s'] and a['d']==b['d']==c['d']\n"
      "keys=[json.dumps([r['P'],r['w'],r['t'],r['s']]) for r in rows]\n"
      "assert len(set(keys))==15";
  const ProgramRun python = run_program({"python3", "-c", check}, json.output);
  EXPECT_EQ(python.exit_status, 0) << python.error_output;
}

TEST(CliTest, BadCommandLinesGetOneGermanLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message_part;
  };
  const Case cases[] = {
      {{}, "Aufruf: aufgaben"},
      {{"foo"}, "unbekannter Befehl"},
      {{"blatt", "--bla"}, "unbekannte Option"},
      {{"blatt", "--grenzen", "1"}, "--grenzen"},
      {{"blatt", "--grenzen", "1", "2", "3"}, "unbekannte Option: 3"},
      {{"blatt", "--grenzen", "x", "5"}, "--grenzen: 'x' ist keine ganze Zahl"},
      {{"blatt", "--grenzen", "-2147483649", "5"}, "--grenzen: -2147483649"},
      {{"blatt", "--grenzen", "5", "-5"}, "liegt über der oberen"},
      {{"blatt", "--anzahl", "0"}, "--anzahl: 0 liegt nicht zwischen 1"},
      {{"blatt", "--anzahl", "1000001"}, "--anzahl: 1000001"},
      {{"blatt", "--anzahl", "0x10"}, "--anzahl: '0x10' ist keine ganze Zahl"},
      {{"blatt", "--seed", "-1"}, "--seed: -1 liegt nicht zwischen 0"},
      {{"blatt", "--seed", "18446744073709551616"},
       "--seed: 18446744073709551616"},
      {{"blatt", "--seed"}, "--seed"},
      {{"blatt", "--format", "pdf"}, "--format: unbekanntes Format 'pdf'"},
      {{"blatt", "--raster"},
       "--raster: nur mit --format latex, html oder docx"},
      {{"blatt", "--format", "json", "--ohne-loesungen"},
       "--ohne-loesungen: nur mit --format text, latex, html, docx oder qti"},
      {{"blatt", "--format", "moodle", "--nur-loesungen"},
       "--nur-loesungen: nur mit --format text, latex, html oder docx"},
      {{"blatt", "--ohne-loesungen", "--nur-loesungen"},
       "--nur-loesungen: nicht mit --ohne-loesungen"},
      {{"ueben", "--nur-loesungen"}, "--nur-loesungen"},
      {{"blatt", "--format", "link"}, "--format link: nur mit --adresse URL"},
      {{"blatt", "--format", "link", "--adresse", "file:///tmp/a.html"},
       "--adresse: „file:///tmp/a.html“ ist keine Adresse mit http://"},
      {{"blatt", "--format", "latex", "--adresse", "https://x/a b"},
       "--adresse: „https://x/a b“ enthält Leer- oder Steuerzeichen"},
      {{"blatt", "--adresse", "https://x/"},
       "--adresse: nur mit --format latex, html, docx oder link"},
      {{"blatt", "--format", "html", "--gruppen", "2", "--adresse",
        "https://x/"},
       "--adresse: nicht mit --gruppen"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--adresse",
        "https://x/"},
       "--adresse: nicht mit --klassenarbeit"},
      {{"ueben", "--adresse", "https://x/"}, "unbekannte Option"},
      {{"alle", "--format", "xml"}, "--format"},
      {{"anzahl", "--grenzen", "3"}, "--grenzen"},
      {{"anzahl", "--laenge", "0"}, "--laenge: 0 liegt nicht zwischen 1"},
      {{"alle", "--faktor", "2147483648"}, "--faktor: 2147483648 liegt nicht"},
      {{"blatt", "--abstand", "+6"}, "--abstand: '+6' bitte ohne Vorzeichen"},
      {{"blatt", "--abstand", "-6"}, "--abstand: '-6' bitte ohne Vorzeichen"},
      {{"ueben", "--laenge", "0x3"}, "--laenge: '0x3' ist keine ganze Zahl"},
      {{"blatt", "--laenge", "7", "3"}, "--laenge: 7 bis 3 ist kein Bereich"},
      {{"blatt", "--faktor", "1", "--faktor", "2"},
       "--faktor: bitte nur einmal"},
      {{"blatt", "--faktor", "1", "2", "3"}, "unbekannte Option: 3"},
      {{"blatt", "--faktor"}, "--faktor"},
      {{"blatt", "--stufe", "einfach"},
       "--stufe: unbekannte Stufe 'einfach' (möglich: leicht, mittel oder "
       "schwer)"},
      {{"anzahl", "--stufe", "Leicht"}, "--stufe: unbekannte Stufe 'Leicht'"},
      {{"blatt", "--stufe"}, "--stufe"},
      {{"alle", "--stufe", "mittel", "--laenge", "3"},
       "--stufe: legt --laenge, --faktor und --abstand selbst fest"},
      {{"blatt", "--faktor", "2", "--stufe", "schwer"},
       "--stufe: legt --laenge, --faktor und --abstand selbst fest"},
      {{"anzahl", "--stufe", "leicht", "--abstand", "3"},
       "--stufe: legt --laenge"},
      {{"blatt", "--stufe", "leicht", "--stufe", "schwer"}, "--stufe"},
      {{"blatt", "--ohne-p", "1"}, "unbekannte Option: 1"},
      {{"blatt", "--gruppen", "1"},
       "--gruppen: 1 liegt nicht zwischen 2 und 6"},
      {{"blatt", "--gruppen", "7"},
       "--gruppen: 7 liegt nicht zwischen 2 und 6"},
      {{"blatt", "--gruppen", "2", "--format", "qti", "--ausgabe", "/tmp/x"},
       "--gruppen: nicht mit --format qti"},
      {{"blatt", "--gruppen", "2", "--format", "scorm", "--ausgabe", "/tmp/x"},
       "--gruppen: nicht mit --format scorm"},
      {{"ueben", "--gruppen", "2"}, "--gruppen: nur für Aufgabenblätter"},
      {{"blatt", "--gruppen", "3", "--anzahl", "333334"},
       "--anzahl: mit --gruppen 3 höchstens 333333 Aufgaben je Gruppe"},
      {{"anzahl", "--gruppen", "2"}, "--gruppen: nur für Aufgabenblätter"},
      {{"blatt", "--klassenarbeit"},
       "--klassenarbeit: nur mit --format latex, html oder docx"},
      {{"blatt", "--klassenarbeit", "--format", "moodle"},
       "--klassenarbeit: nur mit --format latex, html oder docx"},
      {{"blatt", "--klassenarbeit", "--format", "latex", "--raster"},
       "--raster: nicht mit --klassenarbeit"},
      {{"blatt", "--format", "html", "--zeit", "45"},
       "--zeit: nur mit --klassenarbeit"},
      {{"blatt", "--format", "json", "--notenschluessel", "90,80,70,60,50"},
       "--notenschluessel: nur mit --klassenarbeit"},
      {{"blatt", "--format", "latex", "--punkte", "1,1,2,2"},
       "--punkte: nur mit --klassenarbeit oder --format json"},
      {{"blatt", "--format", "html", "--klassenarbeit", "--zeit", "0"},
       "--zeit: 0 liegt nicht zwischen 1 und 600"},
      {{"blatt", "--format", "html", "--klassenarbeit", "--zeit", "1.5"},
       "--zeit: '1.5' ist keine ganze Zahl"},
      {{"blatt", "--format", "json", "--punkte", "1,-1,2,2"},
       "--punkte: -1 liegt nicht zwischen 0 und 100"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--punkte",
        "1,1,1.5,2"},
       "--punkte: '1.5' ist keine ganze Zahl"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--punkte", "1,1,2"},
       "--punkte: '1,1,2' sind nicht vier ganze Zahlen mit Komma"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--punkte", "0,0,0,0"},
       "--punkte: jede Aufgabe hätte 0 Punkte"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--notenschluessel",
        "85,70,70,40,20"},
       "--notenschluessel: die Prozente müssen von Note 1 bis 5 fallen, doch "
       "auf 70 folgt 70"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--notenschluessel",
        "101,70,55,40,20"},
       "--notenschluessel: 101 liegt nicht zwischen 0 und 100"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--notenschluessel",
        "85,70,55,40,-20"},
       "--notenschluessel: -20 liegt nicht zwischen 0 und 100"},
      {{"blatt", "--format", "html", "--klassenarbeit", "--notenschluessel",
        "85,70,55,40"},
       "--notenschluessel: '85,70,55,40' sind nicht fünf ganze Zahlen"},
      {{"blatt", "--format", "latex", "--notenpunkte"},
       "--notenpunkte: nur mit --klassenarbeit"},
      {{"blatt", "--format", "html", "--klassenarbeit", "--tendenzen",
        "--notenpunkte"},
       "--tendenzen und --notenpunkte: bitte nur eines von beiden"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--notenpunkte",
        "--notenschluessel", "85,70,55,40,20"},
       "sind nicht 15 ganze Zahlen mit Komma für 15 bis 1 Notenpunkte"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--tendenzen",
        "--notenschluessel", "95,90,85,80,75,70,65,60,55,50,45,40,27,33,20"},
       "--notenschluessel: die Prozente müssen von Note 1+ bis 5\u2212 "
       "fallen, doch auf 27 folgt 33"},
      {{"blatt", "--format", "latex", "--titel", "Klausur"},
       "--titel: nur mit --klassenarbeit"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--kopfzeile",
        "Kurs \u263A"},
       "--kopfzeile: das Zeichen „\u263A“ kann das LaTeX-Dokument nicht"},
      {{"blatt", "--format", "html", "--klassenarbeit", "--titel",
        std::string(101, 'T')},
       "--titel: höchstens 100 Zeichen, nicht 101"},
      {{"blatt", "--format", "latex", "--klassenarbeit", "--punkte",
        "1,1,2,2,1,1"},
       "--punkte: '1,1,2,2,1,1' sind nicht vier ganze Zahlen mit Komma"},
      {{"blatt", "--grenzen", "-2147483648", "2147483647", "--abstand", "1",
        "1000000"},
       "darf ein Filter höchstens 524288 Längen |w| zulassen"},
      {{"blatt", "--grenzen", "-2147483648", "2147483647", "--gruppen", "2",
        "--abstand", "1", "1000000"},
       "passt zu selten eine; ein Filter nur für s geht"},
      {{"ueben", "--grenzen", "-2147483648", "2147483647", "--abstand", "1",
        "1000000"},
       "mit mehr als 2001 ganzen Zahlen"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run(c.args);
    EXPECT_EQ(r.exit_status, 2) << joined(c.args);
    EXPECT_EQ(r.output, "") << joined(c.args);
    EXPECT_NE(r.error_output.find(c.message_part), std::string::npos)
        << joined(c.args) << ": " << r.error_output;
    EXPECT_EQ(std::count(r.error_output.begin(), r.error_output.end(), '\n'),
              c.args.empty() ? 2 : 1)
        << joined(c.args) << ": " << r.error_output;
  }
  // No task within the bounds: a message and status 1. Equal bounds are
  // bounds too, with no task between them, not a bad command line.
  for (const std::vector<std::string>& bounds :
       {std::vector<std::string>{"0", "8"},
        std::vector<std::string>{"3", "3"}}) {
    for (const std::string command : {"blatt", "ueben"}) {
      const ProgramRun none =
          run({command, "--grenzen", bounds[0], bounds[1]}, "q\n");
      EXPECT_EQ(none.exit_status, 1) << command << " " << bounds[0] << " "
                                     << bounds[1] << ": " << none.error_output;
      EXPECT_EQ(none.output, "");
      EXPECT_NE(none.error_output.find("keine Aufgabe"), std::string::npos);
    }
  }
  // Tasks of a filter that could not be found in time: said so, status 1.
  // (Of length 1733 every direction has a coordinate below 1000.)
  const ProgramRun not_found =
      run({"blatt", "--grenzen", "1000", "9000000", "--laenge", "1733"});
  EXPECT_EQ(not_found.exit_status, 1) << not_found.error_output;
  EXPECT_EQ(not_found.output, "");
  EXPECT_EQ(not_found.error_output,
            "aufgaben: zwischen den Grenzen 1000 und 9000000 ließ sich in "
            "angemessener Zeit keine Aufgabe finden, die zum Filter passt\n");
  const ProgramRun equal = run({"anzahl", "--grenzen", "3", "3"});
  EXPECT_EQ(equal.exit_status, 0) << equal.error_output;
  EXPECT_EQ(equal.output, "0\n");
  EXPECT_EQ(run({"--help"}).exit_status, 0);
  const std::string help = run({"blatt", "--help"}).output;
  for (const std::string option :
       {"--seed", "--klassenarbeit", "--punkte W,S,A,B", "--zeit MIN",
        "--notenschluessel P1,...,P5", "Erwartungshorizont", "--tendenzen",
        "--notenpunkte", "--titel TEXT", "--kopfzeile TEXT",
        "Vorgabe: 95,90,85,80,75,70,65,60,55,50,45,40,33,27,20"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option << " in\n"
                                                    << help;
  }
  EXPECT_EQ(run({"--version"}).exit_status, 0);
}

// The mistakes a teacher makes, each answered with the one line that says
// what was typed and what would be right, status 2 and nothing written.
TEST(CliTest, MistypedCommandLinesAreNamedAsTypedWithTheRightOne) {
  struct Case {
    std::vector<std::string> args;
    std::string line;  // all of standard error
  };
  const Case cases[] = {
      {{"blat", "--anzahl", "8"},
       "unbekannter Befehl: blat (meinten Sie blatt?)"},
      {{"uben"}, "unbekannter Befehl: uben (meinten Sie ueben?)"},
      {{"Anzahl", "--grenzen", "1", "5"},
       "unbekannter Befehl: Anzahl (meinten Sie anzahl?)"},
      {{"drucken"}, "unbekannter Befehl: drucken"},
      {{"blatt", "--anzhl", "8"},
       "unbekannte Option: --anzhl (meinten Sie --anzahl?)"},
      {{"blatt", "--seed", "1", "--grenze", "1", "5"},
       "unbekannte Option: --grenze (meinten Sie --grenzen?)"},
      {{"ueben", "--länge", "3"},
       "unbekannte Option: --länge (meinten Sie --laenge?)"},
      {{"blatt", "--formt=latex"},
       "unbekannte Option: --formt (meinten Sie --format?)"},
      {{"anzahl", "--format", "json"}, "unbekannte Option: --format"},
      {{"--anzahl", "8"}, "unbekannte Option: --anzahl"},
      {{"blatt", "--seed", "7", "--seed", "8"},
       "--seed: bitte nur einmal angeben"},
      {{"blatt", "--anzahl=3", "--anzahl=4"},
       "--anzahl: bitte nur einmal angeben"},
      {{"blatt", "--grenzen", "1", "2", "--grenzen", "3", "4"},
       "--grenzen: bitte nur einmal angeben"},
      {{"blatt", "--grenzen", "1", "2", "3", "4"},
       "unbekannter Befehl oder unbekannte Option: 3 4"},
      {{"blatt", "--laenge", "3-9"},
       "--laenge: '3-9' ist kein Bereich; bitte die zwei Zahlen mit "
       "Leerzeichen: 3 9"},
      {{"ueben", "--abstand", "2\u20135"},
       "--abstand: '2-5' ist kein Bereich; bitte die zwei Zahlen mit "
       "Leerzeichen: 2 5"},
      {{"blatt", "--laenge", "\u22123"},
       "--laenge: '-3' bitte ohne Vorzeichen (ganze Zahlen ab 1)"},
      {{"blatt", "--grenzen", "", "5"},
       "--grenzen: bitte eine ganze Zahl eingeben"},
      {{"blatt", "--anzahl", "\u00A0"},
       "--anzahl: bitte eine ganze Zahl eingeben"},
      {{"blatt", "--grenzen", "\u22121\u202F0", "5"},
       "--grenzen: '-1 0' ist keine ganze Zahl"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run(c.args);
    EXPECT_EQ(r.exit_status, 2) << joined(c.args);
    EXPECT_EQ(r.output, "") << joined(c.args);
    EXPECT_EQ(r.error_output, "aufgaben: " + c.line + "\n") << joined(c.args);
  }
}

// A number as a PDF, a word processor or a phone gives it (U+2212 or the
// en dash for the minus, no-break, narrow and thin spaces around it) is
// that number: the same bytes as typed plainly. --hilfe is --help.
TEST(CliTest, NumbersAreReadAsTypedAndHilfeIsHelp) {
  struct Case {
    std::vector<std::string> typed;
    std::vector<std::string> plain;
  };
  const Case cases[] = {
      {{"blatt", "--grenzen", "\u221210", "10", "--seed", "4"},
       {"blatt", "--grenzen", "-10", "10", "--seed", "4"}},
      {{"blatt", "--grenzen", "\u00A0\u20137", "7\u202F", "--anzahl", "\u20093",
        "--seed", " 5 "},
       {"blatt", "--grenzen", "-7", "7", "--anzahl", "3", "--seed", "5"}},
      {{"anzahl", "--grenzen", "\u22129", "9", "--laenge", "3\u00A0", "9"},
       {"anzahl", "--grenzen", "-9", "9", "--laenge", "3", "9"}},
      {{"--hilfe"}, {"--help"}},
      {{"blatt", "--hilfe"}, {"blatt", "--help"}},
      {{"ueben", "--seed", "1", "--hilfe"}, {"ueben", "--help"}},
  };
  for (const Case& c : cases) {
    const ProgramRun plain = run(c.plain);
    ASSERT_EQ(plain.exit_status, 0) << joined(c.plain);
    const ProgramRun typed = run(c.typed);
    EXPECT_EQ(typed.exit_status, 0) << joined(c.typed) << typed.error_output;
    EXPECT_EQ(typed.output, plain.output) << joined(c.typed);
  }
}

// Why a file could not be written, in German: status 1, nothing written.
TEST(CliTest, FailedWritesSayWhyInGerman) {
  char dir[] = "/tmp/aufgaben-why-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/blatt.txt";
  std::ofstream(file) << "alt\n";
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {std::string(dir) + "/fehlt/x.tex", "den Ordner gibt es nicht"},
      {dir, "das ist ein Ordner, keine Datei"},
      {std::string(dir) + "/", "das ist ein Ordner, keine Datei"},
      {file + "/x.tex", "ein Teil des Pfads ist kein Ordner"},
  };
  for (const Case& c : cases) {
    const ProgramRun r =
        run({"blatt", "--seed", "1", "--format", "latex", "--ausgabe", c.path});
    EXPECT_EQ(r.exit_status, 1) << c.path;
    EXPECT_EQ(r.error_output,
              "aufgaben: --ausgabe " + c.path +
                  ": kann nicht geschrieben werden: " + c.reason + "\n")
        << c.path;
  }
  const ProgramRun full =
      run({"alle", "--grenzen", "-7", "7"}, "", {.output_file = "/dev/full"});
  EXPECT_EQ(full.error_output,
            "aufgaben: Schreiben fehlgeschlagen: der Datenträger ist voll\n");
  EXPECT_EQ(slurp(file), "alt\n");
  std::remove(file.c_str());
  EXPECT_EQ(rmdir(dir), 0) << "a temporary file was left behind";
}

TEST(CliTest, OutputFileIsWrittenWholeOrNotAtAll) {
  char dir[] = "/tmp/aufgaben-file-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string sheet = std::string(dir) + "/blatt.txt";
  {
    std::ofstream old(sheet);
    old << "alt\n";
  }
  // Into a missing folder, and through a regular file: status 1, the
  // existing sheet untouched, nothing left behind.
  for (const std::string& bad :
       {std::string(dir) + "/fehlt/blatt.txt", sheet + "/blatt.txt"}) {
    const ProgramRun r = run({"blatt", "--seed", "1", "--ausgabe", bad});
    EXPECT_EQ(r.exit_status, 1) << bad;
    EXPECT_NE(r.error_output.find("--ausgabe"), std::string::npos)
        << r.error_output;
    EXPECT_EQ(r.output, "");
  }
  EXPECT_EQ(slurp(sheet), "alt\n");
  // The new sheet replaces the file rather than writing into it: a hard
  // link to the old one (a copy someone kept, a reader holding it open)
  // still reads the old sheet whole.
  const std::string kept = std::string(dir) + "/kept.txt";
  ASSERT_EQ(link(sheet.c_str(), kept.c_str()), 0);
  const ProgramRun r = run({"blatt", "--seed", "1", "--ausgabe", sheet});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(slurp(sheet), run({"blatt", "--seed", "1"}).output);
  EXPECT_EQ(slurp(kept), "alt\n");
  std::remove(sheet.c_str());
  std::remove(kept.c_str());
  EXPECT_EQ(rmdir(dir), 0) << "a temporary file was left behind";
}

TEST(CliTest, FullDiskIsAnErrorAndAGoneReaderIsNot) {
  // Help and version too: a screen of text that could not be written.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"alle", "--grenzen", "-7", "7"},
        std::vector<std::string>{"--help"},
        std::vector<std::string>{"blatt", "--help"},
        std::vector<std::string>{"--version"}}) {
    const ProgramRun full = run(args, "", {.output_file = "/dev/full"});
    EXPECT_EQ(full.exit_status, 1) << args[0];
    EXPECT_TRUE(
        full.error_output.starts_with("aufgaben: Schreiben fehlgeschlagen: "))
        << args[0] << ": " << full.error_output;
  }
  // As `aufgaben alle ... | head -c 100`.
  const ProgramRun gone =
      run({"alle", "--grenzen", "-30", "30", "--format", "json"}, "",
          {.read_at_most = 100});
  EXPECT_EQ(gone.exit_status, 0);
}

TEST(CliTest, PracticeOnATerminalShowsEachPromptBeforeItWaits) {
  Terminal terminal(kProgram, {"ueben", "--seed", "1", "--anzahl", "2"});
  const std::chrono::milliseconds quiet(300);
  ASSERT_TRUE(terminal.wait_for("haben?\r\nA = ")) << terminal.screen();
  EXPECT_TRUE(terminal.stays_quiet(quiet));
  terminal.type("0 5 -5\r");
  ASSERT_TRUE(terminal.wait_for("B = "));
  EXPECT_TRUE(terminal.stays_quiet(quiet));
  terminal.type("9 9 9\r");
  ASSERT_TRUE(terminal.wait_for("Punkt = "));
  EXPECT_TRUE(terminal.stays_quiet(quiet));
  terminal.type("-2 1 -1\r");
  ASSERT_TRUE(terminal.wait_for("Richtig!\r\n"));
  ASSERT_TRUE(terminal.wait_for("Aufgabe 2 von 2"));
  // The end of input: the summary, no further wait; the task left open
  // counts for nothing.
  terminal.type("\x04");
  ASSERT_TRUE(terminal.wait_for("Ergebnis: 1 von 1 Aufgabe richtig\r\n"))
      << terminal.screen();
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

TEST(CliTest, PracticeFromAPipeUsesTheSheetsTasks) {
  // Answered from the json sheet with the same seed (and filter): every
  // task right.
  const std::vector<std::string> filters[] = {{}, {"--faktor", "2"}};
  for (const std::vector<std::string>& filter : filters) {
    std::vector<std::string> args{"blatt",  "--grenzen", "-9",       "9",
                                  "--seed", "77",        "--anzahl", "3"};
    args.insert(args.end(), filter.begin(), filter.end());
    std::vector<std::string> sheet_args = args;
    sheet_args.insert(sheet_args.end(), {"--format", "json"});
    const ProgramRun sheet = run(sheet_args);
    std::string answers;
    std::istringstream lines(sheet.output);
    std::string line;
    while (std::getline(lines, line)) {
      if (!filter.empty()) {
        EXPECT_NE(line.find("\"s\":2,"), std::string::npos) << line;
      }
      for (const std::string key : {"\"A\":[", "\"B\":["}) {
        const size_t at = line.find(key) + key.size();
        answers += line.substr(at, line.find(']', at) - at) + "\n";
      }
    }
    args[0] = "ueben";
    const ProgramRun practice = run(args, answers);
    EXPECT_EQ(practice.exit_status, 0) << joined(args);
    const std::string result = "Ergebnis: 3 von 3 Aufgaben richtig\n";
    const size_t review = practice.output.find("\nRueckblick\n");
    ASSERT_NE(review, std::string::npos) << joined(args) << practice.output;
    EXPECT_TRUE(practice.output.substr(0, review).ends_with(result))
        << joined(args) << practice.output;
    // The review: each of the three tasks right.
    for (const std::string row :
         {"Aufgabe 1: richtig\n", "Aufgabe 2: richtig\n",
          "Aufgabe 3: richtig\n"}) {
      EXPECT_NE(practice.output.find(row, review), std::string::npos)
          << joined(args) << practice.output;
    }
  }
}

}  // namespace
}  // namespace aufgaben
