/*
 * Runs the editor's save command, both onto the catalog's own name and under a new one, with
 * scripted keys for the name prompt and the overwrite questions. While a catalog is open, edits go
 * to its files and the start-up copies hold the last saved state. A plain save brings the copies
 * up to date. Saving under a new name takes the edits along and puts the old files back from their
 * copies. Cancelled, refused and failed saves must leave both the files and the copies as they
 * were.
 */
#include <gtest/gtest.h>

#include "editor/commands/commands.h"
#include "editor/commands/save/save_names.h"
#include "editor/core/screens.h"
#include "editor/core/startup.h"
#include "editor/settings/ini_file.h"
#include "platform/dir.h"
#include "platform/file.h"
#include "table/dbf.h"
#include "tests/support/in_process_editor.h"

namespace {

using editor::Editor;
using inprocess::Char;
using inprocess::ReadFile;
using inprocess::ScreenText;
using inprocess::UseKeys;
using platform::BiosKey;

// Ctrl+Del clears the proposed name first, or the text would be mixed with it. The result has two
// keys more than the text, so the prompt for "OTHER.DBF" uses 2 + 9 = 11 keys; the callbacks below
// count on this.
std::vector<BiosKey> Typed(const std::string& text) {
    std::vector<BiosKey> keys{inprocess::kCtrlDel};
    for (char c : text) {
        keys.push_back(Char(c));
    }
    keys.push_back(inprocess::kEnter);
    return keys;
}

std::vector<BiosKey> operator+(std::vector<BiosKey> a, const std::vector<BiosKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SaveTest : public inprocess::InProcessEditor {
  protected:
    void SetUp() override {
        InProcessEditor::SetUp();
        home_ = platform::CurrentDirectory();
        // With the catalog's directory current, the prompt proposes the bare file name instead of
        // the full path.
        ASSERT_EQ(platform::ChangeDirectory(dir_), 0);
    }
    void TearDown() override {
        // Turns the injected write failure off first, so that it cannot hit the teardown or a
        // later test.
        platform::FailWriteAfter(0);
        (void)platform::ChangeDirectory(home_);
        InProcessEditor::TearDown();
    }

    // A catalog of three records with a settings file, its start-up copies made; then an
    // edit of record 2 on screen and an entry added to the settings file (both unsaved).
    void OpenEdited(bool editMode = true) {
        WriteSettings("[General]\r\nSrcDir=/src/\r\n");
        OpenCatalog(5, 3);
        // Has to run before the edits, as the copies are what a save under another name restores.
        // With editMode false, entering list mode stores the record, so the edit is already in
        // GAMES.DBF when the test reads it; otherwise it is still only on screen and the save must
        // store it.
        editor::MakeStartupCopies();
        savedCatalog_ = ReadFile(dir_ + "GAMES.DBF");
        savedSettings_ = ReadFile(dir_ + "GAMES.ini");
        IniWriteValue(Editor().Ini, "Install", "F9", "go.exe");
        Editor().CurrentRecord = 2;
        editor::DrawMainScreen();
        editor::EnterEditMode();
        Editor().FieldText[2] = "Edited";
        if (!editMode) {
            editor::EnterListMode();
        }
    }

    std::string StoredName(const std::string& path, std::int32_t record) {
        DbfTable table;
        DbfOpen(table, path);
        DbfGoTo(table, record);
        std::string name = DbfGetField(table, "NAME");
        DbfClose(table);
        // Drops the padding of the field. For a blank name find_last_not_of gives npos, npos + 1
        // wraps to 0, and the result is an empty string.
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }

    std::string home_;
    std::string savedCatalog_;
    std::string savedSettings_;
};

TEST_F(SaveTest, PlainSaveRefreshesBothStartupCopies) {
    OpenEdited();
    std::string prompt, question;
    // The callback runs before each key with the number handed out so far: 0 is the name prompt, 1
    // the overwrite question.
    UseKeys({inprocess::kEnter, Char('y')}, [&](int n) {
        if (n == 0) prompt = ScreenText(13, 2, 79) + "|" + ScreenText(14, 11, 19);
        if (n == 1) question = ScreenText(13, 2, 79);
    });
    editor::SaveCatalog();
    EXPECT_NE(prompt.find("Save file"), std::string::npos);
    EXPECT_NE(prompt.find("|GAMES.DBF"), std::string::npos) << prompt;
    EXPECT_NE(question.find("Overwrite GAMES.DBF?"), std::string::npos) << question;
    EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF");
    EXPECT_EQ(StoredName(dir_ + "GAMES.DBF", 2), "Edited");
    EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), ReadFile(dir_ + "GAMES.DBF"));
    EXPECT_EQ(ReadFile(dir_ + "GAMES.in$"), ReadFile(dir_ + "GAMES.ini"));
    EXPECT_NE(ReadFile(dir_ + "GAMES.ini").find("F9=go.exe"), std::string::npos);
    EXPECT_TRUE(Editor().BackupMade);
    EXPECT_TRUE(Editor().SettingsCopyMade);
    EXPECT_EQ(Editor().SourceDir, "/src/");
    EXPECT_EQ(Editor().Table->CurrentRecord, 2);
    EXPECT_EQ(ScreenText(2, 3, 16), "Database file:");
}

