// The sheets for people, checked with the tools people use on them:
// pdflatex and pdftotext for LaTeX, headless Chromium for HTML, xmllint for
// the Moodle quiz. A missing tool fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "testing/program_runner.h"
#include "testing/scratch_directory.h"

namespace aufgaben {
namespace {

const std::string kProgram = AUFGABEN_PATH;

// The words of `text`, as a shell would split it.
// Replaces every `from` in `text` by `to`.
std::string replaced(std::string text, const std::string& from,
                     const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The whole numbers in `text`, as written (a minus directly before the
// digits belongs to them).
std::vector<std::string> numbers_in(const std::string& text) {
  std::vector<std::string> numbers;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) continue;
    size_t start = i;
    if (start > 0 && text[start - 1] == '-') --start;
    while (i < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
      ++i;
    }
    numbers.push_back(text.substr(start, i - start));
  }
  return numbers;
}

// The numbers after each `key` up to the next `end`, in order.
std::vector<int64_t> numbers_after(const std::string& text,
                                   const std::string& key, char end) {
  std::vector<int64_t> found;
  for (size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + 1)) {
    const size_t from = at + key.size();
    for (const std::string& n :
         numbers_in(text.substr(from, text.find(end, from) - from))) {
      found.push_back(std::stoll(n));
    }
  }
  return found;
}

class DocumentsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }

  // Writes the sheet for these arguments to dir_/name and returns its path.
  std::string sheet(const std::string& args, const std::string& name) {
    std::string path = dir_ + "/" + name;
    std::vector<std::string> command{kProgram, "blatt"};
    const std::vector<std::string> more = words(args);
    command.insert(command.end(), more.begin(), more.end());
    const ProgramRun run = run_program(command, "", {.output_file = path});
    EXPECT_EQ(run.exit_status, 0) << args << ": " << run.error_output;
    return path;
  }

  // A and B of each task, from the json sheet with the same arguments.
  std::vector<std::vector<int64_t>> answers(const std::string& args) {
    const std::string json = slurp(sheet(args + " --format json", "k.json"));
    std::vector<std::vector<int64_t>> all;
    std::istringstream lines(json);
    std::string line;
    while (std::getline(lines, line)) {
      std::vector<int64_t> numbers = numbers_after(line, "\"A\":[", ']');
      for (const int64_t v : numbers_after(line, "\"B\":[", ']')) {
        numbers.push_back(v);
      }
      all.push_back(numbers);
    }
    return all;
  }

  // Headless Chromium with these arguments, given two minutes.
  ProgramRun chromium(const std::vector<std::string>& args) {
    std::vector<std::string> command{"chromium",
                                     "--headless",
                                     "--no-sandbox",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + dir_ + "/profile"};
    command.insert(command.end(), args.begin(), args.end());
    return run_program(command, "", {.limit = std::chrono::minutes(2)});
  }

  ScratchDirectory scratch_{"aufgaben-docs"};
  const std::string& dir_ = scratch_.path();
};

TEST_F(DocumentsTest, LatexSheetCompilesAndShowsEveryTasksNumbers) {
  const std::string args = "--grenzen -20 20 --seed 31 --anzahl 4";
  const std::string tex = sheet(args + " --format latex", "blatt.tex");
  ASSERT_EQ(run_program({"pdflatex", "-interaction=nonstopmode",
                         "-halt-on-error", "blatt.tex"},
                        "", {.output_file = "/dev/null", .directory = dir_})
                .exit_status,
            0)
      << slurp(dir_ + "/blatt.log");
  ASSERT_EQ(run_program({"pdftotext", dir_ + "/blatt.pdf", dir_ + "/blatt.txt"})
                .exit_status,
            0);
  std::string text = slurp(dir_ + "/blatt.txt");
  // pdftotext writes the minus sign as U+2212 and umlauts decomposed.
  text = replaced(text, "\xE2\x88\x92", "-");
  text = replaced(text, "o\xCC\x88", "\xC3\xB6");
  EXPECT_NE(text.find("Lösungen"), std::string::npos);
  EXPECT_NE(text.find("Seed 31"), std::string::npos);
  // Every coordinate of A and B stands in the solutions, task by task.
  const std::vector<std::vector<int64_t>> key = answers(args);
  ASSERT_EQ(key.size(), 4u);
  const size_t solutions = text.find("Lösungen");
  for (size_t k = 0; k < key.size(); ++k) {
    const size_t from =
        text.find("Aufgabe " + std::to_string(k + 1), solutions);
    const size_t to = text.find("Aufgabe " + std::to_string(k + 2), solutions);
    ASSERT_NE(from, std::string::npos) << k;
    const std::string part = text.substr(
        from, to == std::string::npos ? std::string::npos : to - from);
    const std::vector<std::string> numbers = numbers_in(part);
    for (const int64_t v : key[k]) {
      EXPECT_NE(std::find(numbers.begin(), numbers.end(), std::to_string(v)),
                numbers.end())
          << "task " << k + 1 << " lacks " << v;
    }
  }
  // The textbook's notation as a reader sees it: points as P(1 | −2 | 3),
  // the steps with the position vectors and what follows from them. The
  // lines of the text as one: a column vector is taller than a line, and
  // pdftotext reads its numbers into the lines beside it.
  std::string flowing;
  for (const char c : text) {
    const bool blank = c == '\n' || c == ' ';
    if (blank && (flowing.empty() || flowing.back() == ' ')) continue;
    flowing += blank ? ' ' : c;
  }
  const std::string json = slurp(sheet(args + " --format json", "k.json"));
  std::istringstream lines(json);
  std::string line;
  for (int k = 1; std::getline(lines, line); ++k) {
    const auto shown = [&](const std::string& name, const std::string& key) {
      const std::vector<int64_t> p = numbers_after(line, key, ']');
      return name + "(" + std::to_string(p.at(0)) + " | " +
             std::to_string(p.at(1)) + " | " + std::to_string(p.at(2)) + ")";
    };
    for (const std::string& said :
         {"den Aufpunkt " + shown("P", "\"P\":["),
          shown("M", "\"M\":[") + " liegt auf g.",
          "also " + shown("A", "\"A\":["), "also " + shown("B", "\"B\":[")}) {
      EXPECT_NE(flowing.find(said), std::string::npos)
          << "task " << k << " lacks " << said << " in:\n"
          << flowing;
    }
  }
}

