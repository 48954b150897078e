// The fuzz targets over aufgaben's parsers: each defines fuzz_one, and
// fuzz_one.cpp hands it libFuzzer's input. Returns 0, or -1 for an input
// not worth keeping.
#pragma once

#include <string_view>

namespace aufgaben {

int fuzz_one(std::string_view input);

}  // namespace aufgaben
