/*
 * Moves through, reads, writes and appends records of an open table, and checks the status, the
 * end flag and the current record after each kind of step. Most tests work on table_, which Open
 * fills from a list of FILE values; two create tables with other fields. DbfStatus and DbfEof live
 * in the shared DbfState(), so a check belongs directly after its call. The tests pin these codes:
 * -1 for no such record, -2 for no such field, -3 for a write with no current record, and positive
 * values for failed reads and writes.
 */
#include "table/dbf.h"
#include "table_test_support.h"

namespace {

// Holds the table under test and closes it before the base class removes the directory with its
// files.
class RecordsTest : public TableTest {
  protected:
    void Open(const std::vector<std::string>& files) {
        MakeSmallTable(Path("t.dbf"), files);
        DbfOpen(table_, Path("t.dbf"));
        ASSERT_EQ(Status(), 0);
    }
    void TearDown() override {
        DbfClose(table_);
        TableTest::TearDown();
    }
    DbfTable table_;
};

TEST_F(RecordsTest, GoToBoundaries) {
    Open({"a", "b", "c"});
    DbfGoTo(table_, 2);
    EXPECT_EQ(Status(), 0);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "b  ");

    // A failed move keeps the current record and its data. Both ends give -1, and only DbfEof
    // tells them apart: it is set past the last record but not before the first.
    DbfGoTo(table_, 0);
    EXPECT_EQ(Status(), -1);
    EXPECT_FALSE(DbfState().DbfEof);
    EXPECT_EQ(table_.CurrentRecord, 2);

    DbfGoTo(table_, 4);
    EXPECT_EQ(Status(), -1);
    EXPECT_TRUE(DbfState().DbfEof);
    EXPECT_EQ(table_.CurrentRecord, 2);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "b  ");

    DbfLast(table_);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "c  ");
    DbfPrev(table_);
    EXPECT_EQ(table_.CurrentRecord, 2);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "b  ");
}

TEST_F(RecordsTest, NextOnTheLastRecordSetsEofAndStays) {
    Open({"a", "b"});
    DbfNext(table_);
    EXPECT_FALSE(DbfState().DbfEof) << "moving onto the last record is not the end";
    EXPECT_EQ(table_.CurrentRecord, 2);
    DbfNext(table_);
    EXPECT_TRUE(DbfState().DbfEof);
    // Stepping off the end with DbfNext is a normal result with status 0, whereas DbfGoTo past the
    // end reports -1.
    EXPECT_EQ(Status(), 0);
    EXPECT_EQ(table_.CurrentRecord, 2);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "b  ");
}

TEST_F(RecordsTest, LoopUntilEofVisitsEveryRecordOnce) {
    for (const std::vector<std::string>& files :
         {std::vector<std::string>{"one"}, std::vector<std::string>{"a", "b", "c"}}) {
        // Closes the table of the pass before, since Open creates the same file again. On the
        // first pass table_ was not opened yet, which DbfClose accepts.
        DbfClose(table_);
        Open(files);
        std::vector<std::string> seen;
        for (DbfFirst(table_); !DbfState().DbfEof; DbfNext(table_)) {
            // Fields come back padded to their length, so each value is cut to the length of the
            // expected one: "a  " is compared as "a".
            seen.push_back(DbfGetField(table_, "FILE").substr(0, files[seen.size()].size()));
        }
        EXPECT_EQ(seen, files);
    }
}

TEST_F(RecordsTest, EmptyTable) {
    Open({});
    EXPECT_TRUE(DbfState().DbfEof);
    EXPECT_EQ(table_.CurrentRecord, 1);
    DbfFirst(table_);
    EXPECT_GT(Status(), 0) << "there is no record 1 to read";
    EXPECT_TRUE(DbfState().DbfEof);
    // Cleared by hand so that the 0 below shows DbfGetField itself reporting no error when there
    // is no record.
    DbfState().DbfStatus = 0;
    EXPECT_EQ(DbfGetField(table_, "FILE"), "");
    EXPECT_EQ(Status(), 0);
    DbfPutField(table_, "FILE", "x");
    EXPECT_EQ(Status(), -3);
    DbfLast(table_);
    EXPECT_EQ(Status(), -1);
}