TEST_F(DocumentsTest, LatexSketchesOnSquaredPaperCompileTrueToScale) {
  struct Case {
    std::string bounds;
    // Lines of 0.5 cm squares over the picture, worked out by hand: the
    // box projects onto 1.5·(hi − lo) units each way, plus 1 cm all round.
    size_t grid_lines;
    std::string scale;
  };
  const Case cases[] = {
      // 15 cm + 2 cm: 34 squares, 35 lines each way.
      {"-5 5", 70, "1 Einheit = 1 cm"},
      // 3000 units, at most 15 cm: 200 units a centimetre, and again 35
      // lines each way.
      {"-1000 1000", 70, "1 cm = 200 Einheiten"},
      // 21 units: 31.5 cm at 1 cm, 15.75 cm at 5 mm, each with 2 cm of
      // margins more than the 17 cm of an A4 page; at 2 mm 6.3 cm, and
      // 8.3 cm with the margins. The origin lies 4.1 cm in from the left
      // and from the bottom: 17 lines each way.
      {"-10 11", 34, "1 Einheit = 2 mm"},
  };
  for (const Case& c : cases) {
    const std::string args = "--grenzen " + c.bounds + " --seed 8 --anzahl 2";
    const std::string tex =
        slurp(sheet(args + " --format latex --raster", "raster.tex"));
    // Each sketch draws its squares as lines of their own.
    size_t pictures = 0;
    for (size_t at = tex.find("\\begin{tikzpicture}"); at != std::string::npos;
         at = tex.find("\\begin{tikzpicture}", at + 1)) {
      const std::string picture =
          tex.substr(at, tex.find("\\end{tikzpicture}", at) - at);
      size_t lines = 0;
      for (size_t l = picture.find("\\draw[gray!35,very thin]");
           l != std::string::npos;
           l = picture.find("\\draw[gray!35,very thin]", l + 1)) {
        ++lines;
      }
      EXPECT_EQ(lines, c.grid_lines) << c.bounds << ", picture " << pictures;
      ++pictures;
    }
    EXPECT_EQ(pictures, 2u) << c.bounds;
    ASSERT_EQ(run_program({"pdflatex", "-interaction=nonstopmode",
                           "-halt-on-error", "raster.tex"},
                          "", {.output_file = "/dev/null", .directory = dir_})
                  .exit_status,
              0)
        << slurp(dir_ + "/raster.log");
    ASSERT_EQ(
        run_program({"pdftotext", dir_ + "/raster.pdf", dir_ + "/raster.txt"})
            .exit_status,
        0);
    EXPECT_NE(slurp(dir_ + "/raster.txt").find(c.scale), std::string::npos)
        << c.bounds;
  }
}

