#include "request/request.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <limits>
#include <utility>

#include "io/decimal.h"
#include "io/fields.h"
#include "io/typing.h"
#include "request/levels.h"
#include "request/page_form.h"
#include "sheet/sheet.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

// What a front end calls a field in its errors: aufgaben its option, the
// page its label.
std::string_view name_of(Field field, bool page) {
  const FieldInfo& row = field_info(field);
  return page ? row.label : row.option;
}

// The option of a field, as aufgaben's errors name it in a sentence.
std::string option(Field field) {
  return std::string(field_info(field).option);
}

// The table's defaults (io/fields.h, which the page shows and aufgaben's
// help names) are the numbers read_request takes: "1,1,1,1" as numbers,
// compared with `numbers`.
template <size_t N>
constexpr bool lists(std::string_view text, const std::array<int, N>& numbers) {
  size_t at = 0;
  for (size_t i = 0; i < N; ++i) {
    int value = 0;
    bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    if (at >= text.size()) return false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      value = value * 10 + (text[at] - '0');
    }
    if ((negative ? -value : value) != numbers[i]) return false;
    if (i + 1 < N && (at >= text.size() || text[at++] != ',')) return false;
  }
  return at == text.size();
}
static_assert(lists(kBoundFields[0].default_text,
                    std::array<int, 1>{Bounds{}.lower}) &&
              lists(kBoundFields[1].default_text,
                    std::array<int, 1>{Bounds{}.upper}));
static_assert(lists(field_info(Field::kCount).default_text,
                    std::array<int, 1>{kSheetTasks}) &&
              lists(field_info(Field::kCount).practice_default,
                    std::array<int, 1>{kPracticeTasks}));
static_assert(lists(field_info(Field::kMastery).default_text,
                    std::array<int, 1>{kDefaultMastery}));
// The default points are those of the four steps of every solution; the
// check is no step of its own unless its points are given.
constexpr std::array<int, kSolutionSteps> kDefaultSolutionPoints = [] {
  std::array<int, kSolutionSteps> points{};
  for (size_t i = 0; i < kSolutionSteps; ++i) points[i] = StepPoints{}.step[i];
  return points;
}();
static_assert(lists(field_info(Field::kPoints).default_text,
                    kDefaultSolutionPoints) &&
              !StepPoints{}.check && StepPoints{}.step[kSolutionSteps] == 0);
static_assert(field_info(Field::kTitle).default_text == kDefaultTitle);
static_assert(kGradeScaleWords.size() ==
              static_cast<size_t>(GradeScale::kPoints) + 1);
static_assert(lists(field_info(Field::kGradeKey).default_text,
                    kDefaultGradeThresholds));

// The link for students alone, on a line (format link).
void write_practice_link(TaskSpan /*tasks*/, const SheetInfo& info,
                         Output& out) {
  out.append(info.practice_link);
  out.append("\n");
}

// Every format: its name in both front ends, its download, and the writer
// of a document (none for a package, whose files write_sheet makes).
using WriteDocument = void (*)(TaskSpan tasks, const SheetInfo& info,
                               Output& out);
struct FormatName {
  Format format;
  std::string_view name;
  std::string_view ending;      // of a download
  std::string_view media_type;  // of a download
  WriteDocument write;
};
constexpr std::array<FormatName, 10> kFormats = {{
    {Format::kText, "text", "txt", "text/plain", write_text_sheet},
    {Format::kJson, "json", "json", "application/json", write_json_sheet},
    {Format::kLatex, "latex", "tex", "application/x-tex", write_latex_sheet},
    {Format::kHtml, "html", "html", "text/html", write_html_sheet},
    {Format::kMoodle, "moodle", "xml", "application/xml", write_moodle_quiz},
    {Format::kScorm, "scorm", "zip", "application/zip", nullptr},
    {Format::kQti, "qti", "zip", "application/zip", nullptr},
    {Format::kDocx, "docx", "docx",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
     nullptr},
    {Format::kPageBody, "body", "html", "text/html", write_html_sheet_body},
    {Format::kLink, "link", "txt", "text/uri-list", write_practice_link},
}};

// kContentChoices name the contents in SheetContent's order.
static_assert(static_cast<size_t>(SheetContent::kTasksAndSolutions) == 0 &&
              static_cast<size_t>(SheetContent::kTasks) == 1 &&
              static_cast<size_t>(SheetContent::kSolutions) == 2 &&
              kContentChoices.size() == 3);

