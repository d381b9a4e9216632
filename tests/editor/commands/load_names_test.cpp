#include <gtest/gtest.h>

#include "editor/commands/load_names.h"

namespace {

using editor::LoadKind;

TEST(LoadNamesTest, MegabytesWithTwoRoundedDecimals) {
    const struct {
        std::int64_t bytes;
        const char* text;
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
        EXPECT_EQ(editor::MegabyteText(c.bytes), c.text) << c.bytes;
    }
}

TEST(LoadNamesTest, NamesTakenFromThePathKeepTheirSpelling) {
    EXPECT_EQ(editor::LoadBaseName("/arc/GAME.ZIP"), "GAME");
    EXPECT_EQ(editor::LoadBaseName("/arc/my.game.v2.zip"), "my.game.v2");
    EXPECT_EQ(editor::LoadBaseName("/arc/noext"), "noext");
    EXPECT_EQ(editor::LoadFileName("/soft/TOOLS/Setup.Exe"), "Setup.Exe");
    EXPECT_EQ(editor::LoadFolderName("/soft/TOOLS/SETUP.EXE"), "TOOLS");
    EXPECT_EQ(editor::LoadFolderName("/SETUP.EXE"), "");
    EXPECT_EQ(editor::PaddedName("game", 8), "game    ");
    EXPECT_EQ(editor::PaddedName("averylongname", 8), "averylon");
}

TEST(LoadNamesTest, KindByExtensionWithoutRegardToCase) {
    const struct {
        const char* path;
        LoadKind kind;
    } cases[] = {
        {"/a/game.zip", LoadKind::kZip},        {"/a/GAME.ZIP", LoadKind::kZip},
        {"/a/game.Rar", LoadKind::kRar},        {"/a/game.arj", LoadKind::kArj},
        {"/a/SETUP.EXE", LoadKind::kExe},       {"/a/run.com", LoadKind::kProgram},
        {"/a/INSTALL.BAT", LoadKind::kProgram}, {"/a.zip/readme", LoadKind::kProgram},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editor::LoadKindFor(c.path), c.kind) << c.path;
    }
}

}  // namespace
