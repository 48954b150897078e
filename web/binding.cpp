#include "web/binding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>

#include "io/decimal.h"
#include "io/output.h"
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

// The settings read as the page's fields say them, or why they cannot be.
struct Read {
  Bounds bounds;
  uint64_t count = 0;
  std::optional<uint64_t> seed;
  TaskFilter filter;
  std::string error;
};

// A filter field: one number, two, or two with "bis" between them. Sets
// `error` where the text is none of these.
Range read_filter(std::string_view name, std::string_view typed,
                  std::string& error) {
  const std::string text = plain_typing(typed);
  const std::string_view spaced = text;
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < spaced.size()) {
    const size_t start = spaced.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(spaced.find(' ', start), spaced.size());
    words.push_back(spaced.substr(start, end - start));
    at = end;
  }
  if (words.empty()) return TaskFilter::kAll;
  if (words.size() == 3 && words[1] == "bis") words.erase(words.begin() + 1);
  if (words.size() > 2) {
    error = std::string(name) + ": '" + std::string(typed) +
            "' ist weder eine Zahl noch ein Bereich wie 1 bis 3";
    return {};
  }
  const WholeRange range = read_range(
      name, words[0], words.size() > 1 ? words[1] : "", TaskFilter::kMost);
  if (!range.ok()) error = range.error;
  return {range.lo, range.hi};
}

Read read_settings(const Settings& settings, uint64_t default_count) {
  Read read;
  const auto lower = read_whole<int32_t>("Untere Grenze", settings.lower,
                                         INT32_MIN, INT32_MAX);
  const auto upper =
      read_whole<int32_t>("Obere Grenze", settings.upper, INT32_MIN, INT32_MAX);
  if (!lower.ok() || !upper.ok()) {
    read.error = !lower.ok() ? lower.error : upper.error;
    return read;
  }
  if (lower.value > upper.value) {
    read.error = "Grenzen: die untere Grenze " + signed_text(lower.value) +
                 " liegt über der oberen " + signed_text(upper.value);
    return read;
  }
  read.bounds = {lower.value, upper.value};
  read.count = default_count;
  if (!settings.count.empty()) {
    const auto count =
        read_whole<uint64_t>("Anzahl", settings.count, 1, kMostPageTasks);
    if (!count.ok()) {
      read.error = count.error;
      return read;
    }
    read.count = count.value;
  }
  if (!settings.seed.empty()) {
    const auto seed =
        read_whole<uint64_t>("Seed", settings.seed, 0, UINT64_MAX);
    if (!seed.ok()) {
      read.error = seed.error;
      return read;
    }
    read.seed = seed.value;
  }
  read.filter.length = read_filter("Länge |w|", settings.length, read.error);
  if (read.error.empty()) {
    read.filter.s = read_filter("Faktor s", settings.factor, read.error);
  }
  if (read.error.empty()) {
    read.filter.d = read_filter("Abstand d", settings.distance, read.error);
  }
  return read;
}

// The draw for the settings, or the reason there is none in `error`.
DrawnSheet draw(const Read& read, std::string& error) {
  DrawRequest request;
  request.bounds = read.bounds;
  request.count = read.count;
  request.seed = read.seed;
  request.filter = read.filter;
  DrawnSheet drawn = draw_sheet(request);
  switch (drawn.status) {
    case DrawnSheet::Status::kDrawn:
      break;
    case DrawnSheet::Status::kBoundsTooWide:
      error = drawn.error;
      break;
    case DrawnSheet::Status::kNoTasks:
      error = "Zwischen den Grenzen " + signed_text(read.bounds.lower) +
              " und " + signed_text(read.bounds.upper) +
              " gibt es keine Aufgabe" +
              (read.filter.narrows() ? ", die zum Filter passt." : ".");
      break;
  }
  return drawn;
}

