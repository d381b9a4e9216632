// The catalog structure test.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

// Why a file is no catalog the editor opens.
enum class CatalogProblem {
    kNone,
    kMissing,          // no such file
    kCannotOpen,       // the file cannot be opened for reading and writing
    kNotATable,        // no dBASE table of a readable shape
    kFieldMissing,     // field names no field of the table
    kFieldOutOfPlace,  // field is not field number position
    kSpecNotLast,      // SPEC is not the last field
    kTooManyFields,    // count fields, more than a catalog has
    kTooManyRecords,   // count records, more than the editor opens
};

struct CatalogCheck {
    CatalogProblem Problem = CatalogProblem::kNone;
    std::string Field;       // the field concerned (kFieldMissing, kFieldOutOfPlace)
    int Position = 0;        // its place (kFieldOutOfPlace)
    std::int64_t Count = 0;  // fields or records (kTooManyFields, kTooManyRecords)
};

// Checks that path is an existing dBASE table whose first six fields are FILE, NAME,
// PACKED_LNG, REAL_LNG, REQUIRE, SUPPORT and whose last field is SPEC (names compared by
// their start, case-sensitively), with at most 15 fields and 99,999 records; the first
// problem found. Opens its own table and changes nothing on disk.
CatalogCheck CheckCatalogFile(const std::string& path);
// CheckCatalogFile found no problem.
bool IsCatalogFile(const std::string& path);

}  // namespace editor