// format_name finds a format's row by its value.
static_assert([] {
  for (size_t i = 0; i < kFormats.size(); ++i) {
    if (kFormats[i].format != static_cast<Format>(i)) return false;
  }
  return true;
}());

const FormatName& format_name(Format format) {
  return kFormats[static_cast<size_t>(format)];
}

// Reads a request field by field, in the order aufgaben has always checked
// its options, so that a command line with two faults is told the same
// first one. The first refusal ends the reading (no exceptions: the page's
// core is built without them).
class Reader {
 public:
  Reader(const RequestTexts& texts, Purpose purpose, FrontEnd front_end)
      : texts_(texts), purpose_(purpose), page_(front_end == FrontEnd::kPage) {}

  RequestRead read() {
    RequestRead read;
    Request& request = read.request;
    request.purpose = purpose_;
    const bool draws =
        purpose_ == Purpose::kSheet || purpose_ == Purpose::kPractice;
    const std::function<void()> steps[] = {
        [&] {
          if (purpose_ != Purpose::kSheet && !texts_.groups.empty()) {
            refuse(name(Field::kGroups), page_ ? ": nur für Aufgabenblätter"
                                               : ": nur für Aufgabenblätter "
                                                 "(aufgaben blatt)");
          }
        },
        [&] { request.draw.bounds = bounds(); },
        [&] {
          if (draws) request.draw.count = count();
        },
        [&] {
          if (draws && !texts_.seed.empty()) {
            request.draw.seed =
                whole<uint64_t>(name(Field::kSeed), texts_.seed, 0,
                                std::numeric_limits<uint64_t>::max());
          }
        },
        [&] {
          if (purpose_ != Purpose::kCount && purpose_ != Purpose::kPractice) {
            request.format = format();
          }
        },
        [&] {
          if (purpose_ == Purpose::kSheet) read_sheet_fields(request);
        },
        [&] {
          request.draw.filter.length = filter(Field::kLength, texts_.length);
        },
        [&] { request.draw.filter.s = filter(Field::kS, texts_.s); },
        [&] { request.draw.filter.d = filter(Field::kD, texts_.d); },
        [&] { read_level(request); },
        [&] {
          if (purpose_ == Purpose::kSheet && !texts_.groups.empty()) {
            read_groups(request);
          }
        },
    };
    for (const auto& step : steps) {
      step();
      if (!error_.empty()) break;
    }
    read.error = std::move(error_);
    return read;
  }

 private:
  std::string_view name(Field field) const { return name_of(field, page_); }
  // The page names each bound by its own field; aufgaben by its option.
  std::string_view bound_name(size_t half) const {
    return page_ ? kBoundFields[half].label : field_info(Field::kBounds).option;
  }

