// Zip archives of the learning-platform packages, made by libzip in memory
// so that the caller writes them like any other output (to a pipe, or
// whole or not at all into a file). The same files give the same bytes:
// every entry carries one fixed time.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "package/package.h"

namespace aufgaben {

// The archive of `files`, deflated, in their order; nothing if libzip
// fails, with its reason in `error`.
std::optional<std::string> zip_archive(std::span<const PackageFile> files,
                                       std::string& error);

}  // namespace aufgaben