TEST_F(RecordsTest, FieldNameLookup) {
    Open({"abc"});
    struct {
        std::string Name;
        int16_t Status;
        int Index;
    } const cases[] = {
        {"FILE", 0, 1},
        {"NAME", 0, 2},
        {"file", -2, 3},
        {std::string("FILE\0", 5), 0, 1},
        {std::string("NA\0ME", 5), 0, 2},
        {"FIL", -2, 3},
        {"", -2, 3},
    };
    for (const auto& c : cases) {
        DbfFindField(table_, c.Name);
        EXPECT_EQ(Status(), c.Status) << c.Name;
        EXPECT_EQ(DbfState().DbfFieldIndex, c.Index) << c.Name;
    }
    EXPECT_EQ(DbfGetField(table_, "file"), "");
    EXPECT_EQ(Status(), -2);
}

TEST_F(RecordsTest, NamesAreCutToTenCharacters) {
    DbfTable table;
    table.FieldCount = 1;
    table.Fields[0] = {"PACKED_LNG", 'N', 8, 2, 0};
    DbfCreate(table, Path("p.dbf"));
    DbfAppendBlank(table);
    // DbfPutField stores text as given, even in an N field: "1" ends up at the left with seven
    // spaces after it, unlike the right-aligned numbers of DbfPutTyped.
    DbfPutField(table, "PACKED_LNGXYZ", "1");
    EXPECT_EQ(Status(), 0);
    EXPECT_EQ(DbfGetField(table, "PACKED_LNG and more"), "1       ");
    DbfClose(table);
}

TEST_F(RecordsTest, PutFieldCutsAndPadsAndWritesOnlyItsBytes) {
    Open({"abc", "def"});
    DbfGoTo(table_, 1);
    EXPECT_EQ(DbfGetField(table_, "NAME"), std::string(60, ' '));
    // One character too long for FILE; the "z" must be dropped and not spill into NAME, which
    // starts right behind it.
    DbfPutField(table_, "FILE", "wxyz");
    EXPECT_EQ(Status(), 0);
    DbfPutField(table_, "NAME", "Long");
    // Goes to another record and back so that the checks see record 1 loaded again, not the values
    // just put.
    DbfGoTo(table_, 2);
    DbfGoTo(table_, 1);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "wxy");
    EXPECT_EQ(DbfGetField(table_, "NAME"), "Long" + std::string(56, ' '));
    DbfGoTo(table_, 2);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "def");
}

// The mark is reported as the current record's deletion flag and kept by a write.
TEST_F(RecordsTest, DeletedMarkIsReportedAndKept) {
    MakeSmallTable(Path("t.dbf"), {"abc", "def"});
    std::string bytes = ReadBytes(Path("t.dbf"));
    // Offset 97 is the first byte after the header, the deletion flag of record 1.
    bytes[97] = '*';
    WriteBytes(Path("t.dbf"), bytes);
    DbfOpen(table_, Path("t.dbf"));
    EXPECT_EQ(DbfGetField(table_, "FILE"), "abc");
    EXPECT_EQ(table_.DeletionFlag, '*');
    DbfNext(table_);
    EXPECT_EQ(table_.DeletionFlag, ' ');
    DbfPrev(table_);
    EXPECT_EQ(table_.DeletionFlag, '*');
    // Writing a field must leave the flag byte before it alone; the file is checked for "*xyz"
    // after the close.
    DbfPutField(table_, "FILE", "xyz");
    EXPECT_EQ(Status(), 0);
    DbfClose(table_);
    bytes = ReadBytes(Path("t.dbf"));
    EXPECT_EQ(bytes.substr(97, 4), "*xyz");
}

TEST_F(RecordsTest, AppendCountsTheRecordInTheHeaderAtOnce) {
    Open({"abc"});
    DbfAppendBlank(table_);
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(Long(ReadBytes(Path("t.dbf")), 4), 2u);
    DbfAppendTyped(table_, {{"FILE", "next"}});
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(Long(ReadBytes(Path("t.dbf")), 4), 3u);
}

TEST_F(RecordsTest, FailedAppendLeavesFileAndCountAsTheyWere) {
    // The record's write fails (1), or the header count's after it (2).
    for (long failing : {1, 2}) {
        SCOPED_TRACE(failing);
        Open({"abc"});
        const std::string before = ReadBytes(Path("t.dbf"));
        platform::FailWriteAfter(failing);
        DbfAppendBlank(table_);
        platform::FailWriteAfter(0);
        EXPECT_GT(Status(), 0);
        EXPECT_EQ(table_.RecordCount, 1);
        EXPECT_EQ(ReadBytes(Path("t.dbf")), before);
        DbfClose(table_);
        // The close must not bring back the count of the record that was not written.
        EXPECT_EQ(Long(ReadBytes(Path("t.dbf")), 4), 1u);
    }
}

