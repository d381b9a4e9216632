// The console's state, shared by the files of the terminal layer (not by its users).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/renderer.h"

namespace platform {

struct ConsoleState {
    std::array<std::uint8_t, kVideoBytes> video{};
    // The window in screen coordinates, 1-based, inclusive.
    int window_left = 1;
    int window_top = 1;
    int window_right = kScreenColumns;
    int window_bottom = kScreenRows;
    // The cursor in screen coordinates, 1-based.
    int cursor_column = 1;
    int cursor_row = 1;
    std::uint8_t text_attribute = 7;
    bool cursor_hidden = false;
    bool full_screen = false;
    // Region scrolls since the last flush, replayed on the terminal before the diff.
    std::vector<ScrollOp> pending_scrolls;
    BiosKey (*key_source)() = nullptr;
};

ConsoleState& Console();
// Marks the console as drawn full-screen; the terminal follows at the next flush.
void EnterFullScreen();
// Leaves full-screen mode on the terminal (alternate screen, modes, raw mode).
void LeaveFullScreen();
// The cells and cursor as the renderer takes them.
ScreenFrame CurrentFrame();

}  // namespace platform
