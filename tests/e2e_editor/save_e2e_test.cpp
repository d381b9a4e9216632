// Save and save as in the real editor: what F10 keeps afterwards, where the edits go, the
// overwrite question, and a save onto a full file system.
#include <gtest/gtest.h>

#include "tests/support/catalog_rewrite_session.h"

namespace {

using namespace rewritee2e;

// Types edits into a running editor, saves them under the same or another name, quits, and reads
// the files back to see which edits stayed. A quit returns the catalog to its backup, so a save
// has to bring GAMES.bak and GAMES.in$ up to date for its edits to last. Saving under another name
// moves the editor to the new catalog and puts the old one back to its saved state. Stored names
// are read after the quit, because only then are the files final.
TEST_F(CatalogRewriteSession, PlainSaveIsKeptByALaterQuit) {
    MakeCatalog(3);
    WriteFile(dir_ + "GAMES.ini", "[General]\r\nSrcDir=/src/\r\n");
    Start();
    T().Send("X");  // overwrites the N of "Name 1"
    ASSERT_TRUE(WaitAt(14, 5, "Xame 1"));
    T().Send(kF2);
    ASSERT_TRUE(T().WaitForText("Save file")) << T().ScreenText();
    ASSERT_TRUE(T().WaitForText("GAMES.DBF"));
    T().Send(kEnter);
    ASSERT_TRUE(T().WaitForText("Overwrite GAMES.DBF?")) << T().ScreenText();
    T().Send("y");
    // Both the question and the saving notice must be gone before the files are compared, or they
    // could be read in the middle of the save.
    ASSERT_TRUE(T().WaitFor([&] {
        return T().ScreenText().find("Overwrite") == std::string::npos &&
               T().ScreenText().find("Saving") == std::string::npos;
    }));
    EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), ReadFile(dir_ + "GAMES.DBF"));
    EXPECT_EQ(ReadFile(dir_ + "GAMES.in$"), ReadFile(dir_ + "GAMES.ini"));
    Quit();
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF"),
              (std::vector<std::string>{"Xame 1", "Name 2", "Name 3"}));
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak"));
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.in$"));
}

TEST_F(CatalogRewriteSession, SaveAsMovesTheEditsAndRestoresTheOldCatalog) {
    MakeCatalog(3);
    WriteFile(dir_ + "GAMES.ini", "[General]\r\nSrcDir=/src/\r\n");
    const std::string original = ReadFile(dir_ + "GAMES.DBF");
    Start();
    T().Send("X");
    ASSERT_TRUE(WaitAt(14, 5, "Xame 1"));
    SaveAs("NEW.DBF");
    // The new name on the second screen row tells that the editor has switched catalogs, so the
    // files can be compared from here on.
    ASSERT_TRUE(T().WaitFor([&] { return T().RowText(1).find("NEW.DBF") != std::string::npos; }))
        << T().ScreenText();
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), original);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), "[General]\r\nSrcDir=/src/\r\n");
    EXPECT_EQ(ReadFile(dir_ + "NEW.ini"), "[General]\r\nSrcDir=/src/\r\n");
    EXPECT_TRUE(platform::PathExists(dir_ + "NEW.bak"));
    // An edit after the save is thrown away by the quit; the saved one stays.
    T().Send(kDown);
    T().Send(kPgDn);
    ASSERT_TRUE(WaitAt(14, 5, "Name 2"));
    T().Send("Y");
    ASSERT_TRUE(WaitAt(14, 5, "Yame 2"));
    Quit();
    // "Xame 1" was saved and stays, while "Yame 2" was typed later and is undone by the quit.
    EXPECT_EQ(StoredNames(dir_ + "NEW.DBF"),
              (std::vector<std::string>{"Xame 1", "Name 2", "Name 3"}));
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), original);
}

TEST_F(CatalogRewriteSession, OverwriteQuestionInBothLanguages) {
    struct Case {
        std::vector<std::string> Args;
        std::string Question;
        std::string No;
        std::string Yes;
    };
    const Case cases[] = {
        {{"GAMES"}, "Overwrite OTHER.DBF?", "n", "y"},
        {{"-sk", "GAMES"}, "Prepisat OTHER.DBF?", "N", "a"},
    };
    for (const Case& c : cases) {
        MakeCatalog(2);
        // One record against two in GAMES.DBF: finding two names in OTHER.DBF at the end proves
        // that it was replaced. Both files are rewritten for each case because the case before
        // changed them.
        MakeCatalog(1, "OTHER.DBF");
        const std::string other = ReadFile(dir_ + "OTHER.DBF");
        term_ = std::make_unique<e2e::Terminal>();
        Start(c.Args);
        T().Send("X");
        ASSERT_TRUE(WaitAt(14, 5, "Xame 1"));
        // The yes comes last because it moves the editor to OTHER.DBF. No and Esc must both leave
        // the target and the typed edit alone.
        for (const std::string& answer : {c.No, std::string(kEsc), c.Yes}) {
            T().Send(kF2);
            // The cursor in the name box is awaited instead of its title, which works in both
            // languages.
            ASSERT_TRUE(T().WaitFor([&] { return T().CursorRow() == 13; }));
            // Twelve Backspaces are more than the nine characters of GAMES.DBF.
            for (int i = 0; i < 12; ++i) {
                T().Send(kBackspace);
            }
            T().Send("OTHER.DBF");
            ASSERT_TRUE(T().WaitForText("OTHER.DBF"));
            T().Send(kEnter);
            ASSERT_TRUE(T().WaitForText(c.Question)) << T().ScreenText();
            T().Send(answer);
            ASSERT_TRUE(T().WaitFor(
                [&] { return T().ScreenText().find(c.Question) == std::string::npos; }));
            if (answer != c.Yes) {
                EXPECT_EQ(ReadFile(dir_ + "OTHER.DBF"), other) << answer;
            }
        }
        ASSERT_TRUE(
            T().WaitFor([&] { return T().RowText(1).find("OTHER.DBF") != std::string::npos; }));
        Quit(c.Args[0] == "-sk");
        EXPECT_EQ(StoredNames(dir_ + "OTHER.DBF"), (std::vector<std::string>{"Xame 1", "Name 2"}));
        EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF"), (std::vector<std::string>{"Name 1", "Name 2"}));
    }
}

}  // namespace