TEST_F(DocumentsTest, HtmlPageRendersOneSketchPerTaskInChromium) {
  const std::string html =
      sheet("--seed 8 --anzahl 5 --format html", "blatt.html");
  const std::string page = slurp(html);
  // Self-contained: nothing loaded from anywhere.
  EXPECT_EQ(page.find("src="), std::string::npos);
  EXPECT_EQ(page.find("href="), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  const ProgramRun dump = chromium({"--dump-dom", "file://" + html});
  ASSERT_EQ(dump.exit_status, 0) << dump.error_output;
  const std::string& dom = dump.output;
  size_t sketches = 0;
  for (size_t at = dom.find("<svg"); at != std::string::npos;
       at = dom.find("<svg", at + 1)) {
    ++sketches;
  }
  EXPECT_EQ(sketches, 5u);
  EXPECT_NE(dom.find("lang=\"de\""), std::string::npos);
  const ProgramRun shot =
      chromium({"--window-size=420,1600", "--screenshot=" + dir_ + "/shot.png",
                "file://" + html});
  ASSERT_EQ(shot.exit_status, 0) << shot.error_output;
  // Not blank: the decoded pixels take more than one value.
  const std::string check =
      "import sys,zlib,struct\n"
      "d=open(sys.argv[1],'rb').read(); assert "
      "d[:8]==b'\\x89PNG\\r\\n\\x1a\\n'\n"
      "i=8; idat=b''\n"
      "while i<len(d):\n"
      "  n=struct.unpack('>I',d[i:i+4])[0]; t=d[i+4:i+8]\n"
      "  if t==b'IDAT': idat+=d[i+8:i+8+n]\n"
      "  i+=12+n\n"
      "raw=zlib.decompress(idat)\n"
      "assert len(set(raw))>8, 'blank'";
  const ProgramRun python =
      run_program({"python3", "-c", check, dir_ + "/shot.png"});
  EXPECT_EQ(python.exit_status, 0) << python.error_output;
}

// The QR code of a sheet given --adresse, as a reader sees it: the LaTeX
// sheet's first page rendered by pdftoppm and the HTML sheet's screenshot
// in Chromium, each decoded by zbarimg, give the link that --format link
// writes for the same tasks, and the link names no seed in plain view.
TEST_F(DocumentsTest, SheetsWithAnAddressCarryTheQrCodeOfTheirPractice) {
  const std::vector<std::string> addresses = {
      "https://schule.example/aufgaben.html",
      // A query with '&' stays as it is; what followed '#' goes.
      "http://Schule.example/mathe/aufgaben.html?kurs=9b&jahr=2026#ueben",
  };
  for (const std::string& address : addresses) {
    const std::string args =
        "--grenzen -20 20 --seed 31 --anzahl 4 --laenge 3 9 --adresse " +
        address;
    std::string link = slurp(sheet(args + " --format link", "link.txt"));
    ASSERT_TRUE(link.ends_with("\n")) << link;
    link.pop_back();
    EXPECT_TRUE(link.starts_with(address.substr(0, address.find('#')) + "#s="))
        << link;
    EXPECT_EQ(link.find("seed"), std::string::npos) << link;

    sheet(args + " --format latex", "qr.tex");
    ASSERT_EQ(run_program({"pdflatex", "-interaction=nonstopmode",
                           "-halt-on-error", "qr.tex"},
                          "", {.output_file = "/dev/null", .directory = dir_})
                  .exit_status,
              0)
        << slurp(dir_ + "/qr.log");
    ASSERT_EQ(
        run_program({"pdftoppm", "-r", "150", "-png", "-f", "1", "-l", "1",
                     "-singlefile", dir_ + "/qr.pdf", dir_ + "/qr-seite"})
            .exit_status,
        0);
    const ProgramRun pdf_code =
        run_program({"zbarimg", "--raw", "-q", dir_ + "/qr-seite.png"});
    EXPECT_EQ(pdf_code.exit_status, 0) << pdf_code.error_output;
    EXPECT_EQ(pdf_code.output, link + "\n") << address;

    const std::string html = sheet(args + " --format html", "qr.html");
    const ProgramRun shot =
        chromium({"--window-size=800,900",
                  "--screenshot=" + dir_ + "/qr-html.png", "file://" + html});
    ASSERT_EQ(shot.exit_status, 0) << shot.error_output;
    const ProgramRun html_code =
        run_program({"zbarimg", "--raw", "-q", dir_ + "/qr-html.png"});
    EXPECT_EQ(html_code.exit_status, 0) << html_code.error_output;
    EXPECT_EQ(html_code.output, link + "\n") << address;
  }
}

// What a reader sees of negative numbers: a real minus sign (U+2212), never
// a hyphen, in every column vector, point, square, tick and bound. Read with
// Python's HTML parser, which hands over each text node with its character
// references resolved; style sheets are left out.
TEST_F(DocumentsTest, HtmlTextWritesEveryNegativeNumberWithAMinusSign) {
  const std::string parse =
      "import re,sys\n"
      "from html.parser import HTMLParser\n"
      "class Page(HTMLParser):\n"
      "  style=False; bad=[]; minus=0\n"
      "  def handle_starttag(self,tag,attrs): self.style|=tag=='style'\n"
      "  def handle_endtag(self,tag): self.style&=tag!='style'\n"
      "  def handle_data(self,data):\n"
      "    if self.style: return\n"
      "    if re.search('-[0-9]',data): self.bad.append(data)\n"
      "    self.minus+=len(re.findall('\\u2212[0-9]',data))\n"
      "page=Page(); page.feed(open(sys.argv[1],encoding='utf-8').read())\n"
      "page.close()\n"
      "print(page.minus,'negative numbers'); print(*page.bad,sep='\\n')\n"
      "sys.exit(1 if page.bad or page.minus==0 else 0)";
  for (const std::string args :
       {"--seed 7 --anzahl 12", "--grenzen -100 100 --seed 12 --anzahl 8",
        "--grenzen -20 0 --seed 3 --anzahl 4"}) {
    const std::string html = sheet(args + " --format html", "blatt.html");
    const ProgramRun python = run_program({"python3", "-c", parse, html});
    EXPECT_EQ(python.exit_status, 0)
        << args << ": " << python.output << python.error_output;
  }
}

TEST_F(DocumentsTest, MoodleQuizParsesAndItsGapsHoldTheAnswerKey) {
  const std::string args = "--grenzen -9 9 --seed 5 --anzahl 6";
  const std::string xml = sheet(args + " --format moodle", "quiz.xml");
  const ProgramRun lint = run_program({"xmllint", "--noout", xml});
  ASSERT_EQ(lint.exit_status, 0) << lint.error_output;
  const ProgramRun count = run_program(
      {"xmllint", "--xpath", "count(/quiz/question[@type=\"cloze\"])", xml});
  ASSERT_EQ(count.exit_status, 0) << count.error_output;
  EXPECT_EQ(count.output, "6\n");
  const std::vector<std::vector<int64_t>> key = answers(args);
  for (size_t k = 0; k < key.size(); ++k) {
    const ProgramRun question =
        run_program({"xmllint", "--xpath",
                     "string(/quiz/question[" + std::to_string(k + 1) +
                         "]/questiontext/text)",
                     xml});
    ASSERT_EQ(question.exit_status, 0) << question.error_output;
    const std::string& text = question.output;
    const std::vector<int64_t> gaps =
        numbers_after(text, "{1:NUMERICAL:=", ':');
    EXPECT_EQ(gaps, key[k]) << "question " << k + 1;
    // The formulas in TeX for MathJax, the gaps outside them.
    for (const std::string tex :
         {"\\(\\vec{w} = \\begin{pmatrix}", "\\(M\\mkern-1mu(",
          "\\(d = ", "A({1:NUMERICAL:="}) {
      EXPECT_NE(text.find(tex), std::string::npos)
          << "question " << k + 1 << " lacks " << tex << ": " << text;
    }
    const ProgramRun feedback =
        run_program({"xmllint", "--xpath",
                     "string(/quiz/question[" + std::to_string(k + 1) +
                         "]/generalfeedback/text)",
                     xml});
    ASSERT_EQ(feedback.exit_status, 0) << feedback.error_output;
    // Each step one formula, A and B as the position vectors' results.
    const std::string b = std::to_string(key[k][3]);
    for (const std::string& tex : std::vector<std::string>{
             "<p>\\(|\\vec{w}| = \\sqrt{", "<p>\\(s = \\frac{d}{|\\vec{w}|}",
             "<p>\\(\\overrightarrow{OA} = \\overrightarrow{OM} + s \\cdot",
             "<p>\\(\\overrightarrow{OB} = \\overrightarrow{OM} - s \\cdot",
             "\\text{, also }B\\mkern-1mu(" +
                 (key[k][3] < 0 ? "{" + b + "}" : b)}) {
      EXPECT_NE(feedback.output.find(tex), std::string::npos)
          << "feedback " << k + 1 << " lacks " << tex << ": "
          << feedback.output;
    }
  }
}

// The text of page `page` of a PDF, minus signs and umlauts as typed.
std::string pdf_page(const std::string& pdf, int page) {
  const ProgramRun run = run_program({"pdftotext", "-f", std::to_string(page),
                                      "-l", std::to_string(page), pdf, "-"});
  EXPECT_EQ(run.exit_status, 0) << pdf << ": " << run.error_output;
  std::string text = replaced(run.output, "\xE2\x88\x92", "-");
  return replaced(text, "o\xCC\x88", "\xC3\xB6");
}

// The pages of a sheet of groups, as printed: which group's tasks each page
// shows, and from which page on each group's solutions stand. Each group's
// tasks fill a page of their own (headed with the group, nothing of another
// group on it), in order, before any solution.
void expect_group_pages(const std::string& pdf, int groups, int tasks) {
  const std::string letters = "ABCDEF";
  for (int g = 0; g < groups; ++g) {
    const std::string text = pdf_page(pdf, g + 1);
    EXPECT_NE(text.find(std::string("Aufgabenblatt, Gruppe ") + letters[g]),
              std::string::npos)
        << pdf << " page " << g + 1 << ":\n"
        << text;
    for (int other = 0; other < groups; ++other) {
      if (other == g) continue;
      EXPECT_EQ(text.find(std::string("Gruppe ") + letters[other]),
                std::string::npos)
          << pdf << " page " << g + 1;
    }
    EXPECT_NE(text.find("Aufgabe " + std::to_string(tasks)), std::string::npos)
        << pdf << " page " << g + 1;
    EXPECT_EQ(text.find("Lösungen"), std::string::npos) << pdf;
  }
  // The solutions follow, group A's first, each group's on a new page.
  int page = groups + 1;
  for (int g = 0; g < groups; ++g) {
    const std::string heading = std::string("Lösungen, Gruppe ") + letters[g];
    while (page < 100 &&
           pdf_page(pdf, page).find(heading) == std::string::npos) {
      ++page;
    }
    EXPECT_TRUE(pdf_page(pdf, page).starts_with(heading) ||
                pdf_page(pdf, page).find("\n" + heading) != std::string::npos)
        << pdf << ": no page with " << heading;
  }
}

TEST_F(DocumentsTest, GroupsGetAPageEachInLatexAndInPrintedHtml) {
  const std::string args =
      "--grenzen -20 20 --seed 4 --anzahl 3 --gruppen 3 --faktor 1 2";
  sheet(args + " --format latex", "gruppen.tex");
  ASSERT_EQ(run_program({"pdflatex", "-interaction=nonstopmode",
                         "-halt-on-error", "gruppen.tex"},
                        "", {.output_file = "/dev/null", .directory = dir_})
                .exit_status,
            0)
      << slurp(dir_ + "/gruppen.log");
  expect_group_pages(dir_ + "/gruppen.pdf", 3, 3);
  EXPECT_NE(pdf_page(dir_ + "/gruppen.pdf", 1).find("Seed 4, s = 1 bis 2"),
            std::string::npos);

  const std::string html = sheet(args + " --format html", "gruppen.html");
  const ProgramRun print = chromium(
      {"--no-pdf-header-footer", "--print-to-pdf=" + dir_ + "/gruppen-html.pdf",
       "file://" + html});
  ASSERT_EQ(print.exit_status, 0) << print.error_output;
  expect_group_pages(dir_ + "/gruppen-html.pdf", 3, 3);
}

// Page `page` of a PDF as laid out (-layout), each run of spaces one
// space, minus signs and umlauts as typed.
std::string pdf_layout_page(const std::string& pdf, int page) {
  const ProgramRun run =
      run_program({"pdftotext", "-layout", "-f", std::to_string(page), "-l",
                   std::to_string(page), pdf, "-"});
  EXPECT_EQ(run.exit_status, 0) << pdf << ": " << run.error_output;
  std::string text = replaced(run.output, "\xE2\x88\x92", "-");
  text = replaced(replaced(text, "o\xCC\x88", "\xC3\xB6"), "u\xCC\x88",
                  "\xC3\xBC");
  std::string collapsed;
  for (const char c : text) {
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ' ||
                     collapsed.back() == '\n')) {
      continue;
    }
    if (c == '\n' && !collapsed.empty() && collapsed.back() == ' ') {
      collapsed.pop_back();
    }
    collapsed += c;
  }
  return collapsed;
}

