/*
 * Tests box drawing, row painting, saving and restoring, and region scrolling by looking at the
 * cells in video memory. The fixture starts from a blank screen in a known colour; tests about
 * moved or changed cells then lay a pattern over it and compare with a saved copy or single cells.
 * Video memory, the current text attribute and the monochrome setting are shared by the whole
 * process, so they are set anew before a test. Box, paint and cell helpers count columns and rows
 * from 1, the scroll functions from 0.
 */
#include "editor/screen/screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::uint8_t kBackground = 0x1E;

struct Cell {
    std::uint8_t Character;
    std::uint8_t Attribute;
};

// Returns a copy of the cell, so a value taken before a scroll can still be compared afterwards.
// Column 80 of row 25 is at 24 * 160 + 79 * 2 = 3998, the last cell of the screen.
Cell At(int column, int row) {
    const std::uint8_t* video = platform::VideoMemory();
    const int offset = (row - 1) * 160 + (column - 1) * 2;
    return {video[offset], video[offset + 1]};
}

class ScreenTest : public ::testing::Test {
  protected:
    // Monochrome is a global setting that changes the colours DrawBox picks, so it is reset here
    // and again in TearDown. The attribute must be set before the clear, because the blank cells
    // are expected to carry kBackground.
    void SetUp() override {
        screen::Screen().Monochrome = false;
        platform::ConWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
        platform::ConSetTextAttr(kBackground);
        platform::ConClrScr();
    }
    void TearDown() override { screen::Screen().Monochrome = false; }

    // Fills the screen with a pattern that shows any moved or changed cell.
    static void FillPattern() {
        std::uint8_t* video = platform::VideoMemory();
        // Letters repeat every 26 cells and attributes every 251. These periods share no factor,
        // so the same pair comes back only after 6526 cells, more than the 2000 on an 80 by 25
        // screen.
        for (int i = 0; i < platform::kVideoBytes; i += 2) {
            video[i] = static_cast<std::uint8_t>('A' + (i / 2) % 26);
            video[i + 1] = static_cast<std::uint8_t>((i / 2) % 251);
        }
        // The loop stores to video memory directly, not through a console call, so the change has
        // to be announced separately.
        platform::MarkScreenDirty();
    }
};

// DrawBox (29, 12, 50, 14, ...): box in columns 29-50, rows 12-14; shadow in column 51 of
// rows 13-14 and in row 15 from column 30 to 51.
void ExpectBox2912(std::uint8_t attr) {
    EXPECT_EQ(At(29, 12).Character, 0xDA);
    EXPECT_EQ(At(50, 12).Character, 0xBF);
    EXPECT_EQ(At(29, 13).Character, 0xB3);
    EXPECT_EQ(At(50, 13).Character, 0xB3);
    EXPECT_EQ(At(29, 14).Character, 0xC0);
    EXPECT_EQ(At(50, 14).Character, 0xD9);
    for (int column = 30; column <= 49; ++column) {
        EXPECT_EQ(At(column, 12).Character, 0xC4) << column;
        EXPECT_EQ(At(column, 13).Character, ' ') << column;
        EXPECT_EQ(At(column, 14).Character, 0xC4) << column;
    }
    // The attribute must cover the blank inside as well as the frame.
    for (int row = 12; row <= 14; ++row) {
        for (int column = 29; column <= 50; ++column) {
            EXPECT_EQ(At(column, row).Attribute, attr) << column << "," << row;
        }
    }
    for (int row = 13; row <= 14; ++row) {
        EXPECT_EQ(At(51, row).Character, 0xDB);
        EXPECT_EQ(At(51, row).Attribute, 0x00);
    }
    for (int column = 30; column <= 51; ++column) {
        EXPECT_EQ(At(column, 15).Character, 0xDB) << column;
        EXPECT_EQ(At(column, 15).Attribute, 0x00) << column;
    }
    // Untouched around it: above, left, the shadow's missing corners, beyond the shadow.
    const struct {
        // The shadow is offset by one cell, so (51, 12) beside the top edge and (29, 15) below the
        // left edge must keep the background.
        int Column, Row;
    } outside[] = {{29, 11}, {51, 11}, {28, 12}, {28, 15}, {51, 12},
                   {29, 15}, {52, 13}, {52, 15}, {30, 16}};
    for (const auto& cell : outside) {
        EXPECT_EQ(At(cell.Column, cell.Row).Character, ' ') << cell.Column << "," << cell.Row;
        EXPECT_EQ(At(cell.Column, cell.Row).Attribute, kBackground)
            << cell.Column << "," << cell.Row;
    }
    // DrawBox leaves the box's attribute as the current one, so text written next takes the box's
    // colours.
    EXPECT_EQ(platform::ConTextAttr(), attr);
}

