// The replacement of the open catalog by a copy written through a work file beside it.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct DbfTable;

namespace editor {

// Writes the records of the work table from the source table; returns 0 or the failure.
using CopyIntoWork = std::function<int(DbfTable& source, DbfTable& work)>;

// Creates a work file exclusively beside catalogPath, named workStem + a unique suffix, as a
// table with the fields of the open table, and lets copy write its records. The work file then
// takes the catalog's permission bits, is synced, closed, reopened as a table and renamed over
// catalogPath.
//
// On success returns 0 and table holds the new catalog, open, with record 1 current; the old
// table has been closed. On failure returns the errno value or DbfStatus of the step that
// failed (never 0), removes the work file and leaves table open on the old catalog, which is
// unchanged on disk.
[[nodiscard]] int ReplaceCatalogThroughWorkFile(std::unique_ptr<DbfTable>& table,
                                                const std::string& catalogPath,
                                                const std::string& workStem,
                                                const CopyIntoWork& copy);

// Stem of the work file of delete and sort: the backup name with its last three characters
// replaced by "$$$" (GAMES.bak gives GAMES.$$$), without its directory.
std::string RewriteWorkStem(const std::string& backupPath);

}  // namespace editor
