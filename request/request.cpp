#include "request/request.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <limits>
#include <utility>

#include "io/decimal.h"
#include "practice/check.h"
#include "sheet/sheet.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

// What a front end calls each field in its errors.
struct FieldNames {
  std::string_view lower;
  std::string_view upper;
  std::string_view bounds;
  std::string_view count;
  std::string_view seed;
  std::string_view length;
  std::string_view s;
  std::string_view d;
  std::string_view groups;
  std::string_view format;
  std::string_view grid;
  std::string_view mastery;
  std::string_view without_solutions;
  std::string_view class_test;
  std::string_view points;
  std::string_view minutes;
  std::string_view grade_key;
};

constexpr FieldNames kOptionNames = {
    "--grenzen",        "--grenzen",       "--grenzen", "--anzahl",
    "--seed",           "--laenge",        "--faktor",  "--abstand",
    "--gruppen",        "--format",        "--raster",  "--bestehen",
    "--ohne-loesungen", "--klassenarbeit", "--punkte",  "--zeit",
    "--notenschluessel"};
constexpr FieldNames kLabelNames = {
    "Untere Grenze", "Obere Grenze",  "Grenzen",  "Anzahl",
    "Seed",          "Länge |w|",     "Faktor s", "Abstand d",
    "Gruppen",       "Format",        "Raster",   "Bestehen",
    "Ohne Lösungen", "Klassenarbeit", "Punkte",   "Zeit",
    "Notenschlüssel"};

const FieldNames& names_of(FrontEnd front_end) {
  return front_end == FrontEnd::kCommandLine ? kOptionNames : kLabelNames;
}

// Every format: its name in both front ends, its download, and the writer
// of a document (none for a package, whose files write_sheet makes).
using WriteDocument = void (*)(std::span<const Task> tasks,
                               const SheetInfo& info, Output& out);
