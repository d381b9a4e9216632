/*
 * Tests reading, changing, opening and closing INI files, down to the exact bytes on disk. A test
 * puts raw text in a temporary settings file, opens it through the shared IniFile, makes its
 * calls, and compares the returned value, the error flag and the whole file. Failures are reported
 * through IniLastError, which has to be read before the next call on the same IniFile replaces its
 * result. Changes must leave unrelated bytes alone and no extra file in the directory, and a
 * failed change must leave the old file readable.
 */
#include "editor/settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dir.h"
#include "platform/file.h"

namespace {

class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("ini_test");
        ASSERT_FALSE(dir_.empty());
        path_ = dir_ + "/GAMES.INI";
    }
    // Removes the entries before the directory that holds them. It doesn't descend, so tests
    // should create plain files here and no subdirectories.
    void TearDown() override {
        std::vector<platform::DirEntry> entries;
        if (platform::ListDirectory(dir_, entries)) {
            for (const auto& entry : entries)
                (void)platform::RemoveFile(dir_ + "/" + entry.Name);
        }
        (void)platform::RemoveDirectory(dir_);
    }

    // Binary mode keeps \r\n and \n as given, which the byte comparisons need. The old content is
    // replaced, and the temporary stream closes the file at the end of the statement.
    void WriteText(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string ReadText() {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream out;
        // For an empty file this inserts nothing and sets the fail bit on out, but str() still
        // returns "".
        out << in.rdbuf();
        return out.str();
    }
    // Names in the directory besides the settings file (left-over work files).
    std::vector<std::string> OtherEntries() {
        std::vector<platform::DirEntry> entries;
        std::vector<std::string> names;
        EXPECT_TRUE(platform::ListDirectory(dir_, entries));
        for (const auto& entry : entries) {
            if (entry.Name != "GAMES.INI") names.push_back(entry.Name);
        }
        return names;
    }
    // Replaces the file's text and opens it again, also when ini_ is still open from the previous
    // round of a loop. A failing ASSERT here ends only this helper; the calling test goes on.
    void Open(const std::string& bytes) {
        WriteText(bytes);
        IniOpen(ini_, path_, false);
        ASSERT_FALSE(IniLastError(ini_));
    }

    std::string dir_;
    std::string path_;
    // Starts with no file open, a state that NoFileOpen relies on.
    IniFile ini_;
};

// A key with an empty value and a missing key both read as "". Error tells them apart: false for
// the first, true for the second.
struct ReadCase {
    const char* File;
    const char* Section;
    const char* Key;
    const char* Value;
    bool Error;
};

TEST_F(IniFileTest, ReadsValues) {
    // A search takes the first section with a matching name and stops at the next header, even one
    // of the same name. In "[G] A=1 [G] B=4" the key B of G is therefore not found.
    const ReadCase cases[] = {
        // Names match without regard to case; the value keeps its spelling.
        {"[general]\r\nsrcdir=c:\\src\r\n", "General", "SrcDir", "c:\\src", false},
        {"[General]   \r\n   SrcDir  =  /home/Me/Src   \r\n", "GENERAL", "srcdir", "/home/Me/Src",
         false},
        {"[General]\nSrcDir=/lf/only\n", "General", "SrcDir", "/lf/only", false},
        {"[General]\r\nSrcDir=/no/end", "General", "SrcDir", "/no/end", false},
        // Spaces inside the brackets count.
        {"[ General ]\r\nSrcDir=x\r\n", "General", "SrcDir", "", true},
        // Comments, lines without "=" and lines of spaces are passed over.
        {"[G]\r\n;SrcDir=old\r\nplain line\r\n   \r\n\r\nSrcDir=new\r\n", "G", "SrcDir", "new",
         false},
        // Empty values.
        {"[G]\r\nA=\r\nB=2\r\n", "G", "A", "", false},
        {"[G]\r\nA =   \r\nB=2\r\n", "G", "B", "2", false},
        // A key of another section is not found; the section ends at the next header.
        {"[G]\r\nA=1\r\n  [H]\r\nB=2\r\n", "G", "B", "", true},
        {"[G]\r\nA=1\r\n[H]\r\nB=2\r\n", "h", "b", "2", false},
        // First of repeated keys and sections.
        {"[G]\r\nA=1\r\nA=2\r\n[G]\r\nA=3\r\nB=4\r\n", "G", "A", "1", false},
        {"[G]\r\nA=1\r\n[G]\r\nB=4\r\n", "G", "B", "", true},
        // Entries before the first header belong to the section "".
        {"A=top\r\n[G]\r\nA=1\r\n", "", "A", "top", false},
        // Missing section or key, empty file.
        {"[G]\r\nA=1\r\n", "X", "A", "", true},
        {"", "G", "A", "", true},
        // Only the first "=" divides; a long line is read whole.
        {"[G]\r\nA=b=c\r\n", "G", "A", "b=c", false},
        // With an empty key: the header line itself.
        {"[G]\r\nA=1\r\n", "g", "", "[G]", false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.File);
        Open(c.File);
        EXPECT_EQ(IniReadValue(ini_, c.Section, c.Key), c.Value);
        EXPECT_EQ(IniLastError(ini_), c.Error);
        // A failed lookup sets the error but doesn't close the file.
        EXPECT_TRUE(IniIsOpen(ini_));
    }
}

