// The rewrite of a catalog without one of its records, through a work file beside it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct DbfTable;

namespace editor {

// Writes every record of the open table except number skip (1-based) into a work file
// created exclusively beside catalogPath and named workStem + a unique suffix, each with its
// deletion flag as found, and replaces catalogPath by the work file only when it is complete,
// closed and opens as a table. progress runs after the work file is created and after every 500th
// record written (it may be null).
//
// On success returns 0 and table holds the new catalog, open, with record 1 current; the old
// table has been closed. On failure returns the errno value or DbfStatus of the step that
// failed (never 0), removes the work file and leaves table open on the old catalog, which
// is unchanged on disk (its current record may have moved).
[[nodiscard]] int RewriteWithoutRecord(std::unique_ptr<DbfTable>& table,
                                       const std::string& catalogPath, const std::string& workStem,
                                       std::uint32_t skip, void (*progress)());

}  // namespace editor
