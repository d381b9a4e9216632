/*
 * Tests how a keystroke becomes a flag and how flags are cleared again. Press queues a key and
 * calls ReadKeyFlags, which fetches it through NextKey and records it in the state behind Keys();
 * SetFlags then lists the flags that are up. That state outlives a read and a test, so SetUp
 * clears it, and a loop that judges keys singly has to clear it between them.
 */
#include "editor/keys/key_flags.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/console.h"

namespace {

using namespace keys;
using namespace platform::bios;

// The key source is a plain function without an object of its own, so the queue has to be
// reachable from outside the fixture. The static is built on first use.
std::deque<platform::BiosKey>& PendingKeys() {
    static std::deque<platform::BiosKey> keys;
    return keys;
}

// Needs a queued key: front() on an empty deque is undefined. Press keeps to this by queuing one
// key for one read.
platform::BiosKey NextKey() {
    platform::BiosKey key = PendingKeys().front();
    PendingKeys().pop_front();
    return key;
}

class KeyFlagsTest : public ::testing::Test {
  protected:
    // Flags left by an earlier test would show up in SetFlags, so they are cleared before the
    // first Press.
    void SetUp() override {
        platform::SetKeySourceForTesting(&NextKey);
        ClearAllKeys();
    }
    void TearDown() override {
        platform::SetKeySourceForTesting(nullptr);
        PendingKeys().clear();
    }

    static void Press(platform::BiosKey key) {
        PendingKeys().push_back(key);
        ReadKeyFlags();
    }