TEST_F(ScreenTest, DrawBoxInColourAndMonochrome) {
    struct Case {
        bool Monochrome;
        std::uint8_t Attribute;  // of the box; the shadow is 00h in both
    };
    // The last four arguments of DrawBox are two colour pairs. Colour mode uses 7 on 4, which is 4
    // * 16 + 7 = 0x47; monochrome uses 0 on 7, which is 0x70.
    for (const Case c : {Case{false, 0x47}, Case{true, 0x70}}) {
        SCOPED_TRACE(c.Monochrome ? "monochrome" : "colour");
        // The previous round left the box's attribute current. Without setting it back, the clear
        // would fill the screen with that colour.
        platform::ConSetTextAttr(kBackground);
        platform::ConClrScr();
        screen::Screen().Monochrome = c.Monochrome;
        screen::DrawBox(29, 12, 50, 14, 7, 4, 0, 7);
        ExpectBox2912(c.Attribute);
    }
}

TEST_F(ScreenTest, DrawBoxLeavesTheFullScreenWindow) {
    screen::DrawBox(29, 12, 50, 14, 7, 4, 0, 7);
    // Cursor positions are relative to the window, so the far corner can be reached only if
    // DrawBox left the window at full size.
    platform::ConGotoXY(80, 25);
    EXPECT_EQ(platform::ConWhereX(), 80);
    EXPECT_EQ(platform::ConWhereY(), 25);
}

// Rows 3 and 4 are the two edges with no inside row between them. The shadow still starts one row
// down, at row 4.
TEST_F(ScreenTest, DrawBoxOfHeightTwoHasOnlyItsEdges) {
    screen::DrawBox(10, 3, 13, 4, 7, 4, 0, 7);
    const std::uint8_t top[] = {0xDA, 0xC4, 0xC4, 0xBF};
    const std::uint8_t bottom[] = {0xC0, 0xC4, 0xC4, 0xD9};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(At(10 + i, 3).Character, top[i]);
        EXPECT_EQ(At(10 + i, 4).Character, bottom[i]);
    }
    EXPECT_EQ(At(14, 3).Attribute, kBackground);
    EXPECT_EQ(At(14, 4).Character, 0xDB);
    for (int column = 11; column <= 14; ++column)
        EXPECT_EQ(At(column, 5).Character, 0xDB);
}

TEST_F(ScreenTest, DrawBoxAtTheBottomRightDoesNotScroll) {
    platform::ConGotoXY(1, 1);
    platform::ConWrite("top line");
    // The shadow ends in column 80 of row 25. Writing there in the ordinary console way can push
    // the screen up a line, which would lose the text in row 1.
    screen::DrawBox(60, 23, 79, 24, 7, 4, 0, 7);
    EXPECT_EQ(At(1, 1).Character, 't');
    EXPECT_EQ(At(60, 23).Character, 0xDA);
    EXPECT_EQ(At(79, 24).Character, 0xD9);
    EXPECT_EQ(At(80, 24).Character, 0xDB);
    for (int column = 61; column <= 80; ++column) {
        EXPECT_EQ(At(column, 25).Character, 0xDB) << column;
        EXPECT_EQ(At(column, 25).Attribute, 0x00) << column;
    }
}

