/*
 * Tests file copying, directory sizing and character runs against a private temporary directory
 * and the platform's video memory. The fixture makes the directory and clears the screen, a test
 * writes its input files, calls the function, then reads back the bytes, directory entries and
 * screen cells. Video memory, the write-failure counter and the working directory outlive a single
 * test, so the fixture or the test itself resets them. The directory listings are compared whole,
 * which also shows that a copy has left no work file behind.
 */
#include "editor/screen/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/console.h"
#include "platform/dir.h"
#include "platform/file.h"

namespace {

namespace fs = std::filesystem;

// Columns and rows count from 1. A row takes 160 bytes, two for each of 80 cells, character first
// and attribute second. Column 22 of row 10 is thus at 9 * 160 + 21 * 2 = 1482, its attribute at
// 1483.
std::uint8_t CharAt(int column, int row) {
    return platform::VideoMemory()[(row - 1) * 160 + (column - 1) * 2];
}
std::uint8_t AttrAt(int column, int row) {
    return platform::VideoMemory()[(row - 1) * 160 + (column - 1) * 2 + 1];
}

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("screen_files_test");
        ASSERT_FALSE(dir_.empty());
        // Path() and the tests append names directly to dir_, so it has to end in a slash.
        dir_ += "/";
        // The window and attribute are set before the clear, so that the whole screen becomes
        // blanks in a known colour. The checks for ' ' rely on this.
        platform::ConWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
        platform::ConSetTextAttr(0x1E);
        platform::ConClrScr();
    }
    void TearDown() override {
        // Disarms the failure counter even when a test stopped early, so that it can't hit writes
        // in a later test.
        platform::FailWriteAfter(0);
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    std::string Path(const std::string& name) const { return dir_ + name; }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the tested function opens it. An existing file is replaced.
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    // A missing file reads as "", just like an empty one. Tests that must tell the two apart also
    // check PathExists() or Names().
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Returns the names in the order ListDirectory gives them. The tests compare with ordered
    // lists, so they depend on that order too.
    std::vector<std::string> Names(const std::string& sub = "") const {
        std::vector<platform::DirEntry> entries;
        EXPECT_TRUE(platform::ListDirectory(dir_ + sub, entries));
        std::vector<std::string> names;
        names.reserve(entries.size());
        for (const auto& entry : entries)
            names.push_back(entry.Name);
        return names;
    }
    // The bar of CopyFile(true, 20, 60, 10, ...): columns 22 to 58 of row 10.
    void ExpectFullBar(std::uint8_t attr) const {
        // Foreground 15 and background 4 combine to 4 * 16 + 15 = 0x4F. The bar starts two columns
        // inside the limits 20 and 60, so columns 21 and 59 must still be blank.
        for (int column = 22; column <= 58; ++column) {
            EXPECT_EQ(CharAt(column, 10), 0xDB) << column;
            EXPECT_EQ(AttrAt(column, 10), attr) << column;
        }
        EXPECT_EQ(CharAt(21, 10), ' ');
        EXPECT_EQ(CharAt(59, 10), ' ');
    }

    std::string dir_;
};

// i * 7 alone repeats every 256 bytes, which would make all stretches of 65536 bytes equal. The
// term i / 251 shifts them: byte 0 is 0, byte 65536 is 261 & 0xFF = 5. A block that is repeated,
// lost or swapped therefore changes the content.
std::string Sample(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return text;
}

TEST_F(FilesTest, CopiesAcrossSeveralBlocksAndReplacesTheTarget) {
    // 196731 bytes: three full stretches of 65536 and a rest of 123, so the short last block is
    // covered as well.
    const std::string content = Sample(3 * 65536 + 123);
    Write("a.dbf", content);
    Write("a.bak", "old backup");
    EXPECT_EQ(screen::CopyFile(true, 20, 60, 10, 15, 4, Path("a.dbf"), Path("a.bak")),
              screen::kCopyDone);
    EXPECT_EQ(Read("a.bak"), content);
    EXPECT_EQ(Read("a.dbf"), content);
    ExpectFullBar(0x4F);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.bak", "a.dbf"}));
}

// With a size of 0 there is no progress to divide up, yet the bar must end full.
TEST_F(FilesTest, CopyOfAnEmptyFileShowsTheFullBar) {
    Write("empty", "");
    EXPECT_EQ(screen::CopyFile(true, 20, 60, 10, 15, 4, Path("empty"), Path("copy")),
              screen::kCopyDone);
    // Needed because Read() would also return "" if no copy had been made.
    ASSERT_TRUE(platform::PathExists(Path("copy")));
    EXPECT_EQ(Read("copy"), "");
    ExpectFullBar(0x4F);
}

