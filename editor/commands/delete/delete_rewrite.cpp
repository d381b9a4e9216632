/*
 * Copies a catalog's records into a work file as raw bytes, leaving one out. RewriteWithoutRecord
 * hands CopyRecords to ReplaceCatalogThroughWorkFile inside a callback, which gets the source and
 * work tables and only fills the latter. A nonzero result reports the step that failed. Both files
 * are addressed by offset, so neither table's current record takes part in the copy.
 */
#include "editor/commands/delete/delete_rewrite.h"

#include <algorithm>
#include <cerrno>

#include "editor/commands/shared/catalog_rewrite.h"
#include "platform/file.h"
#include "table/dbf.h"

namespace editor {

namespace {

constexpr std::uint32_t kProgressEvery = 500;
// Records are read and written in blocks of about this size.
constexpr std::size_t kBlockBytes = 1 << 20;

// Appends the records of source except skip to work, each with its deletion flag as found
// (a record another program marked deleted stays marked), then the end byte. The records are read
// and written in blocks of whole records. Returns 0 or the failure.
int CopyRecords(DbfTable& source, DbfTable& work, std::uint32_t skip, void (*progress)()) {
    const std::size_t recordSize = source.RecordSize;
    const std::uint32_t count =
        source.RecordCount > 0 ? static_cast<std::uint32_t>(source.RecordCount) : 0;
    // At least one record per block, so a record longer than kBlockBytes still moves the loop on.
    // Records of 200 bytes give 1048576 / 200 = 5242 per block.
    const std::uint32_t perBlock =
        static_cast<std::uint32_t>(std::max<std::size_t>(1, kBlockBytes / recordSize));
    // DataStart counts bytes from 1, while file offsets start at 0.
    const std::int64_t firstRecord = static_cast<std::int64_t>(source.DataStart) - 1;
    std::int64_t position = static_cast<std::int64_t>(work.DataStart) - 1;
    std::string block;
    std::string kept;
    kept.reserve(static_cast<std::size_t>(perBlock) * recordSize + 1);

    std::uint32_t written = 0;
    for (std::uint32_t first = 1; first <= count; first += perBlock) {
        const std::uint32_t n = std::min(perBlock, count - first + 1);
        block.resize(static_cast<std::size_t>(n) * recordSize);
        const std::int64_t at = firstRecord + static_cast<std::int64_t>(first - 1) *
                                                  static_cast<std::int64_t>(recordSize);
        const std::int64_t got = source.File.ReadAt(at, block.data(), block.size());
        // A short read that reports no error becomes EIO, so the result is never 0 here.
        if (got != static_cast<std::int64_t>(block.size())) {
            return got < 0 && source.File.Error() != 0 ? source.File.Error() : EIO;
        }
        kept.clear();
        for (std::uint32_t k = 0; k < n; ++k) {
            if (first + k == skip) {
                continue;
            }
            kept.append(block, static_cast<std::size_t>(k) * recordSize, recordSize);
            if (++written % kProgressEvery == 0 && progress != nullptr) {
                progress();
            }
        }
        // True only for the last block: 10 records in blocks of 4 start at 1, 5 and 9, and 9 + 2 >
        // 10. The end byte is written even when skip was the block's only record.
        if (first + n > count) {
            kept += '\x1A';
        }
        const std::int64_t put = work.File.WriteAt(position, kept.data(), kept.size());
        if (put != static_cast<std::int64_t>(kept.size())) {
            return put < 0 && work.File.Error() != 0 ? work.File.Error() : ENOSPC;
        }
        position += put;
    }
    // The loop above does not run for an empty source, so the end byte is written here.
    if (count == 0) {
        const char end = '\x1A';
        if (work.File.WriteAt(position, &end, 1) != 1) {
            return work.File.Error() != 0 ? work.File.Error() : ENOSPC;
        }
    }
    // Reached only after every write has succeeded; the count leaves out skip.
    work.RecordCount = static_cast<std::int32_t>(written);
    work.Modified = true;
    return 0;
}

}  // namespace

int RewriteWithoutRecord(std::unique_ptr<DbfTable>& table, const std::string& catalogPath,
                         const std::string& workStem, std::uint32_t skip, void (*progress)()) {
    return ReplaceCatalogThroughWorkFile(table, catalogPath, workStem,
                                         [&](DbfTable& source, DbfTable& work) {
                                             if (progress != nullptr) {
                                                 progress();
                                             }
                                             return CopyRecords(source, work, skip, progress);
                                         });
}

}  // namespace editor
