// The BIOS key vocabulary: the character and scan codes of the extended keyboard read, as the
// key decoder produces them and the key flags, the picker and the tests read them.
//
// An ordinary key is told by its character code. An extended key has character 00h (E0h for
// the grey cursor block) and is told by its scan code. Scan codes name the physical key
// (Alt+A is kScanA with character 00h, Alt+Enter kScanEnter); the function keys with a
// modifier, Ctrl and Alt with the cursor block, and Alt with a digit have codes of their own.
#pragma once

#include <cstdint>

namespace platform::bios {

// Character codes.
inline constexpr std::uint8_t kCharExtended = 0x00;      // an extended key; also Ctrl+Space
inline constexpr std::uint8_t kCharGreyExtended = 0xE0;  // an extended key of the grey block
inline constexpr std::uint8_t kCharBackspace = 0x08;     // also Ctrl+H
inline constexpr std::uint8_t kCharTab = 0x09;           // also Ctrl+I
inline constexpr std::uint8_t kCharCtrlEnter = 0x0A;     // also Ctrl+J
inline constexpr std::uint8_t kCharEnter = 0x0D;         // also Ctrl+M
inline constexpr std::uint8_t kCharEsc = 0x1B;
inline constexpr std::uint8_t kCharSpace = 0x20;  // the first printable character
inline constexpr std::uint8_t kCharTilde = 0x7E;  // the last printable character
inline constexpr std::uint8_t kCharCtrlBackspace = 0x7F;

// Ctrl+A .. Ctrl+Z give the characters 01h .. 1Ah.
inline constexpr std::uint8_t kCharCtrlA = 0x01;
inline constexpr std::uint8_t kCharCtrlZ = 0x1A;
inline constexpr std::uint8_t CtrlChar(char letter) {
    return static_cast<std::uint8_t>(kCharCtrlA + (letter - 'A'));
}

// Whether a key with this character code is an extended key, told by its scan code.
inline constexpr bool IsExtendedChar(std::uint8_t character) {
    return character == kCharExtended || character == kCharGreyExtended;
}
// Whether the character code is a printable ASCII character (space to tilde).
inline constexpr bool IsPrintableChar(std::uint8_t character) {
    return character >= kCharSpace && character <= kCharTilde;
}

// Scan codes, in the order of their values.
inline constexpr std::uint8_t kScanEsc = 0x01;
inline constexpr std::uint8_t kScanCtrl2 = 0x03;  // Ctrl+2 and Ctrl+Space (character 00h)
inline constexpr std::uint8_t kScanBackspace = 0x0E;
inline constexpr std::uint8_t kScanTab = 0x0F;
inline constexpr std::uint8_t kScanQ = 0x10;
inline constexpr std::uint8_t kScanW = 0x11;
inline constexpr std::uint8_t kScanE = 0x12;
inline constexpr std::uint8_t kScanR = 0x13;
inline constexpr std::uint8_t kScanT = 0x14;
inline constexpr std::uint8_t kScanY = 0x15;
inline constexpr std::uint8_t kScanU = 0x16;
inline constexpr std::uint8_t kScanI = 0x17;
inline constexpr std::uint8_t kScanO = 0x18;
inline constexpr std::uint8_t kScanP = 0x19;
inline constexpr std::uint8_t kScanLeftBracket = 0x1A;
inline constexpr std::uint8_t kScanRightBracket = 0x1B;
inline constexpr std::uint8_t kScanEnter = 0x1C;
inline constexpr std::uint8_t kScanA = 0x1E;
inline constexpr std::uint8_t kScanS = 0x1F;
inline constexpr std::uint8_t kScanD = 0x20;
inline constexpr std::uint8_t kScanF = 0x21;
inline constexpr std::uint8_t kScanG = 0x22;
inline constexpr std::uint8_t kScanH = 0x23;
inline constexpr std::uint8_t kScanJ = 0x24;
inline constexpr std::uint8_t kScanK = 0x25;
inline constexpr std::uint8_t kScanL = 0x26;
inline constexpr std::uint8_t kScanSemicolon = 0x27;
inline constexpr std::uint8_t kScanQuote = 0x28;
inline constexpr std::uint8_t kScanBackquote = 0x29;
inline constexpr std::uint8_t kScanBackslash = 0x2B;
inline constexpr std::uint8_t kScanZ = 0x2C;
inline constexpr std::uint8_t kScanX = 0x2D;
inline constexpr std::uint8_t kScanC = 0x2E;
inline constexpr std::uint8_t kScanV = 0x2F;
inline constexpr std::uint8_t kScanB = 0x30;
inline constexpr std::uint8_t kScanN = 0x31;
inline constexpr std::uint8_t kScanM = 0x32;
inline constexpr std::uint8_t kScanComma = 0x33;
inline constexpr std::uint8_t kScanPeriod = 0x34;
inline constexpr std::uint8_t kScanSlash = 0x35;
inline constexpr std::uint8_t kScanSpace = 0x39;
inline constexpr std::uint8_t kScanF1 = 0x3B;
inline constexpr std::uint8_t kScanF2 = 0x3C;
inline constexpr std::uint8_t kScanF3 = 0x3D;
inline constexpr std::uint8_t kScanF4 = 0x3E;
inline constexpr std::uint8_t kScanF5 = 0x3F;
inline constexpr std::uint8_t kScanF6 = 0x40;
inline constexpr std::uint8_t kScanF7 = 0x41;
inline constexpr std::uint8_t kScanF8 = 0x42;
inline constexpr std::uint8_t kScanF9 = 0x43;
inline constexpr std::uint8_t kScanF10 = 0x44;
inline constexpr std::uint8_t kScanHome = 0x47;
inline constexpr std::uint8_t kScanUp = 0x48;
inline constexpr std::uint8_t kScanPgUp = 0x49;
inline constexpr std::uint8_t kScanLeft = 0x4B;
inline constexpr std::uint8_t kScanCenter = 0x4C;  // keypad 5
inline constexpr std::uint8_t kScanRight = 0x4D;
inline constexpr std::uint8_t kScanKeypadPlus = 0x4E;
inline constexpr std::uint8_t kScanEnd = 0x4F;
inline constexpr std::uint8_t kScanDown = 0x50;
inline constexpr std::uint8_t kScanPgDn = 0x51;
inline constexpr std::uint8_t kScanIns = 0x52;
inline constexpr std::uint8_t kScanDel = 0x53;
inline constexpr std::uint8_t kScanShiftF1 = 0x54;
inline constexpr std::uint8_t kScanShiftF2 = 0x55;
inline constexpr std::uint8_t kScanShiftF3 = 0x56;
inline constexpr std::uint8_t kScanShiftF4 = 0x57;
inline constexpr std::uint8_t kScanShiftF5 = 0x58;
inline constexpr std::uint8_t kScanShiftF6 = 0x59;
inline constexpr std::uint8_t kScanShiftF7 = 0x5A;
inline constexpr std::uint8_t kScanShiftF8 = 0x5B;
inline constexpr std::uint8_t kScanShiftF9 = 0x5C;
inline constexpr std::uint8_t kScanShiftF10 = 0x5D;
inline constexpr std::uint8_t kScanCtrlF1 = 0x5E;
inline constexpr std::uint8_t kScanCtrlF2 = 0x5F;
inline constexpr std::uint8_t kScanCtrlF3 = 0x60;
inline constexpr std::uint8_t kScanCtrlF4 = 0x61;
inline constexpr std::uint8_t kScanCtrlF5 = 0x62;
inline constexpr std::uint8_t kScanCtrlF6 = 0x63;
inline constexpr std::uint8_t kScanCtrlF7 = 0x64;
inline constexpr std::uint8_t kScanCtrlF8 = 0x65;
inline constexpr std::uint8_t kScanCtrlF9 = 0x66;
inline constexpr std::uint8_t kScanCtrlF10 = 0x67;
inline constexpr std::uint8_t kScanAltF1 = 0x68;
inline constexpr std::uint8_t kScanAltF2 = 0x69;
inline constexpr std::uint8_t kScanAltF3 = 0x6A;
inline constexpr std::uint8_t kScanAltF4 = 0x6B;
inline constexpr std::uint8_t kScanAltF5 = 0x6C;
inline constexpr std::uint8_t kScanAltF6 = 0x6D;
inline constexpr std::uint8_t kScanAltF7 = 0x6E;
inline constexpr std::uint8_t kScanAltF8 = 0x6F;
inline constexpr std::uint8_t kScanAltF9 = 0x70;
inline constexpr std::uint8_t kScanAltF10 = 0x71;
inline constexpr std::uint8_t kScanCtrlPrtSc = 0x72;
inline constexpr std::uint8_t kScanCtrlLeft = 0x73;
inline constexpr std::uint8_t kScanCtrlRight = 0x74;
inline constexpr std::uint8_t kScanCtrlEnd = 0x75;
inline constexpr std::uint8_t kScanCtrlPgDn = 0x76;
inline constexpr std::uint8_t kScanCtrlHome = 0x77;
inline constexpr std::uint8_t kScanAlt1 = 0x78;
inline constexpr std::uint8_t kScanAlt2 = 0x79;
inline constexpr std::uint8_t kScanAlt3 = 0x7A;
inline constexpr std::uint8_t kScanAlt4 = 0x7B;
inline constexpr std::uint8_t kScanAlt5 = 0x7C;
inline constexpr std::uint8_t kScanAlt6 = 0x7D;
inline constexpr std::uint8_t kScanAlt7 = 0x7E;
inline constexpr std::uint8_t kScanAlt8 = 0x7F;
inline constexpr std::uint8_t kScanAlt9 = 0x80;
inline constexpr std::uint8_t kScanAlt0 = 0x81;
inline constexpr std::uint8_t kScanAltMinus = 0x82;
inline constexpr std::uint8_t kScanAltEquals = 0x83;
inline constexpr std::uint8_t kScanCtrlPgUp = 0x84;
inline constexpr std::uint8_t kScanF11 = 0x85;
inline constexpr std::uint8_t kScanF12 = 0x86;
inline constexpr std::uint8_t kScanShiftF11 = 0x87;
inline constexpr std::uint8_t kScanShiftF12 = 0x88;
inline constexpr std::uint8_t kScanCtrlF11 = 0x89;
inline constexpr std::uint8_t kScanCtrlF12 = 0x8A;
inline constexpr std::uint8_t kScanAltF11 = 0x8B;
inline constexpr std::uint8_t kScanAltF12 = 0x8C;
inline constexpr std::uint8_t kScanCtrlUp = 0x8D;
inline constexpr std::uint8_t kScanCtrlDown = 0x91;
inline constexpr std::uint8_t kScanCtrlIns = 0x92;
inline constexpr std::uint8_t kScanCtrlDel = 0x93;
inline constexpr std::uint8_t kScanCtrlTab = 0x94;
inline constexpr std::uint8_t kScanAltHome = 0x97;
inline constexpr std::uint8_t kScanAltUp = 0x98;
inline constexpr std::uint8_t kScanAltPgUp = 0x99;
inline constexpr std::uint8_t kScanAltLeft = 0x9B;
inline constexpr std::uint8_t kScanAltRight = 0x9D;
inline constexpr std::uint8_t kScanAltEnd = 0x9F;
inline constexpr std::uint8_t kScanAltDown = 0xA0;
inline constexpr std::uint8_t kScanAltPgDn = 0xA1;
inline constexpr std::uint8_t kScanAltIns = 0xA2;
inline constexpr std::uint8_t kScanAltDel = 0xA3;
inline constexpr std::uint8_t kScanAltTab = 0xA5;

// The letter keys A to Z.
inline constexpr std::uint8_t kScanLetters[26] = {
    kScanA, kScanB, kScanC, kScanD, kScanE, kScanF, kScanG, kScanH, kScanI,
    kScanJ, kScanK, kScanL, kScanM, kScanN, kScanO, kScanP, kScanQ, kScanR,
    kScanS, kScanT, kScanU, kScanV, kScanW, kScanX, kScanY, kScanZ};

}  // namespace platform::bios