  // Keeps the first refusal only.
  void refuse(std::string_view field, std::string_view rest) {
    if (error_.empty()) error_ = std::string(field).append(rest);
  }
  void refuse(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  template <typename Int>
  Int whole(std::string_view name, std::string_view text, Int lo, Int hi) {
    WholeNumber<Int> number = read_typed_whole(name, text, lo, hi);
    if (!number.ok()) refuse(std::move(number.error));
    return number.value;
  }

  Bounds bounds() {
    if (!texts_.lower && !texts_.upper) return Bounds{};
    const std::string lower_text = texts_.lower.value_or("");
    const std::string upper_text = texts_.upper.value_or("");
    const auto lower =
        whole<int32_t>(bound_name(0), lower_text, INT32_MIN, INT32_MAX);
    const auto upper =
        whole<int32_t>(bound_name(1), upper_text, INT32_MIN, INT32_MAX);
    if (error_.empty() && lower > upper) {
      // The page shows numbers as its sheets do; the command line repeats
      // what was typed.
      refuse(name(Field::kBounds),
             ": die untere Grenze " +
                 (page_ ? signed_text(lower) : lower_text) +
                 " liegt über der oberen " +
                 (page_ ? signed_text(upper) : upper_text));
    }
    return {lower, upper};
  }

  uint64_t count() {
    if (texts_.count.empty()) {
      return purpose_ == Purpose::kPractice ? kPracticeTasks : kSheetTasks;
    }
    return whole<uint64_t>(name(Field::kCount), texts_.count, 1,
                           page_ ? kMostPageTasks : kMostTasks);
  }

  Format format() {
    const std::string_view text = texts_.format.empty()
                                      ? field_info(Field::kFormat).default_text
                                      : texts_.format;
    const bool listing = purpose_ == Purpose::kList;
    for (const FormatName& known : kFormats) {
      if (known.name != text) continue;
      const bool fits = listing ? known.format == Format::kText ||
                                      known.format == Format::kJson
                                : known.format != Format::kPageBody || page_;
      if (fits) return known.format;
    }
    refuse(name(Field::kFormat),
           ": unbekanntes Format '" + std::string(text) +
               (listing ? "' (möglich: text, json)"
                        : "' (möglich: text, json, latex, html, moodle, "
                          "scorm, qti, docx)"));
    return Format::kText;
  }

  // Squared paper, pass mark and solutions withheld belong to some formats
  // alone. aufgaben says so where one is given with another; the page,
  // whose form holds them all, uses each where it applies.
  void read_sheet_fields(Request& request) {
    const Format format = request.format;
    const bool sketches = format == Format::kLatex || format == Format::kHtml ||
                          format == Format::kPageBody ||
                          format == Format::kDocx;
    if (texts_.grid && !sketches && !page_) {
      return refuse(name(Field::kGrid), ": nur mit " + option(Field::kFormat) +
                                            " latex, html oder docx");
    }
    request.grid = texts_.grid;
    if (!texts_.mastery.empty()) {
      if (format == Format::kScorm) {
        request.mastery = whole(name(Field::kMastery), texts_.mastery, 0, 100);
      } else if (!page_) {
        return refuse(name(Field::kMastery),
                      ": nur mit " + option(Field::kFormat) + " scorm");
      }
    }
    if (texts_.without_solutions && format == Format::kQti) {
      request.solutions = QtiSolutions::kWithheld;
    }
    read_content(request, sketches || format == Format::kText);
    if (!error_.empty()) return;
    read_class_test(request);
    read_address(request);
    if (error_.empty() && is_zipped(format) && texts_.output_on_screen) {
      refuse(
          option(Field::kFormat) + " " + std::string(format_name(format).name) +
          ": ein Zip-Archiv gehört nicht auf den Bildschirm; "
          "bitte mit --ausgabe DATEI." +
          std::string(format_name(format).ending) + " in eine Datei schreiben");
    }
  }

  // What a sheet of text, LaTeX or HTML holds (`parts`: the format has
  // tasks and solutions to part). aufgaben takes --ohne-loesungen (also
  // QTI's) or --nur-loesungen, not both; the page its choice, where it
  // applies.
  void read_content(Request& request, bool parts) {
    if (page_) {
      const auto* const choice = std::find(
          kContentChoices.begin(), kContentChoices.end(), texts_.content);
      if (choice == kContentChoices.end()) {
        return refuse(name(Field::kContent),
                      ": „" + texts_.content + "“ gibt es nicht (möglich: " +
                          std::string(kContentChoices[1]) + ", " +
                          std::string(kContentChoices[2]) + ")");
      }
      if (parts) {
        request.content =
            static_cast<SheetContent>(choice - kContentChoices.begin());
      }
      return;
    }
    if (texts_.without_solutions && texts_.only_solutions) {
      return refuse(name(Field::kOnlySolutions),
                    ": nicht mit " + option(Field::kWithoutSolutions));
    }
    const std::string formats =
        ": nur mit " + option(Field::kFormat) + " text, latex";
    if (texts_.without_solutions && !parts && request.format != Format::kQti) {
      return refuse(name(Field::kWithoutSolutions),
                    formats + ", html, docx oder qti");
    }
    if (texts_.only_solutions && !parts) {
      return refuse(name(Field::kOnlySolutions), formats + ", html oder docx");
    }
    if (texts_.without_solutions && parts) {
      request.content = SheetContent::kTasks;
    }
    if (texts_.only_solutions) request.content = SheetContent::kSolutions;
  }

  // The class test and the points of the steps. aufgaben refuses each
  // option where it has no effect: the class test beside a format other
  // than LaTeX and HTML or beside squared paper (its marking scheme draws
  // no sketches), the points beside neither a class test nor json, the
  // time and the grade key without a class test. The page reads them only
  // where its box "Klassenarbeit" is ticked, and then where they apply.
  void read_class_test(Request& request) {
    if (!error_.empty()) return;
    const Format format = request.format;
    const bool documents =
        format == Format::kLatex || format == Format::kHtml ||
        format == Format::kPageBody || format == Format::kDocx;
    if (page_ && !texts_.class_test) return;
    const bool class_test = texts_.class_test && documents;
    if (!page_) {
      if (texts_.class_test && !documents) {
        return refuse(
            name(Field::kClassTest),
            ": nur mit " + option(Field::kFormat) + " latex, html oder docx");
      }
      if (texts_.class_test && texts_.grid) {
        return refuse(name(Field::kGrid),
                      ": nicht mit " + option(Field::kClassTest) +
                          " (der Erwartungshorizont hat keine Skizzen)");
      }
      if (!texts_.points.empty() && !class_test && format != Format::kJson) {
        return refuse(name(Field::kPoints),
                      ": nur mit " + option(Field::kClassTest) + " oder " +
                          option(Field::kFormat) + " json");
      }
      for (const auto& [field, text] :
           {std::pair{Field::kMinutes, &texts_.minutes},
            std::pair{Field::kGradeKey, &texts_.grade_key}}) {
        if (!text->empty() && !class_test) {
          return refuse(name(field), ": nur mit " + option(Field::kClassTest));
        }
      }
      // The kind of key by the flag that gave it.
      for (const auto& [given, shown] :
           {std::pair{&texts_.grade_scale, "--" + texts_.grade_scale},
            std::pair{&texts_.title, option(Field::kTitle)},
            std::pair{&texts_.header_line, option(Field::kHeaderLine)}}) {
        if (!given->empty() && !class_test) {
          return refuse(shown, ": nur mit " + option(Field::kClassTest));
        }
      }
    }
    if (!class_test && format != Format::kJson) return;
    if (!texts_.points.empty()) request.points = step_points();
    if (!class_test || !error_.empty()) return;
    ClassTest test;
    if (request.points) test.points = *request.points;
    if (!texts_.minutes.empty()) {
      test.minutes =
          whole(name(Field::kMinutes), texts_.minutes, 1, kMostMinutes);
    }
    test.scale = grade_scale();
    if (!error_.empty()) return;
    const std::span<const int> defaults = default_thresholds(test.scale);
    test.thresholds.assign(defaults.begin(), defaults.end());
    if (!texts_.grade_key.empty())
      test.thresholds = grade_thresholds(test.scale);
    if (!error_.empty()) return;
    test.title = free_line(Field::kTitle, texts_.title, kMostTitleCharacters);
    test.header_line = free_line(Field::kHeaderLine, texts_.header_line,
                                 kMostHeaderCharacters);
    if (error_.empty()) request.class_test = test;
  }

  // Where the page is served, for the link for students of the LaTeX and
  // HTML sheets and of format link, which needs it. A link practises one
  // sheet's tasks: a class test's or the groups' have none.
  void read_address(Request& request) {
    if (!error_.empty()) return;
    const Format format = request.format;
    const std::string link_option = option(Field::kFormat) + " link";
    if (texts_.address.empty()) {
      if (format == Format::kLink) {
        refuse(link_option + ": nur mit " + option(Field::kAddress) +
               " URL, der Adresse, unter der die Seite aufgaben.html im "
               "Netz liegt (etwa " +
               option(Field::kAddress) +
               " https://schule.example/aufgaben.html)");
      }
      return;
    }
    const bool linked = format == Format::kLatex || format == Format::kHtml ||
                        format == Format::kPageBody ||
                        format == Format::kDocx || format == Format::kLink;
    if (!linked) {
      if (!page_) {
        refuse(name(Field::kAddress), ": nur mit " + option(Field::kFormat) +
                                          " latex, html, docx oder link");
      }
      return;
    }
    if (!texts_.groups.empty()) {
      return refuse(name(Field::kAddress),
                    ": nicht mit " + option(Field::kGroups) +
                        " (ein Link übt die Aufgaben eines Blatts ohne "
                        "Gruppen)");
    }
    if (texts_.class_test) {
      return refuse(name(Field::kAddress),
                    ": nicht mit " + option(Field::kClassTest) +
                        " (eine Übung zeigt die Lösungen)");
    }
    ServedPage served = served_page(texts_.address, name(Field::kAddress));
    if (!served.ok()) return refuse(std::move(served.error));
    request.page_url = std::move(served.url);
  }

  GradeScale grade_scale() {
    const auto* const word = std::find(
        kGradeScaleWords.begin(), kGradeScaleWords.end(), texts_.grade_scale);
    if (word == kGradeScaleWords.end()) {
      refuse(name(Field::kGradeScale),
             ": unbekannte Notenart '" + texts_.grade_scale +
                 "' (möglich: tendenzen, notenpunkte, oder leer für die "
                 "Noten 1 bis 6)");
      return GradeScale::kGrades;
    }
    return static_cast<GradeScale>(word - kGradeScaleWords.begin());
  }

  // A title or header line as typed, made one plain line (typed_line),
  // or refused with what is wrong with it.
  std::string free_line(Field field, const std::string& typed, size_t most) {
    TypedLine line = typed_line(typed, most);
    switch (line.fault) {
      case TypedLine::Fault::kNone:
        return std::move(line.text);
      case TypedLine::Fault::kNotUtf8:
        refuse(name(field), ": kein lesbarer Text (kein UTF-8)");
        break;
      case TypedLine::Fault::kControl:
        refuse(name(field),
               ": enthält ein Steuerzeichen; möglich sind Buchstaben, "
               "Ziffern, Leer- und Satzzeichen");
        break;
      case TypedLine::Fault::kUnsettable:
        refuse(name(field), ": das Zeichen „" + line.character +
                                "“ kann das LaTeX-Dokument nicht setzen "
                                "(möglich: lateinische Buchstaben, auch mit "
                                "Akzenten, Ziffern und Satzzeichen)");
        break;
      case TypedLine::Fault::kLong:
        refuse(name(field), ": höchstens " + std::to_string(most) +
                                " Zeichen, nicht " +
                                std::to_string(line.length));
        break;
    }
    return {};
  }

  // "1,1,2,2": the points of |w|, s, A and B, and "1,1,2,2,1" those and
  // the check's, which makes the check a step of its own; whole numbers
  // from 0 to kMostStepPoints, not all 0 (a test of no points has no
  // grade key).
  StepPoints step_points() {
    StepPoints points;
    const std::vector<std::string> items = comma_list(texts_.points);
    if (items.size() != kSolutionSteps && items.size() != kMarkingSteps) {
      refuse(name(Field::kPoints),
             ": '" + texts_.points +
                 "' sind nicht vier ganze Zahlen mit Komma "
                 "für |w|, s, A und B, etwa 1,1,2,2, oder fünf mit der "
                 "Probe |MA| = d, etwa 1,1,2,2,1");
      return points;
    }
    points.check = items.size() == kMarkingSteps;
    for (size_t i = 0; i < items.size(); ++i) {
      points.step[i] =
          whole(name(Field::kPoints), items[i], 0, kMostStepPoints);
    }
    if (error_.empty() && points.per_task() == 0) {
      refuse(name(Field::kPoints),
             ": jede Aufgabe hätte 0 Punkte; mindestens ein Schritt braucht "
             "Punkte");
    }
    return points;
  }

  // The least percent for each grade but the last, each from 0 to 100,
  // strictly falling: "85,70,55,40,20" for the grades 1 to 5, fifteen for
  // 1+ to 5− or for 15 to 1 Notenpunkte.
  std::vector<int> grade_thresholds(GradeScale scale) {
    const std::span<const int> defaults = default_thresholds(scale);
    std::vector<int> thresholds(defaults.begin(), defaults.end());
    const std::vector<std::string> items = comma_list(texts_.grade_key);
    // What the thresholds are for, and the default as an example.
    const std::string example = comma_listed(defaults);
    const std::string_view grades =
        scale == GradeScale::kGrades       ? "die Noten 1 bis 5"
        : scale == GradeScale::kTendencies ? "die Noten 1+ bis 5\u2212"
                                           : "15 bis 1 Notenpunkte";
    if (items.size() != thresholds.size()) {
      std::string error = ": '" + texts_.grade_key + "' sind nicht " +
                          (scale == GradeScale::kGrades ? "fünf" : "15") +
                          " ganze Zahlen mit Komma für " + std::string(grades) +
                          ", etwa " + example;
      if (scale == GradeScale::kGrades &&
          items.size() == kDefaultFifteenThresholds.size()) {
        error += page_ ? "; 15 nur mit der Notenart Tendenzen oder Notenpunkte"
                       : "; 15 nur mit --tendenzen oder --notenpunkte";
      }
      refuse(name(Field::kGradeKey), error);
      return thresholds;
    }
    const std::string_view falling =
        scale == GradeScale::kGrades       ? "von Note 1 bis 5"
        : scale == GradeScale::kTendencies ? "von Note 1+ bis 5\u2212"
                                           : "von 15 bis 1 Notenpunkten";
    for (size_t i = 0; i < thresholds.size(); ++i) {
      thresholds[i] = whole(name(Field::kGradeKey), items[i], 0, 100);
      if (error_.empty() && i > 0 && thresholds[i] >= thresholds[i - 1]) {
        refuse(name(Field::kGradeKey),
               ": die Prozente müssen " + std::string(falling) +
                   " fallen, doch auf " + items[i - 1] + " folgt " + items[i]);
      }
    }
    return thresholds;
  }

  // The items of "1, 2,3" without the spaces around them.
  static std::vector<std::string> comma_list(std::string_view text) {
    std::vector<std::string> items;
    for (size_t from = 0;;) {
      const size_t comma = std::min(text.find(',', from), text.size());
      std::string_view item = text.substr(from, comma - from);
      while (item.starts_with(' ')) item.remove_prefix(1);
      while (item.ends_with(' ')) item.remove_suffix(1);
      items.emplace_back(item);
      if (comma == text.size()) return items;
      from = comma + 1;
    }
  }

  // A filter: one number, two, or (on the page) two with "bis" between.
  Range filter(Field field, const std::vector<std::string>& given) {
    std::vector<std::string> words = given;
    if (page_ && words.size() == 1) words = page_words(name(field), words[0]);
    if (words.empty() || !error_.empty()) return TaskFilter::kAll;
    const WholeRange range =
        read_range(name(field), words[0], words.size() > 1 ? words[1] : "",
                   TaskFilter::kMost);
    if (!range.ok()) refuse(range.error);
    return {range.lo, range.hi};
  }

  // Without A or B at P, and the level, which sets the three filters
  // itself: beside any of them it is refused rather than intersected, so
  // that a level always means the same tasks.
  void read_level(Request& request) {
    TaskFilter& filter = request.draw.filter;
    filter.ohne_p = texts_.ohne_p;
    if (texts_.level.empty()) return;
    const bool following =
        purpose_ == Purpose::kPractice && texts_.level == kFollowingLevel;
    const Level* level = find_level(texts_.level);
    if (level == nullptr && !following) {
      return refuse(name(Field::kLevel), ": unbekannte Stufe '" + texts_.level +
                                             "' (möglich: " + level_names() +
                                             ")");
    }
    if (!TaskFilter::is_all(filter.length) || !TaskFilter::is_all(filter.s) ||
        !TaskFilter::is_all(filter.d)) {
      return refuse(name(Field::kLevel),
                    ": legt " + std::string(name(Field::kLength)) + ", " +
                        std::string(name(Field::kS)) + " und " +
                        std::string(name(Field::kD)) +
                        " selbst fest; bitte nur eines von beiden angeben");
    }
    if (following) {
      filter.ohne_p = true;
      request.following_level = true;
      return;
    }
    filter = level->filter();
    request.level = level->name;
  }

  std::vector<std::string> page_words(std::string_view field,
                                      std::string_view typed) {
    const std::string text = plain_typing(typed);
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
      const size_t start = text.find_first_not_of(' ', at);
      if (start == std::string::npos) break;
      const size_t end = std::min(text.find(' ', start), text.size());
      words.push_back(text.substr(start, end - start));
      at = end;
    }
    if (words.size() == 3 && words[1] == "bis") words.erase(words.begin() + 1);
    if (words.size() > 2) {
      refuse(field, ": '" + std::string(typed) +
                        "' ist weder eine Zahl noch ein Bereich wie 1 bis 3");
    }
    return words;
  }

