/*
 * Tests the catalog sort both as a command, from its key box to the redrawn screen, and through
 * SortCatalogFile directly. A test fills a catalog, sorts it, rereads the file through a separate
 * table and compares it with the order that the reference sort gives for the same keys. That
 * reference is needed because equal keys do not keep their old order. Further tests check what
 * must survive a sort: the current record, deletion marks, the file's permissions and neighbouring
 * files, and the whole catalog when a write fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "commands_fixture.h"
#include "editor/commands/commands.h"
#include "editor/commands/shared/catalog_rewrite.h"
#include "editor/commands/sort/sort_catalog.h"
#include "editor/core/screens.h"
#include "editor/core/startup.h"
#include "platform/bios_keys.h"
#include "platform/dir.h"
#include "platform/file.h"
#include "sort_reference.h"
#include "table/dbf.h"

namespace {

using editor::Editor;
using inprocess::Char;
using inprocess::ReadFile;
using inprocess::WriteFile;

// Relies on the FILE texts of the test catalog: record n starts out as Fn, so after a sort the
// text tells where a record came from.
class SortCatalogTest : public commandstest::CommandsTest {
  protected:
    void TearDown() override {
        // Write failures are switched off before the base class cleans up, so a count left armed
        // by one test cannot reach the cleanup or the next test.
        platform::FailWriteAfter(0);
        CommandsTest::TearDown();
    }

    // Field i (trimmed) of every record of the catalog file, read through a fresh table.
    std::vector<std::string> Stored(int field = 1) {
        // A separate table sees what is really in the file, not what the editor's own table holds
        // in memory.
        DbfTable table;
        DbfOpen(table, Editor().CatalogPath);
        std::vector<std::string> values;
        for (std::int32_t n = 1; n <= table.RecordCount; ++n) {
            DbfGoTo(table, n);
            // Field numbers count from 1 and the Fields array from 0, so field 1 is Fields[0].
            std::string value = DbfGetField(table, table.Fields[field - 1].Name);
            // For a value of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole value is erased.
            value.erase(value.find_last_not_of(' ') + 1);
            values.push_back(value);
        }
        DbfClose(table);
        return values;
    }

    // The FILE texts in the documented order of the given keys (key k of record k + 1).
    static std::vector<std::string> ExpectedFiles(const std::vector<std::string>& keys) {
        std::vector<std::string> files;
        for (std::uint32_t n : sorttest::ReferenceOrder(keys)) {
            files.push_back("F" + std::to_string(n));
        }
        return files;
    }

    // Sets the names and returns them as sort keys (60 bytes, padded).
    std::vector<std::string> SetNames(const std::vector<std::string>& names) {
        std::vector<std::string> keys;
        for (std::size_t k = 0; k < names.size(); ++k) {
            SetName(static_cast<int>(k + 1), names[k]);
            // The padding gives the key the form it has in the record. A name must not exceed 60
            // characters, or the unsigned subtraction wraps to a huge count.
            keys.push_back(names[k] + std::string(60 - names[k].size(), ' '));
        }
        // The table goes back to the record the editor counts as current, so that edit mode opens
        // on that one and not on the last one named.
        DbfGoTo(*Editor().Table, static_cast<std::int32_t>(Current()));
        editor::EnterEditMode();
        return keys;
    }

    // The tests compare the result with fixed lists, so the order in which ListDirectory returns
    // the names matters too.
    std::vector<std::string> Entries(const std::string& dir) {
        std::vector<platform::DirEntry> entries;
        EXPECT_TRUE(platform::ListDirectory(dir, entries));
        std::vector<std::string> names;
        for (const auto& entry : entries) {
            names.push_back(entry.Name);
        }
        return names;
    }
};

TEST_F(SortCatalogTest, ByNameInByteOrderKeepsTheCurrentRecord) {
    for (bool editMode : {true, false}) {
        SCOPED_TRACE(editMode ? "edit mode" : "list mode");
        // The second round needs an unsorted catalog. Ending and restarting the fixture here keeps
        // the calls paired with the SetUp before and the TearDown after the test.
        TearDown();
        SetUp();
        Show(6, 2);
        const auto keys = SetNames({"apple", "Zebra", "ABCD", "ABC", "Zebra", "Zebra"});
        // SetNames ends in edit mode, so list mode has to be entered after it.
        if (!editMode) {
            editor::EnterListMode();
        }
        Run(editor::SortCatalog, {Char('n')});
        EXPECT_TRUE(Showed("Sort by"));
        // The reference gives records 4, 3, 6, 5, 2, 1: ABC, ABCD, the three Zebras in reverse,
        // then apple, since capitals come before small letters. F2 therefore moves from place 2 to
        // place 5.
        const std::vector<std::string> expected = ExpectedFiles(keys);
        EXPECT_EQ(Stored(), expected);
        EXPECT_EQ(Stored(2)[0], "ABC");
        EXPECT_EQ(Stored(2)[1], "ABCD");
        EXPECT_EQ(Stored(2)[5], "apple");
        // F2 is current at its new place, on screen and in the header.
        const auto at = std::find(expected.begin(), expected.end(), "F2") - expected.begin();
        EXPECT_EQ(Current(), static_cast<std::uint32_t>(at + 1));
        EXPECT_EQ(Counter(), std::string(4, ' ') + std::to_string(at + 1));
        EXPECT_EQ(Editor().EditMode, editMode);
        EXPECT_EQ(Editor().Table->CurrentRecord, static_cast<std::int32_t>(at + 1));
        if (editMode) {
            EXPECT_EQ(Editor().FieldText[1].substr(0, 2), "F2");
        }
    }
}

TEST_F(SortCatalogTest, KeyBoxChoosesTheField) {
    struct Case {
        std::vector<platform::BiosKey> Keys;
        std::vector<std::string> Files;  // empty: nothing sorted
    };
    const std::vector<std::string> byFile = {"F1", "F2", "F3", "F4"};
    const std::vector<std::string> byName = {"F4", "F3", "F2", "F1"};
    // FILE is selected when the box opens, so Enter alone sorts by file. Right moves to NAME, and
    // with two buttons two Lefts lead back to FILE. Letters choose at once, in either case.
    const Case cases[] = {
        {{Char('f')}, byFile},
        {{Char('F')}, byFile},
        {{Char('N')}, byName},
        {{inprocess::kEnter}, byFile},
        {{inprocess::kRight, inprocess::kEnter}, byName},
        {{inprocess::kLeft, inprocess::kLeft, inprocess::kSpace}, byFile},
        // An extended key whose scan code is the letter N (4Eh) chooses nothing.
        {{Char('x'), inprocess::Extended(platform::bios::kScanKeypadPlus), inprocess::kEsc}, {}},
        {{inprocess::kEsc}, {}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Show(4, 3);
        // The file order F3, F2, F1, F4 tells a FILE sort from no sort.
        for (int n = 1; n <= 4; ++n) {
            DbfGoTo(*Editor().Table, n);
            // For n = 1 to 4 the formula gives 3, 2, 1, 4. The name letter falls as the file
            // number rises: F3 gets b, F2 c, F1 d and F4 a, so sorting by name gives F4, F3, F2,
            // F1.
            PutField(1, "F" + std::to_string((n * 3 - 1) % 4 + 1));
            SetName(n, std::string(1, static_cast<char>('a' + 4 - ((n * 3 - 1) % 4 + 1))));
        }
        editor::EnterEditMode();
        const std::string before = ReadFile(Editor().CatalogPath);
        Run(editor::SortCatalog, c.Keys);
        // Leaving the box without a choice must keep the file byte for byte and the current record
        // at 3.
        if (c.Files.empty()) {
            EXPECT_EQ(ReadFile(Editor().CatalogPath), before);
            EXPECT_EQ(Current(), 3u);
        } else {
            EXPECT_EQ(Stored(), c.Files);
        }
    }
}

TEST_F(SortCatalogTest, SelectedButtonIsPainted) {
    Show(2);
    std::vector<std::uint8_t> fileAttr;
    std::vector<std::uint8_t> nameAttr;
    // The hook runs before each key is handed out: the first call sees the box as it opens, the
    // second sees it after Right. The selected button has attribute 78h and the other 47h, and the
    // two swap.
    inprocess::UseKeys({inprocess::kRight, inprocess::kEsc}, [&](int) {
        fileAttr.push_back(inprocess::AttrAt(33, 14));
        nameAttr.push_back(inprocess::AttrAt(41, 14));
    });
    editor::SortCatalog();
    EXPECT_EQ(fileAttr, (std::vector<std::uint8_t>{0x78, 0x47}));
    EXPECT_EQ(nameAttr, (std::vector<std::uint8_t>{0x47, 0x78}));
}

TEST_F(SortCatalogTest, RewriteKeepsFilesOfTheUserAndTheCatalogMode) {
    Show(3);
    editor::MakeStartupCopies();
    SetNames({"c", "b", "a"});
    // Record 2 carries the deletion mark.
    {
        platform::File file;
        ASSERT_EQ(file.Open(Editor().CatalogPath, platform::OpenMode::kReadWrite), 0);
        // DataStart counts from 1 and WriteAt from 0, hence the - 1. One RecordSize further on is
        // the first byte of record 2, where a DBF record keeps its deletion flag.
        ASSERT_EQ(file.WriteAt(Editor().Table->DataStart - 1 + Editor().Table->RecordSize, "*", 1),
                  1);
    }
    std::filesystem::permissions(Editor().CatalogPath, std::filesystem::perms(0640));
    const std::string cwd = dir_ + "work/";
    std::filesystem::create_directory(cwd);
    // These files have names or endings like those of work files, and 1.qmx lies beside the
    // catalog. A sort that cleaned up by pattern, or reused such a name, would destroy them.
    WriteFile(cwd + "mine.qmx", "keep");
    WriteFile(cwd + "editzot.tmp", "keep");
    WriteFile(dir_ + "1.qmx", "keep");
    const std::string settings = dir_ + "GAMES.ini";
    WriteFile(settings, "[General]\r\n");
    const std::string backup = ReadFile(Editor().BackupPath);
    const std::string old = platform::CurrentDirectory();
    // The sort runs with a current directory other than the catalog's, so work files left in
    // either place would be noticed.
    ASSERT_EQ(platform::ChangeDirectory(cwd), 0);
    Run(editor::SortCatalog, {Char('n')});
    ASSERT_EQ(platform::ChangeDirectory(old), 0);

    EXPECT_EQ(Stored(), (std::vector<std::string>{"F3", "F2", "F1"}));
    const std::string sorted = ReadFile(Editor().CatalogPath);
    // Each record keeps its deletion flag: the marked F2 is still marked at its new place.
    for (std::int32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(sorted[Editor().Table->DataStart - 1 + n * Editor().Table->RecordSize],
                  n == 1 ? '*' : ' ');
    }
    // A DBF file ends with the byte 1Ah, which the rewritten file must have as well.
    EXPECT_EQ(sorted.back(), '\x1A');
    EXPECT_EQ(std::filesystem::status(Editor().CatalogPath).permissions(),
              std::filesystem::perms(0640));
    EXPECT_EQ(Entries(cwd), (std::vector<std::string>{"editzot.tmp", "mine.qmx"}));
    EXPECT_EQ(ReadFile(cwd + "mine.qmx"), "keep");
    EXPECT_EQ(ReadFile(cwd + "editzot.tmp"), "keep");
    EXPECT_EQ(ReadFile(dir_ + "1.qmx"), "keep");
    EXPECT_EQ(ReadFile(settings), "[General]\r\n");
    EXPECT_EQ(ReadFile(Editor().BackupPath), backup);
    // The work files carry $$$ in their names, so none may be left beside the catalog.
    for (const std::string& name : Entries(dir_)) {
        EXPECT_EQ(name.find("$$$"), std::string::npos) << name;
    }
}

TEST_F(SortCatalogTest, RunsGiveTheDocumentedOrderWhetherReadInWholeOrByRecord) {
    // With runs of 2000 keys, 4001 records make three runs, the last with a single key. Only three
    // different names occur, so nearly the whole order depends on how ties are treated within runs
    // and in merges.
    OpenCatalog(2, 4001);
    std::mt19937 random(7);
    std::vector<std::string> keys;
    for (int n = 1; n <= 4001; ++n) {
        const std::string name = std::string(1, "aBb"[random() % 3]);
        DbfGoTo(*Editor().Table, n);
        PutField(2, name);
        keys.push_back(name + std::string(59, ' '));
    }
    const std::string original = ReadFile(Editor().CatalogPath);
    std::string sortedWhole;
    // The first limit is the normal one. With 0 no catalog is small enough to be held in memory,
    // which forces the path that reads single records. Both must produce the same bytes.
    for (std::size_t limit : {editor::kSortImageLimit, std::size_t{0}}) {
        // The previous round left the catalog sorted, so the original bytes are restored and the
        // table is reopened on them.
        WriteFile(Editor().CatalogPath, original);
        DbfClose(*Editor().Table);
        DbfOpen(*Editor().Table, Editor().CatalogPath);
        const editor::SortOutcome outcome = editor::SortCatalogFile(
            Editor().Table, Editor().CatalogPath, editor::RewriteWorkStem(Editor().BackupPath), 2,
            4001, nullptr, limit);
        ASSERT_EQ(outcome.Result, editor::SortResult::kSorted);
        EXPECT_EQ(Stored(), ExpectedFiles(keys));
        const std::vector<std::string> expected = ExpectedFiles(keys);
        // The sort was told that record 4001 is current and returns its new number. Record numbers
        // count from 1, hence the - 1.
        EXPECT_EQ(expected[outcome.CurrentRecord - 1], "F4001");
        if (sortedWhole.empty()) {
            sortedWhole = ReadFile(Editor().CatalogPath);
        } else {
            EXPECT_EQ(ReadFile(Editor().CatalogPath), sortedWhole);
        }
    }
}

TEST_F(SortCatalogTest, EmptyCatalogStaysEmpty) {
    OpenCatalog(0, 0);
    const editor::SortOutcome outcome =
        editor::SortCatalogFile(Editor().Table, Editor().CatalogPath, "GAMES.$$$", 1, 0, nullptr);
    // A catalog without records counts as sorted, not as failed, and the current record stays 0.
    EXPECT_EQ(outcome.Result, editor::SortResult::kSorted);
    EXPECT_EQ(outcome.CurrentRecord, 0u);
    EXPECT_EQ(Editor().Table->RecordCount, 0);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(SortCatalogTest, FailedWriteLeavesTheCatalogIntact) {
    // 2001 records are one more than a single run holds, so run files are written too and their
    // writes can fail as well.
    OpenCatalog(1, 2001);
    for (int n = 1; n <= 2001; ++n) {
        DbfGoTo(*Editor().Table, n);
        PutField(2, n % 2 == 0 ? "even" : "odd");
    }
    const std::string original = ReadFile(Editor().CatalogPath);
    bool sorted = false;
    long failAt = 1;
    // Each round lets the failure strike one step later, until a sort gets through. The limit of
    // 200 ends the loop if none ever does.
    for (; failAt < 200 && !sorted; ++failAt) {
        platform::FailWriteAfter(failAt);
        const editor::SortOutcome outcome = editor::SortCatalogFile(
            Editor().Table, Editor().CatalogPath, "GAMES.$$$", 2, 5, nullptr);
        platform::FailWriteAfter(0);
        sorted = outcome.Result == editor::SortResult::kSorted;
        if (!sorted) {
            ASSERT_EQ(outcome.Result, editor::SortResult::kFailed) << failAt;
            EXPECT_EQ(outcome.CurrentRecord, 5u);
            EXPECT_EQ(ReadFile(Editor().CatalogPath), original) << failAt;
            // The catalog must be alone in the directory, so a failed sort has removed its work
            // files.
            EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"GAMES.DBF"})) << failAt;
            // The table still reads the old catalog.
            DbfGoTo(*Editor().Table, 2);
            EXPECT_EQ(DbfGetField(*Editor().Table, "NAME").substr(0, 4), "even");
        }
    }
    EXPECT_TRUE(sorted);
    // The loop still adds one after the round that succeeds, so a value above 10 means that at
    // least nine rounds failed.
    EXPECT_GT(failAt, 10) << "the failures should reach runs, order file and rewrite";
    EXPECT_EQ(Stored(2)[0], "even");
}

TEST_F(SortCatalogTest, FailureIsReportedAndTheScreenRedrawn) {
    Show(3, 1);
    SetNames({"c", "b", "a"});
    Editor().EditMode = false;
    editor::EnterListMode();
    const std::string original = ReadFile(Editor().CatalogPath);
    platform::FailWriteAfter(1);
    // The first key chooses NAME, and Enter closes the failure message.
    Run(editor::SortCatalog, {Char('n'), inprocess::kEnter});
    platform::FailWriteAfter(0);
    EXPECT_TRUE(Showed("Sort failed: the catalog is unchanged!"));
    EXPECT_EQ(ReadFile(Editor().CatalogPath), original);
    EXPECT_FALSE(Editor().EditMode);
    EXPECT_EQ(Current(), 1u);
}

}  // namespace
