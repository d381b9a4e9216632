/*
 * Tests the switching of special-value bits and what follows from it on screen, in the catalog and
 * in the settings file. ShowGames prepares a record and leaves the editor on the special-values
 * row; Toggle then places the cursor on a mark and runs the handler, which picks the bit by the
 * column. Results are read from the shared Editor() state, from screen rows or, once the record
 * has been left, from the files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editing_fixture.h"

namespace {

using editingtest::EditingTest;
using editingtest::kDirectoryRow;
using editingtest::kInstallRow;
using editingtest::kSpecialRow;
using editingtest::kSpecRow;
using editor::Editor;

class SpecialValuesTest : public EditingTest {
  protected:
    // Record 1 is GAMES with the SPEC value given; the cursor on the special-values row.
    void ShowGames(int specValue, const std::string& extra = {}) {
        // Show opens the catalog that SetField writes to, so it comes first. It has already loaded
        // record 1 by then, hence the Reload before Tab moves to the special-values row.
        Show(2, extra);
        SetField(1, 1, "GAMES");
        SetField(1, 12, std::to_string(specValue));
        Reload(1);
        editor::NextZone();
    }
    // The mark columns are 7, 14, 21 and 28 for Rar, Zip, Arj and Exe, then 43, 53, 64 and 77 for
    // Directory, Copy, Split and Install; the bits run from 1 to 0x80 in the same order.
    void Toggle(int column) {
        At(column, kSpecialRow);
        editor::ToggleSpecial();
    }
    std::string Marks() { return Row(kSpecialRow, 3, 78); }
    std::string DirectoryLine() {
        return Row(kDirectoryRow, 20, 78).substr(0, (dir_ + "SRC/GAMES/").size());
    }
    static constexpr const char* kNone =
        "Rar( ) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[ ]";
};

TEST_F(SpecialValuesTest, OneKindAtATime) {
    ShowGames(1);
    Toggle(14);
    EXPECT_EQ(Editor().SpecValue, 2);
    EXPECT_EQ(Marks(),
              "Rar( ) Zip(*) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[ ]");
    EXPECT_EQ(Row(kSpecRow, 14, 16), "  2");
    ExpectCursor(14, kSpecialRow);
    Toggle(14);  // a kind is never cleared on this row
    EXPECT_EQ(Editor().SpecValue, 2);
    Toggle(53);
    EXPECT_EQ(Editor().SpecValue, 0x22);

    ShowGames(0x80);
    Toggle(28);
    EXPECT_EQ(Editor().SpecValue, 0x80);  // with Install a kind is refused
    Toggle(64);
    EXPECT_EQ(Editor().SpecValue, 0x80);  // and so is Split
}

TEST_F(SpecialValuesTest, InstallRemembersKindAndSplit) {
    ShowGames(0x41);  // Rar and Split
    EXPECT_EQ(DirectoryLine(), dir_ + "SRC/GAMES/");
    Toggle(77);
    EXPECT_EQ(Editor().SpecValue, 0x80);
    EXPECT_EQ(Marks(),
              "Rar( ) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[X]");
    EXPECT_EQ(DirectoryLine(), dir_ + "SRC/GAMES/");
    EXPECT_EQ(Row(kInstallRow, 3, 18), "Instalation file");
    EXPECT_EQ(inprocess::AttrAt(20, kInstallRow), editor::kFieldAttrColour);
    ExpectCursor(77, kSpecialRow);

    Toggle(53);  // Copy survives the switch-off
    Toggle(77);
    // The 0x41 set aside by Install returns and joins the Copy bit set meanwhile: 0x41 + 0x20 =
    // 0x61.
    EXPECT_EQ(Editor().SpecValue, 0x61);
    EXPECT_EQ(Row(kInstallRow, 2, 79), std::string(78, ' '));
    EXPECT_EQ(inprocess::AttrAt(20, kInstallRow), editor::kNormalAttr);
    EXPECT_EQ(DirectoryLine(), dir_ + "SRC/GAMES/");  // Split: still FileDir
}

TEST_F(SpecialValuesTest, FileDirKeepsTheSpellingFoundInSourceDir) {
    std::error_code ec;
    std::filesystem::create_directories(dir_ + "SRC/Games", ec);
    ASSERT_FALSE(ec);
    // The record says GAMES while the directory on disk is Games; the path must take the spelling
    // on disk.
    ShowGames(0);
    Toggle(64);
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/Games/");
}

TEST_F(SpecialValuesTest, DirectoryBlanksAndRestoresTheLine) {
    ShowGames(0);
    EXPECT_EQ(Row(kDirectoryRow, 20, 19 + static_cast<int>((dir_ + "SRC/").size())), dir_ + "SRC/");
    Toggle(43);
    EXPECT_EQ(Editor().RecordDir, "");
    EXPECT_EQ(Row(kDirectoryRow, 20, 78), std::string(59, ' '));
    Toggle(43);
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/");
    Toggle(64);
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/GAMES/");
    Toggle(43);
    Toggle(43);
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/GAMES/");  // with Split: FileDir
    Toggle(43);
    Toggle(64);  // Split with Directory set leaves the typed directory alone
    EXPECT_EQ(Editor().RecordDir, "");
}

TEST_F(SpecialValuesTest, InstallOffWithDirectoryReadsTheStoredDirectory) {
    ShowGames(0x90, "[Directories]\r\nGAMES=SUB\\\r\n[Install]\r\nGAMES=go.bat\r\n");
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/SUB/");
    // A directory that is neither stored nor derived, so the last check shows that switching
    // Install off reads the settings again.
    Editor().RecordDir = "/elsewhere/";
    Toggle(77);
    EXPECT_EQ(Editor().SpecValue, 0x10);
    EXPECT_EQ(Editor().InstallFile, "");
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/SUB/");
}

TEST_F(SpecialValuesTest, EditsReachTheSettingsFileWhenTheRecordIsLeft) {
    ShowGames(0x41, "[Directories]\r\nOTHER=X\r\n");
    Toggle(43);
    Toggle(77);
    editor::NextZone();  // directory line, empty
    Type(dir_ + "SRC/Sub/Dir");
    editor::NextZone();  // installation file line
    Type("Setup.EXE");
    editor::NextRecord();
    // Directory and Install remain, 0x10 + 0x80 = 144; Install has dropped Rar and Split.
    EXPECT_EQ(Stored(1, 12), "144");
    // The typed path is stored relative to SourceDir with a closing slash, and GAMES goes in
    // before OTHER.
    EXPECT_EQ(Settings(), SettingsHead() +
                              "[Directories]\r\nGAMES=Sub/Dir/\r\nOTHER=X\r\n\r\n"
                              "[Install]\r\nGAMES=Setup.EXE\r\n");

    // Back on GAMES: both bits cleared, both entries go.
    editor::PreviousRecord();
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/Sub/Dir/");
    EXPECT_EQ(Editor().InstallFile, "Setup.EXE");
    editor::NextZone();
    Toggle(77);
    Toggle(43);
    EXPECT_EQ(Editor().SpecValue, 0);  // loaded with Install: the loaded value had no kind
    editor::NextRecord();
    EXPECT_EQ(Stored(1, 12), "  0");
    // The emptied Install section keeps its header, and OTHER is untouched.
    EXPECT_EQ(Settings(), SettingsHead() + "[Directories]\r\nOTHER=X\r\n\r\n[Install]\r\n");
}

TEST_F(SpecialValuesTest, TypedSpecNumberSetsAllBits) {
    ShowGames(0);
    // ShowGames ended on the special-values row; without the zone set back, Type would send the
    // digits to LineType.
    Editor().EditZone = editor::kZoneFields;
    At(14, kSpecRow);
    Type("255");
    editor::NextZone();
    // A typed number is not held to the toggles' refusals: four kinds, Split and Install stand
    // together.
    EXPECT_EQ(Editor().SpecValue, 255);
    EXPECT_EQ(Marks(),
              "Rar(*) Zip(*) Arj(*) Exe(*)   Directory[X]   Copy[X]   Split[X]   Install[X]");
    (void)kNone;
}

}  // namespace
