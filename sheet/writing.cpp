#include "sheet/writing.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace aufgaben {

void write_plain_number(Output& out, int64_t value) {
  out.append_integer(value);
}

void write_html_number(Output& out, int64_t value) {
  if (value >= 0) {
    out.append_integer(value);
    return;
  }
  // The magnitude in unsigned arithmetic, which holds that of any value.
  write_pieces(out, "&minus;", uint64_t{0} - static_cast<uint64_t>(value));
}

void write_unicode_number(Output& out, int64_t value) {
  if (value >= 0) {
    out.append_integer(value);
    return;
  }
  write_pieces(out, "\u2212", uint64_t{0} - static_cast<uint64_t>(value));
}

void write_piece(Output& out, const StyledPoint& p) {
  const TripleStyle& style = *p.style;
  out.append(style.open);
  style.number(out, p.point[0]);
  out.append(style.between);
  style.number(out, p.point[1]);
  out.append(style.between);
  style.number(out, p.point[2]);
  out.append(style.close);
}

void write_piece(Output& out, const SumOfSquares& squares) {
  for (size_t i = 0; i < squares.w.size(); ++i) {
    const int64_t v = squares.w[i];
    if (i > 0) out.append(" + ");
    if (v < 0) out.append("(");
    squares.number(out, v);
    if (v < 0) out.append(")");
    out.append(squares.power);
  }
}

void write_piece(Output& out, Coordinate c) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", c.value);
  out.append(text);
}

void write_piece(Output& out, const SvgPoint& p) {
  write_pieces(out, " ", p.x, "=\"", Coordinate{p.at.x * p.scale}, "\" ", p.y,
               "=\"", Coordinate{(p.height - p.at.y) * p.scale}, "\"");
}

void write_sheet_header(Output& out, const SheetInfo& info, size_t count,
                        WriteNumber bound, SeedShown seed) {
  write_pieces(out, count, " Aufgaben, ");
  write_bounds_and_seed(out, info, bound, seed);
}

void write_bounds_and_seed(Output& out, const SheetInfo& info,
                           WriteNumber bound, SeedShown seed) {
  out.append("Grenzen ");
  bound(out, info.bounds.lower);
  out.append(" und ");
  bound(out, info.bounds.upper);
  if (seed == SeedShown::kWithoutSeed) return;
  write_pieces(out, ", Seed ", info.seed);
  // The filter, so that the sheet can be drawn again.
  write_filter(out, info.filter, bound);
}

void write_filter(Output& out, const TaskFilter& filter, WriteNumber bound) {
  const auto range = [&](std::string_view name, const Range& r) {
    if (TaskFilter::is_all(r)) return;
    write_pieces(out, ", ", name, " = ");
    bound(out, r.lo);
    if (r.hi != r.lo) {
      out.append(" bis ");
      bound(out, r.hi);
    }
  };
  range("|w|", filter.length);
  range("s", filter.s);
  range("d", filter.d);
  if (filter.ohne_p) out.append(", A und B nicht gleich P");
}

TaskSpan group_tasks(TaskSpan tasks, const SheetInfo& info, size_t group) {
  const size_t each = tasks.size() / static_cast<size_t>(info.groups);
  return tasks.subspan(group * each, each);
}

std::string group_letter(size_t group) {
  return std::string(1, static_cast<char>('A' + group));
}

namespace {

// The statements, or the solutions, of `tasks` in their order, each
// numbered from 1.
void write_statements(TaskSpan tasks, const SheetInfo& info,
                      const SheetLayout& layout, Output& out) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    layout.statement(out, tasks[i], i, info);
  }
}
void write_solutions(TaskSpan tasks, const SheetInfo& info,
                     const SheetLayout& layout, Output& out) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    layout.solution(out, tasks[i], i, info);
  }
}

void write_grouped_sheet(TaskSpan tasks, const SheetInfo& info,
                         const SheetLayout& layout, Output& out) {
  const GroupLayout& groups = layout.groups;
  const auto count = static_cast<size_t>(info.groups);
  out.append(groups.open);
  for (size_t g = 0; g < count; ++g) {
    if (g > 0) out.append(groups.page);
    write_pieces(out, groups.title, group_letter(g), groups.title_end);
    const TaskSpan group = group_tasks(tasks, info, g);
    write_sheet_header(out, info, group.size(), layout.bound);
    out.append(layout.after_header);
    write_statements(group, info, layout, out);
    out.append(groups.end);
  }
  out.append(groups.middle);
  for (size_t g = 0; g < count; ++g) {
    write_pieces(out, groups.solutions, group_letter(g),
                 groups.solutions_title_end);
    const TaskSpan group = group_tasks(tasks, info, g);
    write_solutions(group, info, layout, out);
    out.append(groups.solutions_end);
  }
  out.append(groups.close);
}