// The first line of a page's text that is not empty.
std::string first_line(const std::string& text) {
  const size_t start = text.find_first_not_of("\n ");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find('\n', start) - start);
}

// For every page of a PDF, the whole numbers that stand at the right edge
// of the text, top to bottom, from a heading "Erwartungshorizont" to the
// line "Zusammen: …" after it: in a marking scheme, the points of each
// step and each task's sum. Read from pdftotext's word boxes by Python's
// XML parser.
std::vector<std::vector<int64_t>> right_edge_numbers(const std::string& pdf) {
  const std::string read =
      "import sys, xml.etree.ElementTree as T\n"
      "ns='{http://www.w3.org/1999/xhtml}'\n"
      "on=False\n"
      "for page in T.parse(sys.stdin).getroot().iter(ns+'page'):\n"
      "  words=[(float(w.get('yMin')),float(w.get('xMax')),w.text or '')\n"
      "         for w in page.iter(ns+'word')]\n"
      "  right=max([x for _,x,_ in words], default=0)\n"
      "  found=[]\n"
      "  for y,x,t in sorted(words):\n"
      "    on=(on or t.startswith('Erwartungshorizont')) and t!='Zusammen:'\n"
      "    if on and x>right-1.5 and t.isdigit(): found.append(t)\n"
      "  print(' '.join(found))\n";
  const ProgramRun boxes = run_program({"pdftotext", "-bbox", pdf, "-"});
  EXPECT_EQ(boxes.exit_status, 0) << boxes.error_output;
  const ProgramRun python = run_program({"python3", "-c", read}, boxes.output);
  EXPECT_EQ(python.exit_status, 0) << python.error_output;
  std::vector<std::vector<int64_t>> pages;
  std::istringstream lines(python.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<int64_t> numbers;
    for (const std::string& n : words(line)) numbers.push_back(std::stoll(n));
    pages.push_back(numbers);
  }
  return pages;
}

// What a printed class test must show, worked out by hand for its
// arguments.
struct ClassTestCase {
  std::string args;   // the draw
  std::string frame;  // the class test's own options
  int groups;
  int tasks;                   // of each group
  std::vector<int64_t> steps;  // the points of |w|, s, A and B
  std::string minutes;         // as the header says it, or ""
  std::string key;             // the grade key's rows of least points
  // The heading of each group's test, the grade key's rows of grades
  // (each row's least points in `key`, rows apart by '|'), the line for
  // the grade under the table of points, and the teacher's header line.
  std::string title = "Klassenarbeit";
  std::string grades = "Note 1 2 3 4 5 6";
  std::string grade_line = "Note:";
  std::string header_line = {};
};

// "a|b" as {"a", "b"}.
std::vector<std::string> rows_of(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row, '|');) rows.push_back(row);
  return rows;
}

