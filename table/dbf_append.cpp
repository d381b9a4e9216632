// DbfAppendBlank: one record of spaces and the end byte, written over the old end byte.
#include <algorithm>

#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

void DbfAppendBlank(DbfTable& table) {
    DbfModuleState& state = DbfState();
    if (!table.file.IsOpen()) {
        state.DbfStatus = kDbfNotOpen;
        return;
    }
    platform::File& file = table.file;
    const std::int64_t at = RecordPosition(table, table.recordCount + 1);
    std::string bytes(table.recordSize, ' ');
    bytes.push_back(0x1A);

    // What the write may overwrite, so that a failed append can put the file back.
    const std::int64_t oldSize = file.Size();
    std::string oldTail;
    if (oldSize > at) {
        oldTail.resize(
            static_cast<std::size_t>(std::min<std::int64_t>(oldSize - at, bytes.size())));
        const std::int64_t got = file.ReadAt(at, oldTail.data(), oldTail.size());
        oldTail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }

    const std::int64_t written = file.WriteAt(at, bytes.data(), bytes.size());
    if (const std::int16_t status = WriteStatus(file, written, bytes.size()); status != 0) {
        // The record count stays as it was, so the header never counts a record that is not
        // in the file.
        if (!oldTail.empty()) {
            (void)file.WriteAt(at, oldTail.data(), oldTail.size());
        }
        if (oldSize >= 0) {
            (void)file.Truncate(oldSize);
        }
        state.DbfStatus = status;
        return;
    }
    ++table.recordCount;
    table.currentRecord = table.recordCount;
    table.recordBuffer.assign(table.recordSize, ' ');
    table.recordBuffer.back() = 0x1A;  // as a read of the last record gives it
    table.modified = true;
    state.DbfStatus = 0;
}
