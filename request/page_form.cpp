/*
 * Turns the page's fields into address text and back, driven by the table kFields, whose rows say
 * which part a field belongs to and how it is written. Reading splits an address at '&' and '=',
 * decodes each piece and lays it over a form that starts at its defaults. Writing walks the same
 * table and encodes what RequestTexts holds. A student link wraps the practice's address in
 * base64url and is read by sending the unwrapped text through the ordinary reader. The page's
 * submitted fields take a path of their own, with form encoding and a stricter rule on repeated
 * keys. Errors come back as German sentences, not exceptions.
 */
#include "request/page_form.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "io/fields.h"

namespace aufgaben {
namespace {

// The page's parts by their names in the address, the first opened where
// the address names none.
struct PagePart {
  std::string_view name;
  // Tested against FieldInfo::parts as a mask. It must not be 0, which part_bit returns for an
  // unknown name.
  uint8_t bit;
};
// The order is also that of the names in the error sentence. The default part is a literal in
// PageAddress, not read from here, so a renamed first entry has to be changed there too.
constexpr std::array<PagePart, 3> kPageParts = {{
    {"blatt", kOnSheet},
    {"ueben", kOnPractice},
    {"anzahl", kOnCount},
}};

// The comparison is exact, so "Blatt" is unknown. Callers take 0 as "no such part" and have to
// test it before passing it to defaults_of, where 0 has another meaning.
uint8_t part_bit(std::string_view part) {
  for (const PagePart& known : kPageParts) {
    if (known.name == part) return known.bit;
  }
  return 0;
}

// Where a field's text lies in RequestTexts (the bounds' two in `lower`
// and `upper`, which read_page_fields fills itself): a text, the words of
// a filter or a box, const where the texts are.
template <typename Text, typename Words, typename Box>
struct Slot {
  // For every field but the bounds exactly one of the three pointers is set, and callers find the
  // field's kind by testing which.
  Text* text = nullptr;
  Words* words = nullptr;
  Box* box = nullptr;
};
// The doubled parentheses in the decltypes matter: they give the type of the member as an
// expression of `texts`, const included. So one template yields pointers to const for page_address
// and writable ones for read_page_fields.
template <typename Texts>
auto slot_of(Texts& texts, Field field) {
  using Text = std::remove_reference_t<decltype((texts.count))>;
  using Words = std::remove_reference_t<decltype((texts.length))>;
  using Box = std::remove_reference_t<decltype((texts.grid))>;
  Slot<Text, Words, Box> slot;
  // Each new Field needs its case here: a field without one comes back with three null pointers,
  // and the callers dereference the last kind without testing it.
  switch (field) {
    case Field::kBounds:
      break;
    case Field::kCount:
      slot.text = &texts.count;
      break;
    case Field::kSeed:
      slot.text = &texts.seed;
      break;
    case Field::kGrid:
      slot.box = &texts.grid;
      break;
    case Field::kGroups:
      slot.text = &texts.groups;
      break;
    case Field::kClassTest:
      slot.box = &texts.class_test;
      break;
    case Field::kPoints:
      slot.text = &texts.points;
      break;
    case Field::kMinutes:
      slot.text = &texts.minutes;
      break;
    case Field::kGradeKey:
      slot.text = &texts.grade_key;
      break;
    case Field::kGradeScale:
      slot.text = &texts.grade_scale;
      break;
    case Field::kTitle:
      slot.text = &texts.title;
      break;
    case Field::kHeaderLine:
      slot.text = &texts.header_line;
      break;
    case Field::kLength:
      slot.words = &texts.length;
      break;
    case Field::kS:
      slot.words = &texts.s;
      break;
    case Field::kD:
      slot.words = &texts.d;
      break;
    case Field::kFormat:
      slot.text = &texts.format;
      break;
    case Field::kMastery:
      slot.text = &texts.mastery;
      break;
    case Field::kWithoutSolutions:
      slot.box = &texts.without_solutions;
      break;
    case Field::kOnlySolutions:
      slot.box = &texts.only_solutions;
      break;
    case Field::kContent:
      slot.text = &texts.content;
      break;
    case Field::kOhneP:
      slot.box = &texts.ohne_p;
      break;
    case Field::kLevel:
      slot.text = &texts.level;
      break;
    case Field::kAddress:
      slot.text = &texts.address;
      break;
  }
  return slot;
}

// The page's one sentence for a box that holds neither "0" nor "1", in its
// fields and in its address alike.
std::string not_a_box(std::string_view key, std::string_view value) {
  return std::string(key) + ": „" + std::string(value) +
         "“ ist weder 0 noch 1.";
}

// The address's sentence for a choice of the sheet's content that the page
// does not offer.
std::string content_error(std::string_view value) {
  // Entries 1 and 2 are named by position, so the sentence depends on the order of
  // kContentChoices.
  return std::string(field_info(Field::kContent).key) + ": „" +
         std::string(value) + "“ gibt es nicht; möglich sind " +
         std::string(kContentChoices[1]) + " und " +
         std::string(kContentChoices[2]) + ", ohne die Angabe beides.";
}

// "%41" as 'A'; -1 for no hex digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of "%41" at `text[at]`, or nothing.
std::optional<unsigned char> escaped_byte(std::string_view text, size_t at) {
  // Three characters have to be there: in "%4", at = 0 gives 2 >= 2 and nothing is returned. The
  // test also lets callers ask at or beyond the end of the text.
  if (at + 2 >= text.size() || text[at] != '%') return std::nullopt;
  const int high = hex_value(text[at + 1]);
  const int low = hex_value(text[at + 2]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<unsigned char>(high * 16 + low);
}

// application/x-www-form-urlencoded: '+' a space, "%xx" a byte.
std::optional<std::string> form_decoded(std::string_view text) {
  // Unlike uri_decoded, this does not check that the escaped bytes form UTF-8.
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] != '%') {
      decoded += text[i];
    } else {
      const std::optional<unsigned char> byte = escaped_byte(text, i);
      if (!byte) return std::nullopt;
      decoded += static_cast<char>(*byte);
      // Together with the loop's own ++i this passes the three characters of the escape.
      i += 2;
    }
  }
  return decoded;
}