// The pages of a printed class test: for each group a test from a page of
// its own (its header, the table of points with their sum, every task
// with its points, nothing of another group), then for each group its
// marking scheme from a page of its own: every step's points at the right
// edge, each task's sum, the group's total, the grade key, and A and B of
// each task as the json sheet has them.
void expect_class_test_pages(const std::string& pdf, const ClassTestCase& c,
                             const std::vector<std::vector<int64_t>>& key) {
  ASSERT_EQ(key.size(), static_cast<size_t>(c.groups * c.tasks)) << c.args;
  const std::vector<std::vector<int64_t>> right = right_edge_numbers(pdf);
  std::vector<std::string> pages;
  for (size_t p = 0; p < right.size(); ++p) {
    pages.push_back(pdf_layout_page(pdf, static_cast<int>(p) + 1));
  }
  const int64_t per_task =
      std::accumulate(c.steps.begin(), c.steps.end(), int64_t{0});
  const std::string points = "(" + std::to_string(per_task) + " Punkte)";
  const std::string letters = "ABCDEF";
  // The text of the pages from the one that opens with `heading` up to
  // the next one that opens with a heading of a test or marking scheme;
  // the marking scheme's right-edge numbers on them.
  const auto part = [&](const std::string& heading, size_t& at,
                        std::vector<int64_t>* numbers) {
    std::string text;
    for (size_t p = at; p < pages.size(); ++p) {
      const std::string first = first_line(pages[p]);
      const bool opens =
          first.starts_with(c.title) || first.starts_with("Erwartungshorizont");
      // A marking scheme's heading goes on with its seed.
      if (text.empty() && first != heading &&
          !first.starts_with(heading + " (Seed ")) {
        continue;
      }
      if (!text.empty() && opens) {
        at = p;
        return text;
      }
      text += pages[p];
      if (numbers != nullptr) {
        numbers->insert(numbers->end(), right[p].begin(), right[p].end());
      }
    }
    at = pages.size();
    return text;
  };
  const auto title = [&](const std::string& what, int g) {
    return c.groups > 1 ? what + ", Gruppe " + letters[g] : what;
  };
  // The rows of points, ten tasks to a table, the sum after the last.
  std::vector<std::string> sums;
  for (int k = 0; k < c.tasks; ++k) {
    if (k % 10 == 0) sums.emplace_back("Punkte");
    sums.back() += " " + std::to_string(per_task);
  }
  sums.back() += " " + std::to_string(per_task * c.tasks);
  size_t at = 0;
  for (int g = 0; g < c.groups; ++g) {
    const std::string test = part(title(c.title, g), at, nullptr);
    const std::string what = pdf + ", " + title(c.title, g);
    ASSERT_FALSE(test.empty()) << what << ": no page opens with it";
    std::vector<std::string> header = {"Name:", "Klasse:", "Datum:", "erreicht",
                                       c.grade_line};
    if (!c.header_line.empty()) header.push_back(c.header_line);
    header.insert(header.end(), sums.begin(), sums.end());
    for (const std::string& shown : header) {
      EXPECT_NE(test.find(shown), std::string::npos)
          << what << " lacks " << shown << ":\n"
          << test;
    }
    if (!c.minutes.empty()) {
      EXPECT_NE(test.find("Bearbeitungszeit: " + c.minutes), std::string::npos)
          << what;
    }
    for (int k = 1; k <= c.tasks; ++k) {
      EXPECT_NE(test.find("Aufgabe " + std::to_string(k) + " " + points),
                std::string::npos)
          << what << ": task " << k << " without " << points;
    }
    for (int other = 0; other < c.groups && c.groups > 1; ++other) {
      EXPECT_EQ(test.find(std::string("Gruppe ") + letters[other]) ==
                    std::string::npos,
                other != g)
          << what << " and Gruppe " << letters[other];
    }
    EXPECT_EQ(test.find("Erwartungshorizont"), std::string::npos) << what;
    // With the seed a student could draw the same tasks with solutions.
    EXPECT_EQ(test.find("Seed"), std::string::npos) << what << ":\n" << test;
  }
  const size_t seed_at = c.args.find("--seed ") + 7;
  const std::string seed =
      "Seed " + c.args.substr(seed_at, c.args.find(' ', seed_at) - seed_at);
  std::vector<int64_t> steps_and_sum = c.steps;
  steps_and_sum.push_back(per_task);
  for (int g = 0; g < c.groups; ++g) {
    std::vector<int64_t> numbers;
    const std::string scheme =
        part(title("Erwartungshorizont", g), at, &numbers);
    const std::string what = pdf + ", " + title("Erwartungshorizont", g);
    ASSERT_FALSE(scheme.empty()) << what << ": no page opens with it";
    std::vector<int64_t> expected;
    for (int k = 0; k < c.tasks; ++k) {
      expected.insert(expected.end(), steps_and_sum.begin(),
                      steps_and_sum.end());
    }
    EXPECT_EQ(numbers, expected) << what << ": the points of the steps";
    std::vector<std::string> shown_on_scheme = {
        seed, "Zusammen: " + std::to_string(per_task * c.tasks) + " Punkte",
        "Notenschlüssel"};
    if (!c.header_line.empty()) shown_on_scheme.push_back(c.header_line);
    const std::vector<std::string> grade_rows = rows_of(c.grades);
    const std::vector<std::string> key_rows = rows_of(c.key);
    ASSERT_EQ(grade_rows.size(), key_rows.size()) << c.args;
    for (size_t row = 0; row < grade_rows.size(); ++row) {
      shown_on_scheme.push_back(grade_rows[row] + "\nab Punkten " +
                                key_rows[row]);
    }
    for (const std::string& shown : shown_on_scheme) {
      EXPECT_NE(replaced(scheme, "\n\n", "\n").find(shown), std::string::npos)
          << what << " lacks " << shown << ":\n"
          << scheme;
    }
    // The note that a colleague marks by, wherever its line wraps.
    EXPECT_NE(
        replaced(scheme, "\n", " ")
            .find("A und B vertauschbar; gleichwertige Lösungswege werden "
                  "entsprechend bewertet."),
        std::string::npos)
        << what;
    // The check is a step only where its points are given.
    EXPECT_EQ(scheme.find("Probe:") != std::string::npos, c.steps.size() == 5)
        << what;
    // Each task's solution: its points, then A and B.
    for (int k = 0; k < c.tasks; ++k) {
      const size_t from = scheme.find("Aufgabe " + std::to_string(k + 1));
      ASSERT_NE(from, std::string::npos) << what << ", task " << k + 1;
      const size_t to = scheme.find("Aufgabe " + std::to_string(k + 2));
      const std::string task = scheme.substr(
          from, to == std::string::npos ? std::string::npos : to - from);
      EXPECT_NE(first_line(task).find(std::to_string(per_task) + " Punkte"),
                std::string::npos)
          << what << ", task " << k + 1;
      const std::vector<std::string> shown = numbers_in(task);
      const int row = g * c.tasks + k;  // of the json sheet
      for (const int64_t v : key[static_cast<size_t>(row)]) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(v)),
                  shown.end())
            << what << ", task " << k + 1 << " lacks " << v;
      }
    }
  }
}

