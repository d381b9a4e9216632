// Screen primitives of the editor: the framed box with its shadow, attribute painting, whole
// screen save and restore, region scrolling, the cursor hide, the tone, the break keys, the
// monochrome test and the memory steps around child programs.
//
// Everything draws into platform's 80 x 25 cell buffer; the renderer brings the terminal up to
// date before the next key read. Columns are 1..80 and rows 1..25 unless said otherwise.
#pragma once

#include <array>
#include <cstdint>

#include "platform/console.h"

namespace screen {

// A copy of the whole video memory: 80 x 25 cells of (character, attribute).
using ScreenBuffer = std::array<std::uint8_t, platform::kVideoBytes>;

// State of the component.
struct ScreenState {
    bool Monochrome = false;  // set once by InitScreen from DetectMonochrome
};
ScreenState& Screen();

// Line-drawing characters in CP437: single-line top-left, top tee, top-right, left tee,
// cross, right tee, bottom-left, bottom tee, bottom-right, 0, the same nine in double lines,
// 0, then single horizontal, single vertical, double horizontal, double vertical.
inline constexpr std::array<std::uint8_t, 24> LineChars = {
    0xDA, 0xC2, 0xBF, 0xC3, 0xC5, 0xB4, 0xC0, 0xC1, 0xD9, 0x00, 0xC9, 0xCB,
    0xBB, 0xCC, 0xCE, 0xB9, 0xC8, 0xCA, 0xBC, 0x00, 0xC4, 0xB3, 0xCD, 0xBA};
// Positions in LineChars of the entries the screens use.
enum LineChar : int {
    kLineTopLeft = 0,
    kLineTopRight = 2,
    kLineLeftTee = 3,
    kLineRightTee = 5,
    kLineBottomLeft = 6,
    kLineBottomRight = 8,
    kLineHorizontal = 20,
    kLineVertical = 21,
};

// Start-up step: Monochrome := DetectMonochrome() (and the platform output follows it).
void InitScreen();

// Framed box filled with spaces, with a black shadow one column right and one row below.
// The attribute is monoBg * 16 + monoFg on a monochrome screen, else bg * 16 + fg. Needs
// right <= 79 and bottom <= 24. Afterwards the console window is the full screen, the text
// attribute is the box attribute and the cursor is hidden.
void DrawBox(int left, int top, int right, int bottom, int fg, int bg, int monoFg, int monoBg);

// Sets the attribute of cells (row, firstCol)..(row, lastCol) to bg * 16 + fg; characters and
// console state untouched.
void PaintRowAttr(int row, int firstCol, int lastCol, int fg, int bg);

// Copies the whole video memory out and back.
void SaveScreen(ScreenBuffer& buffer);
void RestoreScreen(const ScreenBuffer& buffer);

// Hides the cursor until the console library positions it again.
void HideCursor();

// Rings the terminal bell. The host has no tone generator, so frequency is ignored, and the
// duration is waited only up to a short cap so that a tone never holds up the editor.
void PlayTone(int frequency, int duration);
// Longest wait of PlayTone, in milliseconds.
inline constexpr int kMaxToneWaitMs = 50;

// Scrolls the rectangle given in 0-based coordinates (column 0..79, row 0..24) up or down by
// lines; the uncovered lines are filled with spaces in attr.
void ScrollRegionUp(int left, int top, int right, int bottom, std::uint8_t attr, int lines);
void ScrollRegionDown(int left, int top, int right, int bottom, std::uint8_t attr, int lines);

// True when colour is unwanted (NO_COLOR) or the terminal has no colours.
bool DetectMonochrome();

// Raw terminal mode, so that Ctrl+C and Ctrl+Z reach the editor as keys; and back.
void DisableBreak();
void RestoreBreak();

// Around a child program. The host has nothing to release: both do nothing.
void ReleaseMemory();
void ReclaimMemory();

}  // namespace screen
