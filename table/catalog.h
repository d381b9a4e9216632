// The catalog's record layout: a table of FILE, NAME, PACKED_LNG, REAL_LNG, REQUIRE,
// SUPPORT, INFO1..INFOn and SPEC.
//
//   #      name        type len dec  content
//   1      FILE        C     8   0   base name of the catalogued file
//   2      NAME        C    60   0   descriptive name
//   3      PACKED_LNG  N     8   2   size on disk in MB (1,048,576 bytes)
//   4      REAL_LNG    N     8   2   unpacked size in MB
//   5      REQUIRE     C    30   0   free text
//   6      SUPPORT     C    30   0   free text
//   7..6+n INFO1..INFOn C   65   0   free text lines, n = 0..8
//   7+n    SPEC        N     3   0   the SpecFlags byte as a decimal number 0..255
//
// The editor finds the two size fields (3 and 4) and SPEC (the last field) by position.
#pragma once

#include <cstdint>
#include <vector>

#include "table/dbf.h"

constexpr int kCatalogMaxInfo = 8;
constexpr int kCatalogDefaultInfo = 5;

// Field numbers (from 1) of the fields found by position.
constexpr int kCatalogFileField = 1;
constexpr int kCatalogNameField = 2;
constexpr int kCatalogPackedField = 3;
constexpr int kCatalogRealField = 4;

// Bits of the SPEC byte. Bits 0..3 are the archive kind: at most one is set.
struct SpecFlags {
    static constexpr std::uint8_t kRar = 1;
    static constexpr std::uint8_t kZip = 2;
    static constexpr std::uint8_t kArj = 4;
    static constexpr std::uint8_t kExe = 8;
    static constexpr std::uint8_t kDirectory = 16;
    static constexpr std::uint8_t kCopy = 32;
    static constexpr std::uint8_t kSplit = 64;
    static constexpr std::uint8_t kInstall = 128;
    static constexpr std::uint8_t kKindMask = 0x0F;
};

// Sizes that follow from the layout for infoCount INFO fields.
constexpr int CatalogFieldCount(int infoCount) {
    return 7 + infoCount;
}
constexpr int CatalogRecordSize(int infoCount) {
    return 148 + 65 * infoCount;
}
constexpr int CatalogHeaderSize(int infoCount) {
    return 32 * (7 + infoCount) + 33;
}

// The 7 + infoCount descriptors in field order (offsets filled in); infoCount is 0..8.
std::vector<DbfField> CatalogFields(int infoCount);
// Puts those descriptors into table (field count and fields), ready for DbfCreate.
void FillCatalogTable(DbfTable& table, int infoCount);