    // Returns the indices in ascending order, so an expected list must follow the flag numbers and
    // not the order of the key presses.
    static std::vector<int> SetFlags() {
        std::vector<int> set;
        for (int index = 0; index < kKeyFlagCount; ++index) {
            if (Keys().KeyFlags[static_cast<std::size_t>(index)] != 0) set.push_back(index);
        }
        return set;
    }
};

// Flag indices start at 0, so -1 cannot be mistaken for one.
constexpr int kNone = -1;
constexpr std::uint8_t kUnknownScan = 0xFF;  // no key has it

// One key and the full effect expected of it. LastKeyCode is the character for ordinary keys and
// the scan code for extended ones, for instance 'a' for the letter and kScanUp for the Up arrow.
struct KeyCase {
    platform::BiosKey Key;
    int Flag;  // kNone: no flag besides KeyPrintable
    bool Printable;
    std::uint8_t LastKeyCode;
};

TEST_F(KeyFlagsTest, EachKeySetsItsFlagAndCode) {
    // Space is the one listed key with both a flag and KeyPrintable; the national letter and the
    // unknown scan code yield neither, yet still set LastKeyCode.
    const KeyCase cases[] = {
        // Ordinary keys: the character decides, Ctrl splits 08h, 09h and 0Dh.
        {{kCharTab, kScanTab, false}, KeyTab, false, kCharTab},
        {{kCharTab, kScanI, true}, KeyCtrlI, false, kCharTab},
        {{kCharBackspace, kScanBackspace, false}, KeyBackspace, false, kCharBackspace},
        {{kCharBackspace, kScanH, true}, KeyCtrlH, false, kCharBackspace},
        {{kCharEnter, kScanEnter, false}, KeyEnter, false, kCharEnter},
        {{kCharEnter, kScanM, true}, KeyCtrlM, false, kCharEnter},
        {{kCharCtrlEnter, kScanEnter, true}, KeyCtrlJ, false, kCharCtrlEnter},  // Ctrl+Enter
        {{kCharEsc, kScanEsc, false}, KeyEsc, false, kCharEsc},
        {{kCharSpace, kScanSpace, false}, KeySpace, true, kCharSpace},
        {{'a', kScanA, false}, kNone, true, 'a'},
        {{'~', kScanBackquote, false}, kNone, true, '~'},
        {{0x82, kScanQ, false}, kNone, false, 0x82},  // national letter
        {{kCharCtrlBackspace, kScanBackspace, false}, KeyCtrlBackspace, false, kCharCtrlBackspace},
        {{CtrlChar('A'), kScanA, true}, KeyCtrlA, false, CtrlChar('A')},
        {{CtrlChar('D'), kScanD, true}, KeyCtrlD, false, CtrlChar('D')},
        {{CtrlChar('S'), kScanS, true}, KeyCtrlS, false, CtrlChar('S')},
        {{CtrlChar('Z'), kScanZ, true}, KeyCtrlZ, false, CtrlChar('Z')},
        // Extended keys: the scan code decides, keypad and grey keys alike.
        {{kCharExtended, kScanUp, false}, KeyUp, false, kScanUp},
        {{kCharGreyExtended, kScanUp, false}, KeyUp, false, kScanUp},
        {{kCharGreyExtended, kScanDown, false}, KeyDown, false, kScanDown},
        {{kCharExtended, kScanLeft, false}, KeyLeft, false, kScanLeft},
        {{kCharExtended, kScanRight, false}, KeyRight, false, kScanRight},
        {{kCharGreyExtended, kScanPgUp, false}, KeyPgUp, false, kScanPgUp},
        {{kCharGreyExtended, kScanPgDn, false}, KeyPgDn, false, kScanPgDn},
        {{kCharGreyExtended, kScanHome, false}, KeyHome, false, kScanHome},
        {{kCharGreyExtended, kScanEnd, false}, KeyEnd, false, kScanEnd},
        {{kCharGreyExtended, kScanDel, false}, KeyDel, false, kScanDel},
        {{kCharGreyExtended, kScanIns, false}, KeyIns, false, kScanIns},
        {{kCharGreyExtended, kScanCtrlPgUp, true}, KeyCtrlPgUp, false, kScanCtrlPgUp},
        {{kCharGreyExtended, kScanCtrlPgDn, true}, KeyCtrlPgDn, false, kScanCtrlPgDn},
        {{kCharGreyExtended, kScanCtrlDel, true}, KeyCtrlDel, false, kScanCtrlDel},
        {{kCharGreyExtended, kScanCtrlUp, true}, KeyCtrlUp, false, kScanCtrlUp},
        {{kCharExtended, kScanAltUp, false}, KeyAltUp, false, kScanAltUp},
        {{kCharExtended, kScanAltIns, false}, KeyAltIns, false, kScanAltIns},
        {{kCharExtended, kScanF1, false}, KeyF1, false, kScanF1},
        {{kCharExtended, kScanF5, false}, KeyF5, false, kScanF5},
        {{kCharExtended, kScanF10, false}, KeyF10, false, kScanF10},
        {{kCharExtended, kScanF11, false}, KeyF11, false, kScanF11},
        {{kCharExtended, kScanF12, false}, KeyF12, false, kScanF12},
        {{kCharExtended, kScanCtrlF1, true}, KeyCtrlF1, false, kScanCtrlF1},
        {{kCharExtended, kScanCtrlF12, true}, KeyCtrlF12, false, kScanCtrlF12},
        {{kCharExtended, kScanAltF7, false}, KeyAltF7, false, kScanAltF7},
        {{kCharExtended, kScanAltF12, false}, KeyAltF12, false, kScanAltF12},
        {{kCharExtended, kScanShiftF1, false}, KeyShiftF1, false, kScanShiftF1},
        {{kCharExtended, kScanShiftF12, false}, KeyShiftF12, false, kScanShiftF12},
        {{kCharExtended, kScanA, false}, KeyAltA, false, kScanA},
        {{kCharExtended, kScanX, false}, KeyAltX, false, kScanX},
        {{kCharExtended, kScanZ, false}, KeyAltZ, false, kScanZ},
        {{kCharExtended, kScanAlt1, false}, KeyAlt1, false, kScanAlt1},
        {{kCharExtended, kScanAlt9, false}, KeyAlt9, false, kScanAlt9},
        {{kCharExtended, kScanAlt0, false}, KeyAlt0, false, kScanAlt0},
        {{kCharExtended, kScanCtrlPrtSc, true}, KeyCtrlPrtSc, false, kScanCtrlPrtSc},
        {{kCharExtended, kScanBackspace, false}, KeyAltBackspace, false, kScanBackspace},
        {{kCharExtended, kScanEnter, false}, KeyAltEnter, false, kScanEnter},
        {{kCharExtended, kScanEsc, false}, KeyAltEsc, false, kScanEsc},
        {{kCharExtended, kScanAltTab, false}, KeyAltTab, false, kScanAltTab},
        {{kCharExtended, kScanCtrlTab, true}, KeyCtrlTab, false, kScanCtrlTab},
        {{kCharExtended, kUnknownScan, false}, kNone, false, kUnknownScan},  // unknown scan code
    };
    for (const KeyCase& c : cases) {
        // Reading adds to the flags already up, so those of the previous case must go first.
        ClearAllKeys();
        Press(c.Key);
        std::vector<int> expected;
        // The flag goes in before KeyPrintable to match the index order of SetFlags; Space, which
        // expects both, depends on it.
        if (c.Flag != kNone) expected.push_back(c.Flag);
        if (c.Printable) expected.push_back(KeyPrintable);
        // The int conversions make the bytes print as numbers; a std::uint8_t would be streamed as
        // a character.
        const auto where = ::testing::Message() << "character " << int{c.Key.Character} << " scan "
                                                << int{c.Key.Scan} << " ctrl " << c.Key.Ctrl;
        EXPECT_EQ(SetFlags(), expected) << where;
        EXPECT_EQ(Keys().LastKeyCode, c.LastKeyCode) << where;
    }
}

TEST_F(KeyFlagsTest, ReadingClearsNothing) {
    Press({kCharExtended, kScanUp, false});
    Press({CtrlChar('D'), kScanD, true});
    EXPECT_TRUE(KeySet(KeyUp));
    EXPECT_TRUE(KeySet(KeyCtrlD));
    // The flags add up, but LastKeyCode holds just the latest key.
    EXPECT_EQ(LastKeyCode(), CtrlChar('D'));
}

TEST_F(KeyFlagsTest, ClearTurnKeysKeepsTheCommandFlags) {
    const platform::BiosKey presses[] = {
        {CtrlChar('D'), kScanD, true},           {kCharExtended, kScanF1, false},
        {kCharExtended, kScanF10, false},        {kCharExtended, kScanF11, false},
        {kCharExtended, kScanUp, false},         {kCharExtended, kScanCtrlDel, true},
        {kCharExtended, kScanAltUp, false},      {kCharEsc, kScanEsc, false},
        {kCharEnter, kScanEnter, false},         {kCharSpace, kScanSpace, false},
        {kCharBackspace, kScanBackspace, false}, {kCharTab, kScanTab, false},
        {kCharExtended, kScanX, false},          {kCharExtended, kScanAltF7, false},
        {kCharExtended, kScanCtrlPrtSc, true},   {kCharCtrlBackspace, kScanBackspace, false},
    };
    for (const platform::BiosKey& key : presses)
        Press(key);
    ClearTurnKeys();
    // Sixteen keys were pressed and seven flags stay. F1, F10, Up, Ctrl+Del, Esc, Enter, Space,
    // Backspace and Tab are gone, and so is the KeyPrintable that Space had set. F11 stays
    // although F1 and F10 go, and Alt+Up stays although Up goes, so a key cannot be judged by its
    // group.
    EXPECT_EQ(SetFlags(), (std::vector<int>{KeyF11, KeyAltF7, KeyAltX, KeyCtrlD, KeyAltUp,
                                            KeyCtrlPrtSc, KeyCtrlBackspace}));
    // The last key read was Ctrl+Backspace, whose code is not 32, so ClearTurnKeys itself put 32
    // there.
    EXPECT_EQ(LastKeyCode(), 32);
    ClearAllKeys();
    EXPECT_TRUE(SetFlags().empty());
    EXPECT_EQ(LastKeyCode(), 32);
}

TEST_F(KeyFlagsTest, ClearKeyClearsOneFlag) {
    Press({CtrlChar('D'), kScanD, true});
    Press({kCharExtended, kScanX, false});
    ClearKey(KeyCtrlD);
    EXPECT_EQ(SetFlags(), (std::vector<int>{KeyAltX}));
}

}  // namespace
