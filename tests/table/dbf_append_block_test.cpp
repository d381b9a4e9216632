// DbfAppendBlock: records appended in blocks, each block counted by the header at once.
#include "table/dbf.h"
#include "table_test_support.h"

namespace {

// Keeps one table open as table_ for each test. TearDown closes it before the base class deletes
// the directory, and DbfClose may run a second time on a table the test has already closed.
class AppendBlockTest : public TableTest {
  protected:
    void Open(const std::string& name) {
        MakeSmallTable(Path(name), {"abc"});
        DbfOpen(table_, Path(name));
        ASSERT_EQ(Status(), 0);
    }
    void TearDown() override {
        DbfClose(table_);
        TableTest::TearDown();
    }
    // Joins finished records end to end. The table must be open, since its fields decide the
    // layout: here 1 flag byte + 3 + 60 = 64 bytes a record, with no end byte.
    static std::string Block(DbfTable& table, const std::vector<std::string>& files) {
        std::string block;
        for (const std::string& file : files)
            block += DbfTypedRecord(table, {{"FILE", file}, {"NAME", "game " + file}});
        return block;
    }
    DbfTable table_;
};

TEST_F(AppendBlockTest, BlockGivesTheFileOfOneAppendPerRecordAndIsCountedAtOnce) {
    Open("stepwise.dbf");
    // NAME is given before FILE on purpose: values are placed by field name, not by position in
    // the list.
    for (const char* file : {"one", "two", "six"})
        DbfAppendTyped(table_, {{"NAME", std::string("game ") + file}, {"FILE", file}});
    ASSERT_EQ(Status(), 0);
    DbfClose(table_);

    Open("block.dbf");
    DbfAppendBlock(table_, Block(table_, {"one", "two"}));
    ASSERT_EQ(Status(), 0);
    DbfAppendBlock(table_, Block(table_, {"six"}));
    ASSERT_EQ(Status(), 0);
    // Counted before any close: a reader sees every record of every block written.
    EXPECT_EQ(Long(ReadBytes(Path("block.dbf")), 4), 4u);
    // One record from MakeSmallTable, two from the first block and one from the second; the last
    // one appended is now current.
    EXPECT_EQ(table_.RecordCount, 4);
    EXPECT_EQ(DbfGetField(table_, "FILE"), "six");
    DbfGoTo(table_, 3);
    EXPECT_EQ(DbfGetField(table_, "NAME").substr(0, 8), "game two");
    DbfClose(table_);
    EXPECT_EQ(ReadBytes(Path("block.dbf")), ReadBytes(Path("stepwise.dbf")));
}

TEST_F(AppendBlockTest, TypedRecordReportsAMissingFieldAndWritesTheOthers) {
    Open("t.dbf");
    bool allFound = true;
    const std::string record = DbfTypedRecord(table_, {{"MISSING", 1}, {"FILE", "zip"}}, &allFound);
    EXPECT_FALSE(allFound);
    // The record starts with a blank deletion flag, and NAME, which got no value, is 60 spaces.
    EXPECT_EQ(record, " zip" + std::string(60, ' '));
}

// The records' write failing and the count's write failing both leave the file as it was.
TEST_F(AppendBlockTest, FailedWriteLeavesFileAndCountAsTheyWere) {
    for (long failing : {1L, 2L}) {
        SCOPED_TRACE(failing);
        Open("t.dbf");
        const std::string before = ReadBytes(Path("t.dbf"));
        platform::FailWriteAfter(failing);
        DbfAppendBlock(table_, Block(table_, {"one", "two"}));
        EXPECT_GT(Status(), 0);
        EXPECT_EQ(table_.RecordCount, 1);
        EXPECT_EQ(ReadBytes(Path("t.dbf")), before);
        platform::FailWriteAfter(0);
        // With the fault cleared, the same open table must still take a block, so the failure may
        // not leave a stale count or position behind.
        DbfAppendBlock(table_, Block(table_, {"six"}));
        EXPECT_EQ(Status(), 0);
        EXPECT_EQ(table_.RecordCount, 2);
        DbfClose(table_);
        EXPECT_EQ(Long(ReadBytes(Path("t.dbf")), 4), 2u);
    }
}

}  // namespace
