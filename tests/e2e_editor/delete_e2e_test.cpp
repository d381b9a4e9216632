// Delete record and undo all changes in the real editor.
#include <gtest/gtest.h>

#include "tests/support/catalog_rewrite_session.h"

namespace {

using namespace rewritee2e;

// Two PgDn from record 1 reach record 3. After the delete the counter stays on 3 while the total
// drops to 4, because Name 4 moves up into the freed place.
TEST_F(CatalogRewriteSession, DeleteThirdOfFiveThenUndo) {
    MakeCatalog(5);
    Start();
    T().Send(kPgDn);
    T().Send(kPgDn);
    ASSERT_TRUE(WaitCounter(3, 5));
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(WaitCounter(3, 4)) << T().ScreenText();
    EXPECT_TRUE(WaitAt(14, 5, "Name 4"));
    // Read while the editor still runs: a delete reaches the catalog file at once, not on saving
    // or quitting.
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF"),
              (std::vector<std::string>{"Name 1", "Name 2", "Name 4", "Name 5"}));

    T().Send(kCtrlU);
    Answer("y", 33, "Undo all changes?");
    ASSERT_TRUE(WaitCounter(3, 5)) << T().ScreenText();
    EXPECT_TRUE(WaitAt(14, 5, "Name 3"));
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF").size(), 5u);
    Quit();
}

// Deleting record 5 of 5 leaves nothing to move up, so the editor falls back to the new last
// record, 4 of 4.
TEST_F(CatalogRewriteSession, DeleteLastRecordAndUndoAfterSave) {
    MakeCatalog(5);
    Start();
    T().Send(kPgDn);
    T().Send(kPgDn);
    T().Send(kPgDn);
    T().Send(kPgDn);
    ASSERT_TRUE(WaitCounter(5, 5));
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(WaitCounter(4, 4)) << T().ScreenText();
    EXPECT_TRUE(WaitAt(14, 5, "Name 4"));
    SaveAs("GAMES.DBF");
    Answer("y", 31, "Overwrite GAMES.DBF?");
    // Undo now goes back to the saved state only.
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(WaitCounter(3, 3));
    T().Send(kCtrlU);
    Answer("y", 33, "Undo all changes?");
    // Undo brings the total back from 3 to 4 but stays on record 3 instead of jumping to the
    // restored one.
    ASSERT_TRUE(WaitCounter(3, 4)) << T().ScreenText();
    Quit();
    // Name 5 was deleted before the save and stays gone; Name 4 was deleted after it and is back.
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF"),
              (std::vector<std::string>{"Name 1", "Name 2", "Name 3", "Name 4"}));
}

TEST_F(CatalogRewriteSession, DeletingTheOnlyRecordAsksToAddOne) {
    MakeCatalog(1);
    // Taken before the start, so that the last check can compare the whole file byte for byte.
    const std::string original = ReadFile(dir_ + "GAMES.DBF");
    Start();
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(T().WaitForText("Add new record?")) << T().ScreenText();
    EXPECT_TRUE(StoredNames(dir_ + "GAMES.DBF").empty());
    T().Send("n");
    // Declining ends the editor as quitting does: the delete is thrown away too.
    EXPECT_EQ(T().WaitForExit(), 0);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), original);
}

TEST_F(CatalogRewriteSession, ListModeDeleteRemovesTheHighlightedRecordsEntries) {
    MakeCatalog(3);
    {
        DbfTable table;
        DbfOpen(table, dir_ + "GAMES.DBF");
        for (std::int32_t n : {1, 3}) {
            DbfGoTo(table, n);
            // 144 is 16 + 128, the Directory and Install marks, so records 1 and 3 each own a line
            // in both sections.
            DbfPutField(table, "SPEC", "144");
        }
        DbfClose(table);
    }
    WriteFile(dir_ + "GAMES.ini",
              "[Directories]\r\nF1=one/\r\nF3=three/\r\n[Install]\r\nF1=a.exe\r\nF3=c.exe\r\n");
    Start();
    T().Send(kF4);
    ASSERT_TRUE(WaitAt(18, 4, "Name 1")) << T().ScreenText();
    T().Send(kDown);
    T().Send(kDown);
    ASSERT_TRUE(WaitCounter(3, 3));
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(WaitCounter(2, 2)) << T().ScreenText();
    // Only the F3 lines go; both section heads and the F1 lines stay as they were.
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"),
              "[Directories]\r\nF1=one/\r\n[Install]\r\nF1=a.exe\r\n");
    Quit();
}

}  // namespace
