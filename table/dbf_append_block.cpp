// DbfAppendBlock: many records in one write, then the header's record count in one more, so
// that the file is a table at every moment; nothing of the file is read.
#include <algorithm>
#include <cerrno>
#include <limits>

#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

namespace {

constexpr char kEndByte = 0x1A;

// Puts back the end of the table after a failed append at position at: the end byte after
// the last counted record and the file's old length. What lay past the end byte before is
// no part of the table and is not restored.
void PutBackEnd(platform::File& file, std::int64_t at, std::int64_t oldSize) {
    if (oldSize > at) {
        (void)file.WriteAt(at, &kEndByte, 1);
    }
    if (oldSize >= 0) {
        (void)file.Truncate(oldSize);
    }
}

}  // namespace

std::string DbfTypedRecord(const DbfTable& table, const std::vector<DbfNamedValue>& values,
                           bool* allFound) {
    std::string bytes(table.RecordSize, ' ');
    bool found = true;
    for (const DbfNamedValue& item : values) {
        const std::string name = DbfStripNul(CutName(item.Name));
        const DbfField* field = nullptr;
        for (int i = 0; i < table.FieldCount && field == nullptr; ++i) {
            if (DbfStripNul(table.Fields[i].Name) == name) {
                field = &table.Fields[i];
            }
        }
        if (field == nullptr) {
            found = false;
            continue;
        }
        if (static_cast<std::size_t>(field->Offset) + 1 + field->Length > bytes.size()) {
            continue;
        }
        std::string text = TypedText(*field, item.Value).substr(0, field->Length);
        text.resize(field->Length, ' ');
        bytes.replace(field->Offset + 1U, field->Length, text);
    }
    if (allFound != nullptr) {
        *allFound = found;
    }
    return bytes;
}

void DbfAppendBlock(DbfTable& table, const std::string& records) {
    DbfModuleState& state = DbfState();
    if (!table.File.IsOpen()) {
        state.DbfStatus = kDbfNotOpen;
        return;
    }
    const std::size_t size = table.RecordSize;
    if (records.empty() || size == 0 || records.size() % size != 0) {
        state.DbfStatus = 0;
        return;
    }
    const std::size_t count = records.size() / size;
    if (count >
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - table.RecordCount)) {
        state.DbfStatus = EFBIG;  // no record numbers are left for these records
        return;
    }
    platform::File& file = table.File;
    const std::int64_t at = RecordPosition(table, table.RecordCount + 1);
    const std::int64_t oldSize = file.Size();
    std::string bytes = records;
    bytes.push_back(kEndByte);
    const std::int64_t written = file.WriteAt(at, bytes.data(), bytes.size());
    std::int16_t status = WriteStatus(file, written, bytes.size());
    const std::int32_t oldCount = table.RecordCount;
    if (status == 0) {
        table.RecordCount += static_cast<std::int32_t>(count);
        status = WriteRecordCount(table);
    }
    if (status != 0) {
        // The header never counts a record that is not in the file.
        const bool countWritten = table.RecordCount != oldCount;
        table.RecordCount = oldCount;
        PutBackEnd(file, at, oldSize);
        if (countWritten) {
            (void)WriteRecordCount(table);
        }
        state.DbfStatus = status;
        return;
    }
    table.CurrentRecord = table.RecordCount;
    // The buffer holds the last record's field bytes and the end byte after them.
    table.RecordBuffer.assign(bytes, bytes.size() - size, std::string::npos);
    table.DeletionFlag = bytes[bytes.size() - size - 1];
    table.Modified = true;  // the date, at the close
    state.DbfStatus = 0;
}
