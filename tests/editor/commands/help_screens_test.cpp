/*
 * Compares both pages of the help with their expected texts in English and Slovak, and checks that
 * closing the help leaves no trace. The help waits for one key on each page, so ShowBoth scripts
 * two keys and copies the whole screen each time one is awaited. The tests then compare those
 * copies, as the pages themselves are gone when ShowHelp returns.
 */
#include <gtest/gtest.h>

#include <array>

#include "commands_fixture.h"
#include "editor/commands/commands.h"
#include "editor/core/draw.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/bios_keys.h"

namespace {

using commandstest::CommandsTest;
using editor::Editor;

// The 25 rows of the screen as they stood while the help waited for its first and second key.
struct HelpScreens {
    // Element 0 stays empty so that the index is the screen row. Inside a row the index is the
    // column minus 1, so substr(1, 78) is columns 2 to 79, the part between the borders.
    std::array<std::string, 26> Page1, Page2;
};

class HelpTest : public CommandsTest {
  protected:
    // The keys and the callback have to be in place before ShowHelp runs. Key 0 is awaited on page
    // 1; a later one fills Page2.
    HelpScreens ShowBoth(std::vector<platform::BiosKey> keys) {
        HelpScreens shots;
        inprocess::UseKeys(std::move(keys), [&shots](int k) {
            auto& page = k == 0 ? shots.Page1 : shots.Page2;
            for (int row = 1; row <= 25; ++row)
                page[row] = inprocess::ScreenText(row, 1, 80);
        });
        editor::ShowHelp();
        return shots;
    }
    // The text from column first on, padded to column 79.
    static std::string At(int first, const std::string& text) {
        // The compared part begins in column 2, so a text that starts in column 34 needs 32 spaces
        // before it.
        std::string row = std::string(static_cast<std::size_t>(first - 2), ' ') + text;
        row.resize(78, ' ');
        return row;
    }
};

// The expected columns of the section headings follow 40 - length / 2: "Menu commands:" has 14
// characters and starts in column 33, "Edit mode:" has 10 and starts in column 35.
TEST_F(HelpTest, EnglishPagesCellForCell) {
    Show(3);
    HelpScreens s = ShowBoth({inprocess::kF7, inprocess::kEnter});
    EXPECT_EQ(s.Page1[2].substr(33, 13), "EditZOT v1.0b");
    EXPECT_EQ(s.Page1[23].substr(74, 3), "1/2");
    EXPECT_EQ(s.Page1[24].substr(1, 78), At(34, "Press any key..."));
    EXPECT_EQ(s.Page1[4].substr(1, 78), At(2, ""));
    // Only the label and the unit are compared, because the amount of free memory differs from run
    // to run.
    EXPECT_EQ(s.Page1[7].substr(1, 15), " Free memory : ");
    EXPECT_NE(s.Page1[7].find(" KB"), std::string::npos);
    EXPECT_EQ(s.Page1[9].substr(1, 78), At(33, "Menu commands:"));
    EXPECT_EQ(s.Page1[17].substr(1, 78), At(33, "Other commands:"));
    EXPECT_EQ(s.Page1[20].substr(1, 78),
              At(3,
                 "Ctrl+G  Go to record. +/- before number changes record relatively to "
                 "current"));
    EXPECT_EQ(s.Page1[22].substr(1, 78),
              At(3, "Ctrl+L  Load parameters from file- (unpacked) size /install file...)"));
    // Code page 437 box characters: the top left corner and the right border in column 80.
    EXPECT_EQ(s.Page1[1][0], '\xDA');
    EXPECT_EQ(s.Page1[20][79], '\xB3');

    EXPECT_EQ(s.Page2[23].substr(74, 3), "2/2");
    EXPECT_EQ(s.Page2[2].substr(33, 13), "EditZOT v1.0b");
    EXPECT_EQ(s.Page2[24], s.Page1[24]);
    EXPECT_EQ(s.Page2[4].substr(1, 78), At(3, "Ctrl+U     Undo ALL changes, use with care"));
    EXPECT_EQ(s.Page2[7].substr(1, 78), At(3, "Ctrl+PgDn  Jump to last record"));
    EXPECT_EQ(s.Page2[8].substr(1, 78), At(2, ""));
    EXPECT_EQ(s.Page2[9].substr(1, 78), At(35, "Edit mode:"));
    EXPECT_EQ(s.Page2[10].substr(1, 78),
              At(3, "\x18 \x19 \x1A \x1B    Move kursor across the edit zone"));
    EXPECT_EQ(s.Page2[19].substr(1, 78), At(35, "List mode:"));
    EXPECT_EQ(s.Page2[20].substr(1, 78),
              At(3, "\x18 \x19 PgUp, PgDn    List through the database"));
    EXPECT_EQ(s.Page2[21].substr(1, 78), At(3, "Enter      Edit current record"));
    EXPECT_EQ(s.Page2[22].substr(1, 78), At(2, ""));
}

TEST_F(HelpTest, SlovakPagesCellForCell) {
    Show(3);
    // Language 2 selects the Slovak texts. The headings have other lengths, so they start in other
    // columns than in English.
    Editor().UiLanguage = 2;
    HelpScreens s = ShowBoth({inprocess::kEnter, inprocess::kEnter});
    EXPECT_EQ(s.Page1[24].substr(1, 78), At(29, "Stlac lubovolnu klavesu..."));
    EXPECT_EQ(s.Page1[7].substr(1, 15), " Volna pamat : ");
    EXPECT_EQ(s.Page1[9].substr(1, 78), At(34, "Prikazy menu:"));
    EXPECT_EQ(s.Page1[17].substr(1, 78), At(32, "Ostatne prikazy:"));
    EXPECT_EQ(s.Page1[22].substr(1, 78),
              At(3,
                 "Ctrl+L  Nacitanie parametrov zo suboru- (rozpakovana) velkost/inst. "
                 "subor..."));
    EXPECT_EQ(s.Page2[9].substr(1, 78), At(33, "Editovaci mod:"));
    EXPECT_EQ(s.Page2[12].substr(1, 78),
              At(3, "Medzernik  Nastavenie/Zrusenie prepinacov (Rar/Zip/Arj/Exe/Split..."));
    EXPECT_EQ(s.Page2[19].substr(1, 78), At(33, "Listovaci mod:"));
    EXPECT_EQ(s.Page2[20].substr(1, 78), At(3, "\x18 \x19 PgUp, PgDn  Listovanie v databaze"));
    EXPECT_EQ(s.Page2[21].substr(1, 78), At(3, "Enter           Editovanie aktivneho zaznamu"));
    EXPECT_EQ(s.Page2[23].substr(74, 3), "2/2");
}

TEST_F(HelpTest, EveryKeyTurnsThePageAndTheScreenComesBackUnchanged) {
    Show(3);
    // An unusual cursor place, so that its return after the help cannot be a coincidence.
    Editor().CursorColumn = 16;
    Editor().CursorRow = 6;
    editor::PlaceCursor(16, 6);
    screen::ScreenBuffer before;
    screen::SaveScreen(before);
    // F1 is the hardest case: it must turn the page like other keys, and its key flag must not
    // stay set when the help closes.
    const platform::BiosKey f1{platform::bios::kCharExtended, platform::bios::kScanF1, false};
    int reads = 0;
    inprocess::UseKeys({f1, f1}, [&reads](int) { ++reads; });
    editor::ShowHelp();
    // One read for each page, so neither key was skipped or asked for twice.
    EXPECT_EQ(reads, 2);
    screen::ScreenBuffer after;
    screen::SaveScreen(after);
    EXPECT_EQ(before, after);
    EXPECT_FALSE(keys::KeySet(keys::KeyF1));
    EXPECT_EQ(platform::ConWhereX(), 16);
    EXPECT_EQ(platform::ConWhereY(), 6);
}

}  // namespace
