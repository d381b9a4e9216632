// Reopening the catalog and its settings file after a command rewrote or replaced them.
#pragma once

#include <string>

namespace editor {

// A new table on CatalogPath in place of the old one (which must be closed already). False
// when the file does not open as a table; Table is then a closed, empty table.
[[nodiscard]] bool ReopenCatalog();

// Opens SettingsPath for reading. When it opens, SourceDir becomes its [General] SrcDir
// value; otherwise SourceDir keeps its value. An empty SourceDir becomes the settings file's
// base name + "/"; a "/" is appended when missing.
void ReopenSettingsAndSourceDir();

// Says that the catalog cannot be reopened and ends the editor as quitting does.
[[noreturn]] void EndAfterFailedReopen();

}  // namespace editor
