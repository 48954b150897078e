#include "practice/practice.h"

#include <string>

#include "practice/check.h"
#include "sheet/sheet.h"

namespace aufgaben {
namespace {

enum class Outcome { kRight, kWrong, kQuit, kEnd };

// One task at the console: prompts, reads and shows what its TaskCheck says.
class Session {
 public:
  Session(const Task& task, LineSource& input, Output& out)
      : task_(task), check_(task), input_(input), out_(out) {}

  Outcome run() {
    while (check_.asks() != TaskCheck::Ask::kDone) {
      TaskCheck::Reply reply;
      if (check_.asks() == TaskCheck::Ask::kBoth) {
        const Answer a = ask("A = ");
        if (a.kind != Answer::Kind::kPoint) return stop(a);
        const Answer b = ask("B = ");
        if (b.kind != Answer::Kind::kPoint) return stop(b);
        reply = check_.answer(a.point, b.point);
      } else {
        const Answer c = ask("Punkt = ");
        if (c.kind != Answer::Kind::kPoint) return stop(c);
        reply = check_.answer_other(c.point);
      }
      out_.append(reply.text);
    }
    if (check_.right()) return Outcome::kRight;
    out_.append("Die Loesung:\n");
    write_text_solution(task_, out_);
    return Outcome::kWrong;
  }

 private:
  static Outcome stop(const Answer& answer) {
    return answer.kind == Answer::Kind::kQuit ? Outcome::kQuit : Outcome::kEnd;
  }

  // A point, or the end (kEnd, also once nobody reads the prompts) or "q".
  Answer ask(std::string_view prompt) {
    while (true) {
      out_.append(prompt);
      out_.flush();
      // Nobody sees the prompt: waiting for an answer would be in vain.
      if (out_.failed()) return {Answer::Kind::kNoPoint};
      const std::optional<std::string_view> line = input_.read_line();
      if (!line) {
        out_.append("\n");
        return {Answer::Kind::kNoPoint};
      }
      const Answer answer = read_answer(*line);
      switch (answer.kind) {
        case Answer::Kind::kPoint:
        case Answer::Kind::kQuit:
          return answer;
        case Answer::Kind::kHint:
          out_.append(check_.hint());
          out_.append("\n");
          break;
        case Answer::Kind::kNoPoint:
          out_.append(kNoPointText);
          out_.append("\n");
          break;
      }
    }
  }

  const Task& task_;
  TaskCheck check_;
  LineSource& input_;
  Output& out_;
};

}  // namespace

int run_practice(std::span<const Task> tasks, LineSource& input, Output& out) {
  uint64_t right = 0;
  uint64_t finished = 0;
  for (size_t i = 0; i < tasks.size(); ++i) {
    out.append(i == 0 ? "Aufgabe " : "\nAufgabe ");
    out.append_integer(static_cast<uint64_t>(i + 1));
    out.append(" von ");
    out.append_integer(static_cast<uint64_t>(tasks.size()));
    out.append("\n");
    write_text_statement(tasks[i], out);
    const Outcome outcome = Session(tasks[i], input, out).run();
    if (outcome == Outcome::kQuit || outcome == Outcome::kEnd) break;
    ++finished;
    if (outcome == Outcome::kRight) ++right;
  }
  out.append(result_text(right, finished));
  out.append("\n");
  out.flush();
  return 0;
}

}  // namespace aufgaben
