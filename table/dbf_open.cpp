// DbfOpen: reads and checks the header and the field descriptors.
#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

namespace {

// Reads the header and descriptors into table; returns 0 or a positive status.
std::int16_t ReadStructure(DbfTable& table) {
    platform::File& file = table.File;
    std::string header(kDbfHeaderBytes, '\0');
    const std::int64_t got = file.ReadAt(0, header.data(), header.size());
    // A failed read gives the file's own error; a file too short for a header is a bad header.
    if (got < 0) {
        return ReadStatus(file, got, header.size());
    }
    if (got < kDbfHeaderBytes) {
        return kDbfBadHeader;
    }

    // A size of 97 gives (97 - 33) / 32 = 2 fields; a size of 32 wraps to 65535 and gives 2047.
    const std::uint16_t headerSize = Get16(header, 8);
    // The field count as 16-bit unsigned arithmetic gives it: a header size below 33 wraps
    // to a huge count and is refused below.
    const int fieldCount = static_cast<std::uint16_t>(headerSize - 33) / kDbfDescriptorBytes;
    if (fieldCount > kDbfMaxFields) {
        return kDbfBadHeader;
    }
    const std::int64_t descriptorBytes =
        static_cast<std::int64_t>(fieldCount) * kDbfDescriptorBytes;
    const std::int64_t fileSize = file.Size();
    if (fileSize < 0) {
        return ReadStatus(file, -1, 0);
    }
    // Checked before the descriptors are read, so a header cannot ask for more of them than the
    // file has room for.
    if (kDbfHeaderBytes + descriptorBytes > fileSize) {
        return kDbfBadHeader;
    }

    const std::uint32_t recordCount = Get32(header, 4);
    const std::uint16_t recordSize = Get16(header, 10);
    // RecordCount is signed, so a larger count would turn negative; a record has at least its
    // deletion flag.
    if (recordCount > 0x7FFFFFFFu || recordSize == 0) {
        return kDbfBadHeader;
    }

    std::string descriptors(static_cast<std::size_t>(descriptorBytes), '\0');
    if (const std::int64_t n = file.ReadAt(kDbfHeaderBytes, descriptors.data(), descriptors.size());
        n != descriptorBytes) {
        return n < 0 ? ReadStatus(file, n, descriptors.size()) : kDbfBadHeader;
    }
    std::uint32_t offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const std::string d = descriptors.substr(static_cast<std::size_t>(i) * 32, 32);
        DbfField& field = table.Fields[i];
        const std::size_t nul = d.find('\0');
        // The name ends at its first zero byte or at the length limit. Without a zero byte, find
        // gives npos, which is above the limit, so the limit applies.
        field.Name = d.substr(0, nul < kDbfNameBytes ? nul : kDbfNameBytes);
        field.Type = d[11];
        field.Length = static_cast<std::uint8_t>(d[16]);
        field.Decimals = static_cast<std::uint8_t>(d[17]);
        // Offsets are the running sum of the lengths. With a record size of 10, lengths 8 and 1
        // just fit (9 + 1 for the flag); one more byte is refused.
        field.Offset = static_cast<std::uint16_t>(offset);
        offset += field.Length;
        // Every field must lie inside the record's field bytes.
        if (offset + 1 > recordSize) {
            return kDbfBadHeader;
        }
    }

    // These members are set after the last check, while the field array may be partly filled when
    // a check fails; DbfOpen resets the table for that case.
    table.FieldCount = static_cast<std::uint16_t>(fieldCount);
    table.Year = static_cast<std::uint8_t>(header[1]);
    table.Month = static_cast<std::uint8_t>(header[2]);
    table.Day = static_cast<std::uint8_t>(header[3]);
    table.RecordCount = static_cast<std::int32_t>(recordCount);
    table.RecordSize = recordSize;
    table.DataStart = static_cast<std::uint32_t>(headerSize) + 1;
    return 0;
}

}  // namespace

// Starts from a fresh table, so nothing of an earlier one shows through, and on success leaves
// record 1 in the buffer if there is one.
void DbfOpen(DbfTable& table, const std::string& fileName) {
    DbfModuleState& state = DbfState();
    table = DbfTable{};
    if (const int error = table.File.Open(fileName, platform::OpenMode::kReadWrite); error != 0) {
        state.DbfStatus = static_cast<std::int16_t>(error);
        return;
    }
    if (const std::int16_t status = ReadStructure(table); status != 0) {
        table = DbfTable{};
        state.DbfStatus = status;
        return;
    }
    table.Modified = false;
    state.DbfEof = table.RecordCount == 0;
    // An empty table gets a buffer of spaces, as no record is read into it.
    table.RecordBuffer.assign(table.RecordSize, ' ');
    if (table.RecordCount > 0) {
        DbfGoTo(table, 1);
    }
    table.CurrentRecord = 1;
    // The open reports on the structure alone, so this replaces the status that reading record 1
    // left.
    state.DbfStatus = 0;
}
