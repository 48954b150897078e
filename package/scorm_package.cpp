// The SCORM 1.2 package: the practice page, fixed to one sheet's tasks and
// a mastery score, and the manifest that every learning platform reads
// (Moodle, ILIAS, OpenOlat, itslearning). The page talks to the platform's
// API itself; here it only learns which tasks to ask, through a meta
// element that the page carries empty.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/fields.h"
#include "package/package.h"
#include "sheet/sheet.h"
#include "sheet/writing.h"

namespace aufgaben {
namespace {

// The page's empty placeholder and what fills it.
constexpr std::string_view kPlaceholder =
    "<meta name=\"aufgaben-lernpaket\" content=\"\">";

// The fields a package's settings hold, in the order written; the filters
// only where they narrow anything (the box where ticked), the others
// always.
constexpr std::array<Field, 8> kSettings = {
    Field::kBounds, Field::kCount, Field::kSeed, Field::kMastery,
    Field::kLength, Field::kS,     Field::kD,    Field::kOhneP};

std::string_view key(Field field) { return field_info(field).key; }

// A filter as the page's fields take it ("3", "1 bis 2").
void write_filter(Output& out, Field field, const Range& range) {
  if (TaskFilter::is_all(range)) return;
  write_pieces(out, "&amp;", key(field), "=", range.lo);
  if (range.hi != range.lo) write_pieces(out, "%20bis%20", range.hi);
}

void write_settings(Output& out, size_t count, const SheetInfo& info,
                    int mastery) {
  write_pieces(out, "<meta name=\"aufgaben-lernpaket\" content=\"",
               key(Field::kBounds), "=", info.bounds.lower, ",",
               info.bounds.upper, "&amp;", key(Field::kCount), "=", count,
               "&amp;", key(Field::kSeed), "=", info.seed, "&amp;",
               key(Field::kMastery), "=", mastery);
  write_filter(out, Field::kLength, info.filter.length);
  write_filter(out, Field::kS, info.filter.s);
  write_filter(out, Field::kD, info.filter.d);
  if (info.filter.ohne_p) write_pieces(out, "&amp;", key(Field::kOhneP), "=1");
  out.append("\">");
}

// Students see the title in the platform: it names the bounds alone, no
// seed (with which they could draw the same tasks with their solutions in
// the page) and no filter (which tells steps of the solution).
void write_title(Output& out, size_t count, const SheetInfo& info) {
  out.append("Üben: ");
  write_sheet_header(out, info, count, write_plain_number,
                     SeedShown::kWithoutSeed);
}

void write_manifest(Output& out, size_t count, const SheetInfo& info,
                    int mastery) {
  out.append(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest identifier=\"aufgaben_uebung\" version=\"1.0\" "
      "xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\" "
      "xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 "
      "imscp_rootv1p1p2.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 "
      "adlcp_rootv1p2.xsd\">\n"
      "<metadata><schema>ADL SCORM</schema><schemaversion>1.2</schemaversion>"
      "</metadata>\n<organizations default=\"uebung\">\n"
      "<organization identifier=\"uebung\">\n<title>");
  write_title(out, count, info);
  out.append(
      "</title>\n<item identifier=\"uebung_aufgaben\" identifierref=\"seite\" "
      "isvisible=\"true\">\n<title>");
  write_title(out, count, info);
  write_pieces(out, "</title>\n<adlcp:masteryscore>", mastery,
               "</adlcp:masteryscore>\n</item>\n</organization>\n"
               "</organizations>\n<resources>\n"
               "<resource identifier=\"seite\" type=\"webcontent\" "
               "adlcp:scormtype=\"sco\" href=\"index.html\">\n"
               "<file href=\"index.html\"/>\n</resource>\n</resources>\n"
               "</manifest>\n");
}

// "1%20bis%203" as typed: "1 bis 3". The writer escapes nothing else;
// anything else is kept as it stands, for the fields to judge.
std::string unescaped(std::string_view value) {
  constexpr std::string_view kSpace = "%20";
  std::string text;
  for (size_t at = 0; at < value.size();) {
    if (value.substr(at, kSpace.size()) == kSpace) {
      text += ' ';
      at += kSpace.size();
    } else {
      text += value[at++];
    }
  }
  return text;
}

}  // namespace

std::optional<PackageSettings> read_package_settings(std::string_view content) {
  PackageSettings settings;
  std::string bounds;
  struct Key {
    std::string_view name;
    std::string* value;
    bool required;  // all but the filters and the box
    bool seen = false;
  };
  std::string* const values[] = {
      &bounds,          &settings.count, &settings.seed, &settings.mastery,
      &settings.length, &settings.s,     &settings.d,    &settings.ohne_p};
  std::array<Key, kSettings.size()> keys;
  for (size_t i = 0; i < keys.size(); ++i) {
    const FieldInfo& row = field_info(kSettings[i]);
    keys[i] = {row.key, values[i],
               row.kind != FieldKind::kFilter && row.kind != FieldKind::kBox};
  }
  // Pairs "key=value" between the '&'s; an empty one is no pair either.
  for (size_t from = 0;;) {
    const size_t end = content.find('&', from);
    const std::string_view pair = content.substr(
        from,
        end == std::string_view::npos ? std::string_view::npos : end - from);
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    Key* key = nullptr;
    for (Key& k : keys) {
      if (k.name == pair.substr(0, equals)) key = &k;
    }
    if (key == nullptr || key->seen) return std::nullopt;
    key->seen = true;
    *key->value = unescaped(pair.substr(equals + 1));
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  for (const Key& k : keys) {
    if (k.required && !k.seen) return std::nullopt;
  }
  const size_t comma = bounds.find(',');
  if (comma == std::string::npos) return std::nullopt;
  settings.lower = bounds.substr(0, comma);
  settings.upper = bounds.substr(comma + 1);
  return settings;
}

std::vector<PackageFile> scorm_package(size_t count, const SheetInfo& info,
                                       int mastery, std::string_view page) {
  const size_t at = page.find(kPlaceholder);
  if (at == std::string_view::npos) return {};
  std::vector<PackageFile> files;
  files.push_back(package_file("imsmanifest.xml", [&](Output& out) {
    write_manifest(out, count, info, mastery);
  }));
  files.push_back(package_file("index.html", [&](Output& out) {
    out.append(page.substr(0, at));
    write_settings(out, count, info, mastery);
    out.append(page.substr(at + kPlaceholder.size()));
  }));
  return files;
}

}  // namespace aufgaben
