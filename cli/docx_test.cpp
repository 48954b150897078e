// The Word documents of `aufgaben blatt --format docx`, checked with the
// tools teachers open them with: LibreOffice converts them to PDF (all in
// one call, with a profile of the test's own), pdftotext reads what the
// PDF shows, python-docx (Debian's, /usr/bin/python3) reads the paragraphs
// and tables back, xmllint checks every XML part, zbarimg reads the QR
// code of the practice from the rendered page; pdflatex sets the LaTeX
// sheet of the same tasks, whose page breaks the document keeps. A
// missing tool fails the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/program_runner.h"
#include "testing/scratch_directory.h"

namespace aufgaben {
namespace {

const std::string kProgram = AUFGABEN_PATH;
const std::string kReader = TESTDATA_DIR "/read_docx.py";

// `text` without spaces and line ends: pdftotext sets the parts of a
// formula apart as LibreOffice places them.
std::string squeezed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ' && c != '\n' && c != '\f') out += c;
  }
  return out;
}

size_t occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// The numbers after `key` up to `end` in a json line.
std::vector<int64_t> numbers_after(const std::string& line,
                                   const std::string& key) {
  std::vector<int64_t> found;
  const size_t from = line.find(key) + key.size();
  std::istringstream in(line.substr(from, line.find(']', from) - from));
  std::string n;
  while (std::getline(in, n, ',')) found.push_back(std::stoll(n));
  return found;
}

// "A(1|−2|3)" as the PDF shows it, squeezed.
std::string shown_point(const std::string& name,
                        const std::vector<int64_t>& p) {
  std::string text = name + "(";
  for (size_t i = 0; i < p.size(); ++i) {
    if (i > 0) text += "|";
    text += p[i] < 0 ? "\u2212" + std::to_string(-p[i]) : std::to_string(p[i]);
  }
  return text + ")";
}

class DocxTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Writes the sheet for these arguments to dir_/name.
  void sheet(const std::string& args, const std::string& name) {
    std::vector<std::string> command{kProgram, "blatt"};
    const std::vector<std::string> more = words(args);
    command.insert(command.end(), more.begin(), more.end());
    command.insert(command.end(), {"--ausgabe", path(name)});
    const ProgramRun run = run_program(command);
    ASSERT_EQ(run.exit_status, 0) << args << ": " << run.error_output;
  }

  static std::string output_of(const std::vector<std::string>& command) {
    const ProgramRun run = run_program(command);
    EXPECT_EQ(run.exit_status, 0) << command[0] << ": " << run.error_output;
    return run.output;
  }

  // The documents as PDF, converted by one LibreOffice.
  void convert(const std::vector<std::string>& names) {
    std::vector<std::string> command{
        "soffice",    "-env:UserInstallation=file://" + dir_ + "/profile",
        "--headless", "--convert-to",
        "pdf",        "--outdir",
        dir_};
    for (const std::string& name : names) command.push_back(path(name));
    const ProgramRun run =
        run_program(command, "", {.limit = std::chrono::minutes(3)});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    for (const std::string& name : names) {
      const std::string pdf = path(name.substr(0, name.size() - 5) + ".pdf");
      ASSERT_TRUE(std::filesystem::exists(pdf))
          << "LibreOffice could not open " << name << ": " << run.output
          << run.error_output;
    }
  }

  std::string pdf_text(const std::string& pdf) {
    return output_of({"pdftotext", path(pdf), "-"});
  }

  int pages(const std::string& pdf) {
    const std::string info = output_of({"pdfinfo", path(pdf)});
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  // The pages of the LaTeX sheet of the same arguments.
  int latex_pages(const std::string& args) {
    sheet(args + " --format latex", "vergleich.tex");
    const ProgramRun run =
        run_program({"pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                     "vergleich.tex"},
                    "", {.output_file = "/dev/null", .directory = dir_});
    EXPECT_EQ(run.exit_status, 0) << args;
    return pages("vergleich.pdf");
  }

  // What python-docx reads of the document.
  std::string read_back(const std::string& name) {
    return output_of({"/usr/bin/python3", kReader, path(name)});
  }

  // Every member unpacked into dir_/name.d, each XML part well-formed.
  void check_parts(const std::string& name) {
    const std::string into = path(name + ".d");
    ASSERT_EQ(
        run_program({"unzip", "-q", "-o", path(name), "-d", into}).exit_status,
        0)
        << name;
    size_t parts = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(into)) {
      if (!entry.is_regular_file()) continue;
      ++parts;
      const ProgramRun lint =
          run_program({"xmllint", "--noout", entry.path().string()});
      EXPECT_EQ(lint.exit_status, 0)
          << name << ": " << entry.path() << ": " << lint.error_output;
    }
    EXPECT_GE(parts, 6u) << name;
  }

  ScratchDirectory scratch_{"aufgaben-docx"};
  const std::string& dir_ = scratch_.path();
};

