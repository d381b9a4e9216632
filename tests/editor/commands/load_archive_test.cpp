/*
 * Runs the editor's load-from-archive command with scripted keys on archives and program folders
 * built on disk, then checks the record it fills in: name, sizes, kind flags, install file and
 * directory. A test puts a file in a folder and makes that folder current; the picker opens there,
 * and End and Enter choose the last entry. The fixture first gives the record flags and texts of
 * its own, so a test can tell what the load clears, keeps or replaces. A derived fixture adds a
 * plain DOS program, for which the command asks how to treat it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "editor/commands/commands.h"
#include "editor/core/editor_state.h"
#include "editor/core/record.h"
#include "platform/dir.h"
#include "tests/archive/fixture_writer.h"

namespace {

using editor::Editor;
using inprocess::kEnd;
using inprocess::kEnter;
using platform::BiosKey;

class LoadArchiveTest : public commandstest::CommandsTest {
  protected:
    // home_ is taken before Place moves the process elsewhere. src/GAME exists so that a set named
    // game can find its directory.
    void SetUp() override {
        CommandsTest::SetUp();
        home_ = platform::CurrentDirectory();
        std::filesystem::create_directories(dir_ + "src/GAME");
        WriteSettings("[General]\r\nSrcDir=" + dir_ + "src/\r\n");
        Show(3);
        Editor().SpecValue = editor::kSpecDirectory | editor::kSpecInstall;
        Editor().InstallFile = "old.exe";
        Editor().RecordDir = "/custom/";
    }
    void TearDown() override {
        (void)platform::ChangeDirectory(home_);
        CommandsTest::TearDown();
    }

    // Writes folder/name (folder under the test directory) and makes folder current, where
    // the picker opens.
    std::string Place(const std::string& folder, const std::string& name,
                      const std::string& bytes) {
        const std::string at = dir_ + folder + "/";
        std::filesystem::create_directories(at);
        EXPECT_TRUE(fixture::WriteFile(at + name, bytes));
        EXPECT_EQ(platform::ChangeDirectory(at), 0);
        return at;
    }
    // Ctrl+L choosing the last entry of the listing, then the keys given.
    void LoadLast(std::vector<BiosKey> more = {}) {
        std::vector<BiosKey> keys{kEnd, kEnter};
        keys.insert(keys.end(), more.begin(), more.end());
        Run(editor::LoadFromArchive, keys);
    }
    static std::string Field(int i) { return Editor().FieldText[i]; }

    std::string home_;
};

// A ZIP of exactly size bytes holding one entry of unpacked bytes.
std::string ZipOf(std::size_t size, std::uint32_t unpacked) {
    const std::string name = "GAME.EXE";
    // The filler is what remains after the 30-byte local header, the name and the 22-byte end
    // record: 1500000 - 30 - 8 - 22 = 1499940. A size below 60 would wrap, as the arithmetic is
    // unsigned.
    const std::size_t data = size - 30 - name.size() - 22;
    return fixture::ZipLocal(name, static_cast<std::uint32_t>(data), unpacked) +
           fixture::Bytes(data) + fixture::ZipEnd();
}

TEST_F(LoadArchiveTest, ZipFillsNameSizesAndKind) {
    Place("arc", "GAME.ZIP", ZipOf(1500000, 3145728));
    LoadLast();
    // FILE is the base name in lower case, padded to eight. The sizes are in MiB: 1500000 /
    // 1048576 = 1.43 for the archive itself, 3145728 / 1048576 = 3.00 for its unpacked entry.
    EXPECT_EQ(Field(1), "game    ");
    EXPECT_EQ(Field(3), "    1.43");
    EXPECT_EQ(Field(4), "    3.00");
    EXPECT_EQ(Editor().SpecValue, editor::kSpecZip);
    EXPECT_EQ(Field(editor::FieldCount()), "  2");
    // Directory and Install are cleared; the texts of both lines stay.
    EXPECT_EQ(Editor().RecordDir, "/custom/");
    EXPECT_EQ(Editor().InstallFile, "old.exe");
    EXPECT_EQ(inprocess::ScreenText(4, 14, 21), "game    ");
    EXPECT_EQ(inprocess::CharAt(14, 17), '*');  // the Zip mark
    EXPECT_EQ(inprocess::CharAt(77, 17), ' ');  // Install cleared
    EXPECT_EQ(Editor().CursorColumn, 14);
}

TEST_F(LoadArchiveTest, UnrecognisedArchiveGivesZeroSizesAndItsKind) {
    Place("arc", "broken.arj", "not an archive at all");
    LoadLast();
    EXPECT_EQ(Field(1), "broken  ");
    EXPECT_EQ(Field(3), "    0.00");
    EXPECT_EQ(Field(4), "    0.00");
    EXPECT_EQ(Editor().SpecValue, editor::kSpecArj);
}

TEST_F(LoadArchiveTest, RarVolumeSetIsSplitAndLivesInItsFileDir) {
    Place("arc", "game.rar",
          fixture::Rar({{"GAME.EXE", 1000, 4000, fixture::kRarToNext}},
                       fixture::kRarVolume | fixture::kRarFirstVolume));
    LoadLast();
    EXPECT_EQ(Editor().SpecValue, editor::kSpecRar | editor::kSpecSplit);
    EXPECT_EQ(Field(editor::FieldCount()), " 65");
    // FileDir: the existing entry GAME of the source directory.
    EXPECT_EQ(Editor().RecordDir, dir_ + "src/GAME/");
}

// Without an entry of SourceDir of that name, FileDir is the FILE text, as the record shows
// it when it is left and shown again.
TEST_F(LoadArchiveTest, SplitArchiveWithoutItsDirectoryTakesTheFileText) {
    Place("arc", "Volset.rar",
          fixture::Rar({{"DEMO.EXE", 10, 40, fixture::kRarToNext}}, fixture::kRarVolume));
    LoadLast();
    EXPECT_EQ(Field(1), "volset  ");
    EXPECT_EQ(Editor().RecordDir, dir_ + "src/volset/");
    // Kept to compare with the same row after record 1 has been stored, left for record 2 and
    // loaded again.
    const std::string line = inprocess::ScreenText(18, 20, 78);
    editor::StoreRecord();
    DbfGoTo(*Editor().Table, 2);
    editor::LoadRecord();
    DbfGoTo(*Editor().Table, 1);
    editor::LoadRecord();
    editor::DrawRecordFields();
    EXPECT_EQ(Editor().RecordDir, dir_ + "src/volset/");
    EXPECT_EQ(inprocess::ScreenText(18, 20, 78), line);
}

// Ctrl+L reads sets as makezot does: a later part fills the record of its whole set.
TEST_F(LoadArchiveTest, SetsAndRar5FillTheRecordAsTheBuilderDoes) {
    const std::uint16_t parts = fixture::kRarVolume | 0x0010;
    // BIG is one file listed in both parts with its full 2 MiB. The expected total is 1 + 2 =
    // 3.00, not 5.00, so a continued entry must count once. Part 2 is the one chosen, yet FILE is
    // the name of the set, without its part number.
    Place("parts", "game.part1.rar",
          fixture::Rar({{"A", 10, 1048576}, {"BIG", 30, 2097152, fixture::kRarToNext}},
                       parts | fixture::kRarFirstVolume));
    Place("parts", "game.part2.rar",
          fixture::Rar({{"BIG", 30, 2097152, fixture::kRarFromPrevious}}, parts));
    LoadLast();
    EXPECT_EQ(Field(1), "game    ");
    EXPECT_EQ(Field(4), "    3.00");
    EXPECT_EQ(Editor().SpecValue, editor::kSpecRar | editor::kSpecSplit);
    EXPECT_EQ(Editor().RecordDir, dir_ + "src/GAME/");

    // The ZIP is cut at its central directory: split.z01 gets the split marker and the file data,
    // split.zip the directory and what follows it. Disk numbers count from zero, so 1 makes the
    // closing part the second.
    fixture::ZipLayout last;
    last.Disk = 1;
    const std::string whole = fixture::Zip({{"A", 10, 3145728}}, last);
    const std::size_t directoryAt = whole.find("PK\x01\x02");
    Place("split", "split.z01", "PK\x07\x08" + whole.substr(0, directoryAt));
    Place("split", "split.zip", whole.substr(directoryAt));
    LoadLast();
    EXPECT_EQ(Field(1), "split   ");
    EXPECT_EQ(Field(4), "    3.00");
    EXPECT_EQ(Editor().SpecValue, editor::kSpecZip | editor::kSpecSplit);

    Place("five", "new.rar", fixture::Rar5({{"A", 10, 1048576}, {"C", 20, 1048576}}));
    LoadLast();
    EXPECT_EQ(Field(1), "new     ");
    EXPECT_EQ(Field(4), "    2.00");
    EXPECT_EQ(Editor().SpecValue, editor::kSpecRar);
}

TEST_F(LoadArchiveTest, InstallationBatchFileNeedsNoQuestion) {
    // An installation takes the folder's name, in upper case, and the folder's total size: 1048576
    // + 524288 bytes = 1.50 MiB. The readme is there to tell that total from the size of the batch
    // file alone.
    const std::string at = Place("soft/Tools", "INSTALL.BAT", std::string(1048576, 'x'));
    fixture::WriteFile(at + "readme.txt", std::string(524288, 'y'));
    LoadLast();
    EXPECT_EQ(Field(1), "TOOLS   ");
    EXPECT_EQ(Field(3), "    1.50");
    EXPECT_EQ(Field(4), "    1.50");
    EXPECT_EQ(Editor().SpecValue, editor::kSpecInstall);
    EXPECT_EQ(Editor().InstallFile, "INSTALL.BAT");
    EXPECT_EQ(Editor().RecordDir, dir_ + "src/TOOLS/");  // FileDir of the FILE text
    EXPECT_FALSE(Showed("Save as:"));
}

// FILE takes the host's UTF-8 name in code page 437, one byte per character; the directory
// named after it is a UTF-8 name again.
TEST_F(LoadArchiveTest, NonAsciiNamesBecomeCodePage437Text) {
    // Conversion must come before the cut to eight: "spiel" and the space are six characters, the
    // umlaut is the single byte 8Eh, and r is the eighth. Cut as UTF-8, the umlaut's two bytes
    // would push r out. The umlaut also stays a capital while the ASCII letters become small.
    Place("arc", "Spiel \xC3\x84rger.zip", ZipOf(1500000, 3145728));
    LoadLast();
    EXPECT_EQ(Field(1), "spiel \x8Er");
    // The literal is split because a hex escape takes in all hex digits after it, and b and e are
    // hex digits.
    const std::string at = Place(
        "soft/\xC3\x9C"
        "ber",
        "INSTALL.BAT", "x");
    LoadLast();
    EXPECT_EQ(Field(1),
              "\x9A"
              "BER    ");
    // FileDir of the FILE text, named on the host in UTF-8.
    EXPECT_EQ(Editor().RecordDir, dir_ +
                                      "src/\xC3\x9C"
                                      "BER/");
}

// The program has 1 MiB and the data below it 2 MiB, so the size fields show whether the program
// alone (1.00) or the whole folder (3.00) was measured.
class ProgramQuestionTest : public LoadArchiveTest {
  protected:
    void SetUp() override {
        LoadArchiveTest::SetUp();
        // A DOS program with nothing appended, in TOOLS beside a subdirectory of data.
        const std::string at = Place("soft/TOOLS", "SETUP.EXE", fixture::MzProgram(1048576));
        std::filesystem::create_directories(at + "data");
        fixture::WriteFile(at + "data/big.bin", std::string(2097152, 'd'));
    }
};

TEST_F(ProgramQuestionTest, AnsweredInstall) {
    LoadLast({inprocess::Char('i')});
    EXPECT_TRUE(Showed("Save as:"));
    EXPECT_EQ(Field(1), "TOOLS   ");
    EXPECT_EQ(Field(3), "    3.00");
    EXPECT_EQ(Field(4), "    3.00");
    EXPECT_EQ(Editor().SpecValue, editor::kSpecInstall);
    EXPECT_EQ(Field(editor::FieldCount()), "128");
    EXPECT_EQ(Editor().InstallFile, "SETUP.EXE");
    EXPECT_EQ(Editor().RecordDir, dir_ + "src/TOOLS/");
}

TEST_F(ProgramQuestionTest, AnsweredSfx) {
    // As a self-extracting archive the program gives its own name and size. Unlike the ZIP load,
    // this answer empties the install file and sets the directory to the source directory.
    LoadLast({inprocess::Char('S')});
    EXPECT_EQ(Field(1), "setup   ");
    EXPECT_EQ(Field(3), "    1.00");
    EXPECT_EQ(Field(4), "    1.00");
    EXPECT_EQ(Editor().SpecValue, editor::kSpecExe);
    EXPECT_EQ(Editor().InstallFile, "");
    EXPECT_EQ(Editor().RecordDir, dir_ + "src/");
}

TEST_F(ProgramQuestionTest, KeysOfTheQuestion) {
    using inprocess::Char;
    const std::uint8_t before = editor::kSpecDirectory | editor::kSpecInstall;
    // Delete has scan code 53h, which is also the ASCII code of S, so a question that looked at
    // the scan byte would take it for the SFX answer. Y, N and x must leave the question open
    // until i arrives.
    const struct {
        const char* What;
        std::vector<BiosKey> Keys;
        std::uint8_t Spec;
    } cases[] = {
        {"Enter on the first choice", {kEnter}, editor::kSpecExe},
        {"space", {inprocess::kSpace}, editor::kSpecExe},
        {"Right, Enter", {inprocess::kRight, kEnter}, editor::kSpecInstall},
        {"Down, Up, Enter", {inprocess::kDown, inprocess::kUp, kEnter}, editor::kSpecExe},
        {"Y, N, x ignored, then i",
         {Char('Y'), Char('n'), Char('x'), Char('i')},
         editor::kSpecInstall},
        {"Delete (scan 53h) is no S", {inprocess::kDel, inprocess::kEsc}, before},
        {"Esc", {inprocess::kEsc}, before},
    };
    for (const auto& c : cases) {
        // Put back for each case, so that the flags checked below cannot be left over from the
        // case before.
        Editor().SpecValue = before;
        LoadLast(c.Keys);
        EXPECT_EQ(Editor().SpecValue, c.Spec) << c.What;
        // The question box is gone.
        EXPECT_EQ(inprocess::ScreenText(13, 35, 46).find("Save as"), std::string::npos) << c.What;
    }
}

TEST_F(LoadArchiveTest, EscInThePickerChangesNothing) {
    Place("arc", "GAME.ZIP", ZipOf(100000, 200000));
    const std::string file = Field(1);
    Run(editor::LoadFromArchive, {inprocess::kEsc});
    EXPECT_EQ(Field(1), file);
    EXPECT_EQ(Editor().SpecValue, editor::kSpecDirectory | editor::kSpecInstall);
    EXPECT_EQ(inprocess::ScreenText(4, 14, 21), file);
}

}  // namespace
