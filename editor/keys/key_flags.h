// Key flags: each keystroke read by ReadKeyFlags sets one flag (and, for a printable
// character, KeyPrintable too) and remembers its code in LastKeyCode. The flags stay set until
// ClearTurnKeys, ClearAllKeys or ClearKey clears them.
#pragma once

#include <array>
#include <cstdint>

namespace keys {

inline constexpr int kKeyFlagCount = 153;

// The fixed index layout of the flags.
enum KeyIndex : int {
    KeyF1 = 0,
    KeyF2 = 1,
    KeyF3 = 2,
    KeyF4 = 3,
    KeyF5 = 4,
    KeyF6 = 5,
    KeyF7 = 6,
    KeyF8 = 7,
    KeyF9 = 8,
    KeyF10 = 9,
    KeyF11 = 10,
    KeyF12 = 11,
    KeyCtrlF1 = 12,
    KeyCtrlF2 = 13,
    KeyCtrlF3 = 14,
    KeyCtrlF4 = 15,
    KeyCtrlF5 = 16,
    KeyCtrlF6 = 17,
    KeyCtrlF7 = 18,
    KeyCtrlF8 = 19,
    KeyCtrlF9 = 20,
    KeyCtrlF10 = 21,
    KeyCtrlF11 = 22,
    KeyCtrlF12 = 23,
    KeyAltF1 = 24,
    KeyAltF2 = 25,
    KeyAltF3 = 26,
    KeyAltF4 = 27,
    KeyAltF5 = 28,
    KeyAltF6 = 29,
    KeyAltF7 = 30,
    KeyAltF8 = 31,
    KeyAltF9 = 32,
    KeyAltF10 = 33,
    KeyAltF11 = 34,
    KeyAltF12 = 35,
    KeyShiftF1 = 36,
    KeyShiftF2 = 37,
    KeyShiftF3 = 38,
    KeyShiftF4 = 39,
    KeyShiftF5 = 40,
    KeyShiftF6 = 41,
    KeyShiftF7 = 42,
    KeyShiftF8 = 43,
    KeyShiftF9 = 44,
    KeyShiftF10 = 45,
    KeyShiftF11 = 46,
    KeyShiftF12 = 47,
    KeyAltA = 48,
    KeyAltB = 49,
    KeyAltC = 50,
    KeyAltD = 51,
    KeyAltE = 52,
    KeyAltF = 53,
    KeyAltG = 54,
    KeyAltH = 55,
    KeyAltI = 56,
    KeyAltJ = 57,
    KeyAltK = 58,
    KeyAltL = 59,
    KeyAltM = 60,
    KeyAltN = 61,
    KeyAltO = 62,
    KeyAltP = 63,
    KeyAltQ = 64,
    KeyAltR = 65,
    KeyAltS = 66,
    KeyAltT = 67,
    KeyAltU = 68,
    KeyAltV = 69,
    KeyAltW = 70,
    KeyAltX = 71,
    KeyAltY = 72,
    KeyAltZ = 73,
    KeyAlt1 = 74,
    KeyAlt2 = 75,
    KeyAlt3 = 76,
    KeyAlt4 = 77,
    KeyAlt5 = 78,
    KeyAlt6 = 79,
    KeyAlt7 = 80,
    KeyAlt8 = 81,
    KeyAlt9 = 82,
    KeyAlt0 = 83,
    KeyCtrlA = 84,
    KeyCtrlB = 85,
    KeyCtrlC = 86,
    KeyCtrlD = 87,
    KeyCtrlE = 88,
    KeyCtrlF = 89,
    KeyCtrlG = 90,
    KeyCtrlH = 91,
    KeyCtrlI = 92,
    KeyCtrlJ = 93,
    KeyCtrlK = 94,
    KeyCtrlL = 95,
    KeyCtrlM = 96,
    KeyCtrlN = 97,
    KeyCtrlO = 98,
    KeyCtrlP = 99,
    KeyCtrlQ = 100,
    KeyCtrlR = 101,
    KeyCtrlS = 102,
    KeyCtrlT = 103,
    KeyCtrlU = 104,
    KeyCtrlV = 105,
    KeyCtrlW = 106,
    KeyCtrlX = 107,
    KeyCtrlY = 108,
    KeyCtrlZ = 109,
    KeyUp = 110,
    KeyDown = 111,
    KeyLeft = 112,
    KeyRight = 113,
    KeyPgUp = 114,
    KeyPgDn = 115,
    KeyHome = 116,
    KeyEnd = 117,
    KeyDel = 118,
    KeyIns = 119,
    KeyCtrlUp = 120,
    KeyCtrlDown = 121,
    KeyCtrlLeft = 122,
    KeyCtrlRight = 123,
    KeyCtrlPgUp = 124,
    KeyCtrlPgDn = 125,
    KeyCtrlHome = 126,
    KeyCtrlEnd = 127,
    KeyCtrlDel = 128,
    KeyCtrlIns = 129,
    KeyAltUp = 130,
    KeyAltDown = 131,
    KeyAltLeft = 132,
    KeyAltRight = 133,
    KeyAltPgUp = 134,
    KeyAltPgDn = 135,
    KeyAltHome = 136,
    KeyAltEnd = 137,
    KeyAltDel = 138,
    KeyAltIns = 139,
    KeyEsc = 140,
    KeyEnter = 141,
    KeySpace = 142,
    KeyBackspace = 143,
    KeyTab = 144,
    KeyCtrlPrtSc = 145,
    KeyAltBackspace = 146,
    KeyAltEnter = 147,
    KeyAltEsc = 148,
    KeyAltTab = 149,
    KeyCtrlTab = 150,
    KeyCtrlBackspace = 151,
    KeyPrintable = 152,
};

// State of the component.
struct KeyState {
    std::array<std::uint8_t, kKeyFlagCount> KeyFlags{};  // each 0 or 1
    // The character code of an ordinary key, the scan code of an extended one; 32 after a clear.
    std::uint8_t LastKeyCode = 32;
};
KeyState& Keys();

// Waits for one keystroke (platform::ReadKey) and sets its flag, KeyPrintable for 20h-7Eh,
// and LastKeyCode. Clears nothing.
void ReadKeyFlags();
// Clears the flags tested on every turn: F1-F10, the cursor block plain and with Ctrl, Esc,
// Enter, space, Backspace, Tab and KeyPrintable; LastKeyCode := 32. The others keep their state.
void ClearTurnKeys();
// Clears all flags; LastKeyCode := 32.
void ClearAllKeys();

// Whether the flag is set; clearing one flag (after its handler has run).
bool KeySet(KeyIndex index);
void ClearKey(KeyIndex index);
inline std::uint8_t LastKeyCode() {
    return Keys().LastKeyCode;
}

}  // namespace keys