// 600 characters exceed 255 and 512, common sizes for a fixed line buffer, so a value cut at
// either would show.
TEST_F(IniFileTest, ReadsLongLineWhole) {
    std::string value(600, 'v');
    Open("[G]\r\nA=" + value + "\r\n");
    EXPECT_EQ(IniReadValue(ini_, "G", "A"), value);
}

TEST_F(IniFileTest, FindsLineNumbers) {
    Open("A=0\r\n[G]\r\n; note\r\nA=1\r\n\r\n[H]\r\nB=2\r\n");
    EXPECT_EQ(IniFindLine(ini_, "G", ""), 2u);
    EXPECT_EQ(IniFindLine(ini_, "G", "a"), 4u);
    EXPECT_EQ(IniFindLine(ini_, "H", "B"), 7u);
    EXPECT_EQ(IniFindLine(ini_, "", "A"), 1u);
    EXPECT_EQ(IniFindLine(ini_, "G", "B"), 0u);
    EXPECT_EQ(IniFindLine(ini_, "X", ""), 0u);
}

enum class Change { kWrite, kDelete };

// One change and the full text of the file before and after it. The member Change has the same
// name as its enum, which is why its type is written with a leading "::". Value is ignored for
// deletions.
struct ChangeCase {
    const char* Name;
    const char* Before;
    ::Change Change;
    const char* Section;
    const char* Key;
    const char* Value;
    const char* After;
    bool Error;
};

