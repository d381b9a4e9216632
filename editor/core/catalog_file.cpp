#include "editor/core/catalog_file.h"

#include <array>
#include <string_view>

#include "editor/core/editor_state.h"
#include "platform/dir.h"
#include "table/dbf.h"

namespace editor {

namespace {

bool NameStartsWith(const DbfTable& table, int field, std::string_view expected) {
    if (field < 1 || field > table.fieldCount) {
        return false;
    }
    return table.fields[field - 1].name.compare(0, expected.size(), expected) == 0;
}

}  // namespace

bool IsCatalogFile(const std::string& path) {
    if (!platform::StatEntry(path)) {
        return false;
    }
    DbfTable table;
    DbfOpen(table, path);
    if (DbfState().DbfStatus != 0) {
        return false;
    }
    const int fc = table.fieldCount;
    const bool ok = NameStartsWith(table, 1, "FILE") && NameStartsWith(table, 2, "NAME") &&
                    NameStartsWith(table, 3, "PACKED_LNG") &&
                    NameStartsWith(table, 4, "REAL_LNG") && NameStartsWith(table, 5, "REQUIRE") &&
                    NameStartsWith(table, 6, "SUPPORT") && NameStartsWith(table, fc, "SPEC") &&
                    fc >= 7 && fc <= kMaxFields && table.recordCount >= 0 &&
                    table.recordCount <= kMaxRecords;
    DbfClose(table);
    return ok;
}

}  // namespace editor
