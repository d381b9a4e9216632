/*
 * Runs the undo command in process and checks that it puts the catalog and the settings file back
 * to the copies made at start-up. Open makes those copies, so whatever a test changes afterwards
 * is what the undo has to take back. The tests then script the answer to the question, call the
 * command and compare whole files byte by byte.
 */
#include <gtest/gtest.h>

#include "editor/commands/commands.h"
#include "editor/core/screens.h"
#include "editor/core/startup.h"
#include "platform/dir.h"
#include "table/dbf.h"
#include "tests/support/in_process_editor.h"

namespace {

using editor::Editor;
using inprocess::Char;
using inprocess::ReadFile;
using inprocess::ScreenText;
using inprocess::UseKeys;

class UndoTest : public inprocess::InProcessEditor {
  protected:
    void Open(int records, std::uint32_t current, const std::string& settings = "") {
        OpenOnEditScreen(records, current, settings);
    }
};

TEST_F(UndoTest, BringsBackADeletedRecordAndTheSettings) {
    Open(5, 3, "[Directories]\r\nF3=three/\r\n");
    // Read before field 12 is changed below, so the undo has to bring back the deleted record with
    // its old flags too.
    const std::string catalog = ReadFile(Editor().CatalogPath);
    DbfGoTo(*Editor().Table, 3);
    // With this flag stored, the delete also removes the F3 line from the settings, which gives
    // the undo a second file to restore.
    PutField(12, " 16");
    UseKeys({Char('y')});
    editor::DeleteRecord();
    ASSERT_EQ(editor::RecordCount(), 4u);
    ASSERT_EQ(ReadFile(dir_ + "GAMES.ini"), "[Directories]\r\n");

    std::string question;
    UseKeys({Char('y')}, [&](int n) {
        if (n == 0) question = ScreenText(13, 31, 51);
    });
    editor::UndoAllChanges();
    EXPECT_EQ(question, "\xB3 Undo all changes? \xB3");  // box columns 31..51
    EXPECT_EQ(ReadFile(Editor().CatalogPath), catalog);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), "[Directories]\r\nF3=three/\r\n");
    EXPECT_EQ(editor::RecordCount(), 5u);
    EXPECT_EQ(Editor().CurrentRecord, 3u);
    EXPECT_EQ(ScreenText(4, 14, 15), "F3");
    EXPECT_EQ(ScreenText(2, 68, 74), "    3/5");
    // The start-up copies stay: undo can be repeated.
    EXPECT_TRUE(platform::PathExists(Editor().BackupPath));
    EXPECT_TRUE(platform::PathExists(Editor().SettingsBackupPath));
}

TEST_F(UndoTest, CurrentRecordPastTheRestoredCountShowsTheLast) {
    Open(3, 1);
    DbfAppendBlank(*Editor().Table);
    DbfAppendBlank(*Editor().Table);
    // The start-up copy has three records and the catalog now has five. Record 5 no longer exists
    // after the undo, so the last one, 3, becomes current.
    Editor().CurrentRecord = 5;
    Editor().EditMode = false;
    UseKeys({Char('y')});
    editor::UndoAllChanges();
    EXPECT_EQ(editor::RecordCount(), 3u);
    EXPECT_EQ(Editor().CurrentRecord, 3u);
    EXPECT_FALSE(Editor().EditMode);
}

TEST_F(UndoTest, DecliningOrAMissingCopyKeepsTheCatalog) {
    Open(2, 1);
    DbfAppendBlank(*Editor().Table);
    // Closing and reopening the table first makes the bytes read next include the appended record.
    DbfClose(*Editor().Table);
    DbfOpen(*Editor().Table, Editor().CatalogPath);
    const std::string edited = ReadFile(Editor().CatalogPath);
    UseKeys({Char('n')});
    editor::UndoAllChanges();
    EXPECT_EQ(ReadFile(Editor().CatalogPath), edited);

    // Without the start-up copy, a confirmed undo has nothing to restore from: it reports the
    // failure, waits for Enter and leaves the catalog as it is.
    ASSERT_EQ(platform::RemoveFile(Editor().BackupPath), 0);
    std::string message;
    UseKeys({Char('y'), inprocess::kEnter}, [&](int n) {
        if (n == 1) message = ScreenText(13, 2, 79);
    });
    editor::UndoAllChanges();
    EXPECT_NE(message.find("Undo failed"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(Editor().CatalogPath), edited);
    // Two records and the appended one: the table is open and usable after the failed undo.
    EXPECT_EQ(editor::RecordCount(), 3u);
}

}  // namespace