// As decodeURIComponent: "%xx" a byte, the escaped bytes of one character
// together valid UTF-8 (no overlong form, no surrogate, nothing above
// U+10FFFF), '+' and every character not escaped as it stands.
std::optional<std::string> uri_decoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '%') {
      decoded += text[i++];
      continue;
    }
    const std::optional<unsigned char> lead = escaped_byte(text, i);
    if (!lead) return std::nullopt;
    i += 3;
    const unsigned char first = *lead;
    // The high bits of the lead byte tell how many bytes the character has. 0 stands for a byte
    // that cannot lead: a continuation byte (0x80 to 0xBF) or one from 0xF8 on.
    const int length = first < 0x80             ? 1
                       : (first & 0xE0) == 0xC0 ? 2
                       : (first & 0xF0) == 0xE0 ? 3
                       : (first & 0xF8) == 0xF0 ? 4
                                                : 0;
    if (length == 0) return std::nullopt;
    decoded += static_cast<char>(first);
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For "%C3%BC", 0xC3 gives 3, and the loop makes it 3 << 6 | 0x3C = 252, U+00FC.
    uint32_t code = length == 1 ? first : first & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      // The following bytes must be escaped as well; a raw byte or the end of the text in their
      // place makes the whole text unreadable.
      const std::optional<unsigned char> next = escaped_byte(text, i);
      if (!next || (*next & 0xC0) != 0x80) return std::nullopt;
      i += 3;
      decoded += static_cast<char>(*next);
      code = code << 6 | (*next & 0x3Fu);
    }
    // The smallest code that needs each length, indexed by length. "%C0%AF" decodes to 0x2F, below
    // the 0x80 of two bytes, and is refused as overlong.
    constexpr std::array<uint32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return std::nullopt;
    }
  }
  return decoded;
}

