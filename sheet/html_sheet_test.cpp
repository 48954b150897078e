#include <gtest/gtest.h>

#include <string>

#include "sheet/sheet.h"
#include "testing/string_sink.h"

namespace aufgaben {
namespace {

// The text of the sketch's <desc>, with the HTML sheet's entities.
std::string description(const Task& task) {
  StringSink sink;
  {
    Output out(sink);
    SheetInfo info;
    info.bounds = {-20, 20};
    info.seed = 1;
    write_html_answer(task, 0, info, out);
  }
  const size_t open = sink.text.find("<desc>");
  const size_t close = sink.text.find("</desc>");
  if (open == std::string::npos || close == std::string::npos) return "";
  return sink.text.substr(open + 6, close - open - 6);
}

TEST(HtmlSheetTest, SketchDescriptionNamesThePointsInTheirOrderAlongG) {
  // P = (0, 5, −5) and w = (1, 2, −2) throughout; t and s move the points.
  struct Case {
    int64_t t;
    int64_t s;
    std::string order;
  };
  const Case cases[] = {
      {3, 1,
       "P(0&nbsp;|&nbsp;5&nbsp;|&nbsp;&minus;5), B(2&nbsp;|&nbsp;9&nbsp;|"
       "&nbsp;&minus;9), M(3&nbsp;|&nbsp;11&nbsp;|&nbsp;&minus;11) und "
       "A(4&nbsp;|&nbsp;13&nbsp;|&nbsp;&minus;13)"},
      {-6, 1,
       "B(&minus;7&nbsp;|&nbsp;&minus;9&nbsp;|&nbsp;9), M(&minus;6&nbsp;|"
       "&nbsp;&minus;7&nbsp;|&nbsp;7), A(&minus;5&nbsp;|&nbsp;&minus;5&nbsp;"
       "|&nbsp;5) und P(0&nbsp;|&nbsp;5&nbsp;|&nbsp;&minus;5)"},
      {-1, 1,
       "B(&minus;2&nbsp;|&nbsp;1&nbsp;|&nbsp;&minus;1), M(&minus;1&nbsp;|"
       "&nbsp;3&nbsp;|&nbsp;&minus;3) und A = P(0&nbsp;|&nbsp;5&nbsp;|&nbsp;"
       "&minus;5)"},
      {3, 3,
       "B = P(0&nbsp;|&nbsp;5&nbsp;|&nbsp;&minus;5), M(3&nbsp;|&nbsp;11&nbsp;"
       "|&nbsp;&minus;11) und A(6&nbsp;|&nbsp;17&nbsp;|&nbsp;&minus;17)"},
  };
  for (const Case& c : cases) {
    const std::optional<Task> task =
        make_task({-20, 20}, {0, 5, -5}, {1, 2, -2}, c.t, c.s);
    ASSERT_TRUE(task) << "t = " << c.t << ", s = " << c.s;
    EXPECT_EQ(
        description(*task),
        "Auf g liegen in Richtung von w&#x20D7; nacheinander " + c.order +
            ". A und B haben von M den Abstand d = " + std::to_string(3 * c.s) +
            ", A in Richtung von w&#x20D7;, B entgegen.")
        << "t = " << c.t << ", s = " << c.s;
  }
}

}  // namespace
}  // namespace aufgaben
