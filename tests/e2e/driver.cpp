// Test driver of the terminal layer: draws a box with a shadow and the sixteen colours
// through the console calls, then shows every key it reads on row 20.
//   q        leave text mode and end with 0
//   x        end with 3 without leaving full-screen mode (the exit handler restores)
//   c        toggles one cell (column 70, row 5) and nothing else
//   s        scrolls rows 4..10 inside the frame columns up by one
//   a        aborts (the crash handler restores the terminal)
//   m        switches to monochrome output
//   z        runs a child program that reads one line, then takes the screen back
// With ZOT_DRIVER_KEY_LOG set, every key line is also appended to that file (for checks in
// a real terminal, tools/check-terminal-keys.sh).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"

namespace {

void DrawFrameBox(int left, int top, int right, int bottom, std::uint8_t attribute) {
    using namespace platform;
    ConWindow(left, top, right, bottom);
    ConSetTextAttr(attribute);
    ConClrScr();
    ConWindow(left, top, right + 1, bottom + 1);
    ConWrite("\xDA" + std::string(right - left - 1, '\xC4') + "\xBF");
    for (int row = 2; row <= bottom - top; ++row) {
        ConGotoXY(1, row);
        ConWrite("\xB3");
        ConGotoXY(right - left + 1, row);
        ConWrite("\xB3");
        ConSetTextAttr(0);
        ConWrite("\xDB");
        ConSetTextAttr(attribute);
    }
    ConWrite("\xC0" + std::string(right - left - 1, '\xC4'));
    ConWindow(1, 1, 80, 25);
    ConGotoXY(right, bottom);
    ConWrite("\xD9");
    ConSetTextAttr(0);
    ConWrite("\xDB");
    ConGotoXY(left + 1, bottom + 1);
    ConWrite(std::string(right - left + 1, '\xDB'));
    ConSetTextAttr(attribute);
}

char Hex(int value) {
    return "0123456789ABCDEF"[value & 15];
}

std::string HexByte(int value) {
    return {Hex(value >> 4), Hex(value)};
}

}  // namespace

int main() {
    using namespace platform;
    InstallSignalHandling(nullptr);
    ConWriteLn("driver starting");
    ConSetTextAttr(0x1E);
    ConClrScr();
    ConWrite("Driver ready");
    for (int row = 4; row <= 10; ++row) {
        ConGotoXY(1, row);
        ConWrite("\xB3 line " + std::to_string(row));
        ConGotoXY(80, row);
        ConWrite("\xB3");
    }
    DrawFrameBox(29, 12, 50, 14, 0x47);
    ConGotoXY(31, 13);
    ConWrite("Box \x01\x03\xE1");
    for (int colour = 0; colour < 16; ++colour) {
        ConGotoXY(1 + colour * 2, 17);
        ConSetTextAttr(static_cast<std::uint8_t>(colour << 4 | (15 - colour)));
        ConWrite(std::string(1, Hex(colour)) + " ");
    }
    ConSetTextAttr(0x1E);
    ConGotoXY(5, 22);
    const char* key_log_path = std::getenv("ZOT_DRIVER_KEY_LOG");
    std::FILE* key_log = key_log_path ? std::fopen(key_log_path, "a") : nullptr;
    bool toggled = false;
    for (;;) {
        const BiosKey key = ReadKey();
        if (key.Character == 'q') {
            ConTextMode();
            std::printf("driver done\n");
            return 0;
        }
        if (key.Character == 'x') return 3;
        if (key.Character == 'a') std::abort();
        if (key.Character == 'c') {
            toggled = !toggled;
            VideoMemory()[(4 * kScreenColumns + 69) * 2] = toggled ? '*' : ' ';
            MarkScreenDirty();
            continue;
        }
        if (key.Character == 's') {
            BiosScrollUp(1, 3, 78, 9, 0x1E, 1);
            continue;
        }
        if (key.Character == 'm') SetMonochromeOutput(true);
        if (key.Character == 'z') {
            SuspendScreen();
            const int status = std::system("printf 'child: '; read line; echo ok");
            ResumeScreen();
            if (status != 0) return 4;
        }
        ConGotoXY(1, 20);
        ConSetTextAttr(0x1E);
        ConClrEol();
        const std::string line = "Key char " + HexByte(key.Character) + " scan " +
                                 HexByte(key.Scan) + " ctrl " + (key.Ctrl ? "1" : "0");
        ConWrite(line);
        if (key_log) {
            std::fprintf(key_log, "%s\n", line.c_str());
            std::fflush(key_log);
        }
        ConGotoXY(5, 22);
    }
}
