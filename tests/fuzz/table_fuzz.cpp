// The table store on arbitrary file contents: open, walk every record and field, write a
// field, append a blank record, close, and open again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "table/dbf.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void WalkRecords(DbfTable& table, std::int64_t fileSize) {
    DbfModuleState& state = DbfState();
    // Records the header counts beyond the end of the file all fail the same way: walk
    // those that fit and a couple more.
    const std::int64_t fit = fileSize / table.RecordSize + 2;
    const std::int64_t walk = table.RecordCount < fit ? table.RecordCount : fit;
    DbfFirst(table);
    for (std::int64_t n = 1; n <= walk; ++n) {
        for (int i = 0; i < table.FieldCount; ++i) {
            const std::string value = DbfGetField(table, table.Fields[i].Name);
            if (state.DbfStatus == -2) {
                fuzz::Fail();  // a name read from the file must be found again
            }
            const DbfField& found = table.Fields[state.DbfFieldIndex - 1];
            if (!value.empty() && value.size() != found.Length) {
                fuzz::Fail();
            }
        }
        DbfNext(table);
        if (state.DbfEof) {
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("input.dbf", data, size);
    DbfModuleState& state = DbfState();

    DbfTable table;
    DbfOpen(table, path);
    if (state.DbfStatus != 0) {
        if (table.File.IsOpen()) {
            fuzz::Fail();  // a refused file leaves the table closed
        }
        return 0;
    }
    WalkRecords(table, static_cast<std::int64_t>(size));

    const std::int64_t count = table.RecordCount;
    if (table.FieldCount > 0) {
        DbfGoTo(table, 1);
        DbfPutField(table, table.Fields[0].Name, "FUZZ");
    }
    DbfAppendBlank(table);
    const bool appended = state.DbfStatus == 0;
    if (appended != (table.RecordCount == count + 1)) {
        fuzz::Fail();  // the count grows exactly when the append succeeded
    }
    if (appended && table.FieldCount > 0) {
        DbfPutField(table, table.Fields[0].Name, "APPENDED");
        if (state.DbfStatus != 0) {
            fuzz::Fail();
        }
    }
    DbfClose(table);
    if (state.DbfStatus != 0 || !appended) {
        return 0;
    }

    DbfTable again;
    DbfOpen(again, path);
    if (state.DbfStatus != 0 || again.RecordCount != count + 1) {
        fuzz::Fail();  // what was written is a table of one more record
    }
    DbfClose(again);
    return 0;
}