TEST_F(SaveTest, SaveAsMovesTheEditsAndPutsTheOldCatalogBack) {
    OpenEdited(false);
    const std::string edited = ReadFile(dir_ + "GAMES.DBF");
    const std::string editedSettings = ReadFile(dir_ + "GAMES.ini");
    UseKeys(Typed("NEW"));  // no extension is added
    editor::SaveCatalog();
    EXPECT_EQ(Editor().CatalogPath, dir_ + "NEW");
    // The companion names are built on the base name, so they get their extensions even though the
    // catalog has none.
    EXPECT_EQ(Editor().BackupPath, dir_ + "NEW.bak");
    EXPECT_EQ(Editor().SettingsPath, dir_ + "NEW.ini");
    EXPECT_EQ(Editor().SettingsBackupPath, dir_ + "NEW.in$");
    EXPECT_EQ(ReadFile(dir_ + "NEW"), edited);
    EXPECT_EQ(ReadFile(dir_ + "NEW.ini"), editedSettings);
    EXPECT_EQ(ReadFile(dir_ + "NEW.bak"), edited);
    EXPECT_EQ(ReadFile(dir_ + "NEW.in$"), editedSettings);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), savedSettings_);
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak"));
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.in$"));
    EXPECT_EQ(StoredName(dir_ + "NEW", 2), "Edited");
    EXPECT_EQ(Editor().SourceDir, "/src/");
    // "Database file: " takes 15 columns, 3 to 17, and the path dir_.size() + 3 more, which gives
    // the last column.
    EXPECT_EQ(ScreenText(2, 3, 17 + static_cast<int>(dir_.size()) + 3),
              "Database file: " + dir_ + "NEW");
}

TEST_F(SaveTest, OverwriteQuestionInBothLanguages) {
    struct Case {
        int Language;
        std::string Question;
        int Column;
        char No;
        char Yes;
    };
    const Case cases[] = {
        {1, "Overwrite OTHER.DBF?", 31, 'n', 'Y'},
        {2, "Prepisat OTHER.DBF?", 32, 'N', 'a'},
    };
    for (const Case& c : cases) {
        OpenEdited(false);
        inprocess::WriteFile(dir_ + "OTHER.DBF", "old");
        Editor().UiLanguage = static_cast<std::uint8_t>(c.Language);
        std::string shown;
        UseKeys(Typed("OTHER.DBF") + std::vector<BiosKey>{Char(c.No)}, [&](int n) {
            if (n == 11) shown = ScreenText(13, c.Column, c.Column + c.Question.size() - 1);
        });
        editor::SaveCatalog();
        EXPECT_EQ(shown, c.Question);
        EXPECT_EQ(ReadFile(dir_ + "OTHER.DBF"), "old");
        EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF");

        UseKeys(Typed("OTHER.DBF") + std::vector<BiosKey>{Char(c.Yes)});
        editor::SaveCatalog();
        EXPECT_EQ(Editor().CatalogPath, dir_ + "OTHER.DBF");
        EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
        EXPECT_EQ(StoredName(dir_ + "OTHER.DBF", 2), "Edited");
        // Rebuilds the fixture, since the save has made OTHER.DBF the open catalog and the second
        // language needs GAMES.DBF again. The test framework tears down the last set-up.
        TearDown();
        SetUp();
    }
}

