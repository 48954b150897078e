// How text a person types is made plain before it is read: the spaces and
// the minus sign that phones and word processors put in become the ASCII
// ones, so that every field (a point while practising, a filter's range on
// the page) is read alike, wherever it was typed.
#pragma once

#include <string>
#include <string_view>

namespace aufgaben {

// `text` with no-break, thin, narrow no-break and figure spaces as ' ' and
// U+2212 and the en dash as '-'; every other byte as it stands.
std::string plain_typing(std::string_view text);

// plain_typing(text) without the spaces and tabs around it: a number or a
// word as a person meant it, typed on a phone or pasted from a document.
std::string typed_word(std::string_view text);

}  // namespace aufgaben