TEST_F(ScreenTest, PaintRowAttrTouchesAttributesOnly) {
    FillPattern();
    screen::ScreenBuffer before;
    screen::SaveScreen(before);
    // The arguments are row, first column, last column, foreground and background, so the
    // attribute is 7 * 16 + 1 = 0x71.
    screen::PaintRowAttr(5, 2, 79, 1, 7);
    const std::uint8_t* video = platform::VideoMemory();
    for (int i = 0; i < platform::kVideoBytes; ++i) {
        // Turns a byte offset back into a cell. Byte 643 gives row 643 / 160 + 1 = 5 and column 3
        // / 2 + 1 = 2; being odd, it is an attribute and the first painted byte.
        const int row = i / 160 + 1;
        const int column = (i % 160) / 2 + 1;
        const bool painted = (i % 2 == 1) && row == 5 && column >= 2 && column <= 79;
        EXPECT_EQ(video[i], painted ? 0x71 : before[i]) << "byte " << i;
    }
}

TEST_F(ScreenTest, PaintRowAttrStaysInsideTheScreen) {
    FillPattern();
    screen::ScreenBuffer before;
    screen::SaveScreen(before);
    // Rows 26 and 0 don't exist and must change nothing. In row 25 the range 79 to 90 is cut off
    // at column 80.
    screen::PaintRowAttr(26, 1, 80, 1, 7);
    screen::PaintRowAttr(0, 1, 80, 1, 7);
    screen::PaintRowAttr(25, 79, 90, 1, 7);
    EXPECT_EQ(At(79, 25).Attribute, 0x71);
    EXPECT_EQ(At(80, 25).Attribute, 0x71);
    EXPECT_EQ(At(79, 25).Character, before[3996]);
    EXPECT_EQ(At(80, 25).Character, before[3998]);
    // Byte 3996 is the character in column 79 of row 25, so this covers everything before the two
    // painted cells.
    EXPECT_EQ(std::memcmp(before.data(), platform::VideoMemory(), 3996), 0);
}

TEST_F(ScreenTest, SaveDrawRestoreGivesTheExactScreen) {
    FillPattern();
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    screen::DrawBox(5, 5, 60, 20, 7, 4, 0, 7);
    screen::PaintRowAttr(1, 1, 80, 0, 7);
    screen::ScrollRegionUp(0, 0, 79, 24, 0x1E, 3);
    // Proves that the drawing really changed the screen; otherwise the last comparison would pass
    // even if RestoreScreen did nothing.
    ASSERT_NE(std::memcmp(saved.data(), platform::VideoMemory(), saved.size()), 0);
    screen::RestoreScreen(saved);
    EXPECT_EQ(std::memcmp(saved.data(), platform::VideoMemory(), saved.size()), 0);
}

TEST_F(ScreenTest, ScrollRegionsUseZeroBasedRectangles) {
    FillPattern();
    const Cell second = At(3, 3);  // column 2, row 2 in BIOS terms
    // Left 2, top 1, right 10, bottom 5 from 0 are columns 3 to 11 and rows 2 to 6 for At(). Row 3
    // moves up to row 2, and row 6 is blanked in the given attribute.
    screen::ScrollRegionUp(2, 1, 10, 5, 0x1E, 1);
    EXPECT_EQ(At(3, 2).Character, second.Character);
    EXPECT_EQ(At(3, 6).Character, ' ');
    EXPECT_EQ(At(3, 6).Attribute, 0x1E);
    // Scrolling down moves the same cell from row 2 back to row 3 and blanks row 2.
    screen::ScrollRegionDown(2, 1, 10, 5, 0x47, 1);
    EXPECT_EQ(At(3, 3).Character, second.Character);
    EXPECT_EQ(At(3, 2).Attribute, 0x47);
}

}  // namespace
