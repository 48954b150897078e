// The link for students and the address of a served page: a link read
// back practises exactly the tasks it was made for, whatever the draw;
// what cannot be read, or is no http(s) address, is told.
#include "request/page_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aufgaben {
namespace {

// A form's values as the page hands them to the core, form-encoded.
std::string fields_of(const std::vector<FormValue>& values) {
  std::string fields;
  for (const FormValue& value : values) {
    if (!fields.empty()) fields += '&';
    fields += std::string(value.key) + '=';
    if (value.box) {
      fields += value.ticked ? "1" : "0";
      continue;
    }
    for (const char c : value.text) fields += c == ' ' ? '+' : c;
  }
  return fields;
}

TEST(PageFormTest, AStudentLinkReadBackPractisesExactlyItsTasks) {
  struct Case {
    DrawRequest draw;
    uint64_t seed;
  };
  const auto with = [](Bounds bounds, uint64_t count, TaskFilter filter) {
    DrawRequest draw;
    draw.bounds = bounds;
    draw.count = count;
    draw.filter = filter;
    return draw;
  };
  const Case cases[] = {
      {with({-5, 5}, 5, {}), 0},
      {with({-20, 20}, 12, {{3, 9}, TaskFilter::kAll, TaskFilter::kAll}), 7},
      {with({-1000, 1000}, 1000, {TaskFilter::kAll, {1, 1}, {6, 6}}),
       18446744073709551615u},
      {with({-2147483648, 2147483647}, 1, {{3, 3}, {2, 5}, {1, 2147483647}}),
       42},
      // Without A or B at P, alone and as a level sets it (s from 2, d
      // from 12).
      {with({-10, 10}, 6,
            {TaskFilter::kAll, TaskFilter::kAll, TaskFilter::kAll, true}),
       3},
      {with({-10, 10}, 6,
            {TaskFilter::kAll,
             {2, TaskFilter::kMost},
             {12, TaskFilter::kMost},
             true}),
       4},
  };
  for (const Case& c : cases) {
    const std::string link = student_address(c.draw, c.seed);
    const std::string shown = std::to_string(c.seed);
    ASSERT_TRUE(link.starts_with("#s=")) << link;
    EXPECT_EQ(link.find("seed"), std::string::npos) << link;
    const PageAddress read = read_page_address(link);
    EXPECT_TRUE(read.student) << link;
    EXPECT_EQ(read.part, "ueben") << link;
    ASSERT_EQ(read.error, "") << link;
    const RequestRead practice =
        read_page_request(fields_of(read.values), Purpose::kPractice);
    ASSERT_TRUE(practice.ok()) << link << ": " << practice.error;
    const DrawRequest& back = practice.request.draw;
    EXPECT_EQ(back.bounds.lower, c.draw.bounds.lower) << link;
    EXPECT_EQ(back.bounds.upper, c.draw.bounds.upper) << link;
    EXPECT_EQ(back.count, c.draw.count) << link;
    EXPECT_EQ(back.seed, c.seed) << link;
    for (const auto& [got, want] :
         {std::pair{back.filter.length, c.draw.filter.length},
          std::pair{back.filter.s, c.draw.filter.s},
          std::pair{back.filter.d, c.draw.filter.d}}) {
      EXPECT_EQ(got.lo, want.lo) << link;
      EXPECT_EQ(got.hi, want.hi) << link;
    }
    EXPECT_EQ(back.filter.ohne_p, c.draw.filter.ohne_p) << link;
    // A teacher's address of the same practice is no link for students.
    EXPECT_FALSE(read_page_address("#ueben&seed=" + shown).student);
  }
}

TEST(PageFormTest, AStudentLinkThatCannotBeReadIsToldAndOpensNoPractice) {
  // Not base64url; no bytes; a length no bytes have; bits left over; the
  // fields of a practice that its form does not hold ("raster=1").
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"#s=*", "Der Link für Schüler ist nicht lesbar."},
      {"#s=", "Der Link für Schüler ist nicht lesbar."},
      {"#s=QUJDR", "Der Link für Schüler ist nicht lesbar."},
      {"#s=QR", "Der Link für Schüler ist nicht lesbar."},
      {"#s=cmFzdGVyPTE", "Unbekannte Angabe „raster“ in der Adresse"},
  };
  for (const auto& [hash, error] : cases) {
    const PageAddress read = read_page_address(hash);
    EXPECT_TRUE(read.error.starts_with(error)) << hash << ": " << read.error;
    EXPECT_TRUE(read.part != "ueben" || read.student) << hash;
  }
}

TEST(PageFormTest, AServedPageIsAnHttpAddressReadyForALink) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"https://schule.example/aufgaben.html",
       "https://schule.example/aufgaben.html"},
      {"HTTP://schule.example", "http://schule.example"},
      {"https://schule.example/a.html?kurs=9b&jahr=2026",
       "https://schule.example/a.html?kurs=9b&jahr=2026"},
      {"https://schule.example/aufgaben.html#ueben&seed=3",
       "https://schule.example/aufgaben.html"},
      {"https://schule.example/übung/a.html",
       "https://schule.example/%C3%BCbung/a.html"},
      {"https://schule.example/{a}", "https://schule.example/%7Ba%7D"},
  };
  for (const auto& [typed, url] : cases) {
    const ServedPage page = served_page(typed, "--adresse");
    EXPECT_EQ(page.error, "") << typed;
    EXPECT_EQ(page.url, url) << typed;
  }
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"file:///home/lehrer/aufgaben.html", "keine Adresse mit http://"},
      {"schule.example/aufgaben.html", "keine Adresse mit http://"},
      {"javascript://x", "keine Adresse mit http://"},
      {"https://", "nennt keinen Rechner"},
      {"https:///aufgaben.html", "nennt keinen Rechner"},
      {"https://schule.example/a b.html", "Leer- oder Steuerzeichen"},
      {"https://schule.example/a\tb.html", "Leer- oder Steuerzeichen"},
  };
  for (const auto& [typed, why] : refused) {
    const ServedPage page = served_page(typed, "--adresse");
    EXPECT_TRUE(page.error.starts_with("--adresse: „")) << typed;
    EXPECT_NE(page.error.find(why), std::string::npos)
        << typed << ": " << page.error;
  }
}

}  // namespace
}  // namespace aufgaben
