// The cell buffer and the console-library and BIOS stand-ins that draw into it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/cp437.h"

namespace platform {
namespace {

ConsoleState MakeInitialState() {
    ConsoleState state;
    for (int i = 0; i < kVideoBytes; i += 2) {
        state.video[i] = ' ';
        state.video[i + 1] = 7;
    }
    return state;
}

std::uint8_t* CellAt(int column, int row) {  // 1-based screen coordinates
    return &Console().video[((row - 1) * kScreenColumns + (column - 1)) * 2];
}

void FillCells(int column, int row, int count, std::uint8_t character, std::uint8_t attribute) {
    std::uint8_t* cell = CellAt(column, row);
    for (int i = 0; i < count; ++i) {
        cell[2 * i] = character;
        cell[2 * i + 1] = attribute;
    }
}

int WindowWidth() {
    return Console().window_right - Console().window_left + 1;
}
int WindowHeight() {
    return Console().window_bottom - Console().window_top + 1;
}

// Scrolls rows top..bottom, columns left..right (0-based, inclusive) of the cell buffer.
void ScrollCells(int left, int top, int right, int bottom, std::uint8_t attribute, int lines,
                 bool up) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kScreenColumns - 1);
    bottom = std::min(bottom, kScreenRows - 1);
    if (left > right || top > bottom) return;
    EnterFullScreen();
    const int height = bottom - top + 1;
    const int width = right - left + 1;
    if (lines <= 0 || lines >= height) {
        for (int row = top; row <= bottom; ++row)
            FillCells(left + 1, row + 1, width, ' ', attribute);
        return;
    }
    for (int i = 0; i < height - lines; ++i) {
        const int to = up ? top + i : bottom - i;
        const int from = up ? to + lines : to - lines;
        std::memmove(CellAt(left + 1, to + 1), CellAt(left + 1, from + 1),
                     static_cast<std::size_t>(width) * 2);
    }
    for (int i = 0; i < lines; ++i) {
        const int row = up ? bottom - i : top + i;
        FillCells(left + 1, row + 1, width, ' ', attribute);
    }
    Console().pending_scrolls.push_back(ScrollOp{left, top, right, bottom, lines, up});
}

void WriteLineMode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char byte : text) {
        if (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a' || byte == '\t') {
            out += static_cast<char>(byte);
        } else {
            AppendCp437AsUtf8(out, byte);
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void LineFeed() {
    ConsoleState& state = Console();
    if (state.cursor_row < state.window_bottom) {
        ++state.cursor_row;
        return;
    }
    ScrollCells(state.window_left - 1, state.window_top - 1, state.window_right - 1,
                state.window_bottom - 1, state.text_attribute, 1, true);
}

}  // namespace

ConsoleState& Console() {
    static ConsoleState state = MakeInitialState();
    return state;
}

void EnterFullScreen() {
    Console().full_screen = true;
}

ScreenFrame CurrentFrame() {
    const ConsoleState& state = Console();
    ScreenFrame frame;
    frame.cells = state.video;
    frame.cursor_column = state.cursor_column - 1;
    frame.cursor_row = state.cursor_row - 1;
    frame.cursor_visible = !state.cursor_hidden;
    return frame;
}

std::uint8_t* VideoMemory() {
    return Console().video.data();
}

void MarkScreenDirty() {
    EnterFullScreen();
}

void ConWindow(int left, int top, int right, int bottom) {
    EnterFullScreen();
    if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
        top > bottom) {
        return;
    }
    ConsoleState& state = Console();
    state.window_left = left;
    state.window_top = top;
    state.window_right = right;
    state.window_bottom = bottom;
    state.cursor_column = left;
    state.cursor_row = top;
}

void ConGotoXY(int column, int row) {
    EnterFullScreen();
    if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
    ConsoleState& state = Console();
    state.cursor_column = state.window_left + column - 1;
    state.cursor_row = state.window_top + row - 1;
    state.cursor_hidden = false;
}

int ConWhereX() {
    return Console().cursor_column - Console().window_left + 1;
}
int ConWhereY() {
    return Console().cursor_row - Console().window_top + 1;
}

void ConClrScr() {
    EnterFullScreen();
    ConsoleState& state = Console();
    for (int row = state.window_top; row <= state.window_bottom; ++row) {
        FillCells(state.window_left, row, WindowWidth(), ' ', state.text_attribute);
    }
    state.cursor_column = state.window_left;
    state.cursor_row = state.window_top;
}

void ConClrEol() {
    EnterFullScreen();
    ConsoleState& state = Console();
    FillCells(state.cursor_column, state.cursor_row, state.window_right - state.cursor_column + 1,
              ' ', state.text_attribute);
}

void ConSetTextAttr(std::uint8_t attribute) {
    Console().text_attribute = attribute;
}
std::uint8_t ConTextAttr() {
    return Console().text_attribute;
}

void ConWrite(std::string_view text) {
    ConsoleState& state = Console();
    if (!state.full_screen) {
        WriteLineMode(text);
        return;
    }
    for (unsigned char byte : text) {
        switch (byte) {
            case '\r':
                state.cursor_column = state.window_left;
                break;
            case '\n':
                LineFeed();
                break;
            case '\b':
                if (state.cursor_column > state.window_left) --state.cursor_column;
                break;
            case '\a':
                Bell();
                break;
            default: {
                std::uint8_t* cell = CellAt(state.cursor_column, state.cursor_row);
                cell[0] = byte;
                cell[1] = state.text_attribute;
                if (++state.cursor_column > state.window_right) {
                    state.cursor_column = state.window_left;
                    LineFeed();
                }
            }
        }
    }
    state.cursor_hidden = false;
}

void ConWriteLn(std::string_view text) {
    ConWrite(text);
    ConWrite("\r\n");
}

void ConTextMode() {
    LeaveFullScreen();
    ConsoleState& state = Console();
    state.full_screen = false;
    state.window_left = 1;
    state.window_top = 1;
    state.window_right = kScreenColumns;
    state.window_bottom = kScreenRows;
    state.text_attribute = 7;
    state.cursor_hidden = false;
    state.pending_scrolls.clear();
}

void BiosWriteCharAttr(std::uint8_t character, std::uint8_t attribute, int count) {
    EnterFullScreen();
    const ConsoleState& state = Console();
    const int start = (state.cursor_row - 1) * kScreenColumns + (state.cursor_column - 1);
    count = std::min(count, kScreenColumns * kScreenRows - start);
    if (count <= 0) return;
    FillCells(state.cursor_column, state.cursor_row, count, character, attribute);
}

void BiosScrollUp(int left, int top, int right, int bottom, std::uint8_t attribute, int lines) {
    ScrollCells(left, top, right, bottom, attribute, lines, true);
}

void BiosScrollDown(int left, int top, int right, int bottom, std::uint8_t attribute, int lines) {
    ScrollCells(left, top, right, bottom, attribute, lines, false);
}

void BiosHideCursor() {
    EnterFullScreen();
    Console().cursor_hidden = true;
}

void SetKeySourceForTesting(BiosKey (*source)()) {
    Console().key_source = source;
}

}  // namespace platform
