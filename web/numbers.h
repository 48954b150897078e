// How the page writes numbers for people, as the sheets do: a real minus
// sign (U+2212), where a hyphen would be too short and could break the
// line, and the digits of a count in groups of three from the right, set
// apart by a narrow no-break space (U+202F), so that 352 032 reads at a
// glance and stays on one line. Numbers a person typed and is shown again
// as typed are not rewritten.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/writing.h"

namespace aufgaben::web {

// signed_text ("−5", "0", "5"), the sheets' own, is in sheet/writing.h.

// "352 032" for "352032", "384" for "384". `digits` holds decimal digits
// alone, as to_decimal writes a count.
std::string grouped_digits(std::string_view digits);

}  // namespace aufgaben::web