// As encodeURI, and '#' and '&' besides: every byte but letters, digits
// and ;/?:@=+$,-_.!~*'() as "%XX".
void append_uri_encoded(std::string& out, std::string_view text) {
  // '%' is not kept either, so a typed "%41" is written "%2541" and reads back as typed. '=' may
  // stay, since the reader splits a piece at its first '=' only.
  constexpr std::string_view kKept = ";/?:@=+$,-_.!~*'()";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9') ||
                      kKept.find(c) != std::string_view::npos;
    if (kept) {
      out += c;
    } else {
      // char may be signed; without the cast a byte beyond ASCII could become a negative index
      // into kHex.
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
}

// A character's position is its six-bit value, and both directions rely on that.
constexpr std::string_view kBase64Url =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// base64url without padding (RFC 4648, section 5).
std::string base64url(std::string_view bytes) {
  std::string text;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : bytes) {
    // Older bits fall off the top of `bits` unharmed: at most 12 are still waiting to be written,
    // and `count` says how many.
    bits = bits << 8 | static_cast<unsigned char>(c);
    count += 8;
    while (count >= 6) {
      count -= 6;
      text += kBase64Url[(bits >> count) & 0x3F];
    }
  }
  // The 2 or 4 bits left are filled with zeros on the right. "A" (01000001) gives 010000, then 01
  // filled to 010000: "QQ".
  if (count > 0) text += kBase64Url[(bits << (6 - count)) & 0x3F];
  return text;
}

// The bytes of base64url without padding, or nothing for a character
// beyond its alphabet, a length no bytes have or bits left over that are
// not zero (so that each text of bytes has one encoding).
std::optional<std::string> from_base64url(std::string_view text) {
  // One character beyond a group of four carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const size_t value = kBase64Url.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    bits = bits << 6 | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  // What is left over must be the zeros base64url fills in: "QQ" is "A", while "QR" leaves 0001
  // and is refused. With nothing left over the mask is 0 and the test passes.
  if ((bits & ((1u << count) - 1)) != 0) return std::nullopt;
  return bytes;
}

// The key of a link for students, and the part its fields are of.
constexpr std::string_view kStudentKey = "s=";
// Must be a name in kPageParts: student_address writes the practice's address under it and cuts it
// off again by its length.
constexpr std::string_view kStudentPart = "ueben";

// The fields of a form whose fields are those of `parts` (or, 0, the
// download's), each at its default: as the page opened plainly shows them
// (`plain`), or as an address starts them before its keys are read, where
// every box is unticked.
std::vector<FormValue> defaults_of(uint8_t parts, bool practice, bool plain) {
  std::vector<FormValue> values;
  for (const FieldInfo& row : kFields) {
    // With `parts` 0 only the rows that belong to no part are taken, otherwise those that share a
    // bit with it.
    if (parts == 0 ? row.parts != 0 : (row.parts & parts) == 0) continue;
    // One row becomes two values, under the keys of the two bound fields and not under the row's
    // own key.
    if (row.kind == FieldKind::kBounds) {
      for (const BoundField& bound : kBoundFields) {
        values.push_back({bound.key, std::string(bound.default_text)});
      }
    } else if (row.kind == FieldKind::kBox) {
      values.push_back({row.key, "", true, plain && row.ticked_on_plain_page});
    } else {
      // A field with a hint stays empty, its default being shown by form_hints. Otherwise the
      // practice's own default goes before the general one.
      const std::string_view shown = row.hint ? std::string_view()
                                     : practice && !row.practice_default.empty()
                                         ? row.practice_default
                                         : row.default_text;
      values.push_back({row.key, std::string(shown)});
    }
  }
  return values;
}

// The pointer holds only until `values` grows. read_page_address uses it without a null test,
// because the form and address_field pick their rows from kFields by the same part bit.
FormValue* value_of(std::vector<FormValue>& values, std::string_view key) {
  for (FormValue& value : values) {
    if (value.key == key) return &value;
  }
  return nullptr;
}

// "blatt, ueben und anzahl".
std::string part_names() {
  std::string names;
  for (size_t i = 0; i < kPageParts.size(); ++i) {
    if (i > 0) names += i + 1 == kPageParts.size() ? " und " : ", ";
    names += kPageParts[i].name;
  }
  return names;
}

// "grenzen, anzahl, seed, …": the keys of a part's address.
std::string keys_of(uint8_t part) {
  // The bounds appear under their one address key here, not under their two field keys.
  std::string keys;
  for (const FieldInfo& row : kFields) {
    if ((row.parts & part) == 0) continue;
    if (!keys.empty()) keys += ", ";
    keys += row.key;
  }
  return keys;
}

// A key that only another part has is as unknown as a misspelt one, so "raster" is refused in a
// practice's address.
const FieldInfo* address_field(std::string_view key, uint8_t part) {
  for (const FieldInfo& row : kFields) {
    if (row.key == key && (row.parts & part) != 0) return &row;
  }
  return nullptr;
}

}  // namespace

bool is_page_part(std::string_view part) { return part_bit(part) != 0; }

