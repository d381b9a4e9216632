// A catalog file written for a test through the table store, for in-process and end-to-end
// fixtures alike. Header-only; needs nothing but the table store and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "table/catalog.h"
#include "table/dbf.h"

namespace testfiles {

// Creates a catalog of infoCount INFO fields at path with records records, each appended
// blank and then filled by fill(table, n), n counted from 1.
inline void WriteCatalog(const std::string& path, int infoCount, int records,
                         const std::function<void(DbfTable&, int)>& fill) {
    DbfTable table;
    FillCatalogTable(table, infoCount);
    DbfCreate(table, path);
    ASSERT_EQ(DbfState().DbfStatus, 0);
    for (int n = 1; n <= records; ++n) {
        DbfAppendBlank(table);
        fill(table, n);
    }
    DbfClose(table);
}

}  // namespace testfiles
