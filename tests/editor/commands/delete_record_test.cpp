/*
 * Runs the delete command in process on scripted keys and checks what it leaves in the catalog
 * file, the settings file, the editor state and on the screen. A test prepares the catalog, hands
 * its keys to UseKeys and only then calls the command, which reads them as its dialogs ask. The
 * UseKeys callback gets the index of the key being waited for, the one moment when a dialog can be
 * read off the screen. The last test calls the rewrite below the command directly to count its
 * progress steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/commands/commands.h"
#include "editor/commands/delete/delete_rewrite.h"
#include "editor/commands/shared/catalog_rewrite.h"
#include "editor/core/screens.h"
#include "editor/core/startup.h"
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

class DeleteTest : public inprocess::InProcessEditor {
  protected:
    // The simulated write failure is switched off before the base class cleans up, so a test that
    // stops at a failed assertion cannot pass it on to the next one.
    void TearDown() override {
        platform::FailWriteAfter(0);
        InProcessEditor::TearDown();
    }

    // Opens a catalog of n records, the start-up copies made, the edit screen drawn on record
    // current.
    void Open(int records, std::uint32_t current = 1, const std::string& settings = "") {
        OpenOnEditScreen(records, current, settings);
    }

    // FILE texts of the catalog file as stored, read through a fresh table.
    std::vector<std::string> StoredFiles() {
        DbfTable table;
        DbfOpen(table, Editor().CatalogPath);
        std::vector<std::string> files;
        for (std::int32_t n = 1; n <= table.RecordCount; ++n) {
            DbfGoTo(table, n);
            // Stored fields are padded with spaces to the field width, so they are trimmed before
            // being compared with names such as "F1".
            files.push_back(TrimText(DbfGetField(table, "FILE")));
        }
        DbfClose(table);
        return files;
    }

    // Files whose names contain "$$$", as the rewrite's GAMES.$$$ does. An empty list after a
    // delete, successful or failed, shows that no half-made copy was left in the directory.
    std::vector<std::string> WorkFiles() {
        std::vector<platform::DirEntry> entries;
        EXPECT_TRUE(platform::ListDirectory(dir_, entries));
        std::vector<std::string> names;
        for (const auto& entry : entries) {
            if (entry.Name.find("$$$") != std::string::npos) {
                names.push_back(entry.Name);
            }
        }
        return names;
    }

    // Cuts trailing spaces only; a text of nothing but spaces becomes empty.
    static std::string TrimText(const std::string& text) {
        const std::size_t end = text.find_last_not_of(' ');
        return end == std::string::npos ? std::string() : text.substr(0, end + 1);
    }
};

// The record that moves up into the gap is shown next: deleting 3 of 5 keeps number 3, which is
// now F4. Deleting the last one, 5, has nothing to move up, so the number drops to 4, which is
// also F4.
TEST_F(DeleteTest, MiddleAndLastRecordInEditMode) {
    struct Case {
        std::uint32_t Deleted;
        std::vector<std::string> Left;
        std::uint32_t Shown;
        std::string ShownFile;
    };
    const Case cases[] = {
        {3, {"F1", "F2", "F4", "F5"}, 3, "F4"},
        {5, {"F1", "F2", "F3", "F4"}, 4, "F4"},
        {1, {"F2", "F3", "F4", "F5"}, 1, "F2"},
    };
    for (const Case& c : cases) {
        Open(5, c.Deleted);
        std::string question;
        // The question has to be copied while the command waits for key 0, since the dialog is
        // gone once DeleteRecord returns.
        UseKeys({Char('y')}, [&](int n) {
            if (n == 0) question = ScreenText(13, 32, 49);
        });
        editor::DeleteRecord();
        EXPECT_EQ(question, "\xB3 Delete record? \xB3");  // box columns 32..49
        EXPECT_EQ(StoredFiles(), c.Left);
        EXPECT_EQ(Editor().CurrentRecord, c.Shown);
        EXPECT_EQ(ScreenText(4, 14, 15), c.ShownFile);
        // The number is right-aligned in five columns and the new count follows, so record 3 reads
        // "    3/4" in columns 68 to 74.
        EXPECT_EQ(ScreenText(2, 68, 74), "    " + std::to_string(c.Shown) + "/4");
        EXPECT_TRUE(WorkFiles().empty());
        // Each case gets a fresh fixture by hand. The SetUp after the last case is matched by the
        // TearDown that gtest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(DeleteTest, DecliningChangesNothing) {
    Open(3, 2);
    const std::string before = ReadFile(Editor().CatalogPath);
    UseKeys({Char('n')});
    editor::DeleteRecord();
    EXPECT_EQ(ReadFile(Editor().CatalogPath), before);
    EXPECT_EQ(Editor().CurrentRecord, 2u);
    // The one scripted key was read, so the command did ask before it left everything alone.
    EXPECT_TRUE(inprocess::Script().Keys.empty());
}

// The settings entries to remove are found by the FILE text stored in the record, not by the one
// on screen. Here the screen says F2 while record 1 holds F1: the F1 lines must go, and F2, which
// belongs to another record, must keep its lines in both sections.
TEST_F(DeleteTest, RemovesOnlyTheStoredKeysEntriesEvenWhenRetypedOnScreen) {
    const std::string settings =
        "[General]\r\nSrcDir=/src\r\n[Directories]\r\nF1=one/\r\nF2=two/\r\n"
        "[Install]\r\nF1=setup.exe\r\nF2=install.exe\r\n";
    WriteSettings(settings);
    OpenCatalog(5, 3);
    PutField(12, "144");  // record 1: Directory and Install
    DbfGoTo(*Editor().Table, 2);
    PutField(12, "144");
    // The copies are made after the fields are set, so that they hold the prepared catalog.
    editor::MakeStartupCopies();
    Editor().CurrentRecord = 1;
    editor::DrawMainScreen();
    editor::EnterEditMode();
    Editor().FieldText[1] = "F2";  // typed on screen, not stored
    UseKeys({Char('y')});
    editor::DeleteRecord();
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"),
              "[General]\r\nSrcDir=/src\r\n[Directories]\r\nF2=two/\r\n"
              "[Install]\r\nF2=install.exe\r\n");
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"F2", "F3"}));
}

// Edit mode is entered first on purpose, so that the editor still holds the fields of F1 when the
// list highlights record 3. The entry of F3 must go and that of F1 must stay, which fails if the
// command uses the leftover edit fields.
TEST_F(DeleteTest, ListModeRemovesTheHighlightedRecordsEntries) {
    WriteSettings("[Directories]\r\nF1=one/\r\nF3=three/\r\n");
    OpenCatalog(5, 4);
    PutField(12, " 16");
    DbfGoTo(*Editor().Table, 3);
    PutField(12, " 16");
    editor::MakeStartupCopies();
    Editor().CurrentRecord = 1;
    editor::DrawMainScreen();
    editor::EnterEditMode();
    editor::EnterListMode();
    Editor().CurrentRecord = 3;  // highlighted in the list; the edit state still holds F1
    UseKeys({Char('y')});
    editor::DeleteRecord();
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), "[Directories]\r\nF1=one/\r\n");
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"F1", "F2", "F4"}));
    EXPECT_FALSE(Editor().EditMode);
}

// The first y confirms the delete and the second accepts the offer of a new record. The catalog is
// without records only between the two, so the file is read while key 1 is awaited.
TEST_F(DeleteTest, OnlyRecordLeavesAnEmptyTableAndStoresNothingBack) {
    WriteSettings("[Directories]\r\nF1=one/\r\n[Install]\r\nF1=go.exe\r\n");
    OpenCatalog(5, 1);
    PutField(12, "144");
    editor::MakeStartupCopies();
    editor::DrawMainScreen();
    editor::EnterEditMode();
    std::string empty;
    std::string offer;
    UseKeys({Char('y'), Char('y')}, [&](int n) {
        if (n == 1) {
            empty = ReadFile(Editor().CatalogPath);
            offer = ScreenText(13, 30, 50);
        }
    });
    editor::DeleteRecord();
    // A DBF header has 32 bytes, then 32 for each of the 12 fields, then one end byte: 384 + 33 =
    // 417. With no records only the end-of-file mark follows, which makes 418 bytes.
    const int headerSize = 32 * 12 + 33;
    ASSERT_EQ(empty.size(), static_cast<std::size_t>(headerSize + 1));
    EXPECT_EQ(empty[headerSize - 1], '\x0D');
    EXPECT_EQ(empty[headerSize], '\x1A');
    // Bytes 4 to 7 of a DBF header are the record count.
    EXPECT_EQ(empty.substr(4, 4), std::string(4, '\0'));
    EXPECT_NE(offer.find("Add new record?"), std::string::npos);
    // The new blank record; the deleted record's entries are not written back.
    EXPECT_EQ(editor::RecordCount(), 1u);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), "[Directories]\r\n[Install]\r\n");
}

// A record another program marked deleted stays marked when another record is deleted.
TEST_F(DeleteTest, CopiedRecordsKeepTheirDeletionFlag) {
    // DataStart counts from 1, so the deletion flag of record 1 is at offset dataStart - 1 and
    // that of record 3 lies two record sizes further on. Once record 1 is deleted, the marked
    // record is the second one and its flag is expected one record size after the start.
    Open(3, 1);
    const std::string path = Editor().CatalogPath;
    const std::size_t dataStart = Editor().Table->DataStart;
    const std::size_t recordSize = Editor().Table->RecordSize;
    {
        platform::File file;
        ASSERT_EQ(file.Open(path, platform::OpenMode::kReadWrite), 0);
        ASSERT_EQ(file.WriteAt(static_cast<std::int64_t>(dataStart - 1 + 2 * recordSize), "*", 1),
                  1);
    }
    UseKeys({Char('y')});
    editor::DeleteRecord();
    const std::string bytes = ReadFile(path);
    // The header takes dataStart - 1 bytes, two records follow, and the end-of-file mark adds the
    // last byte.
    ASSERT_EQ(bytes.size(), dataStart + 2 * recordSize);
    EXPECT_EQ(bytes[dataStart - 1], ' ');
    EXPECT_EQ(bytes[dataStart - 1 + recordSize], '*');
    EXPECT_EQ(bytes.back(), '\x1A');
}

TEST_F(DeleteTest, FullDiskKeepsTheCatalogAndSaysSo) {
    Open(5, 2);
    namespace fs = std::filesystem;
    std::error_code ec;
    // The mode is set explicitly so that the check at the end can tell whether the rewritten file
    // took it over from the old one.
    fs::permissions(Editor().CatalogPath, fs::perms(0640), ec);
    const std::string before = ReadFile(Editor().CatalogPath);
    std::string message;
    // Key 0 confirms the delete and key 1 closes the failure message, so the message is read while
    // key 1 is awaited.
    UseKeys({Char('y'), inprocess::kEnter}, [&](int n) {
        if (n == 1) message = ScreenText(13, 2, 79);
    });
    // Armed only after the catalog is set up and switched off right after the command, so that
    // only the writes of this delete can fail.
    platform::FailWriteAfter(2);
    editor::DeleteRecord();
    platform::FailWriteAfter(0);
    EXPECT_NE(message.find("Delete failed"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(Editor().CatalogPath), before);
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_EQ(Editor().CurrentRecord, 2u);
    // The table must be back on record 2 as well, or the editor and the table would disagree about
    // the current record.
    EXPECT_EQ(Editor().Table->CurrentRecord, 2);
    // The open table still works, and a later delete succeeds with the catalog's mode.
    UseKeys({Char('y')});
    editor::DeleteRecord();
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"F1", "F3", "F4", "F5"}));
    EXPECT_EQ(fs::status(Editor().CatalogPath, ec).permissions() & fs::perms::all, fs::perms(0640));
}

// With 1200 records the steps come after the work file is created, at 500 and at 1000, which makes
// three.
TEST_F(DeleteTest, ProgressStepsAfterCreateAndEvery500Records) {
    OpenCatalog(0, 1200);
    // A static can be used in the lambda without a capture. It is set to 0 again below because its
    // initializer runs just once per process, even if the test is repeated.
    static int steps = 0;
    steps = 0;
    const int result = editor::RewriteWithoutRecord(Editor().Table, Editor().CatalogPath,
                                                    "GAMES.$$$", 7, [] { ++steps; });
    ASSERT_EQ(result, 0);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(editor::RecordCount(), 1199u);
    // Record 7 was left out, so F8 has moved up into its place.
    DbfGoTo(*Editor().Table, 7);
    EXPECT_EQ(TrimText(DbfGetField(*Editor().Table, "FILE")), "F8");
    EXPECT_EQ(editor::RewriteWorkStem(dir_ + "GAMES.bak"), "GAMES.$$$");
}

}  // namespace
