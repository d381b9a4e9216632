/*
 * Writes through the console and BIOS-style calls, then reads the characters and attributes back
 * from video memory. Window, cursor and text attribute are state shared by all the calls and
 * outlive a test, so the fixture resets them first. Cursor positions count from 1 inside the
 * current window, while the helpers that read cells count from 1 on the whole screen.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bios_keys.h"

namespace platform {
namespace {

std::uint8_t CharAt(int column, int row) {
    // A cell is two bytes, character then attribute. On 80 columns, column 10 of row 5 is cell 4 *
    // 80 + 9 = 329, at byte 658.
    return VideoMemory()[((row - 1) * kScreenColumns + column - 1) * 2];
}
std::uint8_t AttrAt(int column, int row) {
    return VideoMemory()[((row - 1) * kScreenColumns + column - 1) * 2 + 1];
}
std::string RowText(int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column)
        text += static_cast<char>(CharAt(column, row));
    return text;
}

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetKeySourceForTesting([] { return BiosKey{'x', bios::kScanX, false}; });
        // The full window and the attribute are set before the clear, so that no cells from the
        // previous test remain outside a smaller window.
        ConWindow(1, 1, 80, 25);
        ConSetTextAttr(0x07);
        ConClrScr();
    }
    void TearDown() override { SetKeySourceForTesting(nullptr); }
};

TEST_F(ConsoleTest, WriteWrapsAtWindowRightAndScrollsAtItsBottom) {
    ConWindow(10, 5, 14, 6);  // 5 x 2
    ConSetTextAttr(0x1E);
    ConClrScr();
    // Five characters fill the first row and three go to the second, which leaves the cursor at
    // column 4.
    ConWrite("abcdefgh");
    EXPECT_EQ(RowText(5, 10, 14), "abcde");
    EXPECT_EQ(RowText(6, 10, 14), "fgh  ");
    EXPECT_EQ(ConWhereX(), 4);
    EXPECT_EQ(ConWhereY(), 2);
    ConWrite("ij");  // fills the last row: the window scrolls, the cursor starts a new row
    EXPECT_EQ(RowText(5, 10, 14), "fghij");
    EXPECT_EQ(RowText(6, 10, 14), "     ");
    EXPECT_EQ(AttrAt(14, 6), 0x1E);
    EXPECT_EQ(ConWhereX(), 1);
    EXPECT_EQ(ConWhereY(), 2);
    EXPECT_EQ(CharAt(9, 5), ' ');  // outside the window untouched
    EXPECT_EQ(CharAt(15, 5), ' ');
}

TEST_F(ConsoleTest, ControlCharactersMoveTheCursor) {
    ConWindow(3, 3, 20, 10);
    // X replaces b after the backspace and Y replaces a after the return. The line feed keeps
    // column 2, so Z lands below X.
    ConWrite("ab\bX\rY\nZ");
    EXPECT_EQ(RowText(3, 3, 5), "YX ");
    EXPECT_EQ(RowText(4, 3, 5), " Z ");
    EXPECT_EQ(ConWhereX(), 3);
    EXPECT_EQ(ConWhereY(), 2);
    ConWriteLn("q");
    EXPECT_EQ(ConWhereX(), 1);
    EXPECT_EQ(ConWhereY(), 3);
}

TEST_F(ConsoleTest, ShadowCellAtTheWindowEdgeMovesToTheNextRow) {
    // The framed box draws its shadow by writing the last cell of a window one wider.
    ConWindow(29, 12, 51, 15);
    // The window is 51 - 29 + 1 = 23 columns wide, so this is its last column: screen column 51,
    // row 13.
    ConGotoXY(23, 2);
    ConSetTextAttr(0);
    ConWrite("\xDB");
    EXPECT_EQ(ConWhereX(), 1);
    EXPECT_EQ(ConWhereY(), 3);
    EXPECT_EQ(CharAt(51, 13), 0xDB);
    EXPECT_EQ(AttrAt(51, 13), 0);
}

TEST_F(ConsoleTest, InvalidWindowAndPositionsAreIgnored) {
    ConWindow(5, 5, 10, 10);
    // Left edge 0, right before left, and right edge 81 are each refused. The 6 x 6 window stays,
    // with (6, 6) as its last cell.
    ConWindow(0, 1, 10, 10);
    ConWindow(10, 5, 5, 10);
    ConWindow(1, 1, 81, 25);
    ConGotoXY(6, 6);
    EXPECT_EQ(ConWhereX(), 6);
    ConGotoXY(7, 6);
    ConGotoXY(0, 1);
    EXPECT_EQ(ConWhereX(), 6);
    EXPECT_EQ(ConWhereY(), 6);
}

TEST_F(ConsoleTest, ClearToEndOfLineKeepsTheCursor) {
    ConWrite("hello world");
    ConGotoXY(6, 1);
    ConSetTextAttr(0x4F);
    ConClrEol();
    EXPECT_EQ(RowText(1, 1, 12), "hello       ");
    EXPECT_EQ(AttrAt(80, 1), 0x4F);
    EXPECT_EQ(AttrAt(5, 1), 0x07);
    EXPECT_EQ(ConWhereX(), 6);
}

TEST_F(ConsoleTest, BiosWriteCharAttrLeavesTheCursor) {
    ConGotoXY(79, 2);
    // Four copies from column 79 take the last two cells of row 2 and the first two of row 3.
    BiosWriteCharAttr('*', 0x70, 4);
    EXPECT_EQ(RowText(2, 79, 80), "**");
    EXPECT_EQ(RowText(3, 1, 3), "** ");
    EXPECT_EQ(AttrAt(2, 3), 0x70);
    EXPECT_EQ(ConWhereX(), 79);
    ConGotoXY(80, 25);
    BiosWriteCharAttr('#', 0x70, 10);  // stops at the end of the screen
    EXPECT_EQ(CharAt(80, 25), '#');
}

TEST_F(ConsoleTest, BiosScrollMovesOnlyTheRectangle) {
    // Row 1 is filled with A, row 2 with B and so on to Y, so a letter tells which row its cell
    // came from.
    for (int row = 1; row <= 25; ++row) {
        ConGotoXY(1, row);
        BiosWriteCharAttr(static_cast<std::uint8_t>('A' + row - 1), 0x07, 80);
    }
    // The rectangle counts from 0. Row 4 takes the E of row 5, row 22 becomes blank in the new
    // attribute, and the D, C and W around it stay.
    BiosScrollUp(1, 3, 78, 21, 0x1E, 1);  // columns 2..79, rows 4..22
    EXPECT_EQ(CharAt(1, 4), 'D');
    EXPECT_EQ(CharAt(2, 4), 'E');
    EXPECT_EQ(CharAt(79, 21), 'V');
    EXPECT_EQ(CharAt(2, 22), ' ');
    EXPECT_EQ(AttrAt(2, 22), 0x1E);
    EXPECT_EQ(CharAt(80, 22), 'V');
    EXPECT_EQ(CharAt(2, 3), 'C');
    EXPECT_EQ(CharAt(2, 23), 'W');
    // Row 4 is blanked now and its E moves back to row 5.
    BiosScrollDown(1, 3, 78, 21, 0x1E, 1);
    EXPECT_EQ(CharAt(2, 4), ' ');
    EXPECT_EQ(CharAt(2, 5), 'E');
    BiosScrollUp(0, 0, 79, 1, 0x30, 0);  // 0 lines clears
    EXPECT_EQ(RowText(1, 1, 3), "   ");
    EXPECT_EQ(AttrAt(80, 2), 0x30);
}

TEST_F(ConsoleTest, KeysComeFromTheTestSource) {
    BiosKey key = ReadKey();
    EXPECT_EQ(key.Character, 'x');
    EXPECT_EQ(key.Scan, bios::kScanX);
}

}  // namespace
}  // namespace platform
