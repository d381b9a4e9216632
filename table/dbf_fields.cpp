// Field access by name on the current record.
#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

std::string DbfGetField(DbfTable& table, const std::string& name) {
    DbfModuleState& state = DbfState();
    if (table.currentRecord > table.recordCount) {
        return {};
    }
    DbfFindField(table, CutName(name));
    if (state.DbfStatus != 0) {
        return {};
    }
    const DbfField& field = table.fields[state.DbfFieldIndex - 1];
    if (static_cast<std::size_t>(field.offset) + field.length > table.recordBuffer.size()) {
        state.DbfStatus = kDbfNotOpen;  // closed table: no buffer
        return {};
    }
    return table.recordBuffer.substr(field.offset, field.length);
}

void DbfPutField(DbfTable& table, const std::string& name, const std::string& value) {
    DbfModuleState& state = DbfState();
    if (table.currentRecord < 1 || table.currentRecord > table.recordCount) {
        state.DbfStatus = -3;
        return;
    }
    DbfFindField(table, CutName(name));
    if (state.DbfStatus != 0) {
        return;
    }
    if (!table.file.IsOpen()) {
        state.DbfStatus = kDbfNotOpen;
        return;
    }
    const DbfField& field = table.fields[state.DbfFieldIndex - 1];
    std::string bytes = value.substr(0, field.length);
    bytes.resize(field.length, ' ');
    if (static_cast<std::size_t>(field.offset) + field.length <= table.recordBuffer.size()) {
        table.recordBuffer.replace(field.offset, field.length, bytes);
    }
    const std::int64_t at = RecordPosition(table, table.currentRecord) + 1 + field.offset;
    table.modified = true;
    const std::int64_t written = table.file.WriteAt(at, bytes.data(), bytes.size());
    state.DbfStatus = WriteStatus(table.file, written, bytes.size());
}