// The students' sheet: the tasks alone, each group's on a page of its own.
void write_tasks_alone(TaskSpan tasks, const SheetInfo& info,
                       const SheetLayout& layout, Output& out) {
  const GroupLayout& groups = layout.groups;
  const bool grouped = info.groups > 1;
  out.append(grouped ? groups.open : layout.open);
  for (size_t g = 0; g < static_cast<size_t>(std::max(info.groups, 1)); ++g) {
    if (grouped) {
      if (g > 0) out.append(groups.page);
      write_pieces(out, groups.title, group_letter(g), groups.title_end);
    }
    const TaskSpan group = grouped ? group_tasks(tasks, info, g) : tasks;
    write_sheet_header(out, info, group.size(), layout.bound,
                       SeedShown::kWithoutSeed);
    out.append(layout.after_header);
    write_statements(group, info, layout, out);
    if (grouped) out.append(groups.end);
  }
  out.append(grouped ? groups.close : layout.tasks_close);
}

// The teacher's sheet: the solutions alone, headed with the seed.
void write_solutions_alone(TaskSpan tasks, const SheetInfo& info,
                           const SheetLayout& layout, Output& out) {
  const GroupLayout& groups = layout.groups;
  if (info.groups <= 1) {
    out.append(layout.solutions_open);
    write_sheet_header(out, info, tasks.size(), layout.bound);
    out.append(layout.after_header);
    write_solutions(tasks, info, layout, out);
    out.append(layout.close);
    return;
  }
  write_pieces(out, groups.open, groups.solutions_open);
  for (size_t g = 0; g < static_cast<size_t>(info.groups); ++g) {
    write_pieces(out, groups.solutions, group_letter(g),
                 groups.solutions_title_end, groups.solutions_header);
    const TaskSpan group = group_tasks(tasks, info, g);
    write_sheet_header(out, info, group.size(), layout.bound);
    out.append(layout.after_header);
    write_solutions(group, info, layout, out);
    out.append(groups.solutions_end);
  }
  out.append(groups.close);
}

void write_sheet_part(TaskSpan tasks, const SheetInfo& info,
                      const SheetLayout& layout, Output& out) {
  if (info.content == SheetContent::kTasks) {
    write_tasks_alone(tasks, info, layout, out);
  } else {
    write_solutions_alone(tasks, info, layout, out);
  }
}

}  // namespace

void write_sheet(TaskSpan tasks, const SheetInfo& info,
                 const SheetLayout& layout, Output& out) {
  if (info.content != SheetContent::kTasksAndSolutions) {
    write_sheet_part(tasks, info, layout, out);
    return;
  }
  if (info.groups > 1) {
    write_grouped_sheet(tasks, info, layout, out);
    return;
  }
  out.append(layout.open);
  write_sheet_header(out, info, tasks.size(), layout.bound);
  out.append(layout.after_header);
  write_statements(tasks, info, layout, out);
  out.append(layout.middle);
  write_solutions(tasks, info, layout, out);
  out.append(layout.close);
}

namespace {

// The console program's step `step`, for the text sheet.
void write_text_step(const Task& task, size_t step, const SolutionStyle& style,
                     Output& out) {
  switch (step) {
    case 0:
      write_pieces(out, "|w| = ", style.root,
                   SumOfSquares{task.w, style.point.number, style.power},
                   ") = ", task.length);
      break;
    case 1:
      write_pieces(out, "s = d / |w| = ", task.d, " / ", task.length, " = ",
                   task.s);
      break;
    case 2:
      write_pieces(out, "A = M + s", style.times, "w = ", style.point(task.A));
      break;
    default:
      write_pieces(out, "B = M ", style.minus, " s", style.times,
                   "w = ", style.point(task.B));
      break;
  }
}

}  // namespace

void write_solution_steps(const Task& task, const SolutionStyle& style,
                          Output& out) {
  out.append(style.open);
  for (size_t step = 0; step < kSolutionSteps; ++step) {
    if (step > 0) out.append(style.line_break);
    write_text_step(task, step, style, out);
  }
  out.append(style.close);
}

std::string signed_text(int64_t value) {
  return written([value](Output& out) { write_unicode_number(out, value); });
}