// One group with the default points and key, three groups with points, a
// time and a key of their own, and a long test; the least points of each
// grade worked out by hand.
const ClassTestCase kClassTests[] = {
    // 4 tasks of 4 points: 85 % of 16 is 13.6, 70 % 11.2, 55 % 8.8,
    // 40 % 6.4, 20 % 3.2.
    {"--grenzen -20 20 --seed 5 --anzahl 4",
     "",
     1,
     4,
     {1, 1, 1, 1},
     "",
     "13,5 11 8,5 6 3 0"},
    // 3 tasks of 7 points: 90 % of 21 is 18.9, 75 % 15.75, 60 % 12.6,
    // 45 % 9.45, 30 % 6.3.
    {"--grenzen -20 20 --seed 4 --anzahl 3 --gruppen 3 --faktor 1 2",
     "--punkte 3,1,2,1 --zeit 45 --notenschluessel 90,75,60,45,30",
     3,
     3,
     {3, 1, 2, 1},
     "45 Minuten",
     "18,5 15,5 12,5 9 6 0"},
    // 12 tasks of 3 points, their table in two rows: 85 % of 36 is 30.6,
    // 70 % 25.2, 55 % 19.8, 40 % 14.4, 20 % 7.2.
    {"--seed 9 --anzahl 12",
     "--punkte 0,1,1,1 --zeit 1",
     1,
     12,
     {0, 1, 1, 1},
     "1 Minute",
     "30,5 25 19,5 14 7 0"},
    // A Klausur of two groups in Notenpunkte, the check a step of its own:
    // 3 tasks of 7 points; 95 % of 21 is 19.95, 90 % 18.9, 85 % 17.85, 80 %
    // 16.8, 75 % 15.75, 70 % 14.7, 65 % 13.65, 60 % 12.6, 55 % 11.55, 50 %
    // 10.5, 45 % 9.45, 40 % 8.4, 33 % 6.93, 27 % 5.67, 20 % 4.2.
    {"--grenzen -10 10 --seed 12 --anzahl 3 --gruppen 2",
     "--notenpunkte --punkte 1,1,2,2,1 --zeit 90 --titel Klausur "
     "--kopfzeile Mathematik-LK-Q2,Hilfsmittel:GTR",
     2,
     3,
     {1, 1, 2, 2, 1},
     "90 Minuten",
     "19,5 18,5 17,5 16,5 15,5 14,5 13,5 12,5|11,5 10,5 9 8 6,5 5,5 4 0",
     "Klausur",
     "Notenpunkte 15 14 13 12 11 10 9 8|Notenpunkte 7 6 5 4 3 2 1 0",
     "Notenpunkte:",
     "Mathematik-LK-Q2,Hilfsmittel:GTR"},
    // Tendencies, 4 tasks of 4 points: 95 % of 16 is 15.2, 90 % 14.4, 85 %
    // 13.6, 80 % 12.8, 75 % 12, 70 % 11.2, 65 % 10.4, 60 % 9.6, 55 % 8.8,
    // 50 % 8, 45 % 7.2, 40 % 6.4, 33 % 5.28, 27 % 4.32, 20 % 3.2.
    {"--grenzen -20 20 --seed 5 --anzahl 4",
     "--tendenzen --titel Test",
     1,
     4,
     {1, 1, 1, 1},
     "",
     "15 14 13,5 12,5 12 11 10 9,5|8,5 8 7 6 5 4 3 0",
     "Test",
     "Note 1+ 1 1- 2+ 2 2- 3+ 3|Note 3- 4+ 4 4- 5+ 5 5- 6"},
};

// A teacher's free texts, each given as title and as header line, set as
// typed: none of the characters that mean something to LaTeX or HTML
// changes the document, a line break is a space, a long line and a long
// word wrap. The text read back from the PDF (pdflatex, or Chromium's
// print of the HTML) is compared without its spaces and line breaks,
// where the wrapping of a line falls.
struct FreeText {
  std::string typed;
  std::string shown;  // where it differs from `typed`
};
const FreeText kFreeTexts[] = {
    {R"(\ { } % & $ # _ ^ ~ \textbf{x} \newpage \end{document})", ""},
    {R"(<script>alert("x")</script> <b>fett</b> &amp; 'a' | 50 %)", ""},
    {"-- --- `` '' ,, << >> !` ?` \"a\" \u2212 \u20AC \u201EZitat\u201C", ""},
    {"Kurs Q2\nHilfsmittel: GTR\r\nZeit", "Kurs Q2 Hilfsmittel: GTR Zeit"},
    {"Gymnasium am Stadtpark Musterstadt, Fachbereich Mathematik, "
     "Leistungskurs Q2, Hilfsmittel: Formelsammlung "
     "https://www.gymnasium-am-stadtpark-musterstadt.example/mathematik/"
     "leistungskurs/klausur",
     ""},
};

// The text of a PDF's first page without white space, as pdftotext reads
// it (in its layout, which keeps a hyphen at the end of a line).
std::string first_page_without_spaces(const std::string& pdf) {
  const ProgramRun run =
      run_program({"pdftotext", "-layout", "-f", "1", "-l", "1", pdf, "-"});
  EXPECT_EQ(run.exit_status, 0) << pdf << ": " << run.error_output;
  std::string text;
  for (const char c : run.output) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) text += c;
  }
  return text;
}

std::string without_spaces(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) kept += c;
  }
  return kept;
}

TEST_F(DocumentsTest, FreeTextsOfAClassTestAreSetAsTyped) {
  for (const FreeText& t : kFreeTexts) {
    const std::string shown = t.shown.empty() ? t.typed : t.shown;
    // A text too long for a title is the header line alone.
    const bool fits = t.typed.size() <= 100;
    const std::string title = fits ? t.typed : "Klausur";
    const std::string title_shown = fits ? shown : "Klausur";
    for (const std::string format : {"latex", "html"}) {
      const std::string name =
          dir_ + "/frei." + (format == "latex" ? "tex" : "html");
      const ProgramRun written = run_program(
          {kProgram, "blatt", "--seed", "3", "--anzahl", "1", "--klassenarbeit",
           "--format", format, "--titel", title, "--kopfzeile", t.typed},
          "", {.output_file = name});
      ASSERT_EQ(written.exit_status, 0)
          << t.typed << ": " << written.error_output;
      const std::string pdf = dir_ + "/frei.pdf";
      std::filesystem::remove(pdf);
      if (format == "latex") {
        ASSERT_EQ(
            run_program({"pdflatex", "-interaction=nonstopmode",
                         "-halt-on-error", "frei.tex"},
                        "", {.output_file = "/dev/null", .directory = dir_})
                .exit_status,
            0)
            << t.typed << ": " << slurp(dir_ + "/frei.log");
      } else {
        const std::string page = slurp(name);
        // Nothing typed becomes an element.
        EXPECT_EQ(page.find("<script"), std::string::npos) << t.typed;
        EXPECT_EQ(page.find("<b>"), std::string::npos) << t.typed;
        const ProgramRun print =
            chromium({"--no-pdf-header-footer", "--print-to-pdf=" + pdf,
                      "file://" + name});
        ASSERT_EQ(print.exit_status, 0) << print.error_output;
      }
      // The first page: the title, then the header line, then the bounds.
      const std::string read = first_page_without_spaces(pdf);
      const std::string expected =
          without_spaces(title_shown + shown + "1 Aufgaben, Grenzen");
      EXPECT_TRUE(read.starts_with(expected))
          << format << ": '" << t.typed << "' reads\n"
          << read.substr(0, 2 * expected.size()) << "\nnot\n"
          << expected;
      // One page for the test, one for its marking scheme.
      const ProgramRun info = run_program({"pdfinfo", pdf});
      const size_t pages = info.output.find("Pages:");
      ASSERT_NE(pages, std::string::npos) << info.output;
      EXPECT_EQ(words(info.output.substr(
                    pages, info.output.find('\n', pages) - pages)),
                (std::vector<std::string>{"Pages:", "2"}))
          << format << ": '" << t.typed << "'";
    }
  }
}

