/*
 * Runs the editor's load-catalog command, which swaps the open catalog for another one chosen in
 * the picker. The fixture opens a first catalog, makes its start-up copies and then leaves edits
 * in the table file, in the settings file and on screen. A successful load must throw those edits
 * away, put both files back from the copies and remove the copies before the new catalog gets its
 * own. A refused table or Esc must leave the edits and the copies alone. The tests compare whole
 * files byte for byte as well as the editor state and the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "editor/commands/commands.h"
#include "editor/core/editor_state.h"
#include "editor/core/record.h"
#include "editor/core/startup.h"
#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "text/text.h"

namespace {

using editor::Editor;
using inprocess::kEnd;
using inprocess::kEnter;
using inprocess::ReadFile;
using platform::BiosKey;

class LoadCatalogTest : public commandstest::CommandsTest {
  protected:
    void SetUp() override {
        CommandsTest::SetUp();
        home_ = platform::CurrentDirectory();
        WriteSettings("[General]\r\nSrcDir=/games/\r\n");
        Show(3);
        // The copies must be made before the edits below, or they would contain them and there
        // would be no saved state to go back to. savedCatalog_ and savedSettings_ hold the same
        // state for the comparisons.
        editor::MakeStartupCopies();
        savedCatalog_ = ReadFile(dir_ + "GAMES.DBF");
        savedSettings_ = ReadFile(dir_ + "GAMES.ini");
        // An edit stored in both files, and one still on screen: none of them saved.
        Editor().FieldText[2] = "Stored edit";
        editor::StoreRecord();
        IniWriteValue(Editor().Ini, "Install", "F9", "go.exe");
        Editor().FieldText[2] = "On screen";
    }
    void TearDown() override {
        (void)platform::ChangeDirectory(home_);
        CommandsTest::TearDown();
    }

    // folder/name (under the test directory) with records records and infoCount INFO fields.
    std::string MakeCatalog(const std::string& folder, const std::string& name, int records,
                            int infoCount = 5) {
        const std::string at = dir_ + folder + "/";
        std::filesystem::create_directories(at);
        DbfTable table;
        FillCatalogTable(table, infoCount);
        DbfCreate(table, at + name);
        EXPECT_EQ(DbfState().DbfStatus, 0);
        for (int n = 1; n <= records; ++n) {
            DbfAppendBlank(table);
            DbfPutField(table, "FILE", "O" + std::to_string(n));
            DbfPutField(table, "SPEC", "  0");
        }
        DbfClose(table);
        return at + name;
    }
    // F3 in folder, choosing the last entry of its listing, then the keys given.
    void LoadLastIn(const std::string& folder, std::vector<BiosKey> more = {}) {
        // A failed ASSERT returns from this helper only; the calling test goes on with its own
        // checks. An empty folder name means the test directory itself.
        ASSERT_EQ(platform::ChangeDirectory(dir_ + folder), 0);
        std::vector<BiosKey> keys{kEnd, kEnter};
        keys.insert(keys.end(), more.begin(), more.end());
        Run(editor::LoadCatalog, keys);
    }
    // Holds once another catalog is open: the files have their bytes from before the edits, and
    // both copies are gone. It does not fit a load that reopens the same catalog, since that makes
    // new copies.
    void ExpectFirstCatalogAtItsSavedState() {
        EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
        EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), savedSettings_);
        EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak"));
        EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.in$"));
    }

    std::string home_;
    std::string savedCatalog_;
    std::string savedSettings_;
};

TEST_F(LoadCatalogTest, GivesUpUnsavedEditsAndOpensTheChosenCatalogWithItsOwnFiles) {
    const std::string other = MakeCatalog("other", "OTHER.DBF", 4);
    inprocess::WriteFile(dir_ + "other/OTHER.ini", "[General]\r\nSrcDir=/other/src\r\n");
    // A settings file of the same base name in the current directory is not used.
    inprocess::WriteFile(dir_ + "OTHER.ini", "[General]\r\nSrcDir=/wrong/\r\n");
    LoadLastIn("other");

    ExpectFirstCatalogAtItsSavedState();
    const editor::EditorState& e = Editor();
    EXPECT_EQ(e.CatalogPath, other);
    EXPECT_EQ(e.SettingsPath, dir_ + "other/OTHER.ini");
    EXPECT_EQ(e.SourceDir, "/other/src/");
    EXPECT_TRUE(e.BackupMade);
    EXPECT_TRUE(e.SettingsCopyMade);
    EXPECT_EQ(ReadFile(dir_ + "other/OTHER.bak"), ReadFile(other));
    EXPECT_EQ(ReadFile(dir_ + "other/OTHER.in$"), ReadFile(dir_ + "other/OTHER.ini"));
    EXPECT_EQ(e.CurrentRecord, 1u);
    EXPECT_EQ(TrimText(e.FieldText[1]), "O1");
    EXPECT_TRUE(e.EditMode);
    // The counter gives five columns, "    1", and columns 73 and 74 add "/4", which makes "
    // 1/4" for record 1 of 4.
    EXPECT_EQ(Counter() + inprocess::ScreenText(2, 73, 74), "    1/4");
    EXPECT_NE(inprocess::ScreenText(2, 3, 67).find(other), std::string::npos);
}

TEST_F(LoadCatalogTest, WithoutASettingsFileTheSourceDirIsItsBaseName) {
    MakeCatalog("other", "OTHER.DBF", 1);
    LoadLastIn("other");
    // With no OTHER.ini beside the catalog the source directory falls back to the base name with a
    // slash, and there is nothing to make a settings copy of.
    EXPECT_EQ(Editor().SourceDir, "OTHER/");
    EXPECT_FALSE(Editor().SettingsCopyMade);
}

TEST_F(LoadCatalogTest, ListModeStaysListMode) {
    editor::EnterListMode();
    MakeCatalog("other", "OTHER.DBF", 2);
    LoadLastIn("other");
    EXPECT_FALSE(Editor().EditMode);
    EXPECT_EQ(inprocess::ScreenText(4, 3, 4), "O1");
}

TEST_F(LoadCatalogTest, ChoosingTheOpenCatalogRevertsItToItsSavedState) {
    LoadLastIn("");
    EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF");
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), savedSettings_);
    // The old copies are used up by the revert, then the catalog is opened afresh and gets a new
    // backup. So a backup exists here, and it equals the saved bytes, without the stored edit.
    EXPECT_TRUE(Editor().BackupMade);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), savedCatalog_);
    EXPECT_EQ(TrimText(Editor().FieldText[2]), "Name 1");
}

TEST_F(LoadCatalogTest, RefusedTablesChangeNothing) {
    // Read after the fixture's edits, so it differs from savedCatalog_. A refusal must come before
    // the open catalog is reverted: the stored edit, the text on screen and the backup all have to
    // survive it.
    const std::string catalogBefore = ReadFile(dir_ + "GAMES.DBF");
    const struct {
        const char* What;
        std::function<void(const std::string&)> Make;
        const char* Shown;  // the message box
    } cases[] = {
        {"not a table", [](const std::string& at) { inprocess::WriteFile(at, "plain text"); },
         "Error opening file: The file is not a dBASE table."},
        {"other field names",
         [](const std::string& at) {
             DbfTable table;
             FillCatalogTable(table, 5);
             // Fields counts from 0 while FieldText counts from 1, so Fields[1] is the NAME column
             // that the editor shows as FieldText[2].
             table.Fields[1].Name = "TITLE";
             DbfCreate(table, at);
             DbfClose(table);
         },
         "Error opening file: The field NAME is missing."},
        {"catalog names in another order",
         [](const std::string& at) {
             DbfTable table;
             FillCatalogTable(table, 5);
             // Both names are still present, but FILE is now field 2, so the message is about the
             // position and not about a missing field.
             std::swap(table.Fields[0].Name, table.Fields[1].Name);
             DbfCreate(table, at);
             DbfClose(table);
         },
         "Error opening file: The field FILE must be field 1."},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(dir_ + "bad");
        c.Make(dir_ + "bad/bad.dbf");
        LoadLastIn("bad");
        EXPECT_TRUE(Showed(c.Shown)) << c.What;
        EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF") << c.What;
        EXPECT_EQ(Editor().FieldText[2], "On screen") << c.What;
        EXPECT_TRUE(Editor().BackupMade) << c.What;
        EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), catalogBefore) << c.What;
        EXPECT_EQ(editor::RecordCount(), 3u) << c.What;
    }
}

TEST_F(LoadCatalogTest, RefusalInSlovak) {
    Editor().UiLanguage = 2;
    std::filesystem::create_directories(dir_ + "bad");
    inprocess::WriteFile(dir_ + "bad/bad.dbf", "plain text");
    LoadLastIn("bad");
    EXPECT_TRUE(Showed("Chyba pri otvarani subor: Subor nie je tabulka dBASE."));
    EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF");
}

TEST_F(LoadCatalogTest, AcceptsSevenFieldsAndAFirstFieldStartingWithFile) {
    const std::string path = dir_ + "seven/SEVEN.DBF";
    std::filesystem::create_directories(dir_ + "seven");
    {
        DbfTable table;
        // Without INFO fields the table has just the seven fixed ones. The blank record keeps the
        // load from asking whether to add a first one.
        FillCatalogTable(table, 0);
        table.Fields[0].Name = "FILENAME";
        DbfCreate(table, path);
        DbfAppendBlank(table);
        DbfClose(table);
    }
    LoadLastIn("seven");
    EXPECT_EQ(Editor().CatalogPath, path);
    EXPECT_EQ(editor::FieldCount(), 7);
    ExpectFirstCatalogAtItsSavedState();
}

TEST_F(LoadCatalogTest, EmptyCatalogShowsCounterZeroWhileAskingToAdd) {
    MakeCatalog("empty", "EMPTY.DBF", 0);
    std::string counterAtQuestion;
    ASSERT_EQ(platform::ChangeDirectory(dir_ + "empty"), 0);
    // The callback gets the number of keys already handed out. At 2, End and Enter have been used
    // in the picker, so the screen is caught while the question about adding a record waits for y.
    // The command is called directly because the callback is needed.
    inprocess::UseKeys({kEnd, kEnter, inprocess::Char('y')}, [&](int handedOut) {
        if (handedOut == 2) counterAtQuestion = Counter() + inprocess::ScreenText(2, 73, 74);
    });
    editor::LoadCatalog();
    EXPECT_EQ(counterAtQuestion, "    0/0");
    EXPECT_EQ(Editor().CatalogPath, dir_ + "empty/EMPTY.DBF");
    EXPECT_EQ(editor::RecordCount(), 1u);
    EXPECT_EQ(Counter(), "    1");
}

TEST_F(LoadCatalogTest, EscInThePickerChangesNothing) {
    Run(editor::LoadCatalog, {inprocess::kEsc});
    EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF");
    EXPECT_EQ(Editor().FieldText[2], "On screen");
    EXPECT_TRUE(Editor().BackupMade);
}

// A catalog whose last session did not end: its backup is offered back before the load
// makes the start-up copies.
TEST_F(LoadCatalogTest, ABackupLeftByASessionThatDidNotEndIsOfferedBack) {
    for (const char answer : {'n', 'y'}) {
        const std::string folder = std::string("other_") + answer;
        const std::string path = MakeCatalog(folder, "OTHER.DBF", 2);
        const std::string saved = ReadFile(path);
        // The backup has two records and the catalog gets a third after it, which is how an
        // unsaved session looks on disk. Answering n restores the two records, y keeps all three;
        // either way the backup must then equal the catalog. Each answer has a folder of its own,
        // so the second round does not meet files left by the first.
        inprocess::WriteFile(dir_ + folder + "/OTHER.bak", saved);
        DbfTable table;
        DbfOpen(table, path);
        DbfAppendBlank(table);  // the crashed session's edit
        DbfClose(table);
        const std::string edited = ReadFile(path);
        LoadLastIn(folder, {inprocess::Char(answer)});
        EXPECT_TRUE(Showed("The last session ended without saving. Keep its changes?"));
        EXPECT_EQ(ReadFile(path), answer == 'n' ? saved : edited) << answer;
        EXPECT_EQ(ReadFile(dir_ + folder + "/OTHER.bak"), ReadFile(path)) << answer;
        EXPECT_EQ(editor::RecordCount(), answer == 'n' ? 2u : 3u) << answer;
        ExpectFirstCatalogAtItsSavedState();
    }
}

}  // namespace
