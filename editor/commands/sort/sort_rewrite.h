// The records of the open catalog read for a sort, and the catalog rewritten in a new order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/commands/sort/sort_order.h"

struct DbfTable;

namespace editor {

// Catalogs up to this size are read in whole for a sort; larger ones record by record.
inline constexpr std::size_t kSortImageLimit = std::size_t{512} << 20;

// The records of an open table as read for a sort: every record from its deletion flag on,
// in one buffer when they fit within the limit, else empty (records are then read one by one).
struct RecordImage {
    std::string Bytes;
    std::uint32_t Count = 0;
    std::size_t RecordSize = 0;
};
[[nodiscard]] int LoadRecordImage(DbfTable& table, std::size_t limit, RecordImage& image);

// Keys of field (1-based) of every record: the first kSortKeyLength bytes as stored.
[[nodiscard]] int ReadSortKeys(DbfTable& table, const RecordImage& image, int field,
                               SortKeys& keys);

// Writes the record numbers of order into a new file path, one per line. Returns 0 or errno.
[[nodiscard]] int WriteOrderFile(const std::string& path, const std::vector<std::uint32_t>& order);

// Rewrites the catalog open in table in the order of the order file orderPath (each of its
// records exactly once, or the file is refused with EIO): a work file named workStem + a
// unique suffix is created exclusively beside catalogPath, gets each record with its
// deletion flag as found, the catalog's permission bits, and replaces catalogPath only when it
// is complete, closed and opens as a table. progress (may be null) runs every 200 records.
//
// On success returns 0 and table holds the new catalog, open, with record 1 current. On
// failure returns the errno value or DbfStatus of the failed step (never 0), removes the
// work file and leaves table open on the old catalog, unchanged on disk.
[[nodiscard]] int RewriteInOrder(std::unique_ptr<DbfTable>& table, const RecordImage& image,
                                 const std::string& catalogPath, const std::string& workStem,
                                 const std::string& orderPath, void (*progress)());

}  // namespace editor
