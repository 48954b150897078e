#include "web/binding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>

#include "io/decimal.h"
#include "io/fields.h"
#include "io/output.h"
#include "package/package.h"
#include "qr/qr_code.h"
#include "request/levels.h"
#include "request/page_form.h"
#include "request/request.h"
#include "request/words.h"
#include "sample/draw.h"
#include "search/search.h"
#include "search/whole_numbers.h"
#include "web/numbers.h"

namespace aufgaben::web {
namespace {

// Builds one JSON object, keys in the order added.
class JsonObject {
 public:
  JsonObject() : text_("{") {}

  JsonObject& text(std::string_view key, std::string_view value) {
    name(key);
    quote(value);
    return *this;
  }
  JsonObject& number(std::string_view key, uint64_t value) {
    name(key);
    text_ += std::to_string(value);
    return *this;
  }
  JsonObject& flag(std::string_view key, bool value) {
    name(key);
    text_ += value ? "true" : "false";
    return *this;
  }
  JsonObject& texts(std::string_view key,
                    const std::vector<std::string>& values) {
    name(key);
    text_ += '[';
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) text_ += ',';
      quote(values[i]);
    }
    text_ += ']';
    return *this;
  }
  // An object made by another JsonObject.
  JsonObject& object(std::string_view key, std::string_view json) {
    name(key);
    text_ += json;
    return *this;
  }
  // [{"name":"imsmanifest.xml","text":"…"},…]: a package's files, whose
  // bytes are UTF-8 text.
  JsonObject& files(std::string_view key,
                    const std::vector<PackageFile>& values) {
    name(key);
    text_ += '[';
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) text_ += ',';
      text_ += "{\"name\":";
      quote(values[i].name);
      text_ += ",\"text\":";
      quote(values[i].bytes);
      text_ += '}';
    }
    text_ += ']';
    return *this;
  }
  std::string done() && {
    text_ += '}';
    return std::move(text_);
  }

 private:
  void name(std::string_view key) {
    if (text_.size() > 1) text_ += ',';
    quote(key);
    text_ += ':';
  }
  // Control characters escaped; everything else, UTF-8 included, as is.
  void quote(std::string_view value) {
    text_ += '"';
    for (const char c : value) {
      switch (c) {
        case '"':
          text_ += "\\\"";
          break;
        case '\\':
          text_ += "\\\\";
          break;
        case '\n':
          text_ += "\\n";
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            text_ += "\\u00";
            text_ += kHex[(c >> 4) & 0xf];
            text_ += kHex[c & 0xf];
          } else {
            text_ += c;
          }
      }
    }
    text_ += '"';
  }

  std::string text_;
};

JsonObject ok() {
  JsonObject json;
  json.flag("ok", true);
  return json;
}

std::string failure(std::string_view error) {
  JsonObject json;
  return std::move(json.flag("ok", false).text("error", error)).done();
}

// {"unten":"-5",…,"raster":false}: a form's fields.
std::string form_json(const std::vector<FormValue>& values) {
  JsonObject json;
  for (const FormValue& value : values) {
    if (value.box) {
      json.flag(value.key, value.ticked);
    } else {
      json.text(value.key, value.text);
    }
  }
  return std::move(json).done();
}

// The draw of a request, or its failure in `error`.
DrawnSheet draw(const Request& request, std::string& error) {
  DrawnSheet drawn = draw_sheet(request.draw);
  if (const std::optional<DrawFailure> failure =
          draw_failure(drawn, request.level, FrontEnd::kPage)) {
    error = failure->error;
  }
  return drawn;
}

// What the person asking is told of a draw, in the page's words.
std::vector<std::string> notes(const DrawnSheet& drawn) {
  std::vector<std::string> told;
  for (const Status& note : drawn.notes) {
    told.push_back(words(note, FrontEnd::kPage));
  }
  return told;
}

