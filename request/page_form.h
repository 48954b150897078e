// The page's forms and its address, read and written by the core so that
// the page's script keeps no field of its own: which fields each part's
// form holds, what they hold where the address names nothing, and the
// address "#blatt&grenzen=-5,5&anzahl=10&seed=42", which opens a part with
// its fields filled in and which the page writes anew whenever a field is
// edited. Every field comes from the one table (io/fields.h); the fields
// themselves are read by read_page_fields (request.h).
//
// An address is read as the page has always read it: pieces between '&',
// each key=value percent-encoded (decodeURIComponent's rules, strict
// UTF-8; '+' is a plus), the part first. Written, each piece "key=value"
// is encoded as encodeURI does and '#' and '&' besides, so that a typed
// '&' stays inside its value.
//
// A link for students, "#s=Z3Jlbnplbj0tNSw1JmFuemFobD04JnNlZWQ9NDI", opens
// the practice alone: its one key holds the practice's address without
// its part ("grenzen=-5,5&anzahl=8&seed=42") in base64url, so that the
// seed does not stand in plain view. That is a courtesy, not a secret:
// anyone may decode it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "request/request.h"

namespace aufgaben {

// What one field of a form holds: a text, or (a box) ticked or not.
struct FormValue {
  std::string_view key;
  std::string text;
  bool box = false;
  bool ticked = false;
};

// The parts of the page by their names in the address: "blatt", "ueben",
// "anzahl".
bool is_page_part(std::string_view part);

// Every field of `part`'s form (none for an unknown part) at what it
// holds where the page is opened without an address. Defaults that an
// empty field stands for are its hint instead (form_hints). An address
// starts from the same but for the boxes, which it ticks itself: the box
// "A und B nicht gleich P" is ticked on the plain page, and unticked by
// an address that leaves it out, as every address did before it was there.
std::vector<FormValue> default_form(std::string_view part);

// The hints of `part`'s empty fields: the defaults they stand for
// ("punkte": "1,1,1,1"). Only texts.
std::vector<FormValue> form_hints(std::string_view part);

// The fields the page asks for only with a download (the pass mark of a
// SCORM package, solutions withheld from a QTI test) at their defaults.
std::vector<FormValue> default_download_form();

// An address read: its part and every field of that part's form, as the
// address gives it or at its default. Where `error` is set (a German
// sentence), the fields hold what was read before the fault; an address
// not readable at all, or of an unknown part, opens the sheet at its
// defaults.
struct PageAddress {
  std::string part = "blatt";
  std::vector<FormValue> values;
  std::string error;
  // A link for students: the practice alone, without its form.
  bool student = false;
};
PageAddress read_page_address(std::string_view hash);

// The address of `part`'s form holding `texts` (as read_page_fields reads
// the page's fields): the part, the bounds and (but for anzahl) the count
// always, every other field of the part where it holds anything, a box
// where it is ticked. Empty for an unknown part.
std::string page_address(std::string_view part, const RequestTexts& texts);

// The link for students ("#s=…") to the practice of exactly the tasks
// that `draw` draws with `seed`: its bounds, number of tasks and filters,
// and the seed, each written in one way whatever was typed.
std::string student_address(const DrawRequest& draw, uint64_t seed);

// Where the page is served, as typed ("https://schule.example/aufgaben.html
// ?kurs=9b"), ready to have an address appended: http or https (in any
// case) with a host; whatever stood after a '#' (the address of a page
// pasted from the browser) left out; bytes that do not belong in an
// address as they are (beyond ASCII, and "<>\^`{|}) percent-encoded.
// Spaces and control characters are refused, as are other schemes:
// `error` is a German sentence naming the field `name`.
struct ServedPage {
  std::string url;
  std::string error;
  bool ok() const { return error.empty(); }
};
ServedPage served_page(std::string_view typed, std::string_view name);

}  // namespace aufgaben
