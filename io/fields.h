// The fields a person fills in, each once: its key (in the page's address,
// its form and a SCORM package's settings), its option of aufgaben, the
// label by which the page names it in its errors, what it holds and what
// stands where nothing is typed. aufgaben's options (cli/options.cpp), the
// reading of a request and its errors (request/), the page's form and
// address (request/page_form.h) and a package's settings
// (package/scorm_package.cpp) all name a field from here, so that a field
// is added or renamed in one row.
//
// The bounds are one field of two numbers: one option with two values
// ("--grenzen -5 5"), one key of the address and of a package
// ("grenzen=-5,5"), but two fields of the page's form, each with its key
// and label (kBoundFields).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace aufgaben {

enum class Field : uint8_t {
  kBounds,
  kCount,
  kSeed,
  kGrid,
  kGroups,
  kClassTest,
  kPoints,
  kMinutes,
  kGradeKey,
  kGradeScale,
  kTitle,
  kHeaderLine,
  kLength,
  kS,
  kD,
  kFormat,
  kMastery,
  kWithoutSolutions,
  kOnlySolutions,
  kContent,
  kOhneP,
  kLevel,
  kAddress,
};

// What a field holds, and so how it is typed and read.
enum class FieldKind : uint8_t {
  kBounds,   // two whole numbers, the lower and the upper bound
  kWhole,    // a whole number
  kFilter,   // a whole number or a range: the command line's one or two
             // words, the page's "3", "1 2" or "1 bis 3"
  kBox,      // given or not: aufgaben's flag, the page's box ("0" or "1")
  kChoice,   // one word of a list (the format, the kind of grade key)
  kText,     // a line of free text (a class test's title)
  kList,     // whole numbers with commas ("1,1,2,2")
  kAddress,  // a web address, http:// or https://
};

// The parts of the page, as bits: whose form (and so whose address)
// holds a field.
inline constexpr uint8_t kOnSheet = 1;     // #blatt
inline constexpr uint8_t kOnPractice = 2;  // #ueben
inline constexpr uint8_t kOnCount = 4;     // #anzahl
// Not the page's at all: aufgaben alone asks for it (the page knows where
// it is served from itself).
inline constexpr uint8_t kOnCommandLineOnly = 8;

struct FieldInfo {
  Field field;
  std::string_view key;
  std::string_view option;
  std::string_view label;
  FieldKind kind;
  // Where nothing is typed; empty where that means none (no filter, a seed
  // drawn at random). The count's for a sheet; a practice's is
  // practice_default.
  std::string_view default_text;
  // The parts whose form and address hold the field; 0 for those the page
  // asks only for a download (the pass mark, the format).
  uint8_t parts;
  // Written into the address even where empty ("anzahl=").
  bool always_in_address;
  // The page shows the default as the empty field's hint rather than as
  // its value, so that the address leaves the field out until one is
  // typed ("leer: die Vorgabe").
  bool hint;
  std::string_view practice_default = {};
  // A box that the page's form shows ticked where it is opened plainly
  // (no address); an address that leaves its key out leaves it unticked,
  // as every address did before the box was there.
  bool ticked_on_plain_page = false;
};

