// The mode of a new copy of a file: the original's permission bits less the umask, as cp gives
// a file it creates.
#pragma once

#include <string>

#include "platform/file.h"

namespace platform {

// Gives the open file target the permission bits of the file at original (links followed)
// less the process umask; 0666 less the umask when original cannot be examined.
// Returns 0 or the errno value.
[[nodiscard]] int GiveCopyMode(const std::string& original, File& target);

}  // namespace platform
