/*
 * Follows a catalog record between its table row, its entries in the settings file and the edit
 * state. LoadRecord fills FieldText, SpecValue, RecordDir and InstallFile; a test edits some of
 * them, and StoreRecord writes the row and the [Directories] and [Install] entries back. The bits
 * of SpecValue choose what applies: 0x10 a directory entry, 0x40 a split directory, 0x80 an
 * install file. Editor() is one shared state, so tests that open several catalogs close and drop
 * the table after each round.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/core/record.h"
#include "editor/settings/ini_file.h"
#include "platform/dir.h"
#include "table/dbf.h"
#include "tests/support/in_process_editor.h"

namespace {

using editor::Editor;
using inprocess::InProcessEditor;
using inprocess::ReadFile;

TEST(FormatNumberText, Examples) {
    struct Case {
        const char* Text;
        int N;
        int Kind;
        const char* Expected;
    };
    // Kinds 1 and 2 give two decimals, cutting further ones, and blanks inside the text are
    // dropped. With 12345678 in width 8, what remains is the last eight characters of 12345678.00.
    // The width is no firm limit, though: 123456.7 comes back with nine characters, and kind 3
    // keeps all four digits of 1234 in width 3.
    const Case cases[] = {
        {"5", 8, 1, "    5.00"},
        {".5", 8, 1, "    0.50"},
        {"007", 8, 2, "    7.00"},
        {"1.234", 8, 1, "    1.23"},
        {"12345678", 8, 1, "45678.00"},
        {"", 8, 1, "     .00"},
        {"   ", 8, 2, "     .00"},
        {"123456.7", 8, 1, "123456.70"},
        {" 1 2.5 ", 8, 1, "   12.50"},
        {"0.5", 8, 1, "    0.50"},
        {"44", 3, 3, " 44"},
        {" 4 4", 3, 3, " 44"},
        {"1234", 3, 3, "1234"},
        {"5.00", 2, 1, "00"},  // a field too short for the point: no endless loop
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor::NumberForm(c.Text, c.N, c.Kind), c.Expected)
            << "'" << c.Text << "' n=" << c.N << " kind=" << c.Kind;
    }
}

TEST(SpecFromText, LowByteOfTheNumber) {
    EXPECT_EQ(editor::SpecFromText(" 72"), 72);
    // 300 - 256 = 44. A text with a character that is no digit, such as 1a below, counts as 0 as a
    // whole rather than as its leading digits.
    EXPECT_EQ(editor::SpecFromText("300"), 44);
    EXPECT_EQ(editor::SpecFromText(""), 0);
    EXPECT_EQ(editor::SpecFromText("   "), 0);
    EXPECT_EQ(editor::SpecFromText("1a"), 0);
    EXPECT_EQ(editor::SpecFromText("255"), 255);
}

class RecordTest : public InProcessEditor {
  protected:
    // One record GAMES with spec; SourceDir is dir_/SRC/.
    void OpenWith(const std::string& settings, int spec) {
        // An empty text writes no settings file, which lets a test begin without one.
        if (!settings.empty()) {
            WriteSettings(settings);
        }
        // With five info fields SPEC is field 12 (7 + 5), the last one; field 1 is FILE, whose
        // text is the key of the settings entries.
        OpenCatalog(5, 1);
        PutField(1, "GAMES   ");
        PutField(12, std::to_string(spec));
        Editor().SourceDir = dir_ + "SRC/";
    }
    std::string Settings() { return ReadFile(dir_ + "GAMES.ini"); }
};

TEST_F(RecordTest, LoadRecordDirectoryEntries) {
    struct Case {
        const char* Value;
        std::string Expected;  // relative to dir_ when not absolute
    };
    // Backslashes become slashes and one slash ends the path. An empty value means SourceDir
    // itself, while a leading slash or a drive letter makes the value stand on its own.
    const Case cases[] = {
        {"SUB\\", "SRC/SUB/"}, {"SUB", "SRC/SUB/"}, {"", "SRC/"}, {"/X", "/X/"}, {"D:\\X", "D:/X/"},
    };
    for (const Case& c : cases) {
        OpenWith(std::string("[Directories]\r\nGAMES=") + c.Value + "\r\n", 0x10);
        editor::LoadRecord();
        // Each expected text has at least two characters, so looking at index 1 for the drive
        // colon stays in range.
        const std::string expected =
            c.Expected[0] == '/' || c.Expected[1] == ':' ? c.Expected : dir_ + c.Expected;
        EXPECT_EQ(Editor().RecordDir, expected) << c.Value;
        EXPECT_EQ(Editor().SpecValue, 0x10);
        DbfClose(*Editor().Table);
        Editor().Table.reset();
    }
}

TEST_F(RecordTest, SplitWithoutDirectoryIsTheFileDirMatchedWithoutCase) {
    // Bit 0x40 without 0x10 needs no entry: the directory is SourceDir plus the FILE text without
    // its padding. Once a directory games exists, its spelling replaces GAMES.
    OpenWith("[General]\r\n", 0x40);
    editor::LoadRecord();
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/GAMES/");  // no such entry: the text as it is
    std::error_code ec;
    std::filesystem::create_directories(dir_ + "SRC/games", ec);
    ASSERT_FALSE(ec);
    editor::LoadRecord();
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/games/");
}

TEST_F(RecordTest, InstallFileKeepsItsSpelling) {
    OpenWith("[Install]\r\nGAMES=Setup.EXE\r\n", 0x80);
    editor::LoadRecord();
    EXPECT_EQ(Editor().InstallFile, "Setup.EXE");
    EXPECT_EQ(Editor().SpecBeforeInstall, 0x80);
}

TEST_F(RecordTest, StoreWritesRelativeDirectoryAndEmptyForSourceDir) {
    OpenWith("[General]\r\nSrcDir=x\r\n", 0x10);
    editor::LoadRecord();
    Editor().RecordDir = dir_ + "SRC/SUB/DEEP";
    editor::StoreRecord();
    EXPECT_EQ(Settings(), "[General]\r\nSrcDir=x\r\n\r\n[Directories]\r\nGAMES=SUB/DEEP/\r\n");
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/SUB/DEEP");  // the edit state keeps its form

    // A directory equal to SourceDir is stored as an empty value with the key kept, and the empty
    // value loads as SourceDir again.
    Editor().RecordDir = dir_ + "SRC/";
    editor::StoreRecord();
    EXPECT_EQ(Settings(), "[General]\r\nSrcDir=x\r\n\r\n[Directories]\r\nGAMES=\r\n");
    editor::LoadRecord();
    EXPECT_EQ(Editor().RecordDir, dir_ + "SRC/");

    // Outside SourceDir (bytes compared exactly): kept whole.
    Editor().RecordDir = dir_ + "src/OTHER/";
    editor::StoreRecord();
    EXPECT_EQ(Settings(),
              "[General]\r\nSrcDir=x\r\n\r\n[Directories]\r\nGAMES=" + dir_ + "src/OTHER/\r\n");
}

TEST_F(RecordTest, StoringAnUnchangedRecordLeavesADosSettingsFileAlone) {
    // SUB\DEEP loads with forward slashes, so writing it back blindly would change the file.
    // StoreRecord has to notice that the directory still means the same and leave spacing, slashes
    // and line order alone.
    const std::string dos =
        "[Directories]\r\n  GAMES = SUB\\DEEP\r\n[Install]\r\nGAMES=setup.exe\r\n";
    OpenWith(dos, 0x90);
    editor::LoadRecord();
    editor::StoreRecord();
    EXPECT_EQ(Settings(), dos);

    // An edited directory is written, in the host's form.
    Editor().RecordDir = dir_ + "SRC/OTHER/";
    editor::StoreRecord();
    // The part after the equals sign is replaced; the indentation and the blank after the key
    // survive.
    EXPECT_EQ(Settings(), "[Directories]\r\n  GAMES =OTHER/\r\n[Install]\r\nGAMES=setup.exe\r\n");
}

TEST_F(RecordTest, ClearingTheBitsDeletesTheEntries) {
    OpenWith("[Directories]\r\nGAMES=SUB\\\r\nOTHER=X\r\n[Install]\r\nGAMES=setup.exe\r\n", 0x90);
    editor::LoadRecord();
    Editor().SpecValue = 0;
    editor::StoreRecord();
    // The record's keys go, but the section headers and the entry of another record stay.
    EXPECT_EQ(Settings(), "[Directories]\r\nOTHER=X\r\n[Install]\r\n");
}

TEST_F(RecordTest, StoreCreatesAMissingSettingsFileOnlyWhenAnEntryIsNeeded) {
    OpenWith("", 0);
    editor::LoadRecord();
    editor::StoreRecord();
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.ini"));
    Editor().SpecValue = 0x80;
    Editor().InstallFile = "go.bat";
    editor::StoreRecord();
    // A new section gets an empty line before it, even at the start of a new file.
    EXPECT_EQ(Settings(), "\r\n[Install]\r\nGAMES=go.bat\r\n");
}

TEST_F(RecordTest, BlankOrUnusableFileTextTouchesNothing) {
    const std::string before = "[Directories]\r\n[Install]\r\n";
    // None of these can serve as a key in an INI file: a blank name, one that would be split at
    // its equals sign, one that reads as a remark and one that reads as a section header. Both
    // bits are set, so entries would otherwise be written.
    for (const char* file : {"        ", "A=B", ";X", "[X"}) {
        OpenWith(before, 0x90);
        PutField(1, file);
        editor::LoadRecord();
        Editor().RecordDir = dir_ + "SRC/SUB/";
        Editor().InstallFile = "x";
        editor::StoreRecord();
        EXPECT_EQ(Settings(), before) << file;
        DbfClose(*Editor().Table);
        Editor().Table.reset();
    }
}

TEST_F(RecordTest, StoreNormalisesTheNumbersIntoTheTable) {
    OpenWith("", 0);
    PutField(3, "    2.00");
    PutField(4, "    3.00");
    editor::LoadRecord();
    // Both fields held numbers when loaded, so emptying the second one is an edit and is stored as
    // .00. A field that held no number at loading is treated differently, as the next test shows.
    Editor().FieldText[3] = "1.5";
    Editor().FieldText[4] = "";
    Editor().FieldText[12] = "44";
    editor::StoreRecord();
    DbfGoTo(*Editor().Table, 1);
    EXPECT_EQ(DbfGetField(*Editor().Table, "PACKED_LNG"), "    1.50");
    EXPECT_EQ(DbfGetField(*Editor().Table, "REAL_LNG"), "     .00");
    EXPECT_EQ(DbfGetField(*Editor().Table, "SPEC"), " 44");
}

// A number field that holds no number (blank, or the asterisks GDAL writes for an empty
// value) is shown empty and kept as it is unless something is typed into it; SPEC is
// stored as the flag byte its text reads as.
TEST_F(RecordTest, NumberFieldsWithoutANumberAreKept) {
    struct Case {
        int Field;
        const char* Stored;
        const char* Typed;  // nullptr: left alone
        const char* Expected;
    };
    const Case cases[] = {
        {3, "        ", nullptr, "        "},
        {3, "********", nullptr, "********"},
        {4, "********", "2", "    2.00"},
        {3, "    1.50", nullptr, "    1.50"},
        {12, "   ", nullptr, "   "},
        {12, "***", nullptr, "***"},
        {12, "***", "0", "***"},  // 0 is no flag: the field stays as it was
        {12, "   ", "7", "  7"},
        {12, "  2", "300", " 44"},
        {12, "  2", "016", " 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Field) + " '" + c.Stored + "'");
        OpenWith("", 0);
        PutField(c.Field, c.Stored);
        editor::LoadRecord();
        // A stored text without a digit holds no number. For the cases on fields 3 and 4,
        // SpecValue is 0 because OpenWith put 0 into SPEC.
        if (std::string(c.Stored).find_first_of("0123456789") == std::string::npos) {
            EXPECT_EQ(Editor().FieldText[c.Field], "");
            EXPECT_EQ(Editor().SpecValue, 0);
        }
        if (c.Typed != nullptr) {
            Editor().FieldText[c.Field] = c.Typed;
        }
        editor::StoreRecord();
        DbfGoTo(*Editor().Table, 1);
        EXPECT_EQ(DbfGetField(*Editor().Table, editor::FieldName(c.Field)), c.Expected);
        if (c.Field == 12) {
            editor::LoadRecord();
            // Reading back must agree with what the field now holds: *** gives 0, and 300, stored
            // as 44, gives 44.
            EXPECT_EQ(Editor().SpecValue, editor::SpecFromText(c.Expected));
        }
        DbfClose(*Editor().Table);
        Editor().Table.reset();
    }
}

}  // namespace
