// Permission bits of one file given to another, so that a work file that replaces a file by a
// rename keeps the replaced file's mode.
#pragma once

#include <string>

#include "platform/file.h"

namespace platform {

// Gives the open file target the permission bits of the file at path (links followed).
// Returns 0 or the errno value.
[[nodiscard]] int TakeFileMode(const std::string& path, File& target);

}  // namespace platform