// "A = …" and the like: a reply's lines without the last line end.
std::string lines(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::string count(std::string_view fields,
                  const std::function<void(double)>& progress) {
  const RequestRead read = read_page_request(fields, Purpose::kCount);
  if (!read.ok()) return failure(read.error);
  const Bounds bounds = read.request.draw.bounds;
  const TaskFilter& filter = read.request.draw.filter;
  const double width = static_cast<double>(bounds.upper) - bounds.lower + 1;
  const Counts counts = count_exercises(bounds, filter, [&](int64_t x) {
    if (progress) progress((static_cast<double>(x) - bounds.lower) / width);
  });
  const std::string digits = to_decimal(counts.exercises);
  return std::move(
             ok().text("count", digits)
                 .texts("shown",
                        {"Zwischen " + signed_text(bounds.lower) + " und " +
                             signed_text(bounds.upper) + " gibt es ",
                         grouped_digits(digits),
                         filter.narrows() ? " Aufgaben, die zum Filter passen."
                                          : " Aufgaben."}))
      .done();
}

std::string sheet(std::string_view fields, std::string_view page) {
  const RequestRead read = read_page_request(fields, Purpose::kSheet);
  if (!read.ok()) return failure(read.error);
  const Request& request = read.request;
  std::string error;
  const DrawnSheet drawn = draw(request, error);
  if (!error.empty()) return failure(error);
  WrittenSheet written_sheet;
  const std::string document = written([&](Output& out) {
    written_sheet = write_sheet(request, drawn, page, FrontEnd::kPage, out);
  });
  if (!written_sheet.error.empty()) return failure(written_sheet.error);
  JsonObject json = ok();
  json.text("seed", std::to_string(drawn.seed))
      .texts("notes", notes(drawn))
      .number("tasks", drawn.tasks.size())
      .text("name", file_name(request, drawn.seed))
      .text("type", media_type(request.format));
  if (is_zipped(request.format)) {
    json.files("files", written_sheet.files);
  } else {
    json.text("document", document);
  }
  return std::move(json).done();
}

std::string page_facts() {
  // The steps of every solution, without the check of the marking scheme.
  constexpr StepPoints kDefaultPoints;
  JsonObject defaults;
  defaults.text("unten", std::to_string(Bounds{}.lower))
      .text("oben", std::to_string(Bounds{}.upper))
      .text("blatt", std::to_string(kSheetTasks))
      .text("ueben", std::to_string(kPracticeTasks))
      .text("bestehen", std::to_string(kDefaultMastery))
      .text("punkte",
            comma_listed(
                std::span(kDefaultPoints.step).first(kDefaultPoints.steps())))
      .text("notenschluessel", comma_listed(kDefaultGradeThresholds));
  JsonObject forms;
  JsonObject hints;
  for (const std::string_view part : {"blatt", "ueben", "anzahl"}) {
    forms.object(part, form_json(default_form(part)));
    hints.object(part, form_json(form_hints(part)));
  }
  forms.object("downloads", form_json(default_download_form()));
  // The grade key's hint follows the kind of key: fifteen thresholds for
  // tendencies and Notenpunkte, five for the grades.
  JsonObject grade_keys;
  for (size_t i = 0; i < kGradeScaleWords.size(); ++i) {
    grade_keys.text(
        kGradeScaleWords[i],
        comma_listed(default_thresholds(static_cast<GradeScale>(i))));
  }
  // What each level sets, shown under its choice.
  JsonObject levels;
  for (const Level& level : kLevels) {
    levels.text(level.name, level_text(level));
  }
  levels.text(kFollowingLevel, kFollowingLevelText);
  return std::move(ok().text("css", std::string(html_figure_style()) +
                                        std::string(html_class_test_style()))
                       .object("forms", std::move(forms).done())
                       .object("hints", std::move(hints).done())
                       .object("gradeKeyHints", std::move(grade_keys).done())
                       .object("levels", std::move(levels).done())
                       .object("defaults", std::move(defaults).done()))
      .done();
}

std::string package_settings(std::string_view content) {
  const std::optional<PackageSettings> settings =
      read_package_settings(content);
  if (!settings) {
    return failure(
        "Das Lernpaket ist beschädigt: seine Einstellungen sind unlesbar.");
  }
  const auto key = [](Field field) { return field_info(field).key; };
  return std::move(ok().text(kBoundFields[0].key, settings->lower)
                       .text(kBoundFields[1].key, settings->upper)
                       .text(key(Field::kCount), settings->count)
                       .text(key(Field::kSeed), settings->seed)
                       .text(key(Field::kLength), settings->length)
                       .text(key(Field::kS), settings->s)
                       .text(key(Field::kD), settings->d)
                       .flag(key(Field::kOhneP), settings->ohne_p == "1")
                       .text(key(Field::kMastery), settings->mastery))
      .done();
}

std::string read_address(std::string_view hash) {
  const PageAddress read = read_page_address(hash);
  JsonObject json = ok();
  json.text("part", read.part).object("values", form_json(read.values));
  if (read.student) json.flag("student", true);
  if (!read.error.empty()) json.text("error", read.error);
  return std::move(json).done();
}

std::string address(std::string_view part, std::string_view fields) {
  std::string error;
  const std::optional<RequestTexts> texts = read_page_fields(fields, error);
  if (!texts) return failure(error);
  if (!is_page_part(part)) {
    return failure("Unbekannter Teil „" + std::string(part) + "“.");
  }
  return std::move(ok().text("address", page_address(part, *texts))).done();
}

namespace {

// ["x₂"]: the names of a field's wrong coordinates, as the page's replies
// write them.
std::vector<std::string> coordinates(const std::array<bool, 3>& wrong) {
  std::vector<std::string> names;
  for (size_t i = 0; i < wrong.size(); ++i) {
    if (wrong[i]) {
      names.emplace_back(axis_name(i, TaskCheck::Notation::kPage));
    }
  }
  return names;
}

// After a miss, the fields' wrong coordinates: "wrong":{"A":["x₁"],"B":[]}
// while both are asked again or after both ended the task; where one point
// was right and the other is asked for, "from": the field ("A" or "B")
// whose text goes on into the field Punkt, and "wrong":{"Punkt":[…]}, also
// when what was typed at Punkt ended the task; and "mistake", the line
// that names it. Nothing once the task is right.
void add_wrong(JsonObject& json, const TaskCheck& check,
               TaskCheck::Verdict verdict, bool at_punkt) {
  if (verdict == TaskCheck::Verdict::kRight || !check.typed()) return;
  const WrongCoordinates wrong = check.wrong();
  JsonObject fields;
  if (verdict == TaskCheck::Verdict::kOneRight || at_punkt) {
    // The point named right has no wrong coordinate.
    const bool in_b = wrong.a == std::array<bool, 3>{};
    if (!at_punkt) json.text("from", in_b ? "B" : "A");
    fields.texts("Punkt", coordinates(in_b ? wrong.b : wrong.a));
  } else {
    fields.texts("A", coordinates(wrong.a)).texts("B", coordinates(wrong.b));
  }
  json.object("wrong", std::move(fields).done())
      .text("mistake", lines(check.mistake()));
}

// "(1 | −2 | 3)": with real minus signs, as the page writes numbers.
std::string point_text(const Point& p) {
  return written([&p](Output& out) { write_unicode_point(p, out); });
}

// The review at the end of a practice (PracticeSession::review), a row
// per task: [{"number":1,"level":"leicht","verdict":"nicht richtig",
// "right":false,"typed":["(1 | 2 | 3)","(4 | 5 | 6)"],"solution":["(…)",
// "(…)"],"mistake":"Das ist M ± d·w: …"},…]; "level" "" without levels,
// "typed" [] where nothing was typed, "solution" [] where the review shows
// none (Review::shows_solution).
std::string review(const PracticeSession& session) {
  std::string json = "[";
  for (const PracticeSession::Review& row : session.review()) {
    std::vector<std::string> solution;
    if (row.shows_solution()) {
      solution = {point_text(row.task->A), point_text(row.task->B)};
    }
    JsonObject entry;
    const TaskCheck* check = row.check;
    entry.number("number", row.number)
        .text("level", row.level)
        .text("verdict", review_verdict(row))
        .flag("right", check != nullptr && check->right());
    std::vector<std::string> typed;
    if (check != nullptr && check->typed()) {
      typed = {point_text(check->typed_a()), point_text(check->typed_b())};
    }
    entry.texts("typed", typed)
        .texts("solution", solution)
        .text("mistake", check == nullptr ? "" : lines(check->mistake()));
    json += json.size() > 1 ? "," : "";
    json += std::move(entry).done();
  }
  return json + "]";
}

}  // namespace

std::string student_link(std::string_view part, std::string_view fields,
                         std::string_view base) {
  std::string error;
  std::optional<RequestTexts> texts = read_page_fields(fields, error);
  if (!texts) return failure(error);
  if (part != "blatt" && part != "ueben") {
    return failure(
        "Einen Link für Schüler gibt es nur zu einem Blatt oder einer "
        "Übung.");
  }
  if (!texts->groups.empty()) {
    return failure(
        "Ein Link für Schüler übt die Aufgaben eines Blatts ohne Gruppen: "
        "bitte das Feld Gruppen leeren.");
  }
  if (texts->seed.empty()) {
    return failure(
        "Ein Link für Schüler braucht den Seed seiner Aufgaben: erst das "
        "Blatt erstellen oder mit dem Üben beginnen.");
  }
  // The practice of the sheet's tasks: what only a sheet has is no field
  // of a practice, and a sheet's number of tasks stays the sheet's.
  RequestTexts practice = *std::move(texts);
  practice.grid = practice.class_test = practice.without_solutions = false;
  practice.format = practice.mastery = practice.points = practice.minutes =
      practice.grade_key = practice.address = "";
  if (part == "blatt" && practice.count.empty()) {
    practice.count = std::to_string(kSheetTasks);
  }
  const RequestRead read =
      read_request(practice, Purpose::kPractice, FrontEnd::kPage);
  if (!read.ok()) return failure(read.error);
  // Its tasks are fixed by the seed; those of a level that follows the
  // student are not, they follow the answers.
  if (read.request.following_level) {
    return failure(
        "Ein Link für Schüler übt feste Aufgaben: bitte bei Stufe "
        "„automatisch“ eine Stufe wählen oder keine.");
  }
  const std::string address =
      student_address(read.request.draw, read.request.draw.seed.value_or(0));
  const ServedPage served =
      served_page(base, field_info(Field::kAddress).label);
  JsonObject json = ok();
  if (!served.ok()) {
    return std::move(
               json.text("link",
                         std::string(base.substr(0, base.find('#'))) + address)
                   .text("note",
                         "Die Seite ist als Datei geöffnet: diesen Link "
                         "öffnet kein Handy. Für einen QR-Code die Seite auf "
                         "einen Webserver legen und von dort öffnen."))
        .done();
  }
  const std::string link = served.url + address;
  const std::string code = written([&](Output& out) {
    write_qr_svg(make_qr_code(link), "QR-Code des Links für Schüler", "12rem",
                 out);
  });
  return std::move(json.text("link", link).text("qr", code)).done();
}

std::string Practice::start(std::string_view fields) {
  session_ = PracticeSession{};
  tasks_.clear();
  const RequestRead read = read_page_request(fields, Purpose::kPractice);
  if (!read.ok()) return failure(read.error);
  std::string error;
  if (read.request.following_level) {
    LevelsDrawn levels = draw_levels(read.request.draw);
    DrawnSheet& drawn = levels.drawn;
    if (const std::optional<DrawFailure> refused =
            draw_failure(drawn, {}, FrontEnd::kPage)) {
      return failure(refused->error);
    }
    tasks_ = std::move(drawn.tasks);
    std::vector<PracticeSession::Level> by_level;
    TaskSpan rest = tasks_;
    for (size_t i = 0; i < kLevels.size(); ++i) {
      by_level.push_back({kLevels[i].name, rest.first(levels.sizes[i])});
      rest = rest.subspan(levels.sizes[i]);
    }
    session_ = PracticeSession(std::move(by_level),
                               static_cast<size_t>(read.request.draw.count),
                               TaskCheck::Notation::kPage);
    info_ = sheet_info(read.request, drawn);
    return std::move(ok().text("seed", std::to_string(drawn.seed))
                         .texts("notes", notes(drawn))
                         .number("tasks", session_.size()))
        .done();
  }
  DrawnSheet drawn = draw(read.request, error);
  if (!error.empty()) return failure(error);
  tasks_ = std::move(drawn.tasks);
  session_ = PracticeSession(tasks_, TaskCheck::Notation::kPage);
  info_ = sheet_info(read.request, drawn);
  return std::move(ok().text("seed", std::to_string(drawn.seed))
                       .texts("notes", notes(drawn))
                       .number("tasks", tasks_.size()))
      .done();
}

std::string Practice::next() {
  const Task* task = session_.next();
  if (task == nullptr) return finish();
  JsonObject json = ok();
  json.text("kind", "task")
      .number("number", session_.number())
      .number("of", session_.size())
      .text("statement",
            written([&](Output& out) { write_html_statement(*task, out); }))
      .text("asks", "both");
  if (session_.has_levels()) {
    json.text("level", session_.level()).text("note", lines(session_.note()));
  }
  return std::move(json).done();
}

std::string Practice::answer(std::string_view first, std::string_view second) {
  if (session_.asks() == TaskCheck::Ask::kDone) {
    return failure("Keine Aufgabe offen");
  }
  const bool both = session_.asks() == TaskCheck::Ask::kBoth;
  struct Field {
    std::string_view name;
    Answer answer;
  };
  std::vector<Field> fields;
  if (both) {
    fields = {{"A", read_answer(first)}, {"B", read_answer(second)}};
  } else {
    fields = {{"Punkt", read_answer(first)}};
  }
  // As at the console, the fields are read in order: a hint or the end
  // typed into one field comes before what the next holds.
  for (const Field& field : fields) {
    switch (field.answer.kind) {
      case Answer::Kind::kQuit:
        return finish();
      case Answer::Kind::kHint:
        return hint();
      case Answer::Kind::kNoPoint:
        return std::move(ok().text("kind", "no_point")
                             .text("field", field.name)
                             .text("text", kNoPointText))
            .done();
      case Answer::Kind::kPoint:
        break;
    }
  }
  const TaskCheck::Reply reply =
      both ? session_.answer(fields[0].answer.point, fields[1].answer.point)
           : session_.answer_other(fields[0].answer.point);
  static constexpr std::string_view kVerdicts[] = {"right", "one_right",
                                                   "try_again", "solved"};
  static constexpr std::string_view kAsks[] = {"both", "other", "done"};
  JsonObject json = ok();
  json.text("kind", kVerdicts[static_cast<size_t>(reply.verdict)])
      .text("text", lines(reply.text))
      .text("asks", kAsks[static_cast<size_t>(session_.asks())]);
  add_wrong(json, session_.check(), reply.verdict, !both);
  if (reply.verdict == TaskCheck::Verdict::kSolved) {
    json.text("solution", written([&](Output& out) {
                out.append("<p>Die Lösung:</p>\n");
                write_html_answer(session_.task(), session_.number() - 1, info_,
                                  out);
              }));
  }
  return std::move(json).done();
}

std::string Practice::hint() {
  if (!session_.has_task()) return failure("Keine Aufgabe offen");
  return std::move(ok().text("kind", "hint").text("text", session_.hint()))
      .done();
}

std::string Practice::finish() {
  session_.end();
  return std::move(ok().text("kind", "end")
                       .text("result", session_.result())
                       .object("review", review(session_)))
      .done();
}

std::string Practice::report(std::string_view mastery) const {
  const auto percent = read_whole<uint64_t>("Bestehen", mastery, 0, 100);
  if (!percent.ok()) return failure(percent.error);
  const PracticeSession::Progress progress = session_.progress(percent.value);
  return std::move(ok().text("score", std::to_string(progress.score))
                       .text("status", progress.status)
                       .text("suspend", progress.suspend))
      .done();
}

std::string Practice::resume(std::string_view suspend) {
  const std::string error = session_.resume(suspend);
  if (!error.empty()) return failure(error);
  return std::move(ok()).done();
}

}  // namespace aufgaben::web