std::vector<FormValue> default_form(std::string_view part) {
  const uint8_t bit = part_bit(part);
  // Needed before the call: passing 0 on would return the download's fields instead of none.
  if (bit == 0) return {};
  return defaults_of(bit, bit == kOnPractice, true);
}

namespace {

// A part's form as an address starts it: every box unticked.
std::vector<FormValue> address_form(std::string_view part) {
  // No test for an unknown part here; the caller has already refused one.
  const uint8_t bit = part_bit(part);
  return defaults_of(bit, bit == kOnPractice, false);
}

}  // namespace

std::vector<FormValue> form_hints(std::string_view part) {
  std::vector<FormValue> hints;
  for (const FieldInfo& row : kFields) {
    if ((row.parts & part_bit(part)) != 0 && row.hint) {
      hints.push_back({row.key, std::string(row.default_text)});
    }
  }
  return hints;
}

std::vector<FormValue> default_download_form() {
  return defaults_of(0, false, true);
}

// Problems of encoding or of the part drop everything and open the sheet. A later fault in a
// single field returns at once with the fields read so far. A key given twice is no fault: the
// last value counts.
PageAddress read_page_address(std::string_view hash) {
  PageAddress address;
  if (hash.starts_with('#')) hash.remove_prefix(1);
  if (hash.starts_with(kStudentKey)) {
    const std::optional<std::string> fields =
        from_base64url(hash.substr(kStudentKey.size()));
    // An empty content decodes without fault, so it needs its own test; "#s=" is refused by it.
    if (!fields || fields->empty()) {
      address.values = default_form(address.part);
      address.error = "Der Link für Schüler ist nicht lesbar.";
      return address;
    }
    // Goes one level deep only, as the text now starts with the part's name and not with the
    // student key.
    address = read_page_address(std::string(kStudentPart) + "&" + *fields);
    // If the unwrapped text was not decodable, the address is the sheet's and no student link. A
    // fault in one field keeps the practice, and with it the student view.
    address.student = address.part == kStudentPart;
    return address;
  }
  if (hash.empty()) {
    address.values = default_form(address.part);
    return address;
  }
  // Opens the sheet at its defaults, saying `error`.
  const auto refused = [](std::string error) {
    // A new address rather than the one being filled, so that no value already read survives the
    // refusal.
    PageAddress sheet;
    sheet.values = default_form(sheet.part);
    sheet.error = std::move(error);
    return sheet;
  };
  const size_t first_end = std::min(hash.find('&'), hash.size());
  const std::optional<std::string> part =
      uri_decoded(hash.substr(0, first_end));
  if (!part) return refused("Die Adresse ist nicht lesbar kodiert.");
  const uint8_t bit = part_bit(*part);
  if (bit == 0) {
    return refused("Unbekannter Teil „" + *part +
                   "“ in der Adresse; möglich sind " + part_names() + ".");
  }
  address.part = *part;
  address.values = address_form(address.part);
  // The last piece ends at size(), which puts `from` at size() + 1 and ends the loop. A trailing
  // '&' leaves one empty piece, which is skipped.
  for (size_t from = first_end + 1; from <= hash.size();) {
    const size_t end = std::min(hash.find('&', from), hash.size());
    const std::string_view piece = hash.substr(from, end - from);
    from = end + 1;
    if (piece.empty()) continue;
    const size_t equals = piece.find('=');
    // Split first, decoded after, so an escaped '&' or '=' stays inside its value. Without '=' the
    // whole piece is the key and its value is empty.
    const std::optional<std::string> key = uri_decoded(piece.substr(0, equals));
    const std::optional<std::string> value =
        equals == std::string_view::npos
            ? std::optional<std::string>("")
            : uri_decoded(piece.substr(equals + 1));
    if (!key || !value) return refused("Die Adresse ist nicht lesbar kodiert.");
    const FieldInfo* row = address_field(*key, bit);
    if (row == nullptr) {
      address.error = "Unbekannte Angabe „" + *key + "“ in der Adresse; für " +
                      address.part + " möglich: " + keys_of(bit) + ".";
      return address;
    }
    if (row->kind == FieldKind::kBounds) {
      // Exactly one comma is asked for, but not that the halves are numbers: "-5,5" fills "-5" and
      // "5", and a lone "," empties both fields.
      const size_t comma = value->find(',');
      if (comma == std::string::npos ||
          value->find(',', comma + 1) != std::string::npos) {
        address.error = std::string(row->key) + ": „" + *value +
                        "“ sind nicht zwei Zahlen mit Komma, etwa " +
                        std::string(row->key) + "=-5,5.";
        return address;
      }
      value_of(address.values, kBoundFields[0].key)->text =
          value->substr(0, comma);
      value_of(address.values, kBoundFields[1].key)->text =
          value->substr(comma + 1);
    } else if (row->kind == FieldKind::kBox) {
      if (*value != "0" && *value != "1") {
        address.error = not_a_box(row->key, *value);
        return address;
      }
      value_of(address.values, row->key)->ticked = *value == "1";
    } else if (row->field == Field::kContent &&
               std::find(kContentChoices.begin(), kContentChoices.end(),
                         *value) == kContentChoices.end()) {
      // The page's choice would drop what it does not offer, silently.
      address.error = content_error(*value);
      return address;
    } else {
      // Taken as it stands; whether the text makes sense for its field is not judged here.
      value_of(address.values, row->key)->text = *value;
    }
  }
  return address;
}