struct FormatName {
  Format format;
  std::string_view name;
  std::string_view ending;      // of a download
  std::string_view media_type;  // of a download
  WriteDocument write;
};
constexpr std::array<FormatName, 8> kFormats = {{
    {Format::kText, "text", "txt", "text/plain", write_text_sheet},
    {Format::kJson, "json", "json", "application/json", write_json_sheet},
    {Format::kLatex, "latex", "tex", "application/x-tex", write_latex_sheet},
    {Format::kHtml, "html", "html", "text/html", write_html_sheet},
    {Format::kMoodle, "moodle", "xml", "application/xml", write_moodle_quiz},
    {Format::kScorm, "scorm", "zip", "application/zip", nullptr},
    {Format::kQti, "qti", "zip", "application/zip", nullptr},
    {Format::kPageBody, "body", "html", "text/html", write_html_sheet_body},
}};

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
      : texts_(texts),
        purpose_(purpose),
        page_(front_end == FrontEnd::kPage),
        names_(names_of(front_end)) {}

  RequestRead read() {
    RequestRead read;
    Request& request = read.request;
    request.purpose = purpose_;
    const bool draws =
        purpose_ == Purpose::kSheet || purpose_ == Purpose::kPractice;
    const std::function<void()> steps[] = {
        [&] {
          if (purpose_ != Purpose::kSheet && !texts_.groups.empty()) {
            refuse(names_.groups, page_ ? ": nur für Aufgabenblätter"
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
                whole<uint64_t>(names_.seed, texts_.seed, 0,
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
          request.draw.filter.length = filter(names_.length, texts_.length);
        },
        [&] { request.draw.filter.s = filter(names_.s, texts_.s); },
        [&] { request.draw.filter.d = filter(names_.d, texts_.d); },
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
  // Keeps the first refusal only.
  void refuse(std::string_view field, std::string_view rest) {
    if (error_.empty()) error_ = std::string(field).append(rest);
  }
  void refuse(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  template <typename Int>
  Int whole(std::string_view name, std::string_view text, Int lo, Int hi) {
    WholeNumber<Int> number = read_whole(name, text, lo, hi);
    if (!number.ok()) refuse(std::move(number.error));
    return number.value;
  }

  Bounds bounds() {
    if (!texts_.lower && !texts_.upper) return Bounds{};
    const std::string lower_text = texts_.lower.value_or("");
    const std::string upper_text = texts_.upper.value_or("");
    const auto lower =
        whole<int32_t>(names_.lower, lower_text, INT32_MIN, INT32_MAX);
    const auto upper =
        whole<int32_t>(names_.upper, upper_text, INT32_MIN, INT32_MAX);
    if (error_.empty() && lower > upper) {
      // The page shows numbers as its sheets do; the command line repeats
      // what was typed.
      refuse(names_.bounds, ": die untere Grenze " +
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
    return whole<uint64_t>(names_.count, texts_.count, 1,
                           page_ ? kMostPageTasks : kMostTasks);
  }

  Format format() {
    const std::string_view text =
        texts_.format.empty() ? std::string_view("text") : texts_.format;
    const bool listing = purpose_ == Purpose::kList;
    for (const FormatName& known : kFormats) {
      if (known.name != text) continue;
      const bool fits = listing ? known.format == Format::kText ||
                                      known.format == Format::kJson
                                : known.format != Format::kPageBody || page_;
      if (fits) return known.format;
    }
    refuse(names_.format,
           ": unbekanntes Format '" + std::string(text) +
               (listing ? "' (möglich: text, json)"
                        : "' (möglich: text, json, latex, html, moodle, "
                          "scorm, qti)"));
    return Format::kText;
  }

  // Squared paper, pass mark and solutions withheld belong to some formats
  // alone. aufgaben says so where one is given with another; the page,
  // whose form holds them all, uses each where it applies.
  void read_sheet_fields(Request& request) {
    const Format format = request.format;
    const bool sketches = format == Format::kLatex || format == Format::kHtml ||
                          format == Format::kPageBody;
    if (texts_.grid && !sketches && !page_) {
      return refuse(names_.grid, ": nur mit --format latex oder html");
    }
    request.grid = texts_.grid;
    if (!texts_.mastery.empty()) {
      if (format == Format::kScorm) {
        request.mastery = whole(names_.mastery, texts_.mastery, 0, 100);
      } else if (!page_) {
        return refuse(names_.mastery, ": nur mit --format scorm");
      }
    }
    if (texts_.without_solutions) {
      if (format == Format::kQti) {
        request.solutions = QtiSolutions::kWithheld;
      } else if (!page_) {
        return refuse(names_.without_solutions, ": nur mit --format qti");
      }
    }
    read_class_test(request);
    if (error_.empty() && is_package(format) && texts_.output_on_screen) {
      refuse("--format " + std::string(format_name(format).name) +
             ": ein Zip-Archiv gehört nicht auf den Bildschirm; "
             "bitte mit --ausgabe DATEI.zip in eine Datei schreiben");
    }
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
    const bool documents = format == Format::kLatex ||
                           format == Format::kHtml ||
                           format == Format::kPageBody;
    if (page_ && !texts_.class_test) return;
    const bool class_test = texts_.class_test && documents;
    if (!page_) {
      if (texts_.class_test && !documents) {
        return refuse(names_.class_test, ": nur mit --format latex oder html");
      }
      if (texts_.class_test && texts_.grid) {
        return refuse(names_.grid,
                      ": nicht mit --klassenarbeit (der Erwartungshorizont "
                      "hat keine Skizzen)");
      }
      if (!texts_.points.empty() && !class_test && format != Format::kJson) {
        return refuse(names_.points,
                      ": nur mit --klassenarbeit oder --format json");
      }
      for (const auto& [name, text] :
           {std::pair{names_.minutes, &texts_.minutes},
            std::pair{names_.grade_key, &texts_.grade_key}}) {
        if (!text->empty() && !class_test) {
          return refuse(name, ": nur mit --klassenarbeit");
        }
      }
    }
    if (!class_test && format != Format::kJson) return;
    if (!texts_.points.empty()) request.points = step_points();
    if (!class_test || !error_.empty()) return;
    ClassTest test;
    if (request.points) test.points = *request.points;
    if (!texts_.minutes.empty()) {
      test.minutes = whole(names_.minutes, texts_.minutes, 1, kMostMinutes);
    }
    if (!texts_.grade_key.empty()) test.thresholds = grade_thresholds();
    if (error_.empty()) request.class_test = test;
  }

  // "1,1,2,2": the points of |w|, s, A and B, whole numbers from 0 to
  // kMostStepPoints, not all 0 (a test of no points has no grade key).
  StepPoints step_points() {
    StepPoints points;
    const std::vector<std::string> items = comma_list(texts_.points);
    if (items.size() != kSolutionSteps) {
      refuse(names_.points, ": '" + texts_.points +
                                "' sind nicht vier ganze Zahlen mit Komma "
                                "für |w|, s, A und B, etwa 1,1,2,2");
      return points;
    }
    for (size_t i = 0; i < kSolutionSteps; ++i) {
      points.step[i] = whole(names_.points, items[i], 0, kMostStepPoints);
    }
    if (error_.empty() && points.per_task() == 0) {
      refuse(names_.points,
             ": jede Aufgabe hätte 0 Punkte; mindestens ein Schritt braucht "
             "Punkte");
    }
    return points;
  }

  // "85,70,55,40,20": the least percent for the grades 1 to 5, each from 0
  // to 100, strictly falling.
  GradeThresholds grade_thresholds() {
    GradeThresholds thresholds = kDefaultGradeThresholds;
    const std::vector<std::string> items = comma_list(texts_.grade_key);
    if (items.size() != thresholds.size()) {
      refuse(names_.grade_key, ": '" + texts_.grade_key +
                                   "' sind nicht fünf ganze Zahlen mit Komma "
                                   "für die Noten 1 bis 5, etwa "
                                   "85,70,55,40,20");
      return thresholds;
    }
    for (size_t i = 0; i < thresholds.size(); ++i) {
      thresholds[i] = whole(names_.grade_key, items[i], 0, 100);
      if (error_.empty() && i > 0 && thresholds[i] >= thresholds[i - 1]) {
        refuse(names_.grade_key,
               ": die Prozente müssen von Note 1 bis 5 fallen, doch auf " +
                   items[i - 1] + " folgt " + items[i]);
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
  Range filter(std::string_view field, const std::vector<std::string>& given) {
    std::vector<std::string> words = given;
    if (page_ && words.size() == 1) words = page_words(field, words[0]);
    if (words.empty() || !error_.empty()) return TaskFilter::kAll;
    const WholeRange range = read_range(
        field, words[0], words.size() > 1 ? words[1] : "", TaskFilter::kMost);
    if (!range.ok()) refuse(range.error);
    return {range.lo, range.hi};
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
        whole<int>(names_.groups, texts_.groups, 2, kMostGroups);
    if (!error_.empty()) return;
    // All groups together hold at most what one sheet may.
    const uint64_t most = (page_ ? kMostPageTasks : kMostTasks) /
                          static_cast<uint64_t>(request.draw.groups);
    if (request.draw.count > most) {
      return refuse(names_.count, (page_ ? ": mit " + texts_.groups + " Gruppen"
                                         : ": mit --gruppen " + texts_.groups) +
                                      " höchstens " + std::to_string(most) +
                                      " Aufgaben je Gruppe");
    }
    if (is_package(request.format)) {
      if (page_) {
        refuse(names_.groups,
               std::string(": nicht für ") +
                   (request.format == Format::kScorm ? "SCORM" : "QTI") +
                   "-Pakete (möglich: Text, JSON, LaTeX, HTML, Moodle)");
      } else {
        refuse(names_.groups,
               ": nicht mit --format " +
                   std::string(format_name(request.format).name) +
                   " (möglich: text, json, latex, html, moodle)");
      }
    }
  }

  const RequestTexts& texts_;
  Purpose purpose_;
  bool page_;
  const FieldNames& names_;
  std::string error_;
};

// "%41" as 'A'; -1 for no hex digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> form_decoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] != '%') {
      decoded += text[i];
    } else {
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return decoded;
}

}  // namespace

bool is_package(Format format) {
  return format == Format::kScorm || format == Format::kQti;
}

RequestRead read_request(const RequestTexts& texts, Purpose purpose,
                         FrontEnd front_end) {
  return Reader(texts, purpose, front_end).read();
}

std::optional<RequestTexts> read_page_fields(std::string_view encoded,
                                             std::string& error) {
  RequestTexts texts;
  struct Key {
    std::string_view name;
    std::string* text = nullptr;
    std::vector<std::string>* words = nullptr;
    bool* flag = nullptr;
    bool seen = false;
  };
  std::string lower;
  std::string upper;
  std::array<Key, 16> keys = {{
      {"unten", &lower},
      {"oben", &upper},
      {"anzahl", &texts.count},
      {"seed", &texts.seed},
      {"laenge", nullptr, &texts.length},
      {"faktor", nullptr, &texts.s},
      {"abstand", nullptr, &texts.d},
      {"gruppen", &texts.groups},
      {"format", &texts.format},
      {"raster", nullptr, nullptr, &texts.grid},
      {"bestehen", &texts.mastery},
      {"ohne-loesungen", nullptr, nullptr, &texts.without_solutions},
      {"klassenarbeit", nullptr, nullptr, &texts.class_test},
      {"punkte", &texts.points},
      {"zeit", &texts.minutes},
      {"notenschluessel", &texts.grade_key},
  }};
  for (size_t from = 0; from <= encoded.size();) {
    const size_t end = std::min(encoded.find('&', from), encoded.size());
    const std::string_view pair = encoded.substr(from, end - from);
    from = end + 1;
    if (pair.empty()) continue;
    const size_t equals = std::min(pair.find('='), pair.size());
    const std::optional<std::string> name =
        form_decoded(pair.substr(0, equals));
    const std::optional<std::string> value =
        form_decoded(pair.substr(std::min(equals + 1, pair.size())));
    if (!name || !value) {
      error = "Die Anfrage ist nicht lesbar kodiert.";
      return std::nullopt;
    }
    Key* key = nullptr;
    for (Key& k : keys) {
      if (k.name == *name) key = &k;
    }
    if (key == nullptr || key->seen) {
      error = "Unbekannte oder doppelte Angabe „" + *name + "“.";
      return std::nullopt;
    }
    key->seen = true;
    if (key->text != nullptr) {
      *key->text = *value;
    } else if (key->words != nullptr) {
      if (!value->empty()) key->words->push_back(*value);
    } else {
      if (*value != "0" && *value != "1") {
        error =
            std::string(key->name) + ": „" + *value + "“ ist weder 0 noch 1.";
        return std::nullopt;
      }
      *key->flag = *value == "1";
    }
  }
  if (keys[0].seen) texts.lower = lower;
  if (keys[1].seen) texts.upper = upper;
  return texts;
}

RequestRead read_page_request(std::string_view fields, Purpose purpose) {
  RequestRead read;
  const std::optional<RequestTexts> texts =
      read_page_fields(fields, read.error);
  if (texts) read = read_request(*texts, purpose, FrontEnd::kPage);
  return read;
}

std::optional<DrawFailure> draw_failure(const DrawnSheet& drawn,
                                        FrontEnd front_end) {
  if (drawn.drawn()) return std::nullopt;
  const Status::Code code = drawn.error.code();
  return DrawFailure{
      words(drawn.error, front_end),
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
  return info;
}

WrittenSheet write_sheet(const Request& request, const DrawnSheet& drawn,
                         std::string_view page, FrontEnd front_end,
                         Output& out) {
  const SheetInfo info = sheet_info(request, drawn);
  const std::span<const Task> tasks = drawn.tasks;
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
  sheet.files = scorm_package(tasks.size(), info, request.mastery, page);
  if (sheet.files.empty()) {
    sheet.error = front_end == FrontEnd::kCommandLine
                      ? "--format scorm: dieses aufgaben wurde ohne die "
                        "Seite gebaut (erst make web, dann neu bauen)"
                      : "SCORM: die Seite ist unvollständig und kann sich "
                        "nicht selbst einpacken.";
  }
  return sheet;
}

std::string file_name(const Request& request, uint64_t seed) {
  return "aufgabenblatt-" + std::to_string(seed) + "." +
         std::string(format_name(request.format).ending);
}

std::string_view media_type(Format format) {
  return format_name(format).media_type;
}

}  // namespace aufgaben