TEST_F(DocxTest, SheetClassTestAndStudentsPartOpenInLibreOfficeAsTheLatex) {
  struct Case {
    std::string name;
    std::string args;
    int tasks;  // sketches: one for each solution
  };
  const std::string sheet_args = "--grenzen -20 20 --seed 31 --anzahl 2";
  const std::string test_args =
      "--seed 5 --anzahl 2 --gruppen 3 --klassenarbeit --tendenzen "
      "--punkte 1,1,2,2,1";
  const std::string students_args = sheet_args + " --ohne-loesungen";
  const std::vector<Case> cases = {
      {"blatt.docx", sheet_args, 2},
      {"klassenarbeit.docx", test_args, 0},
      {"aufgaben.docx", students_args, 0},
      // The teacher's part of groups: the first group's solutions open
      // the document, without an empty page before them.
      {"loesungen.docx", "--seed 7 --anzahl 2 --gruppen 2 --nur-loesungen", 4},
  };
  for (const Case& c : cases) sheet(c.args + " --format docx", c.name);
  convert(
      {"blatt.docx", "klassenarbeit.docx", "aufgaben.docx", "loesungen.docx"});

  for (const Case& c : cases) {
    check_parts(c.name);
    const std::string pdf = c.name.substr(0, c.name.size() - 5) + ".pdf";
    // Each group's tasks, the solutions, each test and each marking
    // scheme on pages of their own, as in LaTeX.
    EXPECT_EQ(pages(pdf), latex_pages(c.args)) << c.args;
    // The sketches as pictures: each draws its axes' names in the PDF.
    const std::string text = pdf_text(pdf);
    EXPECT_EQ(occurrences(text, "x\u2082"), static_cast<size_t>(c.tasks))
        << c.args;
    const std::string back = read_back(c.name);
    EXPECT_NE(back.find("I " + std::to_string(c.tasks) + "\n"),
              std::string::npos)
        << c.args << "\n"
        << back;
  }

  // Every point of the sheet stands in its PDF: P and M in the tasks, A
  // and B in the solutions, each a formula that LibreOffice set (the
  // words beside a column vector may be read before it).
  const std::string sheet_text = squeezed(pdf_text("blatt.pdf"));
  const std::string json =
      output_of({kProgram, "blatt", "--grenzen", "-20", "20", "--seed", "31",
                 "--anzahl", "2", "--format", "json"});
  std::istringstream lines(json);
  std::string line;
  for (int k = 1; std::getline(lines, line); ++k) {
    for (const std::string& said :
         {shown_point("P", numbers_after(line, "\"P\":[")),
          shown_point("M", numbers_after(line, "\"M\":[")),
          "also" + shown_point("A", numbers_after(line, "\"A\":[")),
          "also" + shown_point("B", numbers_after(line, "\"B\":["))}) {
      EXPECT_NE(sheet_text.find(said), std::string::npos)
          << "task " << k << " lacks " << said << " in:\n"
          << sheet_text;
    }
  }
  EXPECT_NE(sheet_text.find("Seed31"), std::string::npos);
  // The students' part: the tasks, without seed, filter or solutions.
  const std::string students = squeezed(pdf_text("aufgaben.pdf"));
  EXPECT_NE(students.find("2Aufgaben,Grenzen\u221220und20."), std::string::npos)
      << students;
  EXPECT_EQ(students.find("Seed"), std::string::npos);
  EXPECT_EQ(students.find("Lösungen"), std::string::npos);
  EXPECT_EQ(students.find("also"), std::string::npos);

  // The class test: three tests with their points, three marking schemes
  // with the points of each step and the grade key in tendencies, as the
  // HTML sheet of the same tasks has them.
  const std::string test_text = squeezed(pdf_text("klassenarbeit.pdf"));
  for (const std::string group : {"A", "B", "C"}) {
    EXPECT_NE(test_text.find("Klassenarbeit,Gruppe" + group),
              std::string::npos);
    EXPECT_NE(test_text.find("Erwartungshorizont,Gruppe" + group + "(Seed5)"),
              std::string::npos);
  }
  EXPECT_EQ(occurrences(test_text, "(7Punkte)"), 6u);
  EXPECT_EQ(occurrences(test_text, "Zusammen:14Punkte"), 3u);
  EXPECT_EQ(occurrences(test_text, "Probe:"), 6u) << test_text;
  const std::string back = read_back("klassenarbeit.docx");
  EXPECT_EQ(occurrences(back, "T Name: | Klasse: | Datum:\n"), 3u) << back;
  EXPECT_EQ(occurrences(back, "T Aufgabe | 1 | 2 | Summe\n"), 3u) << back;
  EXPECT_EQ(occurrences(back, "T Punkte | 7 | 7 | 14\n"), 3u) << back;
  // Each step a formula in its row, with its points.
  EXPECT_EQ(occurrences(back, "[m] | 2\n"), 3u * 2 * 2) << back;
  EXPECT_EQ(occurrences(back, "T Summe | 7\n"), 6u) << back;
  // The grade key, cell by cell as the HTML sheet's.
  const std::string html =
      output_of({kProgram, "blatt", "--seed", "5", "--anzahl", "2", "--gruppen",
                 "3", "--klassenarbeit", "--tendenzen", "--punkte", "1,1,2,2,1",
                 "--format", "html"});
  const size_t key_at = html.find("<table class=\"notenschluessel\">");
  ASSERT_NE(key_at, std::string::npos);
  std::vector<std::string> cells;
  const size_t key_end = html.find("</div>", key_at);
  for (size_t at = html.find("<td>", key_at); at < key_end;
       at = html.find("<td>", at + 1)) {
    const size_t from = at + 4;
    std::string cell = html.substr(from, html.find("</td>", from) - from);
    const size_t minus = cell.find("&minus;");
    if (minus != std::string::npos) cell.replace(minus, 7, "\u2212");
    cells.push_back(cell);
  }
  ASSERT_EQ(cells.size(), 32u);  // 16 grades, 16 thresholds
  std::string grades = "T Note";
  std::string thresholds = "T ab Punkten";
  for (size_t k = 0; k < 8; ++k) {
    grades += " | " + cells[k];
    thresholds += " | " + cells[8 + k];
  }
  EXPECT_EQ(occurrences(back, grades + "\n"), 3u) << grades << "\n" << back;
  EXPECT_EQ(occurrences(back, thresholds + "\n"), 3u) << thresholds << "\n"
                                                      << back;
}

