#include "editor/keys/key_flags.h"

#include "platform/console.h"

namespace keys {
namespace {

constexpr int kNoFlag = -1;

struct ScanFlag {
    std::uint8_t scan;
    KeyIndex flag;
};

// Scan codes of the extended keys: function keys, Alt letters and digits, the cursor block
// plain, with Ctrl and with Alt, and the few Ctrl and Alt keys that have a code of their own.
constexpr ScanFlag kScanFlags[] = {
    {0x3B, KeyF1},       {0x3C, KeyF2},        {0x3D, KeyF3},        {0x3E, KeyF4},
    {0x3F, KeyF5},       {0x40, KeyF6},        {0x41, KeyF7},        {0x42, KeyF8},
    {0x43, KeyF9},       {0x44, KeyF10},       {0x85, KeyF11},       {0x86, KeyF12},
    {0x5E, KeyCtrlF1},   {0x5F, KeyCtrlF2},    {0x60, KeyCtrlF3},    {0x61, KeyCtrlF4},
    {0x62, KeyCtrlF5},   {0x63, KeyCtrlF6},    {0x64, KeyCtrlF7},    {0x65, KeyCtrlF8},
    {0x66, KeyCtrlF9},   {0x67, KeyCtrlF10},   {0x89, KeyCtrlF11},   {0x8A, KeyCtrlF12},
    {0x68, KeyAltF1},    {0x69, KeyAltF2},     {0x6A, KeyAltF3},     {0x6B, KeyAltF4},
    {0x6C, KeyAltF5},    {0x6D, KeyAltF6},     {0x6E, KeyAltF7},     {0x6F, KeyAltF8},
    {0x70, KeyAltF9},    {0x71, KeyAltF10},    {0x8B, KeyAltF11},    {0x8C, KeyAltF12},
    {0x54, KeyShiftF1},  {0x55, KeyShiftF2},   {0x56, KeyShiftF3},   {0x57, KeyShiftF4},
    {0x58, KeyShiftF5},  {0x59, KeyShiftF6},   {0x5A, KeyShiftF7},   {0x5B, KeyShiftF8},
    {0x5C, KeyShiftF9},  {0x5D, KeyShiftF10},  {0x87, KeyShiftF11},  {0x88, KeyShiftF12},
    {0x1E, KeyAltA},     {0x30, KeyAltB},      {0x2E, KeyAltC},      {0x20, KeyAltD},
    {0x12, KeyAltE},     {0x21, KeyAltF},      {0x22, KeyAltG},      {0x23, KeyAltH},
    {0x17, KeyAltI},     {0x24, KeyAltJ},      {0x25, KeyAltK},      {0x26, KeyAltL},
    {0x32, KeyAltM},     {0x31, KeyAltN},      {0x18, KeyAltO},      {0x19, KeyAltP},
    {0x10, KeyAltQ},     {0x13, KeyAltR},      {0x1F, KeyAltS},      {0x14, KeyAltT},
    {0x16, KeyAltU},     {0x2F, KeyAltV},      {0x11, KeyAltW},      {0x2D, KeyAltX},
    {0x15, KeyAltY},     {0x2C, KeyAltZ},      {0x78, KeyAlt1},      {0x79, KeyAlt2},
    {0x7A, KeyAlt3},     {0x7B, KeyAlt4},      {0x7C, KeyAlt5},      {0x7D, KeyAlt6},
    {0x7E, KeyAlt7},     {0x7F, KeyAlt8},      {0x80, KeyAlt9},      {0x81, KeyAlt0},
    {0x48, KeyUp},       {0x50, KeyDown},      {0x4B, KeyLeft},      {0x4D, KeyRight},
    {0x49, KeyPgUp},     {0x51, KeyPgDn},      {0x47, KeyHome},      {0x4F, KeyEnd},
    {0x53, KeyDel},      {0x52, KeyIns},       {0x8D, KeyCtrlUp},    {0x91, KeyCtrlDown},
    {0x73, KeyCtrlLeft}, {0x74, KeyCtrlRight}, {0x84, KeyCtrlPgUp},  {0x76, KeyCtrlPgDn},
    {0x77, KeyCtrlHome}, {0x75, KeyCtrlEnd},   {0x93, KeyCtrlDel},   {0x92, KeyCtrlIns},
    {0x98, KeyAltUp},    {0xA0, KeyAltDown},   {0x9B, KeyAltLeft},   {0x9D, KeyAltRight},
    {0x99, KeyAltPgUp},  {0xA1, KeyAltPgDn},   {0x97, KeyAltHome},   {0x9F, KeyAltEnd},
    {0xA3, KeyAltDel},   {0xA2, KeyAltIns},    {0x72, KeyCtrlPrtSc}, {0x0E, KeyAltBackspace},
    {0x1C, KeyAltEnter}, {0x01, KeyAltEsc},    {0xA5, KeyAltTab},    {0x94, KeyCtrlTab},
};

int FlagOfScan(std::uint8_t scan) {
    for (const ScanFlag& entry : kScanFlags) {
        if (entry.scan == scan) return entry.flag;
    }
    return kNoFlag;
}

int FlagOfCharacter(std::uint8_t character, bool ctrl) {
    switch (character) {
        case 0x1B:
            return KeyEsc;
        case 0x20:
            return KeySpace;
        case 0x08:
            return ctrl ? KeyCtrlH : KeyBackspace;
        case 0x09:
            return ctrl ? KeyCtrlI : KeyTab;
        case 0x0D:
            return ctrl ? KeyCtrlM : KeyEnter;
        case 0x7F:
            return KeyCtrlBackspace;
        default:
            break;
    }
    if (character >= 0x01 && character <= 0x1A) return KeyCtrlA + (character - 0x01);
    return kNoFlag;
}

void Set(int flag) {
    if (flag != kNoFlag) Keys().KeyFlags[static_cast<std::size_t>(flag)] = 1;
}

void Clear(int first, int last) {
    for (int index = first; index <= last; ++index)
        Keys().KeyFlags[static_cast<std::size_t>(index)] = 0;
}

}  // namespace

KeyState& Keys() {
    static KeyState state;
    return state;
}

void ReadKeyFlags() {
    const platform::BiosKey key = platform::ReadKey();
    KeyState& state = Keys();
    state.LastKeyCode = key.character;
    if (key.character >= 0x20 && key.character <= 0x7E) Set(KeyPrintable);
    if (key.character == 0x00 || key.character == 0xE0) {
        state.LastKeyCode = key.scan;
        Set(FlagOfScan(key.scan));
    } else {
        Set(FlagOfCharacter(key.character, key.ctrl));
    }
}

void ClearTurnKeys() {
    Clear(KeyF1, KeyF10);
    Clear(KeyUp, KeyCtrlIns);
    Clear(KeyEsc, KeyTab);
    Clear(KeyPrintable, KeyPrintable);
    Keys().LastKeyCode = 32;
}

void ClearAllKeys() {
    Keys().KeyFlags.fill(0);
    Keys().LastKeyCode = 32;
}

bool KeySet(KeyIndex index) {
    return Keys().KeyFlags[static_cast<std::size_t>(index)] != 0;
}

void ClearKey(KeyIndex index) {
    Keys().KeyFlags[static_cast<std::size_t>(index)] = 0;
}

}  // namespace keys
