// DbfAppendBlank: one record of spaces and the end byte, written over the old end byte, and
// the header's record count.
#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>
#include <vector>

#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

std::int16_t dbf_internal::AppendRecordBytes(DbfTable& table, std::string bytes) {
    if (!table.File.IsOpen()) {
        return kDbfNotOpen;
    }
    if (table.RecordCount == std::numeric_limits<std::int32_t>::max()) {
        return EFBIG;  // no record number is left for another record
    }
    platform::File& file = table.File;
    const std::int64_t at = RecordPosition(table, table.RecordCount + 1);
    bytes.push_back(0x1A);

    // What the write may overwrite (normally just the end byte), so that a failed append
    // can put the file back.
    std::string oldTail(bytes.size(), '\0');
    const std::int64_t got = file.ReadAt(at, oldTail.data(), oldTail.size());
    oldTail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    // Where the file ended, when it ended within the bytes the write covers.
    std::int64_t oldEnd = -1;
    if (got > 0 && static_cast<std::size_t>(got) < bytes.size()) {
        oldEnd = at + got;
    } else if (got <= 0) {
        oldEnd = file.Size();  // a file cut short before the end byte
    }

    // On a failure the record count stays as it was, so the header never counts a record
    // that is not in the file.
    auto putBack = [&] {
        if (!oldTail.empty()) {
            (void)file.WriteAt(at, oldTail.data(), oldTail.size());
        }
        if (oldEnd >= 0) {
            (void)file.Truncate(oldEnd);
        }
    };
    const std::int64_t written = file.WriteAt(at, bytes.data(), bytes.size());
    if (const std::int16_t status = WriteStatus(file, written, bytes.size()); status != 0) {
        putBack();
        return status;
    }
    // The header counts the new record at once: every reader sees the same records.
    ++table.RecordCount;
    if (const std::int16_t status = WriteRecordCount(table); status != 0) {
        --table.RecordCount;
        putBack();
        (void)WriteRecordCount(table);
        return status;
    }
    table.CurrentRecord = table.RecordCount;
    // The buffer holds the field bytes and the byte after them, as a read of the last
    // record gives it.
    table.RecordBuffer.assign(bytes, 1, std::string::npos);
    table.DeletionFlag = bytes[0];
    table.Modified = true;
    return 0;
}

void DbfAppendBlank(DbfTable& table) {
    DbfState().DbfStatus = AppendRecordBytes(table, std::string(table.RecordSize, ' '));
}

void DbfAppendTyped(DbfTable& table, const std::vector<DbfNamedValue>& values) {
    bool allFound = true;
    std::string bytes = DbfTypedRecord(table, values, &allFound);
    const std::int16_t status = AppendRecordBytes(table, std::move(bytes));
    DbfState().DbfStatus = status != 0 ? status : (allFound ? 0 : -2);
}
