/*
 * Checks the bytes that RenderFrame sends to the terminal for a screen of character and attribute
 * cells. The view carries what was sent from one call to the next, so the fixture first paints a
 * blue screen in full and the tests then look at the update that a change brings. Most
 * expectations search for escape sequences or limit the length of the update, since a needless
 * repaint would show only as extra bytes.
 */
#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Each cell is two bytes, the character at the even index and its attribute after it. 0x1E is
// background 1 (blue) and foreground 14 (yellow).
ScreenFrame BlueScreen() {
    ScreenFrame frame;
    for (int i = 0; i < kVideoBytes; i += 2) {
        frame.Cells[i] = ' ';
        frame.Cells[i + 1] = 0x1E;
    }
    return frame;
}

// Nothing checks the position, so callers must stay on the screen. With 80 columns, column 40 of
// row 12 is cell 1000, at bytes 2000 and 2001.
void Put(ScreenFrame& frame, int column, int row, std::uint8_t character,
         std::uint8_t attribute) {  // 0-based
    frame.Cells[(row * kScreenColumns + column) * 2] = character;
    frame.Cells[(row * kScreenColumns + column) * 2 + 1] = attribute;
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame_ = BlueScreen();
        // Takes the full first paint out of the way, so that a later Render() returns differences
        // only.
        first_ = RenderFrame(view_, frame_, {}, options_);
    }
    std::string Render(std::span<const ScrollOp> scrolls = {}) {
        return RenderFrame(view_, frame_, scrolls, options_);
    }
    TerminalView view_;
    ScreenFrame frame_;
    RenderOptions options_;
    std::string first_;
};

TEST_F(RendererTest, FirstFrameEntersTheAlternateScreenAndPaintsAll) {
    // Searching backwards from position 0 can match only at the start, so the switch must come
    // before all other output.
    EXPECT_EQ(first_.rfind("\x1b[?1049h", 0), 0u);
    EXPECT_NE(first_.find("\x1b[0;93;44m"), std::string::npos);  // yellow on blue
    EXPECT_NE(first_.find("\x1b[?25h"), std::string::npos);
    EXPECT_EQ(Render(), "");  // nothing changed, nothing sent
}

TEST_F(RendererTest, OneChangedCellIsAShortUpdate) {
    Put(frame_, 40, 12, 0xC9, 0x1E);  // double top-left corner
    const std::string update = Render();
    EXPECT_LT(update.size(), 24u) << update;
    EXPECT_NE(update.find("\xe2\x95\x94"), std::string::npos);  // U+2554 as UTF-8
}

TEST_F(RendererTest, TypedCharacterWithCursorMoveStaysUnder64Bytes) {
    frame_.CursorColumn = 10;
    frame_.CursorRow = 5;
    // Sends the cursor to its starting place, so that the update measured below holds only the
    // character, its colour and the cursor's step.
    Render();
    Put(frame_, 10, 5, 'q', 0x71);
    frame_.CursorColumn = 11;
    const std::string update = Render();
    EXPECT_LT(update.size(), 64u);
    EXPECT_NE(update.find('q'), std::string::npos);
}

// The low four bits are the foreground, the high four the background. Blue and red change places
// between the two numberings: background 4 is sent as 41 and foreground 9 as 94. Values from 8 up
// use the bright codes, so background 15 becomes 107.
TEST_F(RendererTest, ColoursFollowTheAttributeByte) {
    Put(frame_, 0, 0, 'a', 0x4F);  // white on red
    Put(frame_, 1, 0, 'b', 0x09);  // light blue on black
    Put(frame_, 2, 0, 'c', 0xF0);  // black on bright white (blink bit)
    const std::string update = Render();
    EXPECT_NE(update.find("97;41m"), std::string::npos) << update;
    EXPECT_NE(update.find("94;40m"), std::string::npos) << update;
    EXPECT_NE(update.find("30;107m"), std::string::npos) << update;
}

TEST_F(RendererTest, MonochromeSendsNoColours) {
    options_.Monochrome = true;
    // The first frame went out in colour, so the view must be invalidated for the monochrome one
    // to be sent anew.
    InvalidateView(view_);
    Put(frame_, 0, 0, 'a', 0x70);  // light background: reverse
    Put(frame_, 1, 0, 'b', 0x0F);  // bright foreground: bold
    Put(frame_, 2, 0, 'c', 0x07);
    const std::string update = Render();
    EXPECT_EQ(update.find("\x1b[0;3"), std::string::npos);
    // Underline is also sent as ;4, so this frame must have no blue on black cell.
    EXPECT_EQ(update.find(";4"), std::string::npos);
    EXPECT_NE(update.find("\x1b[0;7ma"), std::string::npos) << update;
    EXPECT_NE(update.find("\x1b[0;1mb"), std::string::npos) << update;
    EXPECT_NE(update.find("\x1b[0mc"), std::string::npos) << update;
}