namespace {

using Sign = MathSpelling::Sign;

// A formula of a name alone in running text: "$g$", "<math><mi>g</mi></math>".
void write_name_formula(Output& out, std::string_view letters,
                        const MathSpelling& math) {
  math.open(out);
  math.name(out, letters);
  math.close(out);
}

// The characters of a whole number as written, its sign with them.
size_t characters(int64_t value) {
  size_t count = value < 0 ? 2 : 1;
  for (uint64_t rest = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value)
                                 : static_cast<uint64_t>(value);
       rest >= 10; rest /= 10) {
    ++count;
  }
  return count;
}

// What the step to A or B needs of a line beyond its fixed parts: the
// widest number of each column and the coordinates of the point.
size_t characters(const Point& M, const Point& w, const Point& end) {
  size_t count = 0;
  for (const Point* column : {&M, &w, &end}) {
    size_t widest = 0;
    for (const int64_t v : *column) widest = std::max(widest, characters(v));
    count += widest;
  }
  for (const int64_t v : end) count += characters(v);
  return count;
}
// More than this does not fit beside the rest of the step on an A4 page
// at 11 points (bounds of ±100,000 take 34 and leave room).
constexpr size_t kCharactersInALine = 40;

// OE→ = OM→ ± s·w⃗ = (M) ± s·(w⃗) = (E), also E(…): the step to A (`plus`)
// or to B.
void write_end_point_step(Output& out, const Task& task, std::string_view end,
                          const Point& at, bool plus,
                          const MathSpelling& math) {
  const Sign sign = plus ? Sign::kPlus : Sign::kMinus;
  const std::string to = "O" + std::string(end);
  math.vector(out, to);
  math.align(out);
  math.sign(out, Sign::kEquals);
  math.vector(out, "OM");
  math.sign(out, sign);
  math.name(out, "s");
  math.sign(out, Sign::kTimes);
  math.vector(out, "w");
  math.may_break(out);
  math.sign(out, Sign::kEquals);
  math.column(out, task.M);
  math.may_break(out);
  math.sign(out, sign);
  math.number(out, task.s);
  math.sign(out, Sign::kTimes);
  math.column(out, task.w);
  math.may_break(out);
  math.sign(out, Sign::kEquals);
  math.column(out, at);
  math.then(out, characters(task.M, task.w, at) > kCharactersInALine);
  math.point(out, end, at);
}

// |w⃗|.
void write_length_of_w(Output& out, const MathSpelling& math) {
  math.bars_open(out);
  math.vector(out, "w");
  math.bars_close(out);
}

}  // namespace

void write_task_givens(Output& out, const Task& task,
                       const MathSpelling& math) {
  out.append("Die Gerade ");
  write_name_formula(out, "g", math);
  out.append(" hat den Aufpunkt ");
  math.open(out);
  math.point(out, "P", task.P);
  math.close(out);
  out.append(" und den Richtungsvektor ");
  math.open(out);
  math.vector(out, "w");
  math.sign(out, Sign::kEquals);
  math.column(out, task.w);
  math.close(out);
  out.append(". Der Punkt ");
  math.open(out);
  math.point(out, "M", task.M);
  math.close(out);
  out.append(" liegt auf ");
  write_name_formula(out, "g", math);
  out.append(".");
}

void write_task_question(Output& out, const Task& task,
                         const MathSpelling& math) {
  out.append("Bestimmen Sie die beiden Punkte ");
  write_name_formula(out, "A", math);
  out.append(" und ");
  write_name_formula(out, "B", math);
  out.append(" auf ");
  write_name_formula(out, "g", math);
  out.append(", die von ");
  write_name_formula(out, "M", math);
  out.append(" den Abstand ");
  math.open(out);
  math.name(out, "d");
  math.sign(out, Sign::kEquals);
  math.number(out, static_cast<int64_t>(task.d));
  math.close(out);
  out.append(" haben");
}

namespace {

// The check of the marking scheme: A lies at the distance d from M,
// Probe: |MA→| = |(column)| = √(…) = d.
void write_check_step(Output& out, const Task& task, const MathSpelling& math) {
  const Point ma = vector_MA(task);
  math.words(out, "Probe: ");
  math.bars_open(out);
  math.vector(out, "MA");
  math.bars_close(out);
  math.align(out);
  math.sign(out, Sign::kEquals);
  math.bars_open(out);
  math.column(out, ma);
  math.bars_close(out);
  math.may_break(out);
  math.sign(out, Sign::kEquals);
  math.root_open(out);
  for (size_t i = 0; i < ma.size(); ++i) {
    if (i > 0) math.sign(out, Sign::kPlus);
    math.square(out, ma[i]);
  }
  math.root_close(out);
  math.sign(out, Sign::kEquals);
  math.number(out, static_cast<int64_t>(task.d));
  math.sign(out, Sign::kEquals);
  math.name(out, "d");
}

}  // namespace

