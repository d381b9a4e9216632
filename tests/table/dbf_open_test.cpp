/*
 * Opens table files, sound and damaged, and checks what DbfOpen accepts, what it loads and what it
 * leaves on disk. Sound files come from MakeSmallTable, at times with bytes changed afterwards,
 * while Header and Descriptor build others piece by piece so that one value at a time can be
 * wrong. The tests compare the whole file before and after, because a refused or merely read table
 * must not be rewritten. Status is shared state that later calls replace, so it is read before the
 * next table call.
 */
#include "table/catalog.h"
#include "table/dbf.h"
#include "table_test_support.h"

namespace {

using OpenTest = TableTest;

TEST_F(OpenTest, ReadsStructureAndFirstRecord) {
    MakeSmallTable(Path("t.dbf"), {"one", "two"});
    DbfTable table;
    DbfOpen(table, Path("t.dbf"));
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(table.FieldCount, 2);
    EXPECT_EQ(table.Fields[0].Name, "FILE");
    EXPECT_EQ(table.Fields[1].Type, 'C');
    EXPECT_EQ(table.Fields[1].Length, 60);
    // NAME starts after the 3 bytes of FILE; the deletion flag is not counted in offsets, though
    // it is in the record size of 64.
    EXPECT_EQ(table.Fields[1].Offset, 3);
    EXPECT_EQ(table.RecordCount, 2);
    EXPECT_EQ(table.RecordSize, 64);
    // The header is 32 + 2 * 32 + 1 = 97 bytes, and DataStart counts from 1.
    EXPECT_EQ(table.DataStart, 98u);
    EXPECT_EQ(table.CurrentRecord, 1);
    EXPECT_FALSE(DbfState().DbfEof);
    EXPECT_EQ(DbfGetField(table, "FILE"), "one");
    DbfClose(table);
}

TEST_F(OpenTest, OpenAndCloseWithoutWritesLeavesTheFileAlone) {
    MakeSmallTable(Path("t.dbf"), {"abc"});
    std::string bytes = ReadBytes(Path("t.dbf"));
    bytes[1] = 80;  // 1980-02-03: a date a rewrite would change
    bytes[2] = 2;
    bytes[3] = 3;
    bytes[0] = static_cast<char>(0x83);  // version and reserved bytes as another writer left them
    bytes[20] = 'x';
    WriteBytes(Path("t.dbf"), bytes);

    DbfTable table;
    DbfOpen(table, Path("t.dbf"));
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(table.Year, 80);
    // Moving and reading must not mark the table as modified, or DbfClose would put today's date
    // in the header.
    DbfGoTo(table, 1);
    (void)DbfGetField(table, "FILE");
    DbfClose(table);
    EXPECT_EQ(Status(), 0);
    EXPECT_EQ(ReadBytes(Path("t.dbf")), bytes);

    // A write rewrites date and count only: version and reserved bytes stay as found.
    DbfOpen(table, Path("t.dbf"));
    DbfPutField(table, "FILE", "xyz");
    DbfClose(table);
    const std::string after = ReadBytes(Path("t.dbf"));
    EXPECT_EQ(Byte(after, 0), 0x83u);
    EXPECT_EQ(after[20], 'x');
    EXPECT_NE(Byte(after, 1), 80u);
}

TEST_F(OpenTest, MissingFileGivesTheSystemError) {
    DbfTable table;
    DbfOpen(table, Path("none.dbf"));
    // 2 is ENOENT: positive statuses carry the system's error number here, while the table's own
    // errors are negative.
    EXPECT_EQ(Status(), 2);
    EXPECT_FALSE(table.File.IsOpen());
}

// Builds the bytes of a table file from its parts.
std::string Header(unsigned headerSize, unsigned recordSize, unsigned count) {
    std::string h(32, '\0');
    h[0] = 3;
    // The header's numbers are stored low byte first: the count in bytes 4 to 7, the header size
    // in 8 and 9, the record size in 10 and 11. A header size of 1665 (681h) becomes 81h 06h.
    h[4] = static_cast<char>(count & 0xFF);
    h[5] = static_cast<char>((count >> 8) & 0xFF);
    h[6] = static_cast<char>((count >> 16) & 0xFF);
    h[7] = static_cast<char>((count >> 24) & 0xFF);
    h[8] = static_cast<char>(headerSize & 0xFF);
    h[9] = static_cast<char>(headerSize >> 8);
    h[10] = static_cast<char>(recordSize & 0xFF);
    h[11] = static_cast<char>(recordSize >> 8);
    return h;
}

// Builds one 32-byte field descriptor. The name may have at most ten characters, so that a NUL
// still follows it before the type in byte 11; the length goes in byte 16 and the decimals in byte
// 17 stay 0.
std::string Descriptor(const std::string& name, char type, unsigned length) {
    std::string d(32, '\0');
    d.replace(0, name.size(), name);
    d[11] = type;
    d[16] = static_cast<char>(length);
    return d;
}

TEST_F(OpenTest, DamagedHeadersAreRefused) {
    const std::string field = Descriptor("FILE", 'C', 8);
    // The sound file the damaged ones vary: header size 32 + 32 + 1 = 65, record size 1 + 8 = 9,
    // one record.
    const std::string good = Header(65, 9, 1) + field + "\x0D" + " abcdefgh\x1A";
    // Each case breaks one thing. The 51-field case has 2000 bytes of filling, so its descriptors
    // do lie within the file and the field count is what is wrong. In the field past the record, 1
    // + 8 + 200 bytes are claimed for a 9-byte record. The count 80000000h is negative as a signed
    // 32-bit number.
    struct {
        const char* What;
        std::string Bytes;
    } const cases[] = {
        {"empty file", ""},
        {"header shorter than 32 bytes", good.substr(0, 31)},
        {"header size giving 51 fields", Header(32 * 51 + 33, 9, 0) + std::string(2000, '\0')},
        {"header size below 33", Header(20, 9, 0) + field + "\x0D\x1A"},
        {"descriptors past the end of the file", Header(32 * 3 + 33, 9, 0) + field},
        {"record size 0", Header(65, 0, 1) + field + "\x0D\x1A"},
        {"record size below the field lengths", Header(65, 8, 1) + field + "\x0D abcdefgh\x1A"},
        {"field past the record",
         Header(97, 9, 1) + field + Descriptor("NAME", 'C', 200) + "\x0D abcdefgh\x1A"},
        {"negative record count", Header(65, 9, 0x80000000u) + field + "\x0D\x1A"},
    };
    for (const auto& c : cases) {
        WriteBytes(Path("bad.dbf"), c.Bytes);
        DbfTable table;
        DbfOpen(table, Path("bad.dbf"));
        EXPECT_GT(Status(), 0) << c.What;
        EXPECT_FALSE(table.File.IsOpen()) << c.What;
        // Nothing a caller may still try on the refused table reads or writes anything.
        DbfGoTo(table, 1);
        EXPECT_EQ(DbfGetField(table, "FILE"), "") << c.What;
        DbfPutField(table, "FILE", "x");
        DbfAppendBlank(table);
        EXPECT_GT(Status(), 0) << c.What;
        DbfClose(table);
        EXPECT_EQ(ReadBytes(Path("bad.dbf")), c.Bytes) << c.What;
    }
    // Opening the undamaged bytes shows that the refusals above come from the damage and not from
    // how the helpers build a file.
    WriteBytes(Path("good.dbf"), good);
    DbfTable table;
    DbfOpen(table, Path("good.dbf"));
    EXPECT_EQ(Status(), 0) << "the well-formed control case opens";
    EXPECT_EQ(DbfGetField(table, "FILE"), "abcdefgh");
    DbfClose(table);
}

TEST_F(OpenTest, AppendToATableCountingTheLargestRecordNumberIsRefused) {
    // Found by fuzzing: the count once overflowed when one more record was appended.
    const std::string bytes = Header(65, 9, 0x7FFFFFFFu) + Descriptor("FILE", 'C', 8) + "\x0D";
    WriteBytes(Path("full.dbf"), bytes);
    DbfTable table;
    DbfOpen(table, Path("full.dbf"));
    ASSERT_EQ(Status(), 0);
    DbfAppendBlank(table);
    EXPECT_GT(Status(), 0);
    EXPECT_EQ(table.RecordCount, 0x7FFFFFFF);
    DbfAppendTyped(table, {{"FILE", "x"}});
    EXPECT_GT(Status(), 0);
    DbfClose(table);
    // Neither refused append nor the close may touch the file, not even its date.
    EXPECT_EQ(ReadBytes(Path("full.dbf")), bytes);
}

TEST_F(OpenTest, ShortLastRecordIsReadAsFarAsItGoesAndReportsTheShortRead) {
    struct Case {
        const char* What;
        std::size_t Cut;   // bytes dropped from the end of the file
        const char* File;  // FILE of record 2 as read
    };
    // The whole file has 97 + 2 * 64 + 1 = 226 bytes, and record 2 starts at offset 161. Cutting
    // 63 leaves 163 bytes, so only its flag and the "t" remain and the rest must read as spaces.
    const Case cases[] = {
        {"without the end byte 1Ah", 1, "two"},
        {"record 2 keeps its flag and one byte", 63, "t  "},  // nothing of another record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MakeSmallTable(Path("t.dbf"), {"one", "two"});
        std::string bytes = ReadBytes(Path("t.dbf"));
        bytes.resize(bytes.size() - c.Cut);
        WriteBytes(Path("t.dbf"), bytes);

        DbfTable table;
        DbfOpen(table, Path("t.dbf"));
        // Opening loads record 1, which is whole in both cases; the short read shows only on
        // moving to record 2.
        ASSERT_EQ(Status(), 0);
        DbfGoTo(table, 2);
        EXPECT_GT(Status(), 0);
        EXPECT_EQ(DbfGetField(table, "FILE"), c.File);
        // DbfGetField sets the status anew, so the short read has to be checked before it is
        // called.
        EXPECT_EQ(Status(), 0);
        DbfClose(table);
    }
}

}  // namespace
