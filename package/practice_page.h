// The page (build/web/aufgaben.html) as built into aufgaben, for the SCORM
// packages; empty when aufgaben was built without it (AUFGABEN_PAGE).
#pragma once

#include <string_view>

namespace aufgaben {

std::string_view practice_page();

}  // namespace aufgaben
