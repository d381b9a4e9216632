// The cell buffer and the console-library and BIOS stand-ins that draw into it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/cp437.h"

namespace platform {
namespace {

// Every cell starts as a space in attribute 7; a buffer of zero bytes would hold attribute 0
// throughout and not match the text attribute the console starts with.
ConsoleState MakeInitialState() {
    ConsoleState state;
    for (int i = 0; i < kVideoBytes; i += 2) {
        state.Video[i] = ' ';
        state.Video[i + 1] = 7;
    }
    return state;
}

std::uint8_t* CellAt(int column, int row) {  // 1-based screen coordinates
    // Two bytes per cell, rows one after the other: column 1 of row 2 gives (80 + 0) * 2 = offset
    // 160. Nothing is checked here, so callers must pass a position on the screen.
    return &Console().Video[((row - 1) * kScreenColumns + (column - 1)) * 2];
}

// A run longer than the rest of its row goes on at column 1 of the next, since the buffer is
// linear. BiosWriteCharAttr relies on this; callers that fill a rectangle go row by row and limit
// count to its width.
void FillCells(int column, int row, int count, std::uint8_t character, std::uint8_t attribute) {
    std::uint8_t* cell = CellAt(column, row);
    for (int i = 0; i < count; ++i) {
        cell[2 * i] = character;
        cell[2 * i + 1] = attribute;
    }
}

int WindowWidth() {
    return Console().WindowRight - Console().WindowLeft + 1;
}
int WindowHeight() {
    return Console().WindowBottom - Console().WindowTop + 1;
}

// Scrolls rows top..bottom, columns left..right (0-based, inclusive) of the cell buffer.
void ScrollCells(int left, int top, int right, int bottom, std::uint8_t attribute, int lines,
                 bool up) {
    // Clipping comes first, so that the height, the row copies and the recorded scroll all
    // describe a rectangle on the screen; one that lies wholly outside it leaves the console
    // untouched, even in line mode.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kScreenColumns - 1);
    bottom = std::min(bottom, kScreenRows - 1);
    if (left > right || top > bottom) return;
    EnterFullScreen();
    const int height = bottom - top + 1;
    const int width = right - left + 1;
    // With no row left to move this is a plain clear. It is not added to PendingScrolls, so the
    // changed cells alone carry it to the terminal.
    if (lines <= 0 || lines >= height) {
        for (int row = top; row <= bottom; ++row)
            FillCells(left + 1, row + 1, width, ' ', attribute);
        return;
    }
    // The copy starts at the edge the text moves towards, so no row is overwritten before it has
    // been read. Rows 0..4 scrolled up by 2 copy row 2 to 0, 3 to 1 and 4 to 2; scrolled down, 2
    // goes to 4, 1 to 3 and 0 to 2.
    for (int i = 0; i < height - lines; ++i) {
        const int to = up ? top + i : bottom - i;
        const int from = up ? to + lines : to - lines;
        std::memmove(CellAt(left + 1, to + 1), CellAt(left + 1, from + 1),
                     static_cast<std::size_t>(width) * 2);
    }
    // Blanks the rows the text moved away from: in the same example rows 4 and 3 after scrolling
    // up, 0 and 1 after scrolling down.
    for (int i = 0; i < lines; ++i) {
        const int row = up ? bottom - i : top + i;
        FillCells(left + 1, row + 1, width, ' ', attribute);
    }
    Console().PendingScrolls.push_back(ScrollOp{left, top, right, bottom, lines, up});
}

void WriteLineMode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char byte : text) {
        // These controls must reach the terminal as they are; through the glyph table a line feed
        // (0Ah) would come out as the symbol U+25D9 and the line would never end.
        if (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a' || byte == '\t') {
            out += static_cast<char>(byte);
        } else {
            AppendCp437AsUtf8(out, byte);
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// Moves only the row; the column stays, which is why ConWriteLn sends CR before LF. On the
// window's last row the cursor stays put and the text moves up instead.
void LineFeed() {
    ConsoleState& state = Console();
    if (state.CursorRow < state.WindowBottom) {
        ++state.CursorRow;
        return;
    }
    // The window is kept 1-based and ScrollCells counts from 0, hence the four subtractions.
    ScrollCells(state.WindowLeft - 1, state.WindowTop - 1, state.WindowRight - 1,
                state.WindowBottom - 1, state.TextAttribute, 1, true);
}

}  // namespace

ConsoleState& Console() {
    // Built at the first call, so the state is ready whichever function of the console is used
    // first.
    static ConsoleState state = MakeInitialState();
    return state;
}

void EnterFullScreen() {
    Console().FullScreen = true;
}

ScreenFrame CurrentFrame() {
    const ConsoleState& state = Console();
    ScreenFrame frame;
    frame.Cells = state.Video;
    // The frame counts from 0: column 80 is handed over as 79.
    frame.CursorColumn = state.CursorColumn - 1;
    frame.CursorRow = state.CursorRow - 1;
    frame.CursorVisible = !state.CursorHidden;
    return frame;
}

std::uint8_t* VideoMemory() {
    return Console().Video.data();
}

void MarkScreenDirty() {
    EnterFullScreen();
}

void ConWindow(int left, int top, int right, int bottom) {
    // The switch to full-screen mode happens before the check, so even an ignored rectangle ends
    // line mode.
    EnterFullScreen();
    if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
        top > bottom) {
        return;
    }
    ConsoleState& state = Console();
    state.WindowLeft = left;
    state.WindowTop = top;
    state.WindowRight = right;
    state.WindowBottom = bottom;
    state.CursorColumn = left;
    state.CursorRow = top;
}

void ConGotoXY(int column, int row) {
    EnterFullScreen();
    if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
    ConsoleState& state = Console();
    // Window-relative to screen: in a window whose left edge is 10, column 3 is screen column 12.
    // ConWhereX reverses this.
    state.CursorColumn = state.WindowLeft + column - 1;
    state.CursorRow = state.WindowTop + row - 1;
    state.CursorHidden = false;
}

int ConWhereX() {
    return Console().CursorColumn - Console().WindowLeft + 1;
}
int ConWhereY() {
    return Console().CursorRow - Console().WindowTop + 1;
}

void ConClrScr() {
    EnterFullScreen();
    ConsoleState& state = Console();
    for (int row = state.WindowTop; row <= state.WindowBottom; ++row) {
        FillCells(state.WindowLeft, row, WindowWidth(), ' ', state.TextAttribute);
    }
    state.CursorColumn = state.WindowLeft;
    state.CursorRow = state.WindowTop;
}

void ConClrEol() {
    EnterFullScreen();
    ConsoleState& state = Console();
    // The width includes the cursor's own cell: a cursor at 78 in a window ending at 80 clears 3
    // cells.
    FillCells(state.CursorColumn, state.CursorRow, state.WindowRight - state.CursorColumn + 1, ' ',
              state.TextAttribute);
}

void ConSetTextAttr(std::uint8_t attribute) {
    // Affects later writes and clears only, and does not leave line mode.
    Console().TextAttribute = attribute;
}
std::uint8_t ConTextAttr() {
    return Console().TextAttribute;
}

void ConWrite(std::string_view text) {
    ConsoleState& state = Console();
    if (!state.FullScreen) {
        WriteLineMode(text);
        return;
    }
    for (unsigned char byte : text) {
        switch (byte) {
            case '\r':
                state.CursorColumn = state.WindowLeft;
                break;
            case '\n':
                LineFeed();
                break;
            case '\b':
                // Stops at the window's left edge and erases nothing.
                if (state.CursorColumn > state.WindowLeft) --state.CursorColumn;
                break;
            case '\a':
                Bell();
                break;
            default: {
                std::uint8_t* cell = CellAt(state.CursorColumn, state.CursorRow);
                cell[0] = byte;
                cell[1] = state.TextAttribute;
                // The wrap comes at once, not with the next character, so filling the bottom right
                // cell of the window scrolls it straight away.
                if (++state.CursorColumn > state.WindowRight) {
                    state.CursorColumn = state.WindowLeft;
                    LineFeed();
                }
            }
        }
    }
    state.CursorHidden = false;
}

void ConWriteLn(std::string_view text) {
    ConWrite(text);
    ConWrite("\r\n");
}

void ConTextMode() {
    LeaveFullScreen();
    ConsoleState& state = Console();
    state.FullScreen = false;
    state.WindowLeft = 1;
    state.WindowTop = 1;
    state.WindowRight = kScreenColumns;
    state.WindowBottom = kScreenRows;
    state.TextAttribute = 7;
    state.CursorHidden = false;
    // Scrolls not yet replayed belong to the screen just left; kept, they would move rows of the
    // next full-screen session.
    state.PendingScrolls.clear();
}

void BiosWriteCharAttr(std::uint8_t character, std::uint8_t attribute, int count) {
    EnterFullScreen();
    const ConsoleState& state = Console();
    const int start = (state.CursorRow - 1) * kScreenColumns + (state.CursorColumn - 1);
    // Cuts the run at the end of the buffer: from column 80 of row 25 start is 1999, leaving room
    // for 2000 - 1999 = 1 cell. The window plays no part here.
    count = std::min(count, kScreenColumns * kScreenRows - start);
    if (count <= 0) return;
    FillCells(state.CursorColumn, state.CursorRow, count, character, attribute);
}

void BiosScrollUp(int left, int top, int right, int bottom, std::uint8_t attribute, int lines) {
    ScrollCells(left, top, right, bottom, attribute, lines, true);
}

void BiosScrollDown(int left, int top, int right, int bottom, std::uint8_t attribute, int lines) {
    ScrollCells(left, top, right, bottom, attribute, lines, false);
}

void BiosHideCursor() {
    EnterFullScreen();
    Console().CursorHidden = true;
}

void SetKeySourceForTesting(BiosKey (*source)()) {
    Console().KeySource = source;
}

}  // namespace platform
