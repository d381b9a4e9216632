/*
 * Creates tables with DbfCreate and compares the fields it fills in and the bytes it writes with
 * worked-out sizes and offsets. The catalog tests take their structure from FillCatalogTable, and
 * the others set Fields by hand before the call. Results come back through the shared DbfState(),
 * so the status is checked straight after the call it belongs to. Further tests cover failed
 * creation and records written past the append functions, which reach the header's count only
 * through DbfClose.
 */
#include <cerrno>
#include <ctime>

#include "table/catalog.h"
#include "table/dbf.h"
#include "table_test_support.h"

namespace {

using CreateTest = TableTest;

// The header date is three binary bytes: years since 1900, the month from 1 and the day. tm_mon
// counts from 0, hence the + 1. The cast keeps years from 128 up from turning negative.
void ExpectToday(const std::string& bytes) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), local->tm_year);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), local->tm_mon + 1);
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), local->tm_mday);
}

// Five info fields make 12 fields in all, so the header takes 32 + 12 * 32 + 1 = 417 bytes.
TEST_F(CreateTest, CatalogWithFiveInfoFieldsIsByteExact) {
    const std::string path = Path("cat.dbf");
    auto table = std::make_unique<DbfTable>();
    FillCatalogTable(*table, 5);
    DbfCreate(*table, path);
    ASSERT_EQ(Status(), 0);
    EXPECT_TRUE(DbfState().DbfEof);
    EXPECT_EQ(table->RecordSize, 473);
    // An empty table stands on record 1 with DbfEof set, although there is no such record yet.
    EXPECT_EQ(table->CurrentRecord, 1);

    std::string bytes = ReadBytes(path);
    // 417 header bytes and the end byte 1Ah.
    ASSERT_EQ(bytes.size(), 418u);
    EXPECT_EQ(Byte(bytes, 0), 3u);
    ExpectToday(bytes);
    EXPECT_EQ(Long(bytes, 4), 0u);
    EXPECT_EQ(Word(bytes, 8), 417u);
    EXPECT_EQ(Word(bytes, 10), 473u);
    EXPECT_EQ(bytes.substr(12, 20), std::string(20, '\0'));
    EXPECT_EQ(bytes.substr(416), "\x0D\x1A");

    // PACKED_LNG: ten name bytes, NUL, type, zeros, length 8, decimals 2, zeros.
    const std::string packed = bytes.substr(32 + 2 * 32, 32);
    // The length is passed because the literal holds a NUL, which would otherwise end the string
    // after the name.
    EXPECT_EQ(packed.substr(0, 12), std::string("PACKED_LNG\0N", 12));
    EXPECT_EQ(packed.substr(12, 4), std::string(4, '\0'));
    EXPECT_EQ(Byte(packed, 16), 8u);
    EXPECT_EQ(Byte(packed, 17), 2u);
    EXPECT_EQ(packed.substr(18), std::string(14, '\0'));
    const std::string info1 = bytes.substr(32 + 6 * 32, 32);
    EXPECT_EQ(info1.substr(0, 12), std::string("INFO1\0\0\0\0\0\0C", 12));
    EXPECT_EQ(Byte(info1, 16), 65u);
    EXPECT_EQ(Byte(info1, 17), 0u);

    DbfAppendBlank(*table);
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(table->CurrentRecord, 1);
    bytes = ReadBytes(path);
    // 417 + 473 + 1: the blank record takes the place of the old end byte, and a new one follows
    // it.
    ASSERT_EQ(bytes.size(), 891u);
    EXPECT_EQ(bytes.substr(417), std::string(473, ' ') + "\x1A");
    EXPECT_EQ(Long(bytes, 4), 1u) << "an append counts its record in the header at once";

    DbfClose(*table);
    EXPECT_EQ(Status(), 0);
    bytes = ReadBytes(path);
    EXPECT_EQ(Long(bytes, 4), 1u);
    ExpectToday(bytes);
    EXPECT_EQ(bytes.size(), 891u);
}