std::string page_address(std::string_view part, const RequestTexts& texts) {
  const uint8_t bit = part_bit(part);
  if (bit == 0) return {};
  std::string address = "#";
  append_uri_encoded(address, part);
  const auto piece = [&address](std::string_view key, std::string_view value) {
    address += '&';
    append_uri_encoded(address, key);
    address += '=';
    append_uri_encoded(address, value);
  };
  for (const FieldInfo& row : kFields) {
    if ((row.parts & bit) == 0) continue;
    if (row.kind == FieldKind::kBounds) {
      // Missing bounds still give a comma, a form that read_page_address accepts.
      piece(row.key, texts.lower.value_or("") + "," + texts.upper.value_or(""));
      continue;
    }
    const auto slot = slot_of(texts, row.field);
    if (slot.box != nullptr) {
      // An unticked box needs no piece, since an address is read from a form with all boxes
      // unticked.
      if (*slot.box) piece(row.key, "1");
    } else if (slot.words != nullptr) {
      // The words become one value, with its spaces written "%20": "3" and "9" give "3%209", read
      // back as the single text "3 9".
      std::string words;
      for (const std::string& word : *slot.words) {
        if (!words.empty()) words += ' ';
        words += word;
      }
      if (!words.empty() || row.always_in_address) piece(row.key, words);
    } else if (!slot.text->empty() || row.always_in_address) {
      piece(row.key, *slot.text);
    }
  }
  return address;
}

// The seed comes from the parameter, not from `draw`. Writing the numbers with to_string is what
// gives equal draws equal links.
std::string student_address(const DrawRequest& draw, uint64_t seed) {
  RequestTexts texts;
  texts.lower = std::to_string(draw.bounds.lower);
  texts.upper = std::to_string(draw.bounds.upper);
  texts.count = std::to_string(draw.count);
  texts.seed = std::to_string(seed);
  for (const auto& [range, words] :
       {std::pair{draw.filter.length, &texts.length},
        std::pair{draw.filter.s, &texts.s},
        std::pair{draw.filter.d, &texts.d}}) {
    // A range without limits is left out. {1, 1} becomes the one word "1", {3, 9} the two words
    // "3" and "9"; a range open only above carries its upper end as a number.
    if (TaskFilter::is_all(range)) continue;
    words->push_back(std::to_string(range.lo));
    if (range.hi != range.lo) words->push_back(std::to_string(range.hi));
  }
  // A level is its filters and the box, which the link carries as such.
  texts.ohne_p = draw.filter.ohne_p;
  // "#ueben&grenzen=…" without "#ueben&".
  const std::string practice = page_address(kStudentPart, texts);
  // A view, so that substr copies nothing; `practice` has to outlive it.
  const std::string_view fields = practice;
  // The 2 counts '#' and the '&' after the part. Cutting by kStudentPart's size works because its
  // letters are written unescaped.
  return "#" + std::string(kStudentKey) +
         base64url(fields.substr(kStudentPart.size() + 2));
}

