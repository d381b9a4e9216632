/*
 * Checks the helpers behind the archive load that need no editor: size text, names cut from a
 * path, and the archive kind told by extension.
 */
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "editor/commands/load/load_names.h"

namespace {

using archive::ArchiveKind;

// Half a hundredth of a MiB is 5242.88 bytes, so 5242 rounds down to 0.00 and 5243 up to 0.01. The
// same step below 100 MiB carries into a third digit. Negative sizes count as zero.
TEST(LoadNamesTest, MegabytesWithTwoRoundedDecimals) {
    const struct {
        std::int64_t Bytes;
        const char* Text;
    } cases[] = {
        {-1, "0.00"},
        {0, "0.00"},
        {1500000, "1.43"},
        {3145728, "3.00"},
        {5242, "0.00"},
        {5243, "0.01"},
        {1048576 * 99 + 1048576 - 5243, "99.99"},
        {1048576 * 99 + 1048576 - 5242, "100.00"},
        {5497558138880, "5242880.00"},  // 5 TiB: no 32-bit overflow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editor::MegabyteText(c.Bytes), c.Text) << c.Bytes;
    }
}

TEST(LoadNamesTest, NamesTakenFromThePathKeepTheirSpelling) {
    EXPECT_EQ(editor::LoadBaseName("/arc/GAME.ZIP"), "GAME");
    // The extension starts at the last dot, so earlier dots stay in the name.
    EXPECT_EQ(editor::LoadBaseName("/arc/my.game.v2.zip"), "my.game.v2");
    EXPECT_EQ(editor::LoadBaseName("/arc/noext"), "noext");
    EXPECT_EQ(editor::LoadFileName("/soft/TOOLS/Setup.Exe"), "Setup.Exe");
    EXPECT_EQ(editor::LoadFolderName("/soft/TOOLS/SETUP.EXE"), "TOOLS");
    // A file in the root has no folder to name, so the result is empty.
    EXPECT_EQ(editor::LoadFolderName("/SETUP.EXE"), "");
    EXPECT_EQ(editor::PaddedName("game", 8), "game    ");
    EXPECT_EQ(editor::PaddedName("averylongname", 8), "averylon");
}

// Ctrl+L picks the reader as the builder does.
TEST(LoadNamesTest, KindByExtensionWithoutRegardToCase) {
    // The search for the dot must stop at the last slash: "/a.zip/readme" is no ZIP.
    const struct {
        const char* Path;
        ArchiveKind Kind;
    } cases[] = {
        {"/a/game.zip", ArchiveKind::kZip},
        {"/a/GAME.ZIP", ArchiveKind::kZip},
        {"/a/game.Rar", ArchiveKind::kRar},
        {"/a/game.arj", ArchiveKind::kArj},
        {"/a/SETUP.EXE", ArchiveKind::kExe},
        {"/a/run.com", ArchiveKind::kNone},
        {"/a/INSTALL.BAT", ArchiveKind::kNone},
        {"/a.zip/readme", ArchiveKind::kNone},
        {"/a/game.part2.rar", ArchiveKind::kRar},
        {"/a/split.z01", ArchiveKind::kNone},
        {"/a/ZIP", ArchiveKind::kZip},  // a name without a dot is its own extension
    };
    for (const auto& c : cases) {
        EXPECT_EQ(archive::ArchiveKindOf(c.Path), c.Kind) << c.Path;
    }
}

}  // namespace
