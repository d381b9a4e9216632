/*
 * Turns one keystroke into entries of a flag array that key handlers test later. ReadKeyFlags
 * waits for the key, then finds its flag by scan code for an extended key and by character for an
 * ordinary one. The flags live in the single KeyState behind Keys() and add up over several reads
 * until a clear function resets them. Lookup and clearing both use index arithmetic, so they
 * depend on the order of KeyIndex.
 */
#include "editor/keys/key_flags.h"

#include "platform/bios_keys.h"
#include "platform/console.h"

namespace keys {
namespace {

using namespace platform::bios;

// Outside KeyIndex, which starts at 0, so it can't be mistaken for KeyF1.
constexpr int kNoFlag = -1;

// Pairs a scan code with the flag it sets; the pairs are looked up for extended keys only.
struct ScanFlag {
    std::uint8_t Scan;
    KeyIndex Flag;
};

// Scan codes of the extended keys: function keys, Alt letters and digits, the cursor block
// plain, with Ctrl and with Alt, and the few Ctrl and Alt keys that have a code of their own.
constexpr ScanFlag kScanFlags[] = {
    {kScanF1, KeyF1},
    {kScanF2, KeyF2},
    {kScanF3, KeyF3},
    {kScanF4, KeyF4},
    {kScanF5, KeyF5},
    {kScanF6, KeyF6},
    {kScanF7, KeyF7},
    {kScanF8, KeyF8},
    {kScanF9, KeyF9},
    {kScanF10, KeyF10},
    {kScanF11, KeyF11},
    {kScanF12, KeyF12},
    {kScanCtrlF1, KeyCtrlF1},
    {kScanCtrlF2, KeyCtrlF2},
    {kScanCtrlF3, KeyCtrlF3},
    {kScanCtrlF4, KeyCtrlF4},
    {kScanCtrlF5, KeyCtrlF5},
    {kScanCtrlF6, KeyCtrlF6},
    {kScanCtrlF7, KeyCtrlF7},
    {kScanCtrlF8, KeyCtrlF8},
    {kScanCtrlF9, KeyCtrlF9},
    {kScanCtrlF10, KeyCtrlF10},
    {kScanCtrlF11, KeyCtrlF11},
    {kScanCtrlF12, KeyCtrlF12},
    {kScanAltF1, KeyAltF1},
    {kScanAltF2, KeyAltF2},
    {kScanAltF3, KeyAltF3},
    {kScanAltF4, KeyAltF4},
    {kScanAltF5, KeyAltF5},
    {kScanAltF6, KeyAltF6},
    {kScanAltF7, KeyAltF7},
    {kScanAltF8, KeyAltF8},
    {kScanAltF9, KeyAltF9},
    {kScanAltF10, KeyAltF10},
    {kScanAltF11, KeyAltF11},
    {kScanAltF12, KeyAltF12},
    {kScanShiftF1, KeyShiftF1},
    {kScanShiftF2, KeyShiftF2},
    {kScanShiftF3, KeyShiftF3},
    {kScanShiftF4, KeyShiftF4},
    {kScanShiftF5, KeyShiftF5},
    {kScanShiftF6, KeyShiftF6},
    {kScanShiftF7, KeyShiftF7},
    {kScanShiftF8, KeyShiftF8},
    {kScanShiftF9, KeyShiftF9},
    {kScanShiftF10, KeyShiftF10},
    {kScanShiftF11, KeyShiftF11},
    {kScanShiftF12, KeyShiftF12},
    {kScanA, KeyAltA},
    {kScanB, KeyAltB},
    {kScanC, KeyAltC},
    {kScanD, KeyAltD},
    {kScanE, KeyAltE},
    {kScanF, KeyAltF},
    {kScanG, KeyAltG},
    {kScanH, KeyAltH},
    {kScanI, KeyAltI},
    {kScanJ, KeyAltJ},
    {kScanK, KeyAltK},
    {kScanL, KeyAltL},
    {kScanM, KeyAltM},
    {kScanN, KeyAltN},
    {kScanO, KeyAltO},
    {kScanP, KeyAltP},
    {kScanQ, KeyAltQ},
    {kScanR, KeyAltR},
    {kScanS, KeyAltS},
    {kScanT, KeyAltT},
    {kScanU, KeyAltU},
    {kScanV, KeyAltV},
    {kScanW, KeyAltW},
    {kScanX, KeyAltX},
    {kScanY, KeyAltY},
    {kScanZ, KeyAltZ},
    {kScanAlt1, KeyAlt1},
    {kScanAlt2, KeyAlt2},
    {kScanAlt3, KeyAlt3},
    {kScanAlt4, KeyAlt4},
    {kScanAlt5, KeyAlt5},
    {kScanAlt6, KeyAlt6},
    {kScanAlt7, KeyAlt7},
    {kScanAlt8, KeyAlt8},
    {kScanAlt9, KeyAlt9},
    {kScanAlt0, KeyAlt0},
    {kScanUp, KeyUp},
    {kScanDown, KeyDown},
    {kScanLeft, KeyLeft},
    {kScanRight, KeyRight},
    {kScanPgUp, KeyPgUp},
    {kScanPgDn, KeyPgDn},
    {kScanHome, KeyHome},
    {kScanEnd, KeyEnd},
    {kScanDel, KeyDel},
    {kScanIns, KeyIns},
    {kScanCtrlUp, KeyCtrlUp},
    {kScanCtrlDown, KeyCtrlDown},
    {kScanCtrlLeft, KeyCtrlLeft},
    {kScanCtrlRight, KeyCtrlRight},
    {kScanCtrlPgUp, KeyCtrlPgUp},
    {kScanCtrlPgDn, KeyCtrlPgDn},
    {kScanCtrlHome, KeyCtrlHome},
    {kScanCtrlEnd, KeyCtrlEnd},
    {kScanCtrlDel, KeyCtrlDel},
    {kScanCtrlIns, KeyCtrlIns},
    {kScanAltUp, KeyAltUp},
    {kScanAltDown, KeyAltDown},
    {kScanAltLeft, KeyAltLeft},
    {kScanAltRight, KeyAltRight},
    {kScanAltPgUp, KeyAltPgUp},
    {kScanAltPgDn, KeyAltPgDn},
    {kScanAltHome, KeyAltHome},
    {kScanAltEnd, KeyAltEnd},
    {kScanAltDel, KeyAltDel},
    {kScanAltIns, KeyAltIns},
    {kScanCtrlPrtSc, KeyCtrlPrtSc},
    {kScanBackspace, KeyAltBackspace},
    {kScanEnter, KeyAltEnter},
    {kScanEsc, KeyAltEsc},
    {kScanAltTab, KeyAltTab},
    {kScanCtrlTab, KeyCtrlTab},
};

// Searches the table in order, so the first match wins. A scan code that isn't listed sets no
// flag, yet ReadKeyFlags still records it in LastKeyCode.
int FlagOfScan(std::uint8_t scan) {
    for (const ScanFlag& entry : kScanFlags) {
        if (entry.Scan == scan) return entry.Flag;
    }
    return kNoFlag;
}

int FlagOfCharacter(std::uint8_t character, bool ctrl) {
    switch (character) {
        case kCharEsc:
            return KeyEsc;
        case kCharSpace:
            return KeySpace;
        case kCharBackspace:
            return ctrl ? KeyCtrlH : KeyBackspace;
        case kCharTab:
            return ctrl ? KeyCtrlI : KeyTab;
        case kCharEnter:
            return ctrl ? KeyCtrlM : KeyEnter;
        case kCharCtrlBackspace:
            return KeyCtrlBackspace;
        default:
            break;
    }
    // Works because KeyCtrlA to KeyCtrlZ are consecutive: Ctrl+C is code 3, two past Ctrl+A, which
    // gives 84 + 2 = 86, KeyCtrlC.
    if (character >= kCharCtrlA && character <= kCharCtrlZ)
        return KeyCtrlA + (character - kCharCtrlA);
    // Letters, digits and punctuation have no flag of their own; KeyPrintable and LastKeyCode
    // stand for them.
    return kNoFlag;
}

// The check matters: kNoFlag cast to size_t would index far outside the array.
void Set(int flag) {
    if (flag != kNoFlag) Keys().KeyFlags[static_cast<std::size_t>(flag)] = 1;
}

// Both ends are included, and the range follows the numeric order of KeyIndex.
void Clear(int first, int last) {
    for (int index = first; index <= last; ++index)
        Keys().KeyFlags[static_cast<std::size_t>(index)] = 0;
}

}  // namespace

// The static is created on the first call, and every caller shares and may change this one
// instance.
KeyState& Keys() {
    static KeyState state;
    return state;
}

void ReadKeyFlags() {
    const platform::BiosKey key = platform::ReadKey();
    KeyState& state = Keys();
    state.LastKeyCode = key.Character;
    // Independent of the lookup below, so a space sets both KeyPrintable and KeySpace.
    if (IsPrintableChar(key.Character)) Set(KeyPrintable);
    if (IsExtendedChar(key.Character)) {
        // Replaces the character stored above. A scan code and a character can have the same
        // value, so LastKeyCode alone doesn't tell which kind of key was read.
        state.LastKeyCode = key.Scan;
        Set(FlagOfScan(key.Scan));
    } else {
        Set(FlagOfCharacter(key.Character, key.Ctrl));
    }
}

// Clears index ranges 0-9, 110-129 and 140-144 plus KeyPrintable. A key added to KeyIndex inside
// or between these ranges changes what is cleared; F11, at index 10, lies just outside the first.
void ClearTurnKeys() {
    Clear(KeyF1, KeyF10);
    Clear(KeyUp, KeyCtrlIns);
    Clear(KeyEsc, KeyTab);
    Clear(KeyPrintable, KeyPrintable);
    // The same value a fresh KeyState starts with.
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