  void read_groups(Request& request) {
    request.draw.groups =
        whole<int>(name(Field::kGroups), texts_.groups, 2, kMostGroups);
    if (!error_.empty()) return;
    // All groups together hold at most what one sheet may.
    const uint64_t most = (page_ ? kMostPageTasks : kMostTasks) /
                          static_cast<uint64_t>(request.draw.groups);
    if (request.draw.count > most) {
      return refuse(
          name(Field::kCount),
          (page_ ? ": mit " + texts_.groups + " Gruppen"
                 : ": mit " + option(Field::kGroups) + " " + texts_.groups) +
              " höchstens " + std::to_string(most) + " Aufgaben je Gruppe");
    }
    if (is_package(request.format)) {
      if (page_) {
        refuse(name(Field::kGroups),
               std::string(": nicht für ") +
                   (request.format == Format::kScorm ? "SCORM" : "QTI") +
                   "-Pakete (möglich: Text, JSON, LaTeX, HTML, Moodle, "
                   "Word)");
      } else {
        refuse(name(Field::kGroups),
               ": nicht mit " + option(Field::kFormat) + " " +
                   std::string(format_name(request.format).name) +
                   " (möglich: text, json, latex, html, moodle, docx)");
      }
    }
  }

  const RequestTexts& texts_;
  Purpose purpose_;
  bool page_;
  std::string error_;
};

}  // namespace