TEST_F(DocxTest, TypedTitleAndHeaderLineStayText) {
  const std::string title = "Test <b>&amp; ]]> \"zitiert\" 'so' & <w:p>";
  const std::string header = "Kurs <i>Q1</i> & \"LK\" ]]>";
  const ProgramRun run =
      run_program({kProgram, "blatt", "--seed", "3", "--anzahl", "1",
                   "--klassenarbeit", "--titel", title, "--kopfzeile", header,
                   "--format", "docx", "--ausgabe", path("titel.docx")});
  ASSERT_EQ(run.exit_status, 0) << run.error_output;
  check_parts("titel.docx");
  const std::string back = read_back("titel.docx");
  EXPECT_NE(back.find("P Heading_1 0 " + title + "\n"), std::string::npos)
      << back;
  // Under the title on the test, under the heading on the marking scheme.
  EXPECT_EQ(occurrences(back, "P Normal 0 " + header + "\n"), 2u) << back;
}

TEST_F(DocxTest, SheetOnSquaredPaperWithPracticeCodeIsTheSameEachTime) {
  const std::string args =
      "--seed 12 --anzahl 1 --raster --adresse "
      "https://schule.example/aufgaben.html --format docx";
  sheet(args, "qr.docx");
  sheet(args, "qr-wieder.docx");
  const std::string first = output_of({"cat", path("qr.docx")});
  EXPECT_EQ(first, output_of({"cat", path("qr-wieder.docx")}));
  check_parts("qr.docx");
  convert({"qr.docx"});
  EXPECT_NE(pdf_text("qr.pdf").find("1 Einheit = 1 cm"), std::string::npos);
  // The code as LibreOffice draws it leads to the practice of the task.
  ASSERT_EQ(run_program({"pdftoppm", "-png", "-r", "150", "-f", "1", "-l", "1",
                         path("qr.pdf"), path("seite")})
                .exit_status,
            0);
  const std::string link =
      output_of({"zbarimg", "--quiet", "--raw", path("seite-1.png")});
  const std::string expected = output_of(
      {kProgram, "blatt", "--seed", "12", "--anzahl", "1", "--adresse",
       "https://schule.example/aufgaben.html", "--format", "link"});
  EXPECT_EQ(link, expected);
}

}  // namespace
}  // namespace aufgaben