TEST_F(CreateTest, CatalogSizesFollowTheInfoCount) {
    for (int n : {0, 5, 8}) {
        DbfTable table;
        FillCatalogTable(table, n);
        DbfCreate(table, Path("n.dbf"));
        ASSERT_EQ(Status(), 0);
        EXPECT_EQ(table.FieldCount, CatalogFieldCount(n));
        EXPECT_EQ(table.RecordSize, CatalogRecordSize(n));
        // DataStart counts file positions from 1, so it is one more than the header size.
        EXPECT_EQ(table.DataStart, static_cast<unsigned>(CatalogHeaderSize(n)) + 1);
        EXPECT_EQ(table.Fields[table.FieldCount - 1].Name, "SPEC");
        DbfClose(table);
        // The 34 bytes are the 32-byte file header, the 0Dh that ends the descriptors and the 1Ah
        // that ends the file.
        EXPECT_EQ(ReadBytes(Path("n.dbf")).size(), 32u * CatalogFieldCount(n) + 34u);
    }
    // A record has 148 bytes without info fields and 65 more for each one: 148 + 5 * 65 = 473.
    EXPECT_EQ(CatalogRecordSize(0), 148);
    EXPECT_EQ(CatalogHeaderSize(8), 513);
}

TEST_F(CreateTest, DateAndLogicalLengthsAreFixed) {
    DbfTable table;
    table.FieldCount = 3;
    // Lengths 10 and 7 are wrong for their types on purpose; DbfCreate replaces them with 8 and 1
    // and fills in the offsets given here as 0.
    table.Fields[0] = {"WHEN", 'D', 10, 3, 0};
    table.Fields[1] = {"OK", 'L', 7, 0, 0};
    table.Fields[2] = {"TEXT", 'C', 4, 2, 0};
    DbfCreate(table, Path("t.dbf"));
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(table.Fields[0].Length, 8);
    EXPECT_EQ(table.Fields[1].Length, 1);
    // Offsets leave out the deletion flag, but the record size includes it: 1 + 8 + 1 + 4 = 14.
    EXPECT_EQ(table.Fields[1].Offset, 8);
    EXPECT_EQ(table.Fields[2].Offset, 9);
    EXPECT_EQ(table.RecordSize, 14);
    DbfClose(table);
    const std::string bytes = ReadBytes(Path("t.dbf"));
    EXPECT_EQ(Byte(bytes, 32 + 16), 8u);
    EXPECT_EQ(Byte(bytes, 32 + 17), 0u) << "decimals are written for N fields only";
    EXPECT_EQ(Byte(bytes, 64 + 16), 1u);
    EXPECT_EQ(Byte(bytes, 96 + 17), 0u);
}

TEST_F(CreateTest, FailedCreateGivesTheErrorAndNoOpenTable) {
    struct Case {
        const char* What;
        const char* Name;
        int FailingWrite;  // 0: none
        int Status;
    };
    const Case cases[] = {
        {"uncreatable file", "missing/dir/cat.dbf", 0, ENOENT},
        {"failed write", "full.dbf", 1, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        DbfTable table;
        FillCatalogTable(table, 5);
        platform::FailWriteAfter(c.FailingWrite);
        DbfCreate(table, Path(c.Name));
        // Cleared before the checks so that the fault cannot reach the next case.
        platform::FailWriteAfter(0);
        EXPECT_EQ(Status(), c.Status);
        EXPECT_FALSE(table.File.IsOpen());
    }
}

TEST_F(CreateTest, RecordsWrittenStraightIntoTheFileAreCountedAtClose) {
    // How the editor's rewrites fill a table they have just created.
    DbfTable table;
    table.FieldCount = 1;
    table.Fields[0] = {"FILE", 'C', 3, 0, 0};
    DbfCreate(table, Path("w.dbf"));
    ASSERT_EQ(Status(), 0);
    const std::string records = " abc xyz\x1A";
    // DataStart counts from 1 and WriteAt from 0. The 9 bytes are two records of 1 + 3 bytes and
    // the end byte.
    ASSERT_EQ(table.File.WriteAt(table.DataStart - 1, records.data(), records.size()), 9);
    // Writing through table.File bypasses the bookkeeping, so the caller sets both the count and
    // Modified before DbfClose stores the count.
    table.RecordCount = 2;
    table.Modified = true;
    DbfClose(table);
    ASSERT_EQ(Status(), 0);

    DbfOpen(table, Path("w.dbf"));
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(table.RecordCount, 2);
    DbfLast(table);
    EXPECT_EQ(DbfGetField(table, "FILE"), "xyz");
    DbfClose(table);
}

}  // namespace