TEST_F(IniFileTest, ChangesOnlyWhatIsAsked) {
    // Replacing a value keeps the text up to the "=" and the line's own end. New lines end in
    // \r\n, even in a file that uses \n. If the last line has no end it is given one first, so
    // "[G]\nA=1" becomes "[G]\nA=1\r\n" before the empty line and the new section follow. Deleting
    // removes a line together with its end.
    const ChangeCase cases[] = {
        {"existing key keeps every other byte and its own line end",
         "; top\r\n[Directories]\n  Doom =old\r\n\r\nQuake=q\n[Install]\r\nDoom=x.exe",
         Change::kWrite, "directories", "DOOM", "/Games/Doom",
         "; top\r\n[Directories]\n  Doom =/Games/Doom\r\n\r\nQuake=q\n[Install]\r\nDoom=x.exe",
         false},
        {"existing key without a line end", "[G]\r\nA=1", Change::kWrite, "G", "A", "2",
         "[G]\r\nA=2", false},
        {"empty value written", "[G]\r\nA=1\r\n", Change::kWrite, "G", "A", "", "[G]\r\nA=\r\n",
         false},
        {"first of duplicate keys", "[G]\r\nA=1\r\nA=2\r\n", Change::kWrite, "G", "A", "9",
         "[G]\r\nA=9\r\nA=2\r\n", false},
        {"new key right after the header, caller's spelling", "[G]\nB=2\n", Change::kWrite, "g",
         "NewKey", "Val", "[G]\nNewKey=Val\r\nB=2\n", false},
        {"new key in the first of duplicate sections", "[G]\r\n[G]\r\n", Change::kWrite, "G", "A",
         "1", "[G]\r\nA=1\r\n[G]\r\n", false},
        {"new key after a header without a line end", "[G]", Change::kWrite, "G", "A", "1",
         "[G]\r\nA=1\r\n", false},
        {"new key in the section \"\" goes first", "[G]\r\n", Change::kWrite, "", "A", "1",
         "A=1\r\n[G]\r\n", false},
        {"new section after an empty line", "[G]\r\nA=1\r\n", Change::kWrite, "Install", "Doom",
         "setup.exe", "[G]\r\nA=1\r\n\r\n[Install]\r\nDoom=setup.exe\r\n", false},
        {"new section after a last line without an end", "[G]\nA=1", Change::kWrite, "H", "B", "2",
         "[G]\nA=1\r\n\r\n[H]\r\nB=2\r\n", false},
        {"new section in an empty file", "", Change::kWrite, "G", "A", "1", "\r\n[G]\r\nA=1\r\n",
         false},
        {"empty key puts the value after the header", "[G]\r\nA=1\r\n", Change::kWrite, "G", "",
         "X=0", "[G]\r\nX=0\r\nA=1\r\n", false},
        {"empty key with the value already there", "[G]\r\nX=0\r\n", Change::kWrite, "G", "", "X=0",
         "[G]\r\nX=0\r\n", false},
        {"delete removes exactly one line", "[D]\r\nA=1\r\n;c\r\nB=2\n\r\nC=3\r\n", Change::kDelete,
         "d", "b", "", "[D]\r\nA=1\r\n;c\r\n\r\nC=3\r\n", false},
        {"delete the last line without an end", "[D]\r\nA=1\r\nB=2", Change::kDelete, "D", "B", "",
         "[D]\r\nA=1\r\n", false},
        {"delete the first of duplicate keys", "[D]\r\nA=1\r\nA=2\r\n", Change::kDelete, "D", "A",
         "", "[D]\r\nA=2\r\n", false},
        {"delete with an empty key removes the header alone", "[D]\r\nA=1\r\n", Change::kDelete,
         "D", "", "", "A=1\r\n", false},
        {"delete of a missing key leaves the file as it was", "[D]\nA=1\r\n;B=2\n  \n",
         Change::kDelete, "D", "B", "", "[D]\nA=1\r\n;B=2\n  \n", true},
        {"delete from a missing section", "[D]\r\nA=1\r\n", Change::kDelete, "X", "A", "",
         "[D]\r\nA=1\r\n", true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.Before);
        // Both kinds of change go through the same checks below, so a deletion is held to the same
        // byte-for-byte rule as a write.
        if (c.Change == Change::kWrite) {
            IniWriteValue(ini_, c.Section, c.Key, c.Value);
        } else {
            IniDeleteEntry(ini_, c.Section, c.Key);
        }
        EXPECT_EQ(IniLastError(ini_), c.Error);
        // Comparing the whole file also catches changes outside the addressed line, such as
        // converted line ends.
        EXPECT_EQ(ReadText(), c.After);
        // The file stays open after a change and also after a deletion that found nothing.
        EXPECT_TRUE(IniIsOpen(ini_));
        EXPECT_TRUE(OtherEntries().empty());
    }
}

TEST_F(IniFileTest, WrittenValueReadsBack) {
    Open("[General]\r\nSrcDir=/src/\r\n");
    IniWriteValue(ini_, "Directories", "Doom", "Games/Doom Two");
    // The key differs only in case, so this must replace the value and not add a second line. A
    // second line would go directly after the header.
    IniWriteValue(ini_, "Directories", "doom", "Games/Doom II");
    EXPECT_FALSE(IniLastError(ini_));
    // Read without opening again, so ini_ has to follow the file that the writes have just
    // changed.
    EXPECT_EQ(IniReadValue(ini_, "DIRECTORIES", "DOOM"), "Games/Doom II");
    EXPECT_EQ(IniReadValue(ini_, "General", "SrcDir"), "/src/");
}

TEST_F(IniFileTest, LongLinesAreCopiedWhole) {
    // 402 characters with the "; ", and the A line below has 302. A rewrite that copies through a
    // 255 character buffer would split or cut them.
    std::string longLine = "; " + std::string(400, 'c');
    std::string longValue(300, 'v');
    Open("[G]\r\n" + longLine + "\r\nA=" + longValue + "\r\n");
    IniWriteValue(ini_, "G", "B", "1");
    EXPECT_EQ(ReadText(), "[G]\r\nB=1\r\n" + longLine + "\r\nA=" + longValue + "\r\n");
}