void write_document(std::string_view format, std::span<const Task> tasks,
                    const SheetInfo& info, Output& out) {
  if (format == "text") {
    write_text_sheet(tasks, info, out);
  } else if (format == "json") {
    write_json_sheet(tasks, info, out);
  } else if (format == "latex") {
    write_latex_sheet(tasks, info, out);
  } else if (format == "html") {
    write_html_sheet(tasks, info, out);
  } else if (format == "moodle") {
    write_moodle_quiz(tasks, info, out);
  } else {
    write_html_sheet_body(tasks, info, out);
  }
}

bool known_format(std::string_view format) {
  static constexpr std::array<std::string_view, 6> kFormats = {
      "text", "json", "latex", "html", "moodle", "body"};
  return std::find(kFormats.begin(), kFormats.end(), format) != kFormats.end();
}

// "A = …" and the like: a reply's lines without the last line end.
std::string lines(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::string count(const Settings& settings,
                  const std::function<void(double)>& progress) {
  const Read read = read_settings(settings, 1);
  if (!read.error.empty()) return failure(read.error);
  const Bounds bounds = read.bounds;
  const double width = static_cast<double>(bounds.upper) - bounds.lower + 1;
  const Counts counts = count_exercises(bounds, read.filter, [&](int64_t x) {
    if (progress) progress((static_cast<double>(x) - bounds.lower) / width);
  });
  const std::string digits = to_decimal(counts.exercises);
  return std::move(
             ok().text("count", digits)
                 .texts("shown",
                        {"Zwischen " + signed_text(bounds.lower) + " und " +
                             signed_text(bounds.upper) + " gibt es ",
                         grouped_digits(digits),
                         read.filter.narrows()
                             ? " Aufgaben, die zum Filter passen."
                             : " Aufgaben."}))
      .done();
}

std::string sheet(const Settings& settings, std::string_view format,
                  std::string_view grid) {
  const Read read = read_settings(settings, 10);
  if (!read.error.empty()) return failure(read.error);
  if (!known_format(format)) return failure("Unbekanntes Format");
  if (grid != "0" && grid != "1") return failure("Raster: 0 oder 1");
  std::string error;
  const DrawnSheet drawn = draw(read, error);
  if (!error.empty()) return failure(error);
  SheetInfo info;
  info.bounds = read.bounds;
  info.seed = drawn.seed;
  info.grid = grid == "1";
  info.filter = read.filter;
  const std::string document = written(
      [&](Output& out) { write_document(format, drawn.tasks, info, out); });
  return std::move(ok().text("seed", std::to_string(drawn.seed))
                       .texts("notes", drawn.notes)
                       .number("tasks", drawn.tasks.size())
                       .text("document", document))
      .done();
}

std::string figure_style() {
  return std::move(ok().text("css", html_figure_style())).done();
}

std::string package_settings(std::string_view content) {
  const std::optional<PackageSettings> settings =
      read_package_settings(content);
  if (!settings) {
    return failure(
        "Das Lernpaket ist beschädigt: seine Einstellungen sind unlesbar.");
  }
  return std::move(ok().text("unten", settings->lower)
                       .text("oben", settings->upper)
                       .text("anzahl", settings->count)
                       .text("seed", settings->seed)
                       .text("laenge", settings->length)
                       .text("faktor", settings->factor)
                       .text("abstand", settings->distance)
                       .text("bestehen", settings->mastery))
      .done();
}

std::string Practice::start(const Settings& settings) {
  check_.reset();
  tasks_.clear();
  begun_ = right_ = over_ = 0;
  ended_ = false;
  const Read read = read_settings(settings, 5);
  if (!read.error.empty()) return failure(read.error);
  std::string error;
  DrawnSheet drawn = draw(read, error);
  if (!error.empty()) return failure(error);
  tasks_ = std::move(drawn.tasks);
  info_ = SheetInfo{};
  info_.bounds = read.bounds;
  info_.seed = drawn.seed;
  info_.filter = read.filter;
  return std::move(ok().text("seed", std::to_string(drawn.seed))
                       .texts("notes", drawn.notes)
                       .number("tasks", tasks_.size()))
      .done();
}

std::string Practice::next() {
  if (ended_ || begun_ >= tasks_.size()) return finish();
  const Task& task = tasks_[begun_++];
  check_.emplace(task, TaskCheck::Notation::kPage);
  return std::move(ok().text("kind", "task")
                       .number("number", begun_)
                       .number("of", tasks_.size())
                       .text("statement", written([&](Output& out) {
                               write_html_statement(task, out);
                             }))
                       .text("asks", "both"))
      .done();
}

std::string Practice::answer(std::string_view first, std::string_view second) {
  if (!check_ || check_->asks() == TaskCheck::Ask::kDone) {
    return failure("Keine Aufgabe offen");
  }
  const bool both = check_->asks() == TaskCheck::Ask::kBoth;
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
      both ? check_->answer(fields[0].answer.point, fields[1].answer.point)
           : check_->answer_other(fields[0].answer.point);
  static constexpr std::string_view kVerdicts[] = {"right", "one_right",
                                                   "try_again", "solved"};
  static constexpr std::string_view kAsks[] = {"both", "other", "done"};
  JsonObject json = ok();
  json.text("kind", kVerdicts[static_cast<size_t>(reply.verdict)])
      .text("text", lines(reply.text))
      .text("asks", kAsks[static_cast<size_t>(check_->asks())]);
  if (check_->right()) ++right_;
  if (check_->asks() == TaskCheck::Ask::kDone) ++over_;
  if (reply.verdict == TaskCheck::Verdict::kSolved) {
    json.text("solution", written([&](Output& out) {
                out.append("<p>Die Lösung:</p>\n");
                write_html_answer(tasks_[begun_ - 1], begun_ - 1, info_, out);
              }));
  }
  return std::move(json).done();
}

std::string Practice::hint() {
  if (!check_) return failure("Keine Aufgabe offen");
  return std::move(ok().text("kind", "hint").text("text", check_->hint()))
      .done();
}

std::string Practice::finish() {
  check_.reset();
  ended_ = true;
  return std::move(ok().text("kind", "end").text("result", result_line()))
      .done();
}

std::string Practice::report(std::string_view mastery) const {
  const auto percent = read_whole<uint64_t>("Bestehen", mastery, 0, 100);
  if (!percent.ok()) return failure(percent.error);
  const size_t total = tasks_.size();
  const uint64_t score = total == 0 ? 0 : 100 * right_ / total;
  // Over when every task is done or the student has ended early (the
  // tasks left count as not right); a platform that comes back then shows
  // the end, not the next task.
  const bool early = ended_ && over_ < total;
  const char* status = over_ < total && !early  ? "incomplete"
                       : score >= percent.value ? "passed"
                                                : "failed";
  std::string suspend =
      "1;" + std::to_string(over_) + ";" + std::to_string(right_);
  if (early) suspend += ";e";
  return std::move(ok().text("score", std::to_string(score))
                       .text("status", status)
                       .text("suspend", suspend))
      .done();
}

std::string Practice::resume(std::string_view suspend) {
  // "1;done;right", and ";e" after it where the student ended early, as
  // report() writes it.
  constexpr std::string_view kEndedEarly = ";e";
  const bool early = suspend.ends_with(kEndedEarly);
  if (early) suspend.remove_suffix(kEndedEarly.size());
  const size_t first = suspend.find(';');
  const size_t second = suspend.find(';', first + 1);
  if (tasks_.empty() || first == std::string_view::npos ||
      second == std::string_view::npos || suspend.substr(0, first) != "1") {
    return failure("Fortsetzen: unbekannter Stand");
  }
  const auto done = read_whole<uint64_t>(
      "Fortsetzen", suspend.substr(first + 1, second - first - 1), 0,
      early ? tasks_.size() - 1 : tasks_.size());
  if (!done.ok()) return failure(done.error);
  const auto right = read_whole<uint64_t>(
      "Fortsetzen", suspend.substr(second + 1), 0, done.value);
  if (!right.ok()) return failure(right.error);
  check_.reset();
  ended_ = early;
  begun_ = static_cast<size_t>(done.value);
  right_ = static_cast<size_t>(right.value);
  over_ = begun_;
  return std::move(ok()).done();
}

std::string Practice::result_line() const { return result_text(right_, over_); }

}  // namespace aufgaben::web