// The settings file of the new name is replaced only after Yes to its question; No saves
// the catalog with that settings file as it is, and only Esc (at either question) cancels.
TEST_F(SaveTest, ASettingsFileOfTheNewNameIsReplacedOnlyAfterYes) {
    OpenEdited(false);
    const std::string editedCatalog = ReadFile(dir_ + "GAMES.DBF");
    const std::string other = "[General]\r\nSrcDir=/precious/\r\n";
    inprocess::WriteFile(dir_ + "OTHER.ini", other);
    inprocess::WriteFile(dir_ + "OTHER.DBF", "old");
    // Esc at the first or the second question: nothing changes.
    for (const auto& answers : {std::vector<BiosKey>{inprocess::kEsc},
                                std::vector<BiosKey>{Char('Y'), inprocess::kEsc}}) {
        std::string shown;
        UseKeys(Typed("OTHER.DBF") + answers, [&](int n) {
            // Eleven keys for the name and Y for the catalog come first, so 12 is the question
            // about the settings file. With Esc as the only answer that question is not reached,
            // hence the size check below.
            if (n == 12) shown = ScreenText(13, 2, 79);
        });
        editor::SaveCatalog();
        if (answers.size() == 2) {
            EXPECT_NE(shown.find("Overwrite OTHER.ini?"), std::string::npos) << shown;
        }
        EXPECT_EQ(ReadFile(dir_ + "OTHER.ini"), other);
        EXPECT_EQ(ReadFile(dir_ + "OTHER.DBF"), "old");
        EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), editedCatalog);
        EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF");
    }

    // Yes to the catalog, No to its settings file.
    UseKeys(Typed("OTHER.DBF") + std::vector<BiosKey>{Char('Y'), Char('n')});
    editor::SaveCatalog();
    EXPECT_EQ(Editor().CatalogPath, dir_ + "OTHER.DBF");
    EXPECT_EQ(StoredName(dir_ + "OTHER.DBF", 2), "Edited");
    EXPECT_EQ(ReadFile(dir_ + "OTHER.ini"), other);
    EXPECT_EQ(ReadFile(dir_ + "OTHER.in$"), other);
    EXPECT_EQ(Editor().SourceDir, "/precious/");
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), savedSettings_);

    // Yes to a settings file alone (no catalog of that name): the current one replaces it.
    IniWriteValue(Editor().Ini, "Install", "F8", "x.exe");
    const std::string editedSettings = ReadFile(dir_ + "OTHER.ini");
    inprocess::WriteFile(dir_ + "THIRD.ini", "[General]\r\n");
    UseKeys(Typed("THIRD.DBF") + std::vector<BiosKey>{Char('Y')});
    editor::SaveCatalog();
    EXPECT_EQ(Editor().CatalogPath, dir_ + "THIRD.DBF");
    EXPECT_EQ(ReadFile(dir_ + "THIRD.ini"), editedSettings);
    EXPECT_EQ(ReadFile(dir_ + "OTHER.ini"), other);
}

TEST_F(SaveTest, EscOrACompanionNameChangesNothing) {
    OpenEdited(false);
    const std::string edited = ReadFile(dir_ + "GAMES.DBF");
    UseKeys({inprocess::kEsc});
    editor::SaveCatalog();
    // Saving the catalog under one of these names would overwrite its own backup or settings, so
    // the name is refused with a message, which the extra Enter closes.
    for (const std::string name : {"GAMES.bak", "GAMES.ini", "GAMES.in$"}) {
        std::string message;
        UseKeys(Typed(name) + std::vector<BiosKey>{inprocess::kEnter}, [&](int n) {
            if (n == 11) message = ScreenText(13, 2, 79);
        });
        editor::SaveCatalog();
        EXPECT_NE(message.find("own files"), std::string::npos) << name << ": " << message;
    }
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), edited);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), savedCatalog_);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.in$"), savedSettings_);
    EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF");
}

TEST_F(SaveTest, FailedCopyKeepsEverythingAndSaysSo) {
    OpenEdited(false);
    const std::string edited = ReadFile(dir_ + "GAMES.DBF");
    std::string message;
    UseKeys(Typed("NEW.DBF") + std::vector<BiosKey>{inprocess::kEnter}, [&](int n) {
        if (n == 9) message = ScreenText(13, 2, 79);
    });
    // The count depends on how many writes the save makes before the copy, and must be adapted if
    // that changes. The failure comes after the catalog has been closed, so the record count below
    // also shows that it was opened again.
    platform::FailWriteAfter(2);  // the header rewrite of the close, then the copy
    editor::SaveCatalog();
    platform::FailWriteAfter(0);
    EXPECT_NE(message.find("Save failed"), std::string::npos) << message;
    EXPECT_FALSE(platform::PathExists(dir_ + "NEW.DBF"));
    EXPECT_EQ(Editor().CatalogPath, dir_ + "GAMES.DBF");
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), edited);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), savedCatalog_);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.in$"), savedSettings_);
    EXPECT_TRUE(Editor().BackupMade);
    EXPECT_EQ(editor::RecordCount(), 3u);
}

TEST(SaveNames, ProposedAndShownNames) {
    EXPECT_EQ(editor::ProposedSaveName("/cat/GAMES.DBF", "/cat"), "GAMES.DBF");
    // The root already ends in a slash, so adding another before comparing would miss this match.
    EXPECT_EQ(editor::ProposedSaveName("/GAMES.DBF", "/"), "GAMES.DBF");
    EXPECT_EQ(editor::ProposedSaveName("/cat/GAMES.DBF", "/home"), "/cat/GAMES.DBF");
    EXPECT_EQ(editor::ShownOverwriteName("Overwrite", "GAMES.DBF"), "GAMES.DBF");
    // The path has 6 + 80 + 10 = 96 characters. Word and name together may take 72, which leaves
    // 72 - 9 = 63 for the name: three dots and the end of the path, so the file name stays
    // readable.
    const std::string longName = "/very/" + std::string(80, 'x') + "/GAMES.DBF";
    const std::string shown = editor::ShownOverwriteName("Overwrite", longName);
    EXPECT_EQ(shown.size() + 9, 72u);
    EXPECT_EQ(shown.substr(0, 3), "...");
    EXPECT_EQ(shown.substr(shown.size() - 10), "/GAMES.DBF");
}

}  // namespace
