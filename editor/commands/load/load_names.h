// The texts that Ctrl+L takes from a chosen file: the names formed from its path and the
// sizes in megabytes. Its kind by extension is archive::ArchiveKindOf.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

// bytes / 1,048,576 with exactly two decimals, rounded ("1.43" for 1,500,000 bytes);
// "0.00" for an unknown (negative) size.
std::string MegabyteText(std::int64_t bytes);

// The file name without its directory, cut before its last "." (GAME for /arc/GAME.ZIP).
std::string LoadBaseName(const std::string& path);
// The file name without its directory, extension kept (SETUP.EXE).
std::string LoadFileName(const std::string& path);
// The name of the directory holding the file (TOOLS for /soft/TOOLS/SETUP.EXE).
std::string LoadFolderName(const std::string& path);
// name padded with spaces, or cut, to length characters.
std::string PaddedName(const std::string& name, int length);

}  // namespace editor