TEST_F(IniFileTest, FailedRewriteLeavesFileIntact) {
    const std::string before = "[G]\r\nA=1\r\n";
    for (Change change : {Change::kWrite, Change::kDelete}) {
        Open(before);
        // Makes the first write of the change fail. Open() has to come before this, since it is
        // what puts the original text in place.
        platform::FailWriteAfter(1);
        if (change == Change::kWrite) {
            IniWriteValue(ini_, "New", "A", "2");
        } else {
            IniDeleteEntry(ini_, "G", "A");
        }
        // Turned off before the checks, so that just the change itself meets the failure.
        platform::FailWriteAfter(0);
        EXPECT_TRUE(IniLastError(ini_));
        EXPECT_EQ(ReadText(), before);
        EXPECT_TRUE(OtherEntries().empty());
        EXPECT_TRUE(IniIsOpen(ini_));
        // The old value is still readable through the same IniFile, so a caller can carry on after
        // a failed change without opening the file again.
        EXPECT_EQ(IniReadValue(ini_, "G", "A"), "1");
    }
}

TEST_F(IniFileTest, RewriteKeepsPermissionBits) {
    namespace fs = std::filesystem;
    Open("[G]\r\nA=1\r\n");
    // Mode 0640 differs from the 0644 that a new file gets under umask 022, so a rewrite that puts
    // a fresh file in place without copying the mode would be noticed.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    std::error_code error;
    fs::permissions(path_, mode, error);
    ASSERT_FALSE(error);
    IniWriteValue(ini_, "G", "A", "2");
    EXPECT_FALSE(IniLastError(ini_));
    EXPECT_EQ(fs::status(path_, error).permissions(), mode);
}

TEST_F(IniFileTest, NoFileOpen) {
    // Nothing has been opened yet. Lookups then give 0 or "", and changes set the error.
    EXPECT_FALSE(IniIsOpen(ini_));
    EXPECT_EQ(IniFindLine(ini_, "G", "A"), 0u);
    EXPECT_EQ(IniReadValue(ini_, "G", "A"), "");
    EXPECT_TRUE(IniLastError(ini_));
    IniWriteValue(ini_, "G", "A", "1");
    EXPECT_TRUE(IniLastError(ini_));
    IniDeleteEntry(ini_, "G", "A");
    EXPECT_TRUE(IniLastError(ini_));
    // Neither the write nor the deletion may create the file.
    EXPECT_FALSE(platform::PathExists(path_));
}

TEST_F(IniFileTest, UnreadablePathsFailCleanly) {
    // On POSIX systems a directory can be opened for reading although its content can't be read as
    // a file, so a successful open alone doesn't prove that the path is usable.
    for (const std::string& name : {dir_, dir_ + "/missing.ini"}) {
        SCOPED_TRACE(name);
        IniOpen(ini_, name, false);
        EXPECT_TRUE(IniLastError(ini_));
        EXPECT_FALSE(IniIsOpen(ini_));
        EXPECT_EQ(IniReadValue(ini_, "G", "A"), "");
    }
    // Asking for a new file must fail as well when the name belongs to a directory.
    IniOpen(ini_, dir_, true);
    EXPECT_TRUE(IniLastError(ini_));
    EXPECT_FALSE(IniIsOpen(ini_));
}

TEST_F(IniFileTest, OpenCloseAndCreate) {
    WriteText("[G]\r\nA=1\r\n");
    // With true as the last argument, an existing file is emptied and not read.
    IniOpen(ini_, path_, true);
    EXPECT_FALSE(IniLastError(ini_));
    EXPECT_EQ(ReadText(), "");
    IniWriteValue(ini_, "Directories", "Doom", "d");
    // The leading empty line is the separator put before a new section, written even when nothing
    // precedes it.
    EXPECT_EQ(ReadText(), "\r\n[Directories]\r\nDoom=d\r\n");
    IniClose(ini_);
    EXPECT_FALSE(IniLastError(ini_));
    EXPECT_FALSE(IniIsOpen(ini_));
    // Closing an IniFile that is already closed is allowed and leaves the error flag clear.
    IniClose(ini_);
    EXPECT_FALSE(IniLastError(ini_));
    // A failed open keeps the name of the last good one closed.
    IniOpen(ini_, dir_ + "/missing.ini", false);
    EXPECT_TRUE(IniLastError(ini_));
    EXPECT_EQ(ini_.FileName, path_);
}

}  // namespace