void write_solution_step(Output& out, const Task& task, size_t step,
                         const MathSpelling& math) {
  switch (step) {
    case 0:
      write_length_of_w(out, math);
      math.align(out);
      math.sign(out, Sign::kEquals);
      math.root_open(out);
      for (size_t i = 0; i < task.w.size(); ++i) {
        if (i > 0) math.sign(out, Sign::kPlus);
        math.square(out, task.w[i]);
      }
      math.root_close(out);
      math.may_break(out);
      math.sign(out, Sign::kEquals);
      math.number(out, static_cast<int64_t>(task.length));
      break;
    case 1:
      math.name(out, "s");
      math.align(out);
      math.sign(out, Sign::kEquals);
      math.quotient_open(out);
      math.name(out, "d");
      math.quotient_middle(out);
      write_length_of_w(out, math);
      math.quotient_close(out);
      math.may_break(out);
      math.sign(out, Sign::kEquals);
      math.quotient_open(out);
      math.number(out, static_cast<int64_t>(task.d));
      math.quotient_middle(out);
      math.number(out, static_cast<int64_t>(task.length));
      math.quotient_close(out);
      math.sign(out, Sign::kEquals);
      math.number(out, task.s);
      break;
    case 2:
      write_end_point_step(out, task, "A", task.A, true, math);
      break;
    case 3:
      write_end_point_step(out, task, "B", task.B, false, math);
      break;
    default:
      write_check_step(out, task, math);
      break;
  }
}

void write_solution_paragraphs(Output& out, const Task& task,
                               const MathSpelling& math,
                               std::string_view paragraph) {
  for (size_t step = 0; step < kSolutionSteps; ++step) {
    out.append(paragraph);
    math.open(out);
    write_solution_step(out, task, step, math);
    math.close(out);
    out.append("</p>\n");
  }
}

void write_class_test(TaskSpan tasks, const SheetInfo& info,
                      const ClassTestLayout& layout, Output& out) {
  const ClassTest& test = *info.class_test;
  const auto count = static_cast<size_t>(std::max(info.groups, 1));
  out.append(layout.open);
  for (size_t g = 0; g < count && info.content != SheetContent::kSolutions;
       ++g) {
    layout.test(out, group_tasks(tasks, info, g), g, info, test);
  }
  for (size_t g = 0; g < count && info.content != SheetContent::kTasks; ++g) {
    layout.marking(out, group_tasks(tasks, info, g), g, info, test);
  }
  out.append(layout.close);
}

void write_group_title(Output& out, std::string_view what,
                       const SheetInfo& info, size_t group) {
  out.append(what);
  if (info.groups > 1) write_pieces(out, ", Gruppe ", group_letter(group));
}

void write_group_and_time(Output& out, const SheetInfo& info,
                          const ClassTest& test, size_t group,
                          std::string_view between) {
  if (info.groups > 1) write_pieces(out, "Gruppe ", group_letter(group));
  if (test.minutes == 0) return;
  if (info.groups > 1) out.append(between);
  write_pieces(out, "Bearbeitungszeit: ", test.minutes,
               test.minutes == 1 ? " Minute" : " Minuten");
}

void write_grade_key_note(Output& out, int64_t total, const ClassTest& test,
                          std::string_view minus) {
  const bool points = test.scale == GradeScale::kPoints;
  const std::span<const int> thresholds = test.thresholds;
  write_pieces(out, "Von ", total, total == 1 ? " Punkt" : " Punkten", ": ",
               points ? "" : "die Note ", grade_name(test.scale, 0, minus),
               points ? " Notenpunkte" : "", " ab ", thresholds[0],
               " Prozent der Punkte");
  for (size_t grade = 1; grade < thresholds.size(); ++grade) {
    write_pieces(out, ", ", grade_name(test.scale, grade, minus), " ab ",
                 thresholds[grade]);
  }
  write_pieces(out, ", darunter ",
               grade_name(test.scale, thresholds.size(), minus),
               "; auf halbe Punkte abgerundet.");
}

std::string_view grade_heading(GradeScale scale) {
  return scale == GradeScale::kPoints ? "Notenpunkte" : "Note";
}

Point vector_MA(const Task& task) {
  return {task.A[0] - task.M[0], task.A[1] - task.M[1], task.A[2] - task.M[2]};
}

}  // namespace aufgaben