TEST_F(DocumentsTest, LatexClassTestsShowHeaderPointsMarkingSchemeAndKey) {
  for (const ClassTestCase& c : kClassTests) {
    sheet(c.args + " " + c.frame + " --format latex --klassenarbeit",
          "arbeit.tex");
    ASSERT_EQ(run_program({"pdflatex", "-interaction=nonstopmode",
                           "-halt-on-error", "arbeit.tex"},
                          "", {.output_file = "/dev/null", .directory = dir_})
                  .exit_status,
              0)
        << c.args << ": " << slurp(dir_ + "/arbeit.log");
    expect_class_test_pages(dir_ + "/arbeit.pdf", c, answers(c.args));
  }
}

TEST_F(DocumentsTest, HtmlClassTestsPrintEachTestAndSchemeOnPagesOfTheirOwn) {
  for (const ClassTestCase& c : kClassTests) {
    const std::string html =
        sheet(c.args + " " + c.frame + " --format html --klassenarbeit",
              "arbeit.html");
    const ProgramRun print = chromium(
        {"--no-pdf-header-footer",
         "--print-to-pdf=" + dir_ + "/arbeit-html.pdf", "file://" + html});
    ASSERT_EQ(print.exit_status, 0) << print.error_output;
    expect_class_test_pages(dir_ + "/arbeit-html.pdf", c, answers(c.args));
  }
}

// How many pages a PDF has, as pdfinfo counts them.
int pdf_pages(const std::string& pdf) {
  const ProgramRun info = run_program({"pdfinfo", pdf});
  EXPECT_EQ(info.exit_status, 0) << pdf << ": " << info.error_output;
  const size_t at = info.output.find("Pages:");
  if (at == std::string::npos) return 0;
  return std::stoi(info.output.substr(at + 6));
}

// Every page's text of a PDF, without the page numbers that LaTeX sets
// below the text (the last line of a page where it is that number).
std::string pdf_text(const std::string& pdf) {
  std::string all;
  for (int page = 1, pages = pdf_pages(pdf); page <= pages; ++page) {
    std::string text = pdf_page(pdf, page);
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\f' || text.back() == ' ')) {
      text.pop_back();
    }
    const std::string number = std::to_string(page);
    if (text.ends_with("\n" + number)) {
      text.erase(text.size() - number.size());
    }
    all += text + "\n";
  }
  return all;
}