TEST_F(FilesTest, CopyWithoutBarDrawsNothing) {
    Write("a", "abc");
    EXPECT_EQ(screen::CopyFile(false, 20, 60, 10, 15, 4, Path("a"), Path("b")), screen::kCopyDone);
    EXPECT_EQ(Read("b"), "abc");
    for (int column = 1; column <= 80; ++column)
        EXPECT_EQ(CharAt(column, 10), ' ');
}

// Mode 0600 differs from the 0644 that a new file gets under a common umask such as 022, so a copy
// with default permissions would be noticed.
TEST_F(FilesTest, CopyTakesTheSourceMode) {
    Write("a", "abc");
    fs::permissions(Path("a"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(screen::CopyFile(false, 0, 0, 0, 0, 0, Path("a"), Path("b")), screen::kCopyDone);
    std::error_code error;
    EXPECT_EQ(fs::status(Path("b"), error).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Copying a file onto itself could destroy it, so identity has to be found before anything is
// written. Comparing names is not enough here, and resolving symbolic links would still miss the
// hard link, which is a second name for the same file.
TEST_F(FilesTest, SameFileUnderAnotherSpellingIsLeftAlone) {
    Write("x", "content");
    std::error_code error;
    fs::create_symlink(Path("x"), Path("link"), error);
    ASSERT_FALSE(error);
    fs::create_hard_link(Path("x"), Path("hard"), error);
    ASSERT_FALSE(error);
    // dir_ already ends in a slash, so dir_ + "/x" yields a doubled one.
    const std::string spellings[] = {Path("x"), dir_ + "./x", dir_ + "/x", Path("link"),
                                     Path("hard")};
    for (const std::string& other : spellings) {
        EXPECT_EQ(screen::CopyFile(true, 20, 60, 10, 15, 4, Path("x"), other),
                  screen::kCopySameFile)
            << other;
    }
    EXPECT_EQ(Read("x"), "content");
    EXPECT_EQ(CharAt(22, 10), ' ');  // no bar
    EXPECT_EQ(Names(), (std::vector<std::string>{"hard", "link", "x"}));
}

TEST_F(FilesTest, SameFileRelativeAndAbsolute) {
    Write("x", "content");
    const std::string before = platform::CurrentDirectory();
    ASSERT_EQ(platform::ChangeDirectory(dir_), 0);
    // The working directory belongs to the whole process. Both results are therefore stored and
    // checked after the old directory is back.
    const int dotted = screen::CopyFile(false, 0, 0, 0, 0, 0, "./x", "x");
    const int absolute = screen::CopyFile(false, 0, 0, 0, 0, 0, "x", Path("x"));
    ASSERT_EQ(platform::ChangeDirectory(before), 0);
    EXPECT_EQ(dotted, screen::kCopySameFile);
    EXPECT_EQ(absolute, screen::kCopySameFile);
    EXPECT_EQ(Read("x"), "content");
}

// Needs a file system that distinguishes case. On one that doesn't, the second Write would
// overwrite the first file and the copy would find source and target to be the same.
TEST_F(FilesTest, NamesDifferingInCaseAreDifferentFiles) {
    Write("a.dbf", "new");
    Write("A.DBF", "other");
    EXPECT_EQ(screen::CopyFile(false, 0, 0, 0, 0, 0, Path("a.dbf"), Path("A.DBF")),
              screen::kCopyDone);
    EXPECT_EQ(Read("A.DBF"), "new");
}

// A missing source and a directory give the same result. The old target survives and no bar
// appears, although one was asked for.
TEST_F(FilesTest, SourceThatCannotBeOpened) {
    fs::create_directory(Path("sub"));
    Write("b", "kept");
    EXPECT_EQ(screen::CopyFile(true, 20, 60, 10, 15, 4, Path("missing"), Path("b")),
              screen::kCopySourceFailed);
    EXPECT_EQ(screen::CopyFile(true, 20, 60, 10, 15, 4, Path("sub"), Path("b")),
              screen::kCopySourceFailed);
    EXPECT_EQ(Read("b"), "kept");
    EXPECT_EQ(CharAt(22, 10), ' ');
}

TEST_F(FilesTest, DestinationThatCannotBeCreated) {
    Write("a", "abc");
    fs::create_directory(Path("sub"));
    // Covers a missing parent directory, a directory as target and two devices. The devices exist
    // and can normally be opened for writing, yet the copy must report a failed destination, not a
    // short write.
    const std::string targets[] = {Path("missing/b"), Path("sub"), "/dev/full", "/dev/null"};
    for (const std::string& target : targets) {
        EXPECT_EQ(screen::CopyFile(false, 0, 0, 0, 0, 0, Path("a"), target),
                  screen::kCopyDestFailed)
            << target;
    }
    EXPECT_TRUE(fs::is_directory(Path("sub")));
    EXPECT_TRUE(Names("sub").empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "sub"}));
}

TEST_F(FilesTest, ShortWriteKeepsTheOldTargetAndLeavesNoWorkFile) {
    struct Case {
        const char* What;
        std::size_t Size;
        int FailingWrite;
        bool Bar;
        const char* OldTarget;  // "": no target before the copy
        std::vector<std::string> Names;
    };
    // The first case fails on write 1 with an old target in place, the second on write 2 with no
    // target.
    const Case cases[] = {
        {"the first block, over a target", 100000, 1, true, "old content", {"a", "b"}},
        {"a later block, no target", 200000, 2, false, "", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Write("a", Sample(c.Size));
        if (*c.OldTarget != '\0') Write("b", c.OldTarget);
        // Armed after the input files are written and set back to 0 before the results are read,
        // so that the failure falls within the copy.
        platform::FailWriteAfter(c.FailingWrite);
        EXPECT_EQ(screen::CopyFile(c.Bar, 20, 60, 10, 15, 4, Path("a"), Path("b")),
                  screen::kCopyShortWrite);
        platform::FailWriteAfter(0);
        // For the second case "" matches a missing b. The listing below proves that it is really
        // absent.
        EXPECT_EQ(Read("b"), c.OldTarget);
        EXPECT_EQ(Names(), c.Names);  // no work file left
        std::error_code error;
        // The next case expects no target, so the old b of this one must go.
        fs::remove(Path("b"), error);
    }
}

TEST_F(FilesTest, DirectorySizeWithAndWithoutRecursion) {
    Write("a", std::string(10, 'a'));
    Write(".hidden", std::string(5, 'h'));
    fs::create_directories(Path("sub/deeper"));
    Write("sub/b", std::string(100, 'b'));
    Write("sub/deeper/c", std::string(1000, 'c'));
    // The files directly in the directory give 10 + 5 = 15, hidden one included. Recursion adds
    // 100 + 1000 for 1115; the directories themselves count nothing.
    EXPECT_EQ(screen::DirectorySize(dir_, false), 15);
    EXPECT_EQ(screen::DirectorySize(dir_, true), 1115);
    EXPECT_EQ(screen::DirectorySize(Path("sub"), true), 1100);  // without the trailing "/"
    // A missing path and a plain file both give 0, the file not its own 10 bytes.
    EXPECT_EQ(screen::DirectorySize(Path("missing"), true), 0);
    EXPECT_EQ(screen::DirectorySize(Path("a"), true), 0);
}

TEST_F(FilesTest, DirectorySizeDoesNotFollowLinksIntoLoops) {
    fs::create_directories(Path("sub"));
    Write("sub/b", std::string(100, 'b'));
    std::error_code error;
    // sub/up leads back to the top and would recurse without end if followed. The link "again"
    // would count sub/b a second time, giving 200 instead of 100.
    fs::create_directory_symlink(dir_, Path("sub/up"), error);
    ASSERT_FALSE(error);
    fs::create_directory_symlink(Path("sub"), Path("again"), error);
    ASSERT_FALSE(error);
    EXPECT_EQ(screen::DirectorySize(dir_, true), 100);
    EXPECT_EQ(screen::DirectorySize(Path("sub"), true), 100);
}

TEST_F(FilesTest, DirectorySizeSumsBeyondThirtyTwoBits) {
    platform::File big;
    ASSERT_EQ(big.Open(Path("big"), platform::OpenMode::kCreate), 0);
    // The file's length counts, not the disk blocks it occupies. A sum kept in 32 bits would wrap
    // to 5000000002 - 4294967296 = 705032706.
    ASSERT_EQ(big.Truncate(5'000'000'000LL), 0);  // sparse
    Write("small", "12");
    EXPECT_EQ(screen::DirectorySize(dir_, false), 5'000'000'002LL);
}

TEST_F(FilesTest, DrawCharRun) {
    // The arguments are column, row, foreground, background, count and character. A count of 4
    // from column 5 fills columns 5 to 8, and 1 * 16 + 14 gives 0x1E.
    screen::DrawCharRun(5, 3, 14, 1, 4, 0xB0);
    for (int column = 5; column <= 8; ++column) {
        EXPECT_EQ(CharAt(column, 3), 0xB0);
        EXPECT_EQ(AttrAt(column, 3), 0x1E);
    }
    EXPECT_EQ(CharAt(9, 3), ' ');
    // A count of 0 must leave even the starting cell alone.
    screen::DrawCharRun(20, 3, 14, 1, 0, 'x');
    EXPECT_EQ(CharAt(20, 3), ' ');
}

}  // namespace
