// Field access by name on the current record.
#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

// Takes the text from the buffer without reading the file and keeps its padding. Past the last
// record it returns an empty string and leaves DbfStatus as it was.
std::string DbfGetField(DbfTable& table, const std::string& name) {
    DbfModuleState& state = DbfState();
    if (table.CurrentRecord > table.RecordCount) {
        return {};
    }
    DbfFindField(table, CutName(name));
    if (state.DbfStatus != 0) {
        return {};
    }
    // DbfFieldIndex counts from 1, the array from 0.
    const DbfField& field = table.Fields[state.DbfFieldIndex - 1];
    if (static_cast<std::size_t>(field.Offset) + field.Length > table.RecordBuffer.size()) {
        state.DbfStatus = kDbfNotOpen;  // closed table: no buffer
        return {};
    }
    return table.RecordBuffer.substr(field.Offset, field.Length);
}

// Writes through to the file at once and changes just this field's bytes there. The value is cut
// or padded with spaces to the field's length: "ab" in a field of 4 becomes "ab" and two spaces.
void DbfPutField(DbfTable& table, const std::string& name, const std::string& value) {
    DbfModuleState& state = DbfState();
    if (table.CurrentRecord < 1 || table.CurrentRecord > table.RecordCount) {
        state.DbfStatus = -3;
        return;
    }
    DbfFindField(table, CutName(name));
    if (state.DbfStatus != 0) {
        return;
    }
    if (!table.File.IsOpen()) {
        state.DbfStatus = kDbfNotOpen;
        return;
    }
    const DbfField& field = table.Fields[state.DbfFieldIndex - 1];
    std::string bytes = value.substr(0, field.Length);
    bytes.resize(field.Length, ' ');
    // Keeps the buffer in step, so that DbfGetField gives the new value without another read.
    if (static_cast<std::size_t>(field.Offset) + field.Length <= table.RecordBuffer.size()) {
        table.RecordBuffer.replace(field.Offset, field.Length, bytes);
    }
    // The 1 steps over the deletion flag, which the field offsets leave out.
    const std::int64_t at = RecordPosition(table, table.CurrentRecord) + 1 + field.Offset;
    table.Modified = true;
    const std::int64_t written = table.File.WriteAt(at, bytes.data(), bytes.size());
    state.DbfStatus = WriteStatus(table.File, written, bytes.size());
}
