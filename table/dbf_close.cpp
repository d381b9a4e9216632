// DbfClose and the header rewrites: the date and record count are all a close writes; an
// append writes the count alone.
#include <ctime>

#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

namespace dbf_internal {

// The year is the count since 1900 in one byte, so 2024 is kept as 124.
void Today(std::uint8_t& year, std::uint8_t& month, std::uint8_t& day) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        // Without a local time the date becomes all zeros and the caller goes on.
        year = month = day = 0;
        return;
    }
    year = static_cast<std::uint8_t>(local->tm_year);
    month = static_cast<std::uint8_t>(local->tm_mon + 1);
    day = static_cast<std::uint8_t>(local->tm_mday);
}

// Reads the header first so that the bytes it does not change, such as the header and record
// sizes, go back as they were. A failed or short read returns before anything is written.
std::int16_t RewriteHeader(DbfTable& table) {
    std::string header(kDbfHeaderBytes, '\0');
    const std::int64_t got = table.File.ReadAt(0, header.data(), header.size());
    if (const std::int16_t status = ReadStatus(table.File, got, header.size()); status != 0) {
        return status;
    }
    std::uint8_t year = 0, month = 0, day = 0;
    Today(year, month, day);
    header[1] = static_cast<char>(year);
    header[2] = static_cast<char>(month);
    header[3] = static_cast<char>(day);
    Put32(header, 4, static_cast<std::uint32_t>(table.RecordCount));
    const std::int64_t written = table.File.WriteAt(0, header.data(), header.size());
    return WriteStatus(table.File, written, header.size());
}

std::int16_t WriteRecordCount(DbfTable& table) {
    std::string count(4, '\0');
    Put32(count, 0, static_cast<std::uint32_t>(table.RecordCount));
    const std::int64_t written = table.File.WriteAt(4, count.data(), count.size());
    return WriteStatus(table.File, written, count.size());
}

}  // namespace dbf_internal

void DbfClose(DbfTable& table) {
    DbfModuleState& state = DbfState();
    if (!table.File.IsOpen()) {
        state.DbfStatus = kDbfNotOpen;
        return;
    }
    // A table that was just read keeps the date in its header.
    std::int16_t status = table.Modified ? RewriteHeader(table) : 0;
    // The first failure is the one reported: a close error does not replace a header error.
    if (const int error = table.File.Close(); error != 0 && status == 0) {
        status = static_cast<std::int16_t>(error);
    }
    table.Modified = false;
    // The record count and position stay, so the empty buffer is what makes DbfGetField report
    // kDbfNotOpen after a close.
    table.RecordBuffer.clear();
    table.RecordBuffer.shrink_to_fit();
    state.DbfStatus = status;
}

// Brings the header up to date for a table dropped without DbfClose; the status has nowhere to go.
DbfTable::~DbfTable() {
    if (File.IsOpen() && Modified) {
        (void)RewriteHeader(*this);
    }
}
