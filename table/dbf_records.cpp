// Positioning: reading one record into the buffer.
#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

namespace dbf_internal {

// Does not check n against the record count; that is left to the callers. With a record size of 10
// it reads 11 bytes and leaves 10 in the buffer.
std::int16_t ReadRecord(DbfTable& table, std::int32_t n) {
    if (!table.File.IsOpen()) {
        return kDbfNotOpen;
    }
    // The deletion flag, the field bytes and the byte after them, in one read.
    const std::size_t wanted = std::size_t{table.RecordSize} + 1;
    std::string& buffer = table.RecordBuffer;
    buffer.resize(wanted);
    const std::int64_t got = table.File.ReadAt(RecordPosition(table, n), buffer.data(), wanted);
    // A short read leaves no bytes of another record behind in the buffer.
    const std::size_t kept = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (kept < wanted) {
        buffer.replace(kept, wanted - kept, wanted - kept, ' ');
    }
    // After a read that got nothing, the flag is a space, from the padding above.
    table.DeletionFlag = buffer[0];
    // With the flag gone, a field's Offset is its index in the buffer.
    buffer.erase(0, 1);
    return ReadStatus(table.File, got, wanted);
}

}  // namespace dbf_internal

// Outside 1 to RecordCount the buffer and the current record stay as they were; DbfEof is set for
// a number past the end but not for one below 1.
void DbfGoTo(DbfTable& table, std::int32_t n) {
    DbfModuleState& state = DbfState();
    state.DbfEof = n > table.RecordCount;
    if (n > table.RecordCount || n < 1) {
        state.DbfStatus = -1;
        return;
    }
    state.DbfStatus = ReadRecord(table, n);
    table.CurrentRecord = n;
}

// On an empty table this sets DbfEof and makes record 1 current, one past the count.
void DbfFirst(DbfTable& table) {
    DbfModuleState& state = DbfState();
    state.DbfStatus = ReadRecord(table, 1);
    state.DbfEof = table.RecordCount == 0;
    table.CurrentRecord = 1;
}

// Leaves DbfEof as the call before set it.
void DbfLast(DbfTable& table) {
    DbfModuleState& state = DbfState();
    if (table.RecordCount < 1) {
        state.DbfStatus = -1;
        return;
    }
    state.DbfStatus = ReadRecord(table, table.RecordCount);
    table.CurrentRecord = table.RecordCount;
}

// At the last record it stays there and reports status 0, so a loop over the table has to test
// DbfEof to stop.
void DbfNext(DbfTable& table) {
    DbfModuleState& state = DbfState();
    if (table.CurrentRecord >= table.RecordCount) {
        state.DbfEof = true;
        state.DbfStatus = 0;
        return;
    }
    ++table.CurrentRecord;
    state.DbfEof = false;
    state.DbfStatus = ReadRecord(table, table.CurrentRecord);
}

// At record 1 the position and the buffer stay and the status is -1.
void DbfPrev(DbfTable& table) {
    DbfModuleState& state = DbfState();
    if (table.CurrentRecord < 2) {
        state.DbfStatus = -1;
        return;
    }
    --table.CurrentRecord;
    state.DbfStatus = ReadRecord(table, table.CurrentRecord);
}
