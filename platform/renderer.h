// The renderer: a pure function from what the terminal shows and the cell buffer to the
// bytes that make the terminal show the cell buffer. No I/O here.
//
// Colours: the attribute byte is background * 16 + foreground. Foregrounds 0-7 are SGR
// 30-37 and 8-15 SGR 90-97; backgrounds 0-7 are SGR 40-47 and 8-15 (the blink bit) SGR
// 100-107, so the blink bit shows as a bright background and nothing blinks. The PC colour
// order (blue = 1, red = 4) is mapped to the ANSI order (red = 1, blue = 4).
// Monochrome: no colour is sent; a light background (7, or 9 to 15) is reverse video and a
// bright foreground (8 to 15) is bold.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/console.h"

namespace platform {

struct ScreenFrame {
    std::array<std::uint8_t, kVideoBytes> Cells{};
    int CursorColumn = 0;  // 0-based
    int CursorRow = 0;
    bool CursorVisible = true;
};

// A scroll of screen rows Top..Bottom (0-based, inclusive) by Lines, as BiosScrollUp/Down
// did it to the columns Left..Right of the cell buffer.
struct ScrollOp {
    int Left = 0;
    int Top = 0;
    int Right = kScreenColumns - 1;
    int Bottom = kScreenRows - 1;
    int Lines = 1;
    bool Up = true;
};

// What the terminal shows as far as the renderer knows it.
struct TerminalView {
    std::array<std::uint8_t, kVideoBytes> Cells{};
    std::array<bool, kScreenColumns * kScreenRows> Known{};
    bool Started = false;   // alternate screen entered
    bool TooSmall = false;  // the notice is shown instead of the screen
    int CursorColumn = -1;  // -1: unknown
    int CursorRow = -1;
    int CursorVisible = -1;  // -1 unknown, 0 hidden, 1 shown
    int SgrAttribute = -1;   // attribute the terminal draws in; -1 unknown
};

struct RenderOptions {
    bool Monochrome = false;
    int TerminalColumns = kScreenColumns;
    int TerminalRows = kScreenRows;
};

// The bytes that turn view into frame (entering the alternate screen the first time);
// view is updated to match. Scrolls are replayed as terminal region scrolls first.
std::string RenderFrame(TerminalView& view, const ScreenFrame& frame,
                        std::span<const ScrollOp> scrolls, const RenderOptions& options);
// Forgets what the terminal shows, so that the next RenderFrame repaints all (after a
// resize or a child program).
void InvalidateView(TerminalView& view);
// The bytes that leave the alternate screen with attributes reset and the cursor shown.
std::string LeaveSequence();

// The notice shown on a terminal smaller than the screen.
std::string SmallTerminalNotice(int columns, int rows);

}  // namespace platform
