// Positioning: reading one record into the buffer.
#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

namespace dbf_internal {

std::int16_t ReadRecord(DbfTable& table, std::int32_t n) {
    if (!table.file.IsOpen()) {
        return kDbfNotOpen;
    }
    // The deletion flag, the field bytes and the byte after them, in one read.
    const std::size_t wanted = std::size_t{table.recordSize} + 1;
    std::string& buffer = table.recordBuffer;
    buffer.resize(wanted);
    const std::int64_t got = table.file.ReadAt(RecordPosition(table, n), buffer.data(), wanted);
    // A short read leaves no bytes of another record behind in the buffer.
    const std::size_t kept = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (kept < wanted) {
        buffer.replace(kept, wanted - kept, wanted - kept, ' ');
    }
    table.deletionFlag = buffer[0];
    buffer.erase(0, 1);
    return ReadStatus(table.file, got, wanted);
}

}  // namespace dbf_internal

void DbfGoTo(DbfTable& table, std::int32_t n) {
    DbfModuleState& state = DbfState();
    state.DbfEof = n > table.recordCount;
    if (n > table.recordCount || n < 1) {
        state.DbfStatus = -1;
        return;
    }
    state.DbfStatus = ReadRecord(table, n);
    table.currentRecord = n;
}

void DbfFirst(DbfTable& table) {
    DbfModuleState& state = DbfState();
    state.DbfStatus = ReadRecord(table, 1);
    state.DbfEof = table.recordCount == 0;
    table.currentRecord = 1;
}

void DbfLast(DbfTable& table) {
    DbfModuleState& state = DbfState();
    if (table.recordCount < 1) {
        state.DbfStatus = -1;
        return;
    }
    state.DbfStatus = ReadRecord(table, table.recordCount);
    table.currentRecord = table.recordCount;
}

void DbfNext(DbfTable& table) {
    DbfModuleState& state = DbfState();
    if (table.currentRecord >= table.recordCount) {
        state.DbfEof = true;
        state.DbfStatus = 0;
        return;
    }
    ++table.currentRecord;
    state.DbfEof = false;
    state.DbfStatus = ReadRecord(table, table.currentRecord);
}

void DbfPrev(DbfTable& table) {
    DbfModuleState& state = DbfState();
    if (table.currentRecord < 2) {
        state.DbfStatus = -1;
        return;
    }
    --table.currentRecord;
    state.DbfStatus = ReadRecord(table, table.currentRecord);
}
