// Paths longer than the host's longest path, and walks by directory handles.
#include "platform/dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "tests/archive/temp_dir.h"
#include "tests/support/deep_tree.h"

namespace {

TEST(DirTest, PathsLongerThanTheHostTakesStillReachTheirFiles) {
    fixture::TempDir root;
    // Each of the 22 levels adds a 200-character name and a slash, so the tree alone is 22 * 201 =
    // 4422 characters deep, beyond Linux's PATH_MAX of 4096.
    const std::string deep =
        testfiles::MakeDeepTree(root.Path(), 22, 200, {{"GAME.ZIP", "12345"}, {"GAME.R00", ""}});
    ASSERT_FALSE(deep.empty());
    const std::string path = root.Path() + deep;
    // Without this check the rest could pass on a path the host accepts directly.
    ASSERT_GT(path.size(), static_cast<std::size_t>(PATH_MAX));

    platform::File file;
    ASSERT_EQ(file.Open(path + "GAME.ZIP", platform::OpenMode::kRead), 0);
    char bytes[5] = {};
    EXPECT_EQ(file.ReadAt(0, bytes, sizeof bytes), 5);
    EXPECT_EQ(std::string(bytes, 5), "12345");

    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(path, entries));
    // Exactly the two files: "." and ".." are not listed, and R00 sorts before ZIP.
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].Name, "GAME.R00");
    EXPECT_EQ(entries[1].Name, "GAME.ZIP");

    const auto entry = platform::StatEntry(path + "GAME.ZIP");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Size, 5);
    EXPECT_TRUE(platform::PathExists(path + "GAME.R00"));
    EXPECT_FALSE(platform::PathExists(path + "GONE"));
    // The last 201 characters of deep are the innermost name and its slash. Going up and down
    // again spells the same file differently, so comparing the path texts would not be enough.
    EXPECT_TRUE(platform::SameFile(path + "GAME.ZIP",
                                   path + "../" + deep.substr(deep.size() - 201) + "GAME.ZIP"));

    // One name longer than any path: an error, never a crash.
    EXPECT_EQ(file.Open(path + std::string(PATH_MAX + 10, 'x'), platform::OpenMode::kRead),
              ENAMETOOLONG);
}

TEST(DirTest, DirectoryHandlesOpenChildrenAndFilesRelativeToThemselves) {
    fixture::TempDir root;
    const std::string deep = testfiles::MakeDeepTree(root.Path(), 22, 200, {{"A.ZIP", "x"}});
    ASSERT_FALSE(deep.empty());
    platform::Directory directory;
    ASSERT_EQ(directory.Open(root.Path()), 0);
    // Steps over one name and its slash at a time; the slash is left out of the child's name.
    for (std::size_t from = 0; from < deep.size(); from += 201) {
        platform::Directory child;
        // The child is opened while its parent's handle is still open, and takes the parent's
        // place only afterwards. No call sees more than one 200-character name.
        ASSERT_EQ(child.OpenChild(directory, deep.substr(from, 200)), 0);
        directory = std::move(child);
    }
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(directory.List(entries));
    ASSERT_EQ(entries.size(), 1U);
    platform::File file;
    // The name is resolved against the innermost handle, so the full path is not needed.
    EXPECT_EQ(file.OpenAt(directory.Descriptor(), entries[0].Name, platform::OpenMode::kRead), 0);
    EXPECT_EQ(file.SizeAtOpen(), 1);
    // Listing again gives the same entries: the handle keeps no read position.
    ASSERT_TRUE(directory.List(entries));
    EXPECT_EQ(entries.size(), 1U);

    platform::Directory missing;
    EXPECT_EQ(missing.OpenChild(directory, "nothing"), ENOENT);
    // A failed open must leave the object closed, not holding a half-opened child.
    EXPECT_FALSE(missing.IsOpen());
}

}  // namespace