TEST_F(RendererTest, MonochromeUnderlinesBlueOnBlack) {
    // The field colour of a monochrome screen (09h) must stand out from the normal text
    // (1Eh), as the list highlight does on a monochrome adapter.
    options_.Monochrome = true;
    InvalidateView(view_);
    Put(frame_, 0, 0, 'a', 0x09);
    Put(frame_, 1, 0, 'b', 0x1E);
    Put(frame_, 2, 0, 'c', 0x01);
    const std::string update = Render();
    // 09h gets bold for its bright foreground and underline for blue on black. 1Eh is bright too,
    // but on blue, so it is only bold; 01h is only underlined.
    EXPECT_NE(update.find("\x1b[0;1;4ma"), std::string::npos) << update;
    EXPECT_NE(update.find("\x1b[0;1mb"), std::string::npos) << update;
    EXPECT_NE(update.find("\x1b[0;4mc"), std::string::npos) << update;
}

TEST_F(RendererTest, FullWidthScrollIsARegionScroll) {
    // A different letter in each row makes every row change when the text moves; blank rows would
    // look the same after the scroll.
    for (int row = 0; row < kScreenRows; ++row)
        Put(frame_, 5, row, 'A' + row, 0x1E);
    Render();
    ScreenFrame before = frame_;
    // Rows 4..22 (0-based 3..21) up by one, as the cell buffer did it.
    for (int row = 3; row < 21; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            Put(frame_, column, row, before.Cells[((row + 1) * kScreenColumns + column) * 2],
                before.Cells[((row + 1) * kScreenColumns + column) * 2 + 1]);
        }
    }
    for (int column = 0; column < kScreenColumns; ++column)
        Put(frame_, column, 21, ' ', 0x1E);
    // The frame already holds the scrolled cells; the operation only tells the renderer how they
    // came about.
    const ScrollOp op{0, 3, 79, 21, 1, true};
    const std::string update = Render(std::span(&op, 1));
    // Rows 3 to 21 become 4 to 22, as the terminal counts from 1. The region is set, scrolled up
    // by one and reset to the full screen, or later output would scroll inside it.
    EXPECT_NE(update.find("\x1b[4;22r\x1b[S\x1b[r"), std::string::npos);
    EXPECT_LT(update.size(), 120u);  // the scroll and the uncovered row only
}

TEST_F(RendererTest, ScrollInsideAFrameStillScrollsTheRegion) {
    for (int row = 3; row <= 21; ++row) {
        // The sides are the same in each row, so scrolling whole terminal rows leaves them right
        // although the operation covers only columns 1 to 78.
        Put(frame_, 0, row, 0xB3, 0x1E);
        Put(frame_, 79, row, 0xB3, 0x1E);
        Put(frame_, 4, row, 'a' + row, 0x1E);
    }
    Render();
    ScreenFrame before = frame_;
    for (int row = 3; row < 21; ++row) {
        for (int column = 1; column < 79; ++column) {
            Put(frame_, column, row, before.Cells[((row + 1) * kScreenColumns + column) * 2],
                before.Cells[((row + 1) * kScreenColumns + column) * 2 + 1]);
        }
    }
    for (int column = 1; column < 79; ++column)
        Put(frame_, column, 21, ' ', 0x1E);
    const ScrollOp op{1, 3, 78, 21, 1, true};
    const std::string update = Render(std::span(&op, 1));
    EXPECT_NE(update.find("\x1b[4;22r"), std::string::npos);
    // The limit is higher than for the full-width scroll because the uncovered bottom row also
    // needs its two side characters again.
    EXPECT_LT(update.size(), 160u) << update.size();
}

TEST_F(RendererTest, HiddenCursorIsHidden) {
    frame_.CursorVisible = false;
    EXPECT_NE(Render().find("\x1b[?25l"), std::string::npos);
    // The hidden state is remembered too, so it is not sent twice.
    EXPECT_EQ(Render(), "");
}

TEST_F(RendererTest, SmallTerminalShowsANoticeUntilEnlarged) {
    options_.TerminalColumns = 70;
    options_.TerminalRows = 20;
    const std::string notice = Render();
    EXPECT_NE(notice.find("70 x 20"), std::string::npos);
    // A change to the frame must not write over the notice while the terminal is too small.
    Put(frame_, 0, 0, 'z', 0x1E);
    EXPECT_EQ(Render(), "");  // the notice stays
    options_.TerminalColumns = 100;
    options_.TerminalRows = 30;
    const std::string repaint = Render();
    EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
    // The changed z alone would take a few bytes, so this length shows that cells unchanged since
    // the first frame are sent again.
    EXPECT_GT(repaint.size(), 2000u);  // everything again
}

TEST(RendererGlyphTest, ControlCodesAndNulShowAsGlyphs) {
    TerminalView view;
    ScreenFrame frame;
    for (int i = 0; i < kVideoBytes; i += 2)
        frame.Cells[i + 1] = 0x07;  // all 00h
    frame.Cells[0] = 0x01;
    const std::string out = RenderFrame(view, frame, {}, {});
    EXPECT_NE(out.find("\xe2\x98\xba"), std::string::npos);  // U+263A
    // Searching for a char covers the whole string, past any NUL inside it.
    EXPECT_EQ(out.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace platform
