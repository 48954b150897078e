/*
 * Drives a PracticeSession from a line source to an output until the tasks run out or the student
 * leaves. run_session prints a heading and the statement, then hands the task to a short-lived
 * TaskAtConsole. Its ask answers hints and unreadable lines with a new prompt, so run sees either
 * a point or a reason to stop. Judging is left to the session; the code here turns its state into
 * prompts and text. The two run_practice functions differ in how they build the session and share
 * the rest, down to the result line and the review.
 */
#include "practice/practice.h"

#include <string>

#include "practice/check.h"
#include "practice/session.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

// The running task of `session` at the console: prompts, reads and shows
// what its check says, until the task is over or the student leaves.
class TaskAtConsole {
 public:
  TaskAtConsole(PracticeSession& session, LineSource& input, Output& out)
      : session_(session), input_(input), out_(out) {}

  // False where the student left: "q", the end of input, or nobody reads.
  bool run() {
    while (session_.asks() != TaskCheck::Ask::kDone) {
      TaskCheck::Reply reply;
      if (session_.asks() == TaskCheck::Ask::kBoth) {
        const Answer a = ask("A = ");
        if (a.kind != Answer::Kind::kPoint) return false;
        const Answer b = ask("B = ");
        // Leaving at B drops the point already typed for A: the session gets a whole pair or
        // nothing, so a half-typed answer uses up no try.
        if (b.kind != Answer::Kind::kPoint) return false;
        reply = session_.answer(a.point, b.point);
      } else {
        const Answer c = ask("Punkt = ");
        if (c.kind != Answer::Kind::kPoint) return false;
        reply = session_.answer_other(c.point);
      }
      out_.append(reply.text);
      // The reply's text is empty after the second miss, so the solution is written here from the
      // task.
      if (reply.verdict == TaskCheck::Verdict::kSolved) {
        out_.append("Die Loesung:\n");
        write_text_solution(session_.task(), out_);
      }
    }
    return true;
  }

 private:
  // A point, or the end (kNoPoint, also once nobody reads the prompts) or
  // "q".
  Answer ask(std::string_view prompt) {
    while (true) {
      out_.append(prompt);
      // The prompt has no line end, so it is pushed out before the read blocks. Flushing before
      // failed() also lets a broken output show at this prompt.
      out_.flush();
      // Nobody sees the prompt: waiting for an answer would be in vain.
      if (out_.failed()) return {Answer::Kind::kNoPoint};
      const std::optional<std::string_view> line = input_.read_line();
      if (!line) {
        // Ends the prompt's open line, so that what follows starts on a line of its own.
        out_.append("\n");
        return {Answer::Kind::kNoPoint};
      }
      const Answer answer = read_answer(*line);
      switch (answer.kind) {
        case Answer::Kind::kPoint:
        case Answer::Kind::kQuit:
          return answer;
        case Answer::Kind::kHint:
          out_.append(session_.hint());
          out_.append("\n");
          break;
        case Answer::Kind::kNoPoint:
          out_.append(kNoPointText);
          out_.append("\n");
          break;
      }
    }
  }

  PracticeSession& session_;
  LineSource& input_;
  Output& out_;
};

// "A = (1|2|3), B = (4|5|6)".
void write_points(const Point& a, const Point& b, Output& out) {
  out.append("A = ");
  write_text_point(a, out);
  out.append(", B = ");
  write_text_point(b, out);
}

void run_session(PracticeSession& session, LineSource& input, Output& out) {
  while (const Task* task = session.next()) {
    out.append(session.number() == 1 ? "Aufgabe " : "\nAufgabe ");
    out.append_integer(static_cast<uint64_t>(session.number()));
    out.append(" von ");
    out.append_integer(static_cast<uint64_t>(session.size()));
    if (session.has_levels()) {
      out.append(" (Stufe ");
      out.append(session.level());
      out.append(")");
    }
    out.append("\n");
    out.append(session.note());
    write_text_statement(*task, out);
    // Without end() the loop would go on to the next task after "q"; with it the result and the
    // review still follow.
    if (!TaskAtConsole(session, input, out).run()) session.end();
  }
  out.append(session.result());
  out.append("\n");
  write_text_review(session, out);
  out.flush();
}

}  // namespace

void write_text_review(const PracticeSession& session, Output& out) {
  const std::vector<PracticeSession::Review> rows = session.review();
  if (rows.empty()) return;
  out.append("\nRueckblick\n");
  for (const PracticeSession::Review& row : rows) {
    out.append("Aufgabe ");
    out.append_integer(static_cast<uint64_t>(row.number));
    if (!row.level.empty()) {
      out.append(" (Stufe ");
      out.append(row.level);
      out.append(")");
    }
    out.append(": ");
    out.append(review_verdict(row));
    out.append("\n");
    // A row may come without a check, and a check may have nothing typed; both skip the line.
    if (row.check != nullptr && row.check->typed()) {
      out.append("  eingegeben: ");
      write_points(row.check->typed_a(), row.check->typed_b(), out);
      out.append("\n");
    }
    if (row.shows_solution()) {
      out.append("  richtig:    ");
      write_points(row.task->A, row.task->B, out);
      out.append("\n");
    }
    if (row.check != nullptr) {
      if (const std::string mistake = row.check->mistake(); !mistake.empty()) {
        out.append("  ");
        // The mistake brings its own line end, so none is added, unlike in the lines above.
        out.append(mistake);
      }
    }
  }
}

int run_practice(TaskSpan tasks, LineSource& input, Output& out) {
  PracticeSession session(tasks, TaskCheck::Notation::kConsole);
  run_session(session, input, out);
  return 0;
}

int run_practice(std::vector<PracticeSession::Level> levels, size_t count,
                 LineSource& input, Output& out) {
  PracticeSession session(std::move(levels), count,
                          TaskCheck::Notation::kConsole);
  run_session(session, input, out);
  return 0;
}

}  // namespace aufgaben
