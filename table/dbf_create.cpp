// DbfCreate: writes a new, empty table: header, descriptors, 0x0D, 0x1A.
#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

void DbfCreate(DbfTable& table, const std::string& fileName) {
    DbfModuleState& state = DbfState();
    if (table.fieldCount > kDbfMaxFields) {
        state.DbfStatus = kDbfTooManyFields;
        return;
    }
    const int fieldCount = table.fieldCount;
    const std::uint32_t headerSize = 32u * static_cast<std::uint32_t>(fieldCount) + 33u;

    std::uint32_t offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        DbfField& field = table.fields[i];
        if (field.type == 'D') {
            field.length = 8;
        }
        if (field.type == 'L') {
            field.length = 1;
        }
        field.name = field.name.substr(0, kDbfNameBytes);
        field.offset = static_cast<std::uint16_t>(offset);
        offset += field.length;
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
        const DbfField& field = table.fields[i];
        const std::size_t at = kDbfHeaderBytes + static_cast<std::size_t>(i) * kDbfDescriptorBytes;
        image.replace(at, field.name.size(), field.name);
        image[at + 11] = field.type;
        image[at + 16] = static_cast<char>(field.length);
        if (field.type == 'N') {
            image[at + 17] = static_cast<char>(field.decimals);
        }
    }
    image[headerSize - 1] = 0x0D;
    image[headerSize] = 0x1A;

    if (const int error = table.file.Open(fileName, platform::OpenMode::kCreate); error != 0) {
        state.DbfStatus = static_cast<std::int16_t>(error);
        return;
    }
    const std::int64_t written = table.file.WriteAt(0, image.data(), image.size());
    if (const std::int16_t status = WriteStatus(table.file, written, image.size()); status != 0) {
        (void)table.file.Close();
        state.DbfStatus = status;
        return;
    }
    table.year = year;
    table.month = month;
    table.day = day;
    table.recordSize = static_cast<std::uint16_t>(recordSize);
    table.dataStart = headerSize + 1;
    table.modified = false;
    state.DbfEof = true;
    table.recordBuffer.assign(recordSize, ' ');
    table.recordCount = 0;
    table.currentRecord = 1;
    state.DbfStatus = 0;
}
