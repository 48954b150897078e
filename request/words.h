// The German words of every refusal and note of the core: a Status in, the
// sentence a person reads out, in the words of the front end that asked
// (aufgaben names a field by its option, "--grenzen"; the page by its
// label, "Grenzen"). Every German sentence a Status stands for is written
// here and nowhere else, so that a sentence is changed in one place and
// both front ends say the same.
#pragma once

#include <string>
#include <string_view>

#include "search/status.h"

namespace aufgaben {

enum class FrontEnd { kCommandLine, kPage };

// The sentence for `status`, without a final full stop where the front end
// adds its own. Requires !status.ok().
std::string words(const Status& status, FrontEnd front_end);

// The same for a draw of the level named `level` (request/levels.h; empty:
// none): where no task exists it is said of the level, which the person
// chose, rather than of a filter, with bounds that hold the level's tasks.
std::string words(const Status& status, std::string_view level,
                  FrontEnd front_end);

}  // namespace aufgaben
