#include "editor/screen/screen.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace screen {
namespace {

constexpr std::uint8_t kShadowChar = 0xDB;
constexpr std::uint8_t kShadowAttr = 0x00;

std::string Run(std::uint8_t character, int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(character));
}

void WriteChar(std::uint8_t character) {
    platform::ConWrite(Run(character, 1));
}

std::uint8_t Attribute(int fg, int bg) {
    return static_cast<std::uint8_t>((bg * 16 + fg) & 0xFF);
}

}  // namespace

ScreenState& Screen() {
    static ScreenState state;
    return state;
}

void InitScreen() {
    Screen().Monochrome = DetectMonochrome();
    platform::SetMonochromeOutput(Screen().Monochrome);
}

void DrawBox(int left, int top, int right, int bottom, int fg, int bg, int monoFg, int monoBg) {
    const std::uint8_t attr = Screen().Monochrome ? Attribute(monoFg, monoBg) : Attribute(fg, bg);
    const int inner = right - left - 1;  // cells between the corners
    const int width = right - left + 1;

    // Fill, then draw in a window one column wider and one row taller than the box, so that
    // each shadow cell at the right edge wraps the cursor to the next row.
    platform::ConWindow(left, top, right, bottom);
    platform::ConSetTextAttr(attr);
    platform::ConClrScr();
    platform::ConWindow(left, top, right + 1, bottom + 1);
    platform::ConGotoXY(1, 1);

    platform::ConWrite(Run(LineChars[kLineTopLeft], 1) + Run(LineChars[kLineHorizontal], inner) +
                       Run(LineChars[kLineTopRight], 1));
    for (int row = 2; row <= bottom - top; ++row) {
        platform::ConGotoXY(1, row);
        WriteChar(LineChars[kLineVertical]);
        platform::ConGotoXY(width, row);
        WriteChar(LineChars[kLineVertical]);
        platform::ConSetTextAttr(kShadowAttr);
        WriteChar(kShadowChar);
        platform::ConSetTextAttr(attr);
    }
    platform::ConGotoXY(1, bottom - top + 1);
    platform::ConWrite(Run(LineChars[kLineBottomLeft], 1) + Run(LineChars[kLineHorizontal], inner));

    platform::ConWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
    platform::ConGotoXY(right, bottom);
    WriteChar(LineChars[kLineBottomRight]);
    platform::ConSetTextAttr(kShadowAttr);
    WriteChar(kShadowChar);
    // The shadow row goes in without moving the cursor: written through the console, a shadow
    // ending in the screen's last cell would scroll the whole screen up.
    platform::ConGotoXY(left + 1, bottom + 1);
    platform::BiosWriteCharAttr(kShadowChar, kShadowAttr, width);

    platform::ConSetTextAttr(attr);
    HideCursor();
}

void PaintRowAttr(int row, int firstCol, int lastCol, int fg, int bg) {
    if (row < 1 || row > platform::kScreenRows) return;
    firstCol = std::max(firstCol, 1);
    lastCol = std::min(lastCol, platform::kScreenColumns);
    if (firstCol > lastCol) return;
    std::uint8_t* video = platform::VideoMemory();
    const std::uint8_t attr = Attribute(fg, bg);
    std::size_t offset =
        static_cast<std::size_t>(row - 1) * 160 + static_cast<std::size_t>(firstCol - 1) * 2 + 1;
    for (int column = firstCol; column <= lastCol; ++column, offset += 2)
        video[offset] = attr;
    platform::MarkScreenDirty();
}

void SaveScreen(ScreenBuffer& buffer) {
    std::memcpy(buffer.data(), platform::VideoMemory(), buffer.size());
}

void RestoreScreen(const ScreenBuffer& buffer) {
    std::memcpy(platform::VideoMemory(), buffer.data(), buffer.size());
    platform::MarkScreenDirty();
}

void HideCursor() {
    platform::BiosHideCursor();
}

void PlayTone(int /*frequency*/, int duration) {
    platform::Bell();
    // The wait keeps two tones in a row apart; capped, since the bell does not last anyway.
    const int wait = std::clamp(duration, 0, kMaxToneWaitMs);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

void ScrollRegionUp(int left, int top, int right, int bottom, std::uint8_t attr, int lines) {
    platform::BiosScrollUp(left, top, right, bottom, attr, lines);
}

void ScrollRegionDown(int left, int top, int right, int bottom, std::uint8_t attr, int lines) {
    platform::BiosScrollDown(left, top, right, bottom, attr, lines);
}

bool DetectMonochrome() {
    return platform::TerminalIsMonochrome();
}

void DisableBreak() {
    platform::EnterRawMode();
}
void RestoreBreak() {
    platform::RestoreRawMode();
}

void ReleaseMemory() {}
void ReclaimMemory() {}

}  // namespace screen