// In the order in which the page writes its address.
// A link for students (request/page_form.h) carries the fields of the
// practice (kOnPractice), encoded.
inline constexpr std::array<FieldInfo, 23> kFields = {{
    // Its defaults are its two fields' (kBoundFields).
    {Field::kBounds, "grenzen", "--grenzen", "Grenzen", FieldKind::kBounds, "",
     kOnSheet | kOnPractice | kOnCount, true, false},
    {Field::kCount, "anzahl", "--anzahl", "Anzahl", FieldKind::kWhole, "10",
     kOnSheet | kOnPractice, true, false, "5"},
    {Field::kSeed, "seed", "--seed", "Seed", FieldKind::kWhole, "",
     kOnSheet | kOnPractice, false, false},
    {Field::kGrid, "raster", "--raster", "Raster", FieldKind::kBox, "",
     kOnSheet, false, false},
    {Field::kGroups, "gruppen", "--gruppen", "Gruppen", FieldKind::kWhole, "",
     kOnSheet, false, false},
    {Field::kClassTest, "klassenarbeit", "--klassenarbeit", "Klassenarbeit",
     FieldKind::kBox, "", kOnSheet, false, false},
    {Field::kPoints, "punkte", "--punkte", "Punkte", FieldKind::kList,
     "1,1,1,1", kOnSheet, false, true},
    {Field::kMinutes, "zeit", "--zeit", "Zeit", FieldKind::kWhole, "", kOnSheet,
     false, false},
    {Field::kGradeKey, "notenschluessel", "--notenschluessel", "Notenschlüssel",
     FieldKind::kList, "85,70,55,40,20", kOnSheet, false, true},
    // The page's select of kGradeScaleWords; aufgaben's two flags, one for
    // each word but the first.
    {Field::kGradeScale, "notenart", "--tendenzen, --notenpunkte", "Notenart",
     FieldKind::kChoice, "", kOnSheet, false, false},
    {Field::kTitle, "titel", "--titel", "Titel", FieldKind::kText,
     "Klassenarbeit", kOnSheet, false, true},
    {Field::kHeaderLine, "kopfzeile", "--kopfzeile", "Kopfzeile",
     FieldKind::kText, "", kOnSheet, false, false},
    {Field::kLength, "laenge", "--laenge", "Länge |w|", FieldKind::kFilter, "",
     kOnSheet | kOnPractice | kOnCount, false, false},
    {Field::kS, "faktor", "--faktor", "Faktor s", FieldKind::kFilter, "",
     kOnSheet | kOnPractice | kOnCount, false, false},
    {Field::kD, "abstand", "--abstand", "Abstand d", FieldKind::kFilter, "",
     kOnSheet | kOnPractice | kOnCount, false, false},
    {Field::kFormat, "format", "--format", "Format", FieldKind::kChoice, "text",
     0, false, false},
    {Field::kMastery, "bestehen", "--bestehen", "Bestehen", FieldKind::kWhole,
     "50", 0, false, false},
    // aufgaben's tasks alone (text, LaTeX, HTML) or a QTI test without its
    // solutions; the page's box is QTI's alone (its sheet has kContent).
    {Field::kWithoutSolutions, "ohne-loesungen", "--ohne-loesungen",
     "Ohne Lösungen", FieldKind::kBox, "", 0, false, false},
    // aufgaben's solutions alone (text, LaTeX, HTML); the page has kContent.
    {Field::kOnlySolutions, "nur-loesungen", "--nur-loesungen", "Nur Lösungen",
     FieldKind::kBox, "", 0, false, false},
    // The page's choice of what its sheet holds (kContentChoices); aufgaben
    // says it by kWithoutSolutions and kOnlySolutions, so it has no option.
    {Field::kContent, "inhalt", "", "Inhalt", FieldKind::kChoice, "", kOnSheet,
     false, false},
    {Field::kOhneP,
     "ohne-p",
     "--ohne-p",
     "A und B nicht gleich P",
     FieldKind::kBox,
     "",
     kOnSheet | kOnPractice | kOnCount,
     false,
     false,
     {},
     true},
    {Field::kLevel, "stufe", "--stufe", "Stufe", FieldKind::kChoice, "",
     kOnSheet | kOnPractice | kOnCount, false, false},
    // Where the page is served: the sheets' QR code and `--format link`
    // lead there, to the practice of their tasks.
    {Field::kAddress, "adresse", "--adresse", "Adresse der Seite",
     FieldKind::kAddress, "", kOnCommandLineOnly, false, false},
}};

// What the page's sheet holds, as its field kContent says it: the tasks and
// their solutions (empty, the default), the tasks alone, the solutions
// alone; in this order.
inline constexpr std::array<std::string_view, 3> kContentChoices = {
    "", "aufgaben", "loesungen"};
// The kinds of grade key (Field::kGradeScale) as the page's select and
// the address name them, in the order of GradeScale (sheet/class_test.h):
// the grades 1 to 6 (nothing chosen), with tendencies, Notenpunkte.
// aufgaben's flags are these words after "--".
inline constexpr std::array<std::string_view, 3> kGradeScaleWords = {
    "", "tendenzen", "notenpunkte"};

// The bounds' two fields of the page's form: key, label, default.
struct BoundField {
  std::string_view key;
  std::string_view label;
  std::string_view default_text;
};
inline constexpr std::array<BoundField, 2> kBoundFields = {{
    {"unten", "Untere Grenze", "-5"},
    {"oben", "Obere Grenze", "5"},
}};

// field_info finds a field's row by its value.
static_assert([] {
  for (size_t i = 0; i < kFields.size(); ++i) {
    if (kFields[i].field != static_cast<Field>(i)) return false;
  }
  return true;
}());

constexpr const FieldInfo& field_info(Field field) {
  return kFields[static_cast<size_t>(field)];
}

}  // namespace aufgaben
