// DbfCreate: writes a new, empty table: header, descriptors, 0x0D, 0x1A.
#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

// The caller sets the field count and each field's name, type, length and decimals; offsets and
// sizes are worked out here. The whole file is built in memory first, so one write puts it down.
void DbfCreate(DbfTable& table, const std::string& fileName) {
    DbfModuleState& state = DbfState();
    if (table.FieldCount > kDbfMaxFields) {
        state.DbfStatus = kDbfTooManyFields;
        return;
    }
    const int fieldCount = table.FieldCount;
    // One 32-byte header, 32 bytes for each field and the closing 0x0D: two fields give 97.
    const std::uint32_t headerSize = 32u * static_cast<std::uint32_t>(fieldCount) + 33u;

    std::uint32_t offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        DbfField& field = table.Fields[i];
        if (field.Type == 'D') {
            field.Length = 8;
        }
        if (field.Type == 'L') {
            field.Length = 1;
        }
        field.Name = field.Name.substr(0, kDbfNameBytes);
        // Offsets count from the first field byte, after the deletion flag. Lengths 8 and 1 give
        // offsets 0 and 8 and, with the flag, a record size of 10.
        field.Offset = static_cast<std::uint16_t>(offset);
        offset += field.Length;
    }
    const std::uint32_t recordSize = offset + 1;

    std::uint8_t year = 0, month = 0, day = 0;
    Today(year, month, day);
    std::string image(headerSize + 1, '\0');
    image[0] = 3;
    image[1] = static_cast<char>(year);
    image[2] = static_cast<char>(month);
    image[3] = static_cast<char>(day);
    Put32(image, 4, 0);
    Put16(image, 8, headerSize);
    Put16(image, 10, recordSize);
    for (int i = 0; i < fieldCount; ++i) {
        const DbfField& field = table.Fields[i];
        const std::size_t at = kDbfHeaderBytes + static_cast<std::size_t>(i) * kDbfDescriptorBytes;
        // The image starts as zeros, so a short name is already zero-filled.
        image.replace(at, field.Name.size(), field.Name);
        image[at + 11] = field.Type;
        image[at + 16] = static_cast<char>(field.Length);
        if (field.Type == 'N') {
            image[at + 17] = static_cast<char>(field.Decimals);
        }
    }
    image[headerSize - 1] = 0x0D;
    image[headerSize] = 0x1A;

    if (const int error = table.File.Open(fileName, platform::OpenMode::kCreate); error != 0) {
        state.DbfStatus = static_cast<std::int16_t>(error);
        return;
    }
    const std::int64_t written = table.File.WriteAt(0, image.data(), image.size());
    if (const std::int16_t status = WriteStatus(table.File, written, image.size()); status != 0) {
        (void)table.File.Close();
        state.DbfStatus = status;
        return;
    }
    table.Year = year;
    table.Month = month;
    table.Day = day;
    table.RecordSize = static_cast<std::uint16_t>(recordSize);
    // The position is one-based, as RecordPosition subtracts 1: record 1 will start at headerSize,
    // where the end byte is now.
    table.DataStart = headerSize + 1;
    table.Modified = false;
    state.DbfEof = true;
    table.RecordBuffer.assign(recordSize, ' ');
    table.RecordCount = 0;
    // Record 1 lies past the count of 0, so DbfPutField refuses with -3 until a record is
    // appended.
    table.CurrentRecord = 1;
    state.DbfStatus = 0;
}
