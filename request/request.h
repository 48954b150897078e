// A request of either front end, `aufgaben` or the page: what a person
// typed (RequestTexts), read into one value (Request) with every default
// and every German error in one place, and written through one function
// into whichever of the seven formats it asks for.
//
// The two front ends differ only in what they call a field (an option
// such as "--anzahl" or a field's label such as "Anzahl", FieldNames),
// how many tasks they draw at most, and how strict they are about fields
// that do not fit the format: aufgaben refuses "--raster" beside
// "--format text", while the page, whose form holds every field at once,
// uses each field where it applies (the class test's points, time and
// grade key only where its box is ticked). Otherwise the same texts give the
// same request, the same draw and the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/output.h"
#include "package/package.h"
#include "request/words.h"
#include "sample/draw.h"
#include "search/bounds.h"
#include "sheet/class_test.h"
#include "sheet/sheet.h"

namespace aufgaben {

// What is asked: how many exercises there are (aufgaben anzahl, the
// page's count), all of them (aufgaben alle), a sheet (blatt) or a
// practice (ueben).
enum class Purpose { kCount, kList, kSheet, kPractice };

// The formats of a sheet (scorm and qti are packages of files, docx the
// files of a Word document); a listing knows text and json only. kPageBody
// is the HTML sheet's body, which the page shows in its own frame.
enum class Format {
  kText,
  kJson,
  kLatex,
  kHtml,
  kMoodle,
  kScorm,
  kQti,
  kDocx,
  kPageBody,
  kLink
};
bool is_package(Format format);
// Whether the format is files that the front end zips: the packages and
// the Word document.
bool is_zipped(Format format);

// Tasks on a sheet and in a practice when no number is given, the most
// that aufgaben and the page draw at once (a sheet of a million tasks
// would not fit a browser tab), and the pass mark of a SCORM package.
inline constexpr uint64_t kSheetTasks = 10;
inline constexpr uint64_t kPracticeTasks = 5;
inline constexpr uint64_t kMostTasks = 1'000'000;
inline constexpr uint64_t kMostPageTasks = 1000;
inline constexpr int kDefaultMastery = 50;

// The texts of a request as typed. Empty, or nothing for the bounds: not
// given, the default holds.
struct RequestTexts {
  std::optional<std::string> lower;
  std::optional<std::string> upper;
  std::string count;
  std::string seed;
  // The filters |w|, s and d: the command line's one or two words, or the
  // page's one text ("3", "1 2", "1 bis 2").
  std::vector<std::string> length;
  std::vector<std::string> s;
  std::vector<std::string> d;
  // Leaves out the tasks whose A or B is P.
  bool ohne_p = false;
  // A level (request/levels.h) instead of the three filters: "leicht",
  // "mittel", "schwer", or for a practice "auto" (kFollowingLevel); empty
  // for none.
  std::string level;
  std::string groups;
  std::string format;
  bool grid = false;
  std::string mastery;
  // aufgaben's --ohne-loesungen: the tasks alone (text, LaTeX, HTML, Word)
  // or a QTI test without solutions; the page's box, QTI's alone.
  bool without_solutions = false;
  // aufgaben's --nur-loesungen: the solutions alone (text, LaTeX, HTML,
  // Word).
  bool only_solutions = false;
  // The page's choice of what its sheet holds (kContentChoices: "",
  // "aufgaben", "loesungen").
  std::string content;
  // A class test (LaTeX, HTML and Word), with the points of the four steps
  // ("1,1,2,2": |w|, s, A, B; also for json; a fifth for the check
  // |MA→| = d makes it a step of its own), the time allowed in minutes
  // and the grade key's five thresholds in percent ("85,70,55,40,20").
  bool class_test = false;
  std::string points;
  std::string minutes;
  std::string grade_key;
  // The kind of grade key, a word of kGradeScaleWords (io/fields.h;
  // empty: the grades 1 to 6), whose thresholds grade_key then gives
  // (fifteen for tendencies and Notenpunkte); the title (empty:
  // "Klassenarbeit") and the one free line of its head (empty: none), as
  // typed.
  std::string grade_scale;
  std::string title;
  std::string header_line;
  // Where the page is served ("https://schule.example/aufgaben.html"):
  // the LaTeX, HTML and Word sheets carry the QR code of a link for students
  // there, to the practice of their tasks; format link writes that link.
  std::string address;
  // aufgaben only: standard output is a terminal and no file was named,
  // where a zip archive does not belong.
  bool output_on_screen = false;
};

// A request read: the draw and how the sheet is written.
struct Request {
  Purpose purpose = Purpose::kSheet;
  DrawRequest draw;
  Format format = Format::kText;
  bool grid = false;
  int mastery = kDefaultMastery;
  QtiSolutions solutions = QtiSolutions::kShown;
  // What a sheet of text, LaTeX, HTML or Word holds.
  SheetContent content = SheetContent::kTasksAndSolutions;
  // The points of the steps where given (json writes them) and the class
  // test asked for, with the points it gives (those given, or 1 each).
  std::optional<StepPoints> points;
  std::optional<ClassTest> class_test;
  // A practice whose level follows the student (--stufe auto): draw.filter
  // leaves out A and B at P alone, each level adds its own (draw_levels,
  // request/levels.h).
  bool following_level = false;
  // The level's name (kLevels) where one was chosen: refusals speak of it
  // rather than of its filter.
  std::string_view level;
  // The page's address as served (served_page in request/page_form.h),
  // without a fragment; empty where none was given.
  std::string page_url;
};

struct RequestRead {
  Request request;
  std::string error;  // empty when `request` holds what was asked
  bool ok() const { return error.empty(); }
};

RequestRead read_request(const RequestTexts& texts, Purpose purpose,
                         FrontEnd front_end);

// The page's fields by their keys, the keys of its address and of the
// texts its script hands the core: "unten=-5&oben=5&anzahl=10&laenge=1+bis+3
// &raster=1" (application/x-www-form-urlencoded, as URLSearchParams writes
// it). Keys: unten, oben, anzahl, seed, laenge, faktor, abstand, gruppen,
// format, raster, bestehen, ohne-loesungen, nur-loesungen, inhalt,
// klassenarbeit, punkte, zeit, notenschluessel, notenart, titel, kopfzeile,
// ohne-p, stufe (the five flags "0" or "1").
// Nothing, with the reason in `error`, for an unknown key, one given twice,
// a bad escape or a flag that is neither 0 nor 1. The keys are those of
// the table of fields (io/fields.h), the bounds' as their two fields; the
// reading is beside the page's address (page_form.cpp).
std::optional<RequestTexts> read_page_fields(std::string_view encoded,
                                             std::string& error);

// The request that the page's `fields` make for `purpose`
// (read_page_fields, then read_request), or why there is none.
RequestRead read_page_request(std::string_view fields, Purpose purpose);

// Why a draw gave no sheet (bounds too wide, or no task between them),
// told in the front end's words (words.h). `usage` says whether the fault
// lies in what was typed (the bounds too wide) rather than in the bounds
// holding no task. A draw of a level (Request::level, or empty) that finds
// none says so of the level.
struct DrawFailure {
  std::string error;
  bool usage = false;
};
std::optional<DrawFailure> draw_failure(const DrawnSheet& drawn,
                                        std::string_view level,
                                        FrontEnd front_end);

// What every sheet says of itself, for the request and its draw.
SheetInfo sheet_info(const Request& request, const DrawnSheet& drawn);

// The sheet that `request` asks for, of the tasks drawn: a document
// appended to `out`, or the files of a package or of the Word document
// (is_zipped), which the front end zips. `page` is the page a SCORM package
// carries. Nothing is written where `error` is set.
struct WrittenSheet {
  std::vector<PackageFile> files;
  std::string error;
};
WrittenSheet write_sheet(const Request& request, const DrawnSheet& drawn,
                         std::string_view page, FrontEnd front_end,
                         Output& out);

// The name a download of the sheet gets, for what it holds: the sheet
// "aufgabenblatt-42.tex", its solutions alone "aufgabenblatt-42-loesungen.tex",
// its tasks alone "aufgabenblatt-aufgaben.tex" (students get it, so it names
// no seed), the packages "aufgabenblatt-42-scorm.zip",
// "aufgabenblatt-42-qti.zip" and "aufgabenblatt-42-qti-ohne-loesungen.zip",
// the Word document as the sheet "aufgabenblatt-42.docx"; and its media
// type.
std::string file_name(const Request& request, uint64_t seed);
std::string_view media_type(Format format);

}  // namespace aufgaben