bool is_package(Format format) {
  return format == Format::kScorm || format == Format::kQti;
}

bool is_zipped(Format format) {
  return is_package(format) || format == Format::kDocx;
}

RequestRead read_request(const RequestTexts& texts, Purpose purpose,
                         FrontEnd front_end) {
  return Reader(texts, purpose, front_end).read();
}

RequestRead read_page_request(std::string_view fields, Purpose purpose) {
  RequestRead read;
  const std::optional<RequestTexts> texts =
      read_page_fields(fields, read.error);
  if (texts) read = read_request(*texts, purpose, FrontEnd::kPage);
  return read;
}

std::optional<DrawFailure> draw_failure(const DrawnSheet& drawn,
                                        std::string_view level,
                                        FrontEnd front_end) {
  if (drawn.drawn()) return std::nullopt;
  const Status::Code code = drawn.error.code();
  return DrawFailure{
      words(drawn.error, level, front_end),
      code != Status::Code::kNoTasks && code != Status::Code::kNoneFoundInTime};
}

SheetInfo sheet_info(const Request& request, const DrawnSheet& drawn) {
  SheetInfo info;
  info.bounds = request.draw.bounds;
  info.seed = drawn.seed;
  info.grid = request.grid;
  info.filter = request.draw.filter;
  info.groups = drawn.groups;
  info.points = request.points;
  info.class_test = request.class_test;
  info.content = request.content;
  if (!request.page_url.empty()) {
    info.practice_link =
        request.page_url + student_address(request.draw, drawn.seed);
  }
  return info;
}

