// The console's state, shared by the files of the terminal layer (not by its users).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/renderer.h"

namespace platform {

struct ConsoleState {
    std::array<std::uint8_t, kVideoBytes> Video{};
    // The window in screen coordinates, 1-based, inclusive.
    int WindowLeft = 1;
    int WindowTop = 1;
    int WindowRight = kScreenColumns;
    int WindowBottom = kScreenRows;
    // The cursor in screen coordinates, 1-based.
    int CursorColumn = 1;
    int CursorRow = 1;
    std::uint8_t TextAttribute = 7;
    bool CursorHidden = false;
    bool FullScreen = false;
    // Region scrolls since the last flush, replayed on the terminal before the diff.
    std::vector<ScrollOp> PendingScrolls;
    BiosKey (*KeySource)() = nullptr;
};

ConsoleState& Console();
// Marks the console as drawn full-screen; the terminal follows at the next flush.
void EnterFullScreen();
// Leaves full-screen mode on the terminal (alternate screen, modes, raw mode).
void LeaveFullScreen();
// The cells and cursor as the renderer takes them.
ScreenFrame CurrentFrame();

}  // namespace platform