ServedPage served_page(std::string_view typed, std::string_view name) {
  ServedPage page;
  // Returns `page` as it is, so a refusal in the middle of the text leaves the beginning in `url`;
  // `url` counts only when ok().
  const auto refused = [&](std::string_view why) {
    page.error = std::string(name) + ": „" + std::string(typed) + "“ " +
                 std::string(why);
    return page;
  };
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  const size_t colon = typed.find("://");
  std::string scheme;
  for (const char c : typed.substr(0, colon)) scheme += lower(c);
  if (colon == std::string_view::npos ||
      (scheme != "http" && scheme != "https")) {
    return refused(
        "ist keine Adresse mit http:// oder https://, etwa "
        "https://schule.example/aufgaben.html");
  }
  std::string_view rest = typed.substr(colon + 3);
  // Cut before the characters are checked, so a space after '#' does no harm.
  rest = rest.substr(0, rest.find('#'));
  const size_t host_end = std::min(rest.find_first_of("/?"), rest.size());
  if (host_end == 0) return refused("nennt keinen Rechner nach ://");
  static constexpr char kHex[] = "0123456789ABCDEF";
  // '%' is not among them: escapes already in the typed address stay as they are and are not
  // encoded twice.
  constexpr std::string_view kEscaped = "\"<>\\^`{|}";
  page.url = scheme + "://";
  for (const char c : rest) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      return refused("enthält Leer- oder Steuerzeichen");
    }
    if (byte >= 0x80 || kEscaped.find(c) != std::string_view::npos) {
      page.url += '%';
      page.url += kHex[byte >> 4];
      page.url += kHex[byte & 0xF];
    } else {
      page.url += c;
    }
  }
  return page;
}

// Takes the fields of all parts and of the download alike, without asking which part sent them. A
// field not sent keeps what RequestTexts starts with. `error` is written only on failure and not
// cleared on success.
std::optional<RequestTexts> read_page_fields(std::string_view encoded,
                                             std::string& error) {
  RequestTexts texts;
  // Indexed by a field's place in kFields, to notice a second one; in an address the later value
  // would simply win.
  std::array<bool, kFields.size()> seen{};
  std::array<bool, kBoundFields.size()> bound_seen{};
  for (size_t from = 0; from <= encoded.size();) {
    const size_t end = std::min(encoded.find('&', from), encoded.size());
    const std::string_view pair = encoded.substr(from, end - from);
    from = end + 1;
    if (pair.empty()) continue;
    const size_t equals = std::min(pair.find('='), pair.size());
    const std::optional<std::string> name =
        form_decoded(pair.substr(0, equals));
    // Without '=' `equals` is already the size, and substr one beyond it would throw; the min
    // makes the value empty instead.
    const std::optional<std::string> value =
        form_decoded(pair.substr(std::min(equals + 1, pair.size())));
    if (!name || !value) {
      error = "Die Anfrage ist nicht lesbar kodiert.";
      return std::nullopt;
    }
    const auto twice = [&] {
      error = "Unbekannte oder doppelte Angabe „" + *name + "“.";
      return std::nullopt;
    };
    // The bounds come as their two fields; their key in an address is
    // none of the form's.
    const auto* const bound = std::find_if(
        kBoundFields.begin(), kBoundFields.end(),
        [&](const BoundField& field) { return field.key == *name; });
    if (bound != kBoundFields.end()) {
      // 0 is the lower bound and 1 the upper, the same order read_page_address relies on.
      const size_t half = bound - kBoundFields.begin();
      if (bound_seen[half]) return twice();
      bound_seen[half] = true;
      (half == 0 ? texts.lower : texts.upper) = *value;
      continue;
    }
    const auto* const row =
        std::find_if(kFields.begin(), kFields.end(), [&](const FieldInfo& f) {
          // Leaving the bounds' row out also ensures that slot_of below finds a pointer for the
          // row.
          return f.kind != FieldKind::kBounds && f.key == *name;
        });
    // The test against end() has to come first, as its index would lie beyond `seen`.
    if (row == kFields.end() || seen[row - kFields.begin()]) return twice();
    seen[row - kFields.begin()] = true;
    const auto slot = slot_of(texts, row->field);
    if (slot.text != nullptr) {
      *slot.text = *value;
    } else if (slot.words != nullptr) {
      // An empty filter field adds no word. A filled one is added whole, so "3 9" is one entry
      // here and is not split at the space.
      if (!value->empty()) slot.words->push_back(*value);
    } else {
      if (*value != "0" && *value != "1") {
        error = not_a_box(row->key, *value);
        return std::nullopt;
      }
      *slot.box = *value == "1";
    }
  }
  return texts;
}

}  // namespace aufgaben
