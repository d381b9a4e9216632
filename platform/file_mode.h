// Permission bits of one file given to another: a work file that replaces a file by a rename
// keeps the replaced file's mode, and a new copy of a file gets the mode cp would give it.
#pragma once

#include <string>

#include "platform/file.h"

namespace platform {

// Gives the open file target the permission bits of the file at path (links followed).
// Returns 0 or the errno value.
[[nodiscard]] int TakeFileMode(const std::string& path, File& target);

// Gives the open file target the permission bits of the file at original (links followed)
// less the process umask; 0666 less the umask when original cannot be examined.
// Returns 0 or the errno value.
[[nodiscard]] int GiveCopyMode(const std::string& original, File& target);

}  // namespace platform
