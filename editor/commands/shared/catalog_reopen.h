// Reopening the catalog after a command rewrote or replaced it.
#pragma once

#include <string>

namespace editor {

// A new table on CatalogPath in place of the old one (which must be closed already). False
// when the file does not open as a table; Table is then a closed, empty table.
[[nodiscard]] bool ReopenCatalog();

// Says that the catalog cannot be reopened and ends the editor as quitting does.
[[noreturn]] void EndAfterFailedReopen();

}  // namespace editor
