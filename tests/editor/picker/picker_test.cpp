/*
 * Tests the file dialog from the bottom up: mask matching and listing, then the arithmetic of the
 * scrolling window, then whole dialog runs fed with scripted keys. A dialog test builds files in a
 * private temporary directory that is also the current one, runs the picker, and afterwards reads
 * the result, the picture left in video memory and the current directory. The key queue and the
 * current directory are shared by the whole process, so the fixture empties the one and puts back
 * the other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/picker/file_picker.h"
#include "editor/picker/picker_draw.h"
#include "editor/picker/picker_listing.h"
#include "editor/picker/picker_state.h"
#include "editor/picker/picker_window.h"
#include "platform/bios_keys.h"
#include "platform/console.h"
#include "platform/dir.h"

namespace {

using picker::Listing;
using picker::PickerWindow;
using platform::BiosKey;
namespace bios = platform::bios;

// --- keys ---------------------------------------------------------------------------------

std::deque<BiosKey> scriptedKeys;

// The Esc given on an empty queue repeats at further reads, so a script that is too short closes
// the dialog instead of hanging the test.
BiosKey NextScriptedKey() {
    if (scriptedKeys.empty())
        return BiosKey{bios::kCharEsc, bios::kScanEsc, false};  // never wait forever
    BiosKey key = scriptedKeys.front();
    scriptedKeys.pop_front();
    return key;
}

BiosKey Extended(std::uint8_t scan) {
    return BiosKey{bios::kCharExtended, scan, false};
}
// Alt with a letter arrives as an extended key carrying the letter's scan code, so kAltD is built
// from kScanD.
const BiosKey kUp = Extended(bios::kScanUp), kDown = Extended(bios::kScanDown),
              kRight = Extended(bios::kScanRight), kPgDn = Extended(bios::kScanPgDn),
              kHome = Extended(bios::kScanHome), kEnd = Extended(bios::kScanEnd),
              kAltD = Extended(bios::kScanD);
const BiosKey kEnter{bios::kCharEnter, bios::kScanEnter, false};
const BiosKey kEsc{bios::kCharEsc, bios::kScanEsc, false};
// The scan code stays 0, so whatever reads these keys must go by the character.
BiosKey Char(char c) {
    return BiosKey{static_cast<std::uint8_t>(c), 0, false};
}

// --- screen -------------------------------------------------------------------------------

std::string ScreenText(int column, int row, int length) {
    // Video memory holds 80 cells per row, a character byte and then an attribute byte in each,
    // while column and row count from 1. Column 20 of row 6 is cell 5 * 80 + 19 = 419, so its
    // character is at byte 838 and its attribute at 839.
    const std::uint8_t* video = platform::VideoMemory();
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += static_cast<char>(video[((row - 1) * 80 + column - 1 + i) * 2]);
    }
    return text;
}

std::uint8_t AttrAt(int column, int row) {
    return platform::VideoMemory()[((row - 1) * 80 + column - 1) * 2 + 1];
}

// Trailing spaces removed.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Text of slot k of the window (1 to 30).
std::string SlotText(int slot) {
    // Slots run down three columns of ten, 15 screen columns apart, from column 20 of row 6. Slot
    // 25 gives column 20 + 15 * 2 = 50 and row 6 + 4 = 10.
    return Trimmed(ScreenText(20 + 15 * ((slot - 1) / 10), 6 + (slot - 1) % 10, 13));
}

bool SlotHighlighted(int slot) {
    // The highlight begins one column left of the name, so that cell is the one examined.
    return AttrAt(19 + 15 * ((slot - 1) / 10), 6 + (slot - 1) % 10) == 0x71;
}

// --- fixture ------------------------------------------------------------------------------

class PickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be read before the change of directory below, since TearDown returns to it.
        startCwd_ = platform::CurrentDirectory();
        root_ = platform::CreatePrivateTempDirectory("picker_test");
        ASSERT_FALSE(root_.empty());
        ASSERT_EQ(platform::ChangeDirectory(root_), 0);
        root_ = platform::CurrentDirectory();  // the resolved spelling (TMPDIR may be a link)
        platform::SetKeySourceForTesting(&NextScriptedKey);
        scriptedKeys.clear();
    }
    void TearDown() override {
        platform::SetKeySourceForTesting(nullptr);
        (void)platform::ChangeDirectory(startCwd_);
        // The test directory is left before it is deleted, and the error_code form reports a
        // failed deletion without throwing.
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    // Creates missing parents too. A failed assertion returns from this helper and marks the test
    // as failed, but the test body goes on.
    void MakeDir(const std::string& path) {
        std::error_code error;
        std::filesystem::create_directories(root_ + "/" + path, error);
        ASSERT_FALSE(error);
    }
    // The parent must exist already, since a stream creates no directories. Binary mode keeps the
    // file exactly as long as bytes, which the size check on the info line depends on.
    void MakeFile(const std::string& path, const std::string& bytes = "") {
        std::ofstream(root_ + "/" + path, std::ios::binary) << bytes;
    }
    // Runs a whole dialog in one call. The keys replace whatever an earlier run left in the queue;
    // the result is the chosen path, or empty after Esc, and the picture stays in video memory for
    // the checks.
    std::string Pick(const std::string& path, const std::string& masks, std::vector<BiosKey> keys) {
        scriptedKeys.assign(keys.begin(), keys.end());
        return picker::FilePicker(path, masks, 14, 1, "Load file");
    }

    std::string startCwd_;
    std::string root_;
};

// --- listing ------------------------------------------------------------------------------

TEST(PickerMasks, MatchWithoutRegardToCase) {
    struct Case {
        const char* Mask;
        const char* Name;
        bool Matches;
    };
    // The mask *.* also takes names without a dot, while *.dbf must match to the end and so
    // refuses a.dbf.bak and plain dbf. The ? has to stand for a character, so ac.txt fails a?c.*,
    // and an asterisk in a name is an ordinary character.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", ".profile", true},
        {"*.dbf", "GAMES.DBF", true},
        {"*.dbf", "games.dbf", true},
        {"*.dbf", "a.dbf.bak", false},
        {"*.dbf", "dbf", false},
        {"*.zip", "x.y.Zip", true},
        {"a?c.*", "abc.txt", true},
        {"a?c.*", "ac.txt", false},
        {"*x", "*ax", true},
        {"*", "", true},
        {"*.dbf", ".hidden.dbf", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picker::MaskMatches(c.Mask, c.Name), c.Matches) << c.Mask << " " << c.Name;
    }
    EXPECT_EQ(picker::SplitMasks(""), std::vector<std::string>{"*.*"});
    EXPECT_EQ(picker::SplitMasks("*.zip;;*.rar;"), (std::vector<std::string>{"*.zip", "*.rar"}));
}

TEST_F(PickerTest, ListsDirectoriesThenFilesInByteOrder) {
    MakeDir("B");
    MakeDir("A");
    MakeDir(".hidden");
    MakeFile("Z.DBF");
    MakeFile("a.dbf");
    MakeFile(".secret.dbf");
    MakeFile("notes.txt");
    Listing listing = picker::ListEntries(root_ + "/", {"*.dbf"});
    // Hidden directories are left out but hidden files are kept. Byte order puts the dot (2Eh)
    // before Z (5Ah) and Z before a (61h); DirectoryCount includes "..".
    EXPECT_EQ(listing.Entries,
              (std::vector<std::string>{"..", "A", "B", ".secret.dbf", "Z.DBF", "a.dbf"}));
    EXPECT_EQ(listing.DirectoryCount, 3u);
}

TEST_F(PickerTest, MergesTheArchiveMasksIntoOneFileGroup) {
    MakeDir("sub");
    for (const char* name : {"f.bat", "a.ZIP", "e.com", "b.rar", "d.exe", "c.arj", "g.txt"}) {
        MakeFile(name);
    }
    Listing listing = picker::ListEntries(root_ + "/", picker::SplitMasks(picker::kArchiveMasks));
    // The names run from a to f across six extensions, so the files must be sorted together and
    // not mask by mask; g.txt matches none.
    EXPECT_EQ(listing.Entries, (std::vector<std::string>{"..", "sub", "a.ZIP", "b.rar", "c.arj",
                                                         "d.exe", "e.com", "f.bat"}));
    // A file matching two masks is listed once per mask.
    listing = picker::ListEntries(root_ + "/", {"*.zip", "a*"});
    EXPECT_EQ(listing.Entries, (std::vector<std::string>{"..", "sub", "a.ZIP", "a.ZIP"}));
}

TEST_F(PickerTest, RootHasNoParentEntry) {
    Listing listing = picker::ListEntries("/", {"*.*"});
    ASSERT_FALSE(listing.Entries.empty());
    EXPECT_NE(listing.Entries.front(), "..");
}

// --- window -------------------------------------------------------------------------------

TEST(PickerWindowMoves, ScrollByColumnsAndStopAtTheEnds) {
    // The highlighted entry is TopColumn * 10 + CursorSlot, with 30 slots in view. Stepping on
    // from entry 30 moves the window by one column and the slot to the top of the third: 1 * 10 +
    // 21 = 31.
    PickerWindow window;
    for (int i = 1; i < 30; ++i)
        ASSERT_TRUE(picker::StepForward(window, 31));
    EXPECT_EQ(window.CursorSlot, 30);
    ASSERT_TRUE(picker::StepForward(window, 31));  // entry 31: one column scrolled
    EXPECT_EQ(window.TopColumn, 1u);
    EXPECT_EQ(window.CursorSlot, 21);
    EXPECT_FALSE(picker::StepForward(window, 31));

    window = PickerWindow{1, 1};  // entry 11 in slot 1
    ASSERT_TRUE(picker::StepBack(window));
    EXPECT_EQ(window.TopColumn, 0u);
    EXPECT_EQ(window.CursorSlot, 10);
    window = PickerWindow{};
    EXPECT_FALSE(picker::StepBack(window));

    // PgDn near the end lands on the last entry.
    window = PickerWindow{};
    // With 12 entries and 30 steps asked for, the move stops at entry 12 and still returns true.
    EXPECT_TRUE(picker::MoveForward(window, 12, 30));
    EXPECT_EQ(picker::HighlightedEntry(window), 12u);
}

TEST(PickerWindowMoves, EndAndStepsTo) {
    struct Case {
        std::size_t Count;
        std::size_t TopColumn;
        int Slot;
    };
    // Up to 30 entries need no scrolling. In the longer cases TopColumn is Count / 10 - 2: 45
    // gives 2 and slot 45 - 20 = 25. With 40 entries this leaves the third column empty, unlike
    // stepping there, which ends at TopColumn 1 and slot 30.
    for (const Case& c : {Case{45, 2, 25}, Case{40, 2, 20}, Case{30, 0, 30}, Case{7, 0, 7},
                          Case{20000, 1998, 20}}) {
        PickerWindow window = picker::WindowAtLast(c.Count);
        EXPECT_EQ(window.TopColumn, c.TopColumn) << c.Count;
        EXPECT_EQ(window.CursorSlot, c.Slot) << c.Count;
        EXPECT_EQ(picker::HighlightedEntry(window), c.Count);
    }
    // Several values sit where stepping scrolls, from 30 to 31 and from 40 to 41. Passing entry as
    // the count is enough for the steps to reach it.
    for (std::size_t entry : {1u, 2u, 30u, 31u, 39u, 40u, 41u, 77u}) {
        PickerWindow stepped;
        while (picker::HighlightedEntry(stepped) < entry)
            picker::StepForward(stepped, entry);
        PickerWindow direct = picker::WindowStepsTo(entry);
        EXPECT_EQ(direct.TopColumn, stepped.TopColumn) << entry;
        EXPECT_EQ(direct.CursorSlot, stepped.CursorSlot) << entry;
    }
    // The thumb travels from column 21 to 60. A lone entry counts as the first and not the last,
    // so it stands at the left end.
    EXPECT_EQ(picker::ThumbColumn(1, 1), 21);
    EXPECT_EQ(picker::ThumbColumn(1, 45), 21);
    EXPECT_EQ(picker::ThumbColumn(45, 45), 60);
    EXPECT_EQ(picker::ThumbColumn(23, 45), 41);
}

// --- the dialog ---------------------------------------------------------------------------

TEST_F(PickerTest, DownPastTheWindowScrollsOneColumn) {
    // The leading zero makes byte order agree with number order; with ".." as entry 1, file n is
    // entry n + 1.
    for (int i = 1; i <= 30; ++i)
        MakeFile("f" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    std::vector<BiosKey> keys(30, kDown);  // from ".." (entry 1) to f30 (entry 31)
    keys.push_back(kEsc);
    EXPECT_EQ(Pick("", "", keys), "");
    EXPECT_EQ(SlotText(21), "f30");
    EXPECT_TRUE(SlotHighlighted(21));
    EXPECT_FALSE(SlotHighlighted(20));
    EXPECT_EQ(SlotText(1), "f10");  // entry 11
    EXPECT_EQ(SlotText(22), "");
    EXPECT_EQ(Trimmed(ScreenText(20, 19, 10)), "f30");
}

TEST_F(PickerTest, EndWithFortyFiveEntries) {
    for (int i = 1; i <= 44; ++i)
        MakeFile("f" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    Pick("", "", {kEnd, kEsc});
    EXPECT_EQ(SlotText(25), "f44");  // entry 45
    EXPECT_TRUE(SlotHighlighted(25));
    // TopColumn is 2 here, so slot 1 holds entry 2 * 10 + 1 = 21.
    EXPECT_EQ(SlotText(1), "f20");  // entry 21
    EXPECT_EQ(SlotText(26), "");
    // Home brings back the first window.
    Pick("", "", {kEnd, kHome, kEsc});
    EXPECT_EQ(SlotText(1), "..");
    EXPECT_TRUE(SlotHighlighted(1));
}

TEST_F(PickerTest, EnterOpensDirectoriesAndReturnsTheFileInItsSpelling) {
    MakeDir("Games/Old");
    MakeFile("Games/MiXed.DBF");
    // "..", Games; then in Games: "..", Old, MiXed.DBF.
    EXPECT_EQ(Pick("", "*.dbf", {kDown, kEnter, kDown, kDown, kEnter}), root_ + "/Games/MiXed.DBF");
    EXPECT_EQ(platform::CurrentDirectory(), root_);
    // Games holds three entries, fewer than one column, so Right ends on the last of them.
    EXPECT_EQ(Pick("Games", "*.DBF", {kRight, kEnter}), root_ + "/Games/MiXed.DBF");
}

TEST_F(PickerTest, ParentHighlightsTheDirectoryJustLeft) {
    MakeDir("a/b");
    MakeDir("a/aa");
    MakeDir("a/c");
    MakeDir("a/.hid");
    MakeFile("a/z.dbf");
    Pick(root_ + "/a/b", "*.dbf", {kEnter, kEsc});
    EXPECT_EQ(Trimmed(ScreenText(20, 18, 41)), root_ + "/a/");
    // The listing of a is "..", aa, b, c, z.dbf, which makes b entry 3; .hid does not appear in
    // it.
    EXPECT_EQ(SlotText(3), "b");
    EXPECT_TRUE(SlotHighlighted(3));
    EXPECT_EQ(Trimmed(ScreenText(20, 19, 5)), "b");
    // Leaving a hidden directory, which is not listed, ends on the last entry.
    Pick(root_ + "/a/.hid/", "*.dbf", {kEnter, kEsc});
    EXPECT_EQ(SlotText(5), "z.dbf");
    EXPECT_TRUE(SlotHighlighted(5));
}

TEST_F(PickerTest, PathLineAndInfoLine) {
    const std::string deep = "directory-one/directory-two/directory-three";
    MakeDir(deep + "/sub");
    MakeFile(deep + "/data.dbf", std::string(1234, 'x'));
    MakeFile(deep + "/a-very-long-file-name-indeed.dbf");
    const std::string shown = root_ + "/" + deep + "/";
    // The path has to be wider than the 41 columns of its line, or the shortening checked below
    // would not happen. Three dots and the last 38 characters fill those columns.
    ASSERT_GT(shown.size(), 41u);
    // Entries: "..", sub, a-very-long..., data.dbf.
    Pick(deep, "*.dbf", {kDown, kEsc});
    EXPECT_EQ(Trimmed(ScreenText(20, 18, 41)), "..." + shown.substr(shown.size() - 38));
    EXPECT_EQ(ScreenText(20, 19, 3), "sub");
    EXPECT_EQ(ScreenText(38, 19, 5), "<DIR>");
    // The date and time vary from run to run, so just one separator of each is checked.
    EXPECT_EQ(ScreenText(47, 19, 1), ".");
    EXPECT_EQ(ScreenText(56, 19, 1), ":");
    EXPECT_EQ(SlotText(3),
              "a-very-long-" + std::string(1, static_cast<char>(picker::kContinuesMark)));
    Pick(deep, "*.dbf", {kDown, kDown, kDown, kEsc});
    // Name and size share 23 columns, with the size ending at column 42.
    EXPECT_EQ(ScreenText(20, 19, 23), "data.dbf           1234");
    Pick(deep, "*.dbf", {kDown, kDown, kEsc});
    // The info line shows as much of the name as fits before the size.
    EXPECT_EQ(ScreenText(20, 19, 23), "a-very-long-file-name 0");
}

TEST_F(PickerTest, VanishedEntryShowsItsNameAndBlanks) {
    MakeFile("gone.dbf", "12345");
    picker::PickerState state;
    picker::OpenPicker(state, "", "*.dbf", 14, 1, "t");
    ASSERT_EQ(state.Listing.Entries.size(), 2u);
    // The file goes after it was listed but before Down needs its details, which is why the picker
    // is driven step by step here and not through Pick.
    std::filesystem::remove(root_ + "/gone.dbf");
    picker::HandlePickerKey(state, kDown);
    EXPECT_EQ(ScreenText(20, 19, 42), "gone.dbf" + std::string(34, ' '));
    picker::ClosePicker(state);
}

TEST_F(PickerTest, EscGivesBackTheStartDirectory) {
    MakeDir("x/y");
    // Walks down to x/y, then to the root through the drive box; the last Esc must undo these
    // changes of directory.
    EXPECT_EQ(Pick("", "", {kDown, kEnter, kDown, kEnter, kAltD, Char('/'), kEsc}), "");
    EXPECT_EQ(platform::CurrentDirectory(), root_);
}

TEST_F(PickerTest, DriveBoxOffersRootAndHome) {
    MakeDir("home/Me");
    const char* oldHome = std::getenv("HOME");
    // Copied, because setenv may invalidate the pointer from getenv.
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    ::setenv("HOME", (root_ + "/home/Me").c_str(), 1);
    EXPECT_EQ(picker::DriveList(), "/~");

    picker::PickerState state;
    picker::OpenPicker(state, "", "", 14, 1, "t");
    // Keys other than the roots are ignored; "/" goes to the root, which has no "..".
    scriptedKeys.assign({Char('x'), kEnter, Char('/')});
    picker::HandlePickerKey(state, kAltD);
    EXPECT_EQ(state.ShownDirectory, "/");
    EXPECT_EQ(platform::CurrentDirectory(), "/");
    EXPECT_NE(state.Listing.Entries.front(), "..");
    EXPECT_EQ(Trimmed(ScreenText(20, 18, 41)), "/");

    scriptedKeys.assign({Char('~')});
    picker::HandlePickerKey(state, kAltD);
    EXPECT_EQ(state.ShownDirectory, root_ + "/home/Me/");
    // Esc in the box keeps the directory and lists it afresh.
    scriptedKeys.assign({kEsc});
    picker::HandlePickerKey(state, kAltD);
    EXPECT_EQ(state.ShownDirectory, root_ + "/home/Me/");
    EXPECT_FALSE(state.Closed);
    picker::ClosePicker(state);
    EXPECT_EQ(platform::CurrentDirectory(), root_);

    ::unsetenv("HOME");
    EXPECT_EQ(picker::DriveList(), "/");
    if (oldHome != nullptr) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(PickerTest, MissingStartPathFallsBackToTheCurrentDirectory) {
    MakeFile("here.dbf");
    // Entry 2 is here.dbf, which shows that the dialog listed root_, the current directory, in
    // place of the missing path.
    EXPECT_EQ(Pick(root_ + "/gone", "*.dbf", {kDown, kEnter}), root_ + "/here.dbf");
}

}  // namespace
