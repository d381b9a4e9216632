// Sort by NAME and by FILE in the real editor.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/catalog_rewrite_session.h"

namespace {

using namespace rewritee2e;

// The sort rewrites the catalog file at once, yet leaving through Quit brings the old order back.
// The stored names are therefore read before the editor starts, after the sort and after Quit.
TEST_F(CatalogRewriteSession, SortByNameKeepsTheRecordAndF10UndoesIt) {
    MakeCatalog(5);
    {
        // Record n is named "Name <6 - n>": the sort reverses the records.
        DbfTable table;
        DbfOpen(table, dir_ + "GAMES.DBF");
        for (int n = 1; n <= 5; ++n) {
            DbfGoTo(table, n);
            DbfPutField(table, "NAME", "Name " + std::to_string(6 - n));
        }
        DbfClose(table);
    }
    const std::vector<std::string> unsorted = StoredNames(dir_ + "GAMES.DBF");
    Start();
    // Starting from record 2 makes the move visible: a counter that merely stayed put would still
    // show 2 after the sort.
    T().Send(kPgDn);
    ASSERT_TRUE(WaitCounter(2, 5));
    T().Send(kCtrlS);
    Answer("n", 36, "Sort by");
    // Record 2 ("Name 4") is now record 4, still on screen.
    ASSERT_TRUE(WaitCounter(4, 5)) << T().ScreenText();
    EXPECT_TRUE(WaitAt(14, 5, "Name 4")) << T().ScreenText();
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF"),
              (std::vector<std::string>{"Name 1", "Name 2", "Name 3", "Name 4", "Name 5"}));
    // FILE travels with its NAME: "Name 1" belonged to the fifth record, so F5 now comes first.
    EXPECT_EQ(StoredFiles(dir_ + "GAMES.DBF"),
              (std::vector<std::string>{"F5", "F4", "F3", "F2", "F1"}));
    Quit();
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF"), unsorted);
}

TEST_F(CatalogRewriteSession, SortByFileThroughRunsInListMode) {
    MakeCatalog(2001);
    Start();
    T().Send(kF4);
    ASSERT_TRUE(T().WaitFor([&] { return T().CursorVisible() == false; })) << T().ScreenText();
    T().Send(kCtrlS);
    Answer(kEnter, 36, "Sort by");
    std::vector<std::string> expected;
    for (int n = 1; n <= 2001; ++n) {
        expected.push_back("F" + std::to_string(n));
    }
    // Plain string order, not numeric: F1, F10, F100, F1000, F1001 and so on, with F999 last.
    std::sort(expected.begin(), expected.end());
    // Reads the stored file again until it matches, as the editor may still be sorting.
    ASSERT_TRUE(T().WaitFor([&] { return StoredFiles(dir_ + "GAMES.DBF") == expected; }))
        << T().ScreenText();
    // F1 is first in both orders, so the current record keeps number 1.
    ASSERT_TRUE(WaitCounter(1, 2001)) << T().ScreenText();
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(dir_, entries));
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.Name.find("$$$"), std::string::npos) << entry.Name;
    }
    Quit();
}

}  // namespace