// The sheet for `args` as people get it: a LaTeX sheet compiled by
// pdflatex, an HTML sheet printed on A4 by Chromium; the PDF's path.
class PrintedSheets : public DocumentsTest {
 protected:
  std::string printed(const std::string& args, const std::string& format,
                      const std::string& name) {
    if (format == "latex") {
      sheet(args + " --format latex", name + ".tex");
      const ProgramRun tex =
          run_program({"pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                       name + ".tex"},
                      "", {.output_file = "/dev/null", .directory = dir_});
      EXPECT_EQ(tex.exit_status, 0)
          << args << ": " << slurp(dir_ + "/" + name + ".log");
    } else {
      const std::string html = sheet(args + " --format html", name + ".html");
      const ProgramRun print = chromium(
          {"--no-pdf-header-footer",
           "--print-to-pdf=" + dir_ + "/" + name + ".pdf", "file://" + html});
      EXPECT_EQ(print.exit_status, 0) << args << ": " << print.error_output;
    }
    return dir_ + "/" + name + ".pdf";
  }
};

// Printed on A4, the HTML sheet takes no more paper than the LaTeX sheet of
// the same tasks: its solutions flow, several to a page, none split.
TEST_F(PrintedSheets, PrintedHtmlTakesNoMorePagesThanLatex) {
  for (const std::string args :
       {"--seed 2027 --anzahl 8", "--grenzen -100 100 --seed 12 --anzahl 8",
        "--seed 5 --anzahl 6 --gruppen 2",
        "--seed 2027 --anzahl 8 --nur-loesungen",
        "--seed 2027 --anzahl 8 --ohne-loesungen"}) {
    const int latex = pdf_pages(printed(args, "latex", "blatt"));
    const int html = pdf_pages(printed(args, "html", "blatt-html"));
    EXPECT_GT(latex, 0) << args;
    EXPECT_LE(html, latex) << args << ": HTML " << html << " pages, LaTeX "
                           << latex;
    // Each solution whole on one page: its step s and its B.
    for (int page = 1; page <= html; ++page) {
      const std::string text = pdf_page(dir_ + "/blatt-html.pdf", page);
      size_t headings = 0;
      size_t ends = 0;
      for (size_t at = text.find("s = d /"); at != std::string::npos;
           at = text.find("s = d /", at + 1)) {
        ++headings;
      }
      for (size_t at = text.find("B = M"); at != std::string::npos;
           at = text.find("B = M", at + 1)) {
        ++ends;
      }
      EXPECT_EQ(headings, ends) << args << ", page " << page << ":\n" << text;
    }
  }
}

// One task of a sheet as its json line gives it.
struct KeyTask {
  std::vector<int64_t> given;   // P, w, M and d, as the statement names them
  std::vector<int64_t> sought;  // A and B
};

std::vector<KeyTask> key_tasks(const std::string& json) {
  std::vector<KeyTask> tasks;
  std::istringstream lines(json);
  std::string line;
  while (std::getline(lines, line)) {
    KeyTask task;
    for (const char* key : {"\"P\":[", "\"w\":[", "\"M\":["}) {
      for (const int64_t v : numbers_after(line, key, ']')) {
        task.given.push_back(v);
      }
    }
    task.given.push_back(numbers_after(line, "\"d\":", '}').at(0));
    task.sought = numbers_after(line, "\"A\":[", ']');
    for (const int64_t v : numbers_after(line, "\"B\":[", ']')) {
      task.sought.push_back(v);
    }
    tasks.push_back(task);
  }
  return tasks;
}

std::vector<int64_t> sorted_numbers(const std::string& text) {
  std::vector<int64_t> numbers;
  for (const std::string& n : numbers_in(text))
    numbers.push_back(std::stoll(n));
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The part of `text` from "Aufgabe k" to "Aufgabe k + 1" (or the end).
std::string task_part(const std::string& text, size_t k, size_t from = 0) {
  const size_t start = text.find("Aufgabe " + std::to_string(k), from);
  if (start == std::string::npos) return "";
  const size_t end = text.find("Aufgabe " + std::to_string(k + 1), start);
  return text.substr(
      start, end == std::string::npos ? std::string::npos : end - start);
}

// What students get, printed and read back: each task's numbers are
// exactly those its statement gives (its number, P, w, M and d), so no
// coordinate of A or B; the header names the count and the bounds, not the
// seed and not the filter (s = 1 would tell step 2). What the teacher
// keeps, the solutions alone, names the seed and the filter and every
// coordinate of A and B.
TEST_F(PrintedSheets, StudentsSheetsShowNoSolutionSeedOrFilter) {
  const std::string args =
      "--grenzen -10 10 --seed 2027 --anzahl 6 --faktor 1 2 --laenge 3 7";
  const std::vector<KeyTask> key =
      key_tasks(slurp(sheet(args + " --format json", "k.json")));
  ASSERT_EQ(key.size(), 6u);
  for (const std::string format : {"latex", "html"}) {
    const std::string students =
        pdf_text(printed(args + " --ohne-loesungen", format, "aufgaben"));
    const std::string what = format + " --ohne-loesungen";
    const size_t first = students.find("Aufgabe 1");
    ASSERT_NE(first, std::string::npos) << what << ":\n" << students;
    EXPECT_EQ(sorted_numbers(students.substr(0, first)),
              (std::vector<int64_t>{-10, 6, 10}))
        << what << ", header:\n"
        << students.substr(0, first);
    for (const std::string_view told :
         {"Seed", "2027", "|w|", "s = ", "bis", "Lösung", "A =", "B ="}) {
      EXPECT_EQ(students.find(told), std::string::npos)
          << what << " tells " << told << ":\n"
          << students;
    }
    for (size_t k = 0; k < key.size(); ++k) {
      std::vector<int64_t> given = key[k].given;
      given.push_back(static_cast<int64_t>(k + 1));
      std::sort(given.begin(), given.end());
      EXPECT_EQ(sorted_numbers(task_part(students, k + 1)), given)
          << what << ", task " << k + 1 << ":\n"
          << task_part(students, k + 1);
    }

    const std::string teacher =
        pdf_text(printed(args + " --nur-loesungen", format, "loesungen"));
    EXPECT_NE(teacher.find("Seed 2027, |w| = 3 bis 7, s = 1 bis 2"),
              std::string::npos)
        << format << " --nur-loesungen:\n"
        << teacher;
    for (size_t k = 0; k < key.size(); ++k) {
      const std::vector<int64_t> shown =
          sorted_numbers(task_part(teacher, k + 1, teacher.find("Lösungen")));
      for (const int64_t v : key[k].sought) {
        EXPECT_TRUE(std::binary_search(shown.begin(), shown.end(), v))
            << format << " --nur-loesungen, task " << k + 1 << " lacks " << v;
      }
    }
  }
}

// A class test's students' pages name neither seed nor filter, in the
// whole test as in its tasks alone; the marking scheme names both, and
// the solutions alone are the marking schemes alone.
TEST_F(PrintedSheets, ClassTestPagesForStudentsNameNoFilter) {
  const std::string args =
      "--grenzen -10 10 --gruppen 2 --anzahl 3 --seed 12 --faktor 1 2 "
      "--laenge 3 9 --klassenarbeit";
  for (const std::string format : {"latex", "html"}) {
    for (const std::string part :
         {"", " --ohne-loesungen", " --nur-loesungen"}) {
      const std::string pdf = printed(args + part, format, "arbeit");
      const std::string what = format + part;
      bool tests = false;
      bool schemes = false;
      for (int page = 1, pages = pdf_pages(pdf); page <= pages; ++page) {
        // The heading may wrap.
        const std::string text = replaced(pdf_page(pdf, page), "\n", " ");
        if (text.find("Erwartungshorizont") != std::string::npos) {
          schemes = true;
          EXPECT_NE(text.find("(Seed 12, |w| = 3 bis 9, s = 1 bis 2)"),
                    std::string::npos)
              << what << ", page " << page << ":\n"
              << text;
        } else {
          tests = tests || text.find("Name:") != std::string::npos;
          for (const std::string_view told : {"Seed", "|w|", "s = ", "bis"}) {
            EXPECT_EQ(text.find(told), std::string::npos)
                << what << ", page " << page << " tells " << told << ":\n"
                << text;
          }
        }
      }
      EXPECT_EQ(tests, part != " --nur-loesungen") << what;
      EXPECT_EQ(schemes, part != " --ohne-loesungen") << what;
    }
  }
}

// One flat category per group, in order, each followed by its group's
// questions, whose gaps hold that group's answers.
TEST_F(DocumentsTest, MoodleQuizHasOneCategoryPerGroup) {
  const std::string args = "--grenzen -9 9 --seed 2 --anzahl 4 --gruppen 2";
  const std::string xml = sheet(args + " --format moodle", "gruppen.xml");
  const ProgramRun lint = run_program({"xmllint", "--noout", xml});
  ASSERT_EQ(lint.exit_status, 0) << lint.error_output;
  // Python's XML parser: the questions in order, as (type, text).
  const std::string read =
      "import sys, xml.etree.ElementTree as T\n"
      "for q in T.parse(sys.argv[1]).getroot():\n"
      "  if q.get('type')=='category': print('category', "
      "q.find('category/text').text)\n"
      "  else: print('cloze', q.find('name/text').text.split(' (')[0])\n";
  const ProgramRun listing = run_program({"python3", "-c", read, xml});
  ASSERT_EQ(listing.exit_status, 0) << listing.error_output;
  EXPECT_EQ(listing.output,
            "category $course$/Gruppe A\n"
            "cloze Gruppe A, Aufgabe 1\ncloze Gruppe A, Aufgabe 2\n"
            "cloze Gruppe A, Aufgabe 3\ncloze Gruppe A, Aufgabe 4\n"
            "category $course$/Gruppe B\n"
            "cloze Gruppe B, Aufgabe 1\ncloze Gruppe B, Aufgabe 2\n"
            "cloze Gruppe B, Aufgabe 3\ncloze Gruppe B, Aufgabe 4\n");
  const std::vector<std::vector<int64_t>> key = answers(args);
  ASSERT_EQ(key.size(), 8u);
  const ProgramRun questions =
      run_program({"xmllint", "--xpath",
                   "/quiz/question[@type=\"cloze\"]/questiontext/text", xml});
  ASSERT_EQ(questions.exit_status, 0) << questions.error_output;
  std::vector<int64_t> gaps =
      numbers_after(questions.output, "{1:NUMERICAL:=", ':');
  std::vector<int64_t> expected;
  for (const auto& task : key) {
    expected.insert(expected.end(), task.begin(), task.end());
  }
  EXPECT_EQ(gaps, expected);
}

}  // namespace
}  // namespace aufgaben