WrittenSheet write_sheet(const Request& request, const DrawnSheet& drawn,
                         std::string_view page, FrontEnd front_end,
                         Output& out) {
  const SheetInfo info = sheet_info(request, drawn);
  const TaskSpan tasks = drawn.tasks;
  WrittenSheet sheet;
  const FormatName& format = format_name(request.format);
  if (format.write != nullptr) {
    format.write(tasks, info, out);
    return sheet;
  }
  if (request.format == Format::kQti) {
    sheet.files = qti_package(tasks, info, request.solutions);
    return sheet;
  }
  if (request.format == Format::kDocx) {
    sheet.files = docx_document(tasks, info);
    return sheet;
  }
  sheet.files = scorm_package(tasks.size(), info, request.mastery, page);
  if (sheet.files.empty()) {
    sheet.error = front_end == FrontEnd::kCommandLine
                      ? option(Field::kFormat) +
                            " scorm: dieses aufgaben wurde ohne die Seite "
                            "gebaut (erst make web, dann neu bauen)"
                      : "SCORM: die Seite ist unvollständig und kann sich "
                        "nicht selbst einpacken.";
  }
  return sheet;
}

std::string file_name(const Request& request, uint64_t seed) {
  std::string name = "aufgabenblatt";
  // What students get names no seed: with it they could draw the same
  // tasks with their solutions.
  if (request.content != SheetContent::kTasks) {
    name += "-" + std::to_string(seed);
  }
  if (request.content == SheetContent::kTasks) name += "-aufgaben";
  if (request.content == SheetContent::kSolutions) name += "-loesungen";
  // Both packages are zip archives: named apart, so that neither
  // download replaces the other.
  if (is_package(request.format)) {
    name += "-" + std::string(format_name(request.format).name);
  }
  if (request.solutions == QtiSolutions::kWithheld) name += "-ohne-loesungen";
  return name + "." + std::string(format_name(request.format).ending);
}

std::string_view media_type(Format format) {
  return format_name(format).media_type;
}

}  // namespace aufgaben