TEST_F(RecordsTest, AppendTypedWritesWhatAppendBlankAndPutTypedWrite) {
    Open({"abc"});
    DbfAppendBlank(table_);
    DbfPutTyped(table_, "FILE", "game");
    DbfPutTyped(table_, "NAME", "a game");
    ASSERT_EQ(Status(), 0);
    // Kept as the expected file; the table is then built afresh and the same record added in one
    // call, with its fields in the other order.
    const std::string stepwise = ReadBytes(Path("t.dbf"));
    DbfClose(table_);

    Open({"abc"});
    DbfAppendTyped(table_, {{"NAME", "a game"}, {"FILE", "game"}});
    EXPECT_EQ(Status(), 0);
    EXPECT_EQ(table_.RecordCount, 2);
    EXPECT_EQ(ReadBytes(Path("t.dbf")), stepwise);
    DbfGoTo(table_, 2);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "gam");

    // A field the table lacks is passed over and reported; the record is still written.
    DbfAppendTyped(table_, {{"MISSING", 1}, {"FILE", "next"}});
    // -2 only warns about the missing name, so callers cannot take it to mean that no record was
    // added.
    EXPECT_EQ(Status(), -2);
    EXPECT_EQ(table_.RecordCount, 3);

    const std::string before = ReadBytes(Path("t.dbf"));
    platform::FailWriteAfter(1);
    DbfAppendTyped(table_, {{"FILE", "lost"}});
    // A failed write gives a positive status, which sets it apart from the missing field above.
    EXPECT_GT(Status(), 0);
    EXPECT_EQ(table_.RecordCount, 3);
    EXPECT_EQ(ReadBytes(Path("t.dbf")), before);
}

TEST_F(RecordsTest, FailedFieldWriteIsReported) {
    Open({"abc"});
    // Not cleared here; TableTest::TearDown does that.
    platform::FailWriteAfter(1);
    DbfPutField(table_, "FILE", "xyz");
    EXPECT_GT(Status(), 0);
}

TEST_F(RecordsTest, PutTypedFormatsByFieldType) {
    DbfTable table;
    table.FieldCount = 6;
    table.Fields[0] = {"TEXT", 'C', 6, 0, 0};
    table.Fields[1] = {"SPEC", 'N', 3, 0, 0};
    table.Fields[2] = {"SIZE", 'N', 8, 2, 0};
    table.Fields[3] = {"WHEN", 'D', 8, 0, 0};
    table.Fields[4] = {"OK", 'L', 1, 0, 0};
    table.Fields[5] = {"TINY", 'N', 4, 2, 0};
    DbfCreate(table, Path("typed.dbf"));
    DbfAppendBlank(table);
    // Text goes to the left and is cut or padded; numbers go to the right with the field's
    // decimals. A number too wide loses characters at its end: 123456.7 is "123456.70" with two
    // decimals, nine characters for eight places, and is stored as "123456.7". 1200000 / 1048576 +
    // 0.01 is about 1.154, hence "1.15". Dates turn from day.month.year into year, month, day.
    struct {
        const char* Field;
        DbfValue Value;
        std::string Stored;
    } const cases[] = {
        {"TEXT", "game", "game  "},
        {"TEXT", "toolongtext", "toolon"},
        {"SPEC", 8, "  8"},
        {"SPEC", 255, "255"},
        {"SPEC", 72.0, " 72"},
        {"SIZE", 1.5, "    1.50"},
        {"SIZE", 1200000 / 1048576.0 + 0.01, "    1.15"},
        {"SIZE", 3000000 / 1048576.0 + 0.01, "    2.87"},
        {"SIZE", 0, "    0.00"},
        {"SIZE", 123456.7, "123456.7"},
        {"TINY", 12.345, "12.3"},
        {"WHEN", "31.12.1999", "19991231"},
        {"OK", true, "T"},
        {"OK", false, "F"},
    };
    for (const auto& c : cases) {
        DbfPutTyped(table, c.Field, c.Value);
        EXPECT_EQ(Status(), 0) << c.Field;
        // Loads the record again so that the comparison sees the stored value.
        DbfGoTo(table, 1);
        EXPECT_EQ(DbfGetField(table, c.Field), c.Stored) << c.Field;
    }
    DbfPutTyped(table, "NONE", 1);
    EXPECT_EQ(Status(), -2);
    DbfClose(table);
}

}  // namespace
