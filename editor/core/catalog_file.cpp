/*
 * Decides whether a file can be used as a catalog and, if not, names the first problem found.
 * CheckCatalogFile goes from existence to opening to structure, and each step runs only if the one
 * before it passed. It opens the file in a table of its own and closes it again before returning,
 * and IsCatalogFile reduces the finding to yes or no.
 */
#include "editor/core/catalog_file.h"

#include <array>
#include <string_view>

#include "editor/core/editor_state.h"
#include "platform/dir.h"
#include "table/dbf.h"

namespace editor {

namespace {

// The fixed fields by place, each known by the start of its name.
constexpr std::array<std::string_view, 6> kLeadingFields = {"FILE",     "NAME",    "PACKED_LNG",
                                                            "REAL_LNG", "REQUIRE", "SUPPORT"};
constexpr std::string_view kSpecField = "SPEC";

// Only the start of the name counts, so "FILE" also accepts "FILENAME"; case matters. A field
// number outside the table is no match.
bool NameStartsWith(const DbfTable& table, int field, std::string_view expected) {
    if (field < 1 || field > table.FieldCount) {
        return false;
    }
    return table.Fields[field - 1].Name.compare(0, expected.size(), expected) == 0;
}

bool HasFieldNamed(const DbfTable& table, std::string_view expected) {
    for (int i = 1; i <= table.FieldCount; ++i) {
        if (NameStartsWith(table, i, expected)) {
            return true;
        }
    }
    return false;
}

CatalogCheck Problem(CatalogProblem problem, std::string_view field = {}, int position = 0,
                     std::int64_t count = 0) {
    return CatalogCheck{problem, std::string(field), position, count};
}

CatalogCheck CheckStructure(const DbfTable& table) {
    for (int i = 1; i <= static_cast<int>(kLeadingFields.size()); ++i) {
        const std::string_view name = kLeadingFields[static_cast<std::size_t>(i - 1)];
        if (!NameStartsWith(table, i, name)) {
            // A name found elsewhere is reported with the place it should have: if NAME is field 3
            // and not field 2, the position given is 2.
            return HasFieldNamed(table, name) ? Problem(CatalogProblem::kFieldOutOfPlace, name, i)
                                              : Problem(CatalogProblem::kFieldMissing, name);
        }
    }
    const int fc = table.FieldCount;
    // Six leading fields and the SPEC field make 7 the smallest possible count.
    if (fc < 7 || !NameStartsWith(table, fc, kSpecField)) {
        return HasFieldNamed(table, kSpecField)
                   ? Problem(CatalogProblem::kSpecNotLast)
                   : Problem(CatalogProblem::kFieldMissing, kSpecField);
    }
    if (fc > kMaxFields) {
        return Problem(CatalogProblem::kTooManyFields, {}, 0, fc);
    }
    // A negative count is reported as too many records too, with the count as found.
    if (table.RecordCount < 0 || table.RecordCount > kMaxRecords) {
        return Problem(CatalogProblem::kTooManyRecords, {}, 0, table.RecordCount);
    }
    return {};
}

}  // namespace

CatalogCheck CheckCatalogFile(const std::string& path) {
    if (!platform::StatEntry(path)) {
        return Problem(CatalogProblem::kMissing);
    }
    DbfTable table;
    DbfOpen(table, path);
    // The open reports through shared state, so its status is taken before any other table call is
    // made.
    const std::int16_t status = DbfState().DbfStatus;
    if (status != 0) {
        // The store's own codes say the file is no table; any other is the system's.
        const bool shape = status == kDbfBadHeader || status == kDbfShortRead;
        return Problem(shape ? CatalogProblem::kNotATable : CatalogProblem::kCannotOpen);
    }
    CatalogCheck check = CheckStructure(table);
    DbfClose(table);
    return check;
}

bool IsCatalogFile(const std::string& path) {
    return CheckCatalogFile(path).Problem == CatalogProblem::kNone;
}

}  // namespace editor
