#include "editor/keys/key_flags.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/console.h"

namespace {

using namespace keys;

std::deque<platform::BiosKey>& PendingKeys() {
    static std::deque<platform::BiosKey> keys;
    return keys;
}

platform::BiosKey NextKey() {
    platform::BiosKey key = PendingKeys().front();
    PendingKeys().pop_front();
    return key;
}

class KeyFlagsTest : public ::testing::Test {
  protected:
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

    static std::vector<int> SetFlags() {
        std::vector<int> set;
        for (int index = 0; index < kKeyFlagCount; ++index) {
            if (Keys().KeyFlags[static_cast<std::size_t>(index)] != 0) set.push_back(index);
        }
        return set;
    }
};

constexpr int kNone = -1;

struct KeyCase {
    platform::BiosKey key;
    int flag;  // kNone: no flag besides KeyPrintable
    bool printable;
    std::uint8_t lastKeyCode;
};

TEST_F(KeyFlagsTest, EachKeySetsItsFlagAndCode) {
    const KeyCase cases[] = {
        // Ordinary keys: the character decides, Ctrl splits 08h, 09h and 0Dh.
        {{0x09, 0x0F, false}, KeyTab, false, 0x09},
        {{0x09, 0x17, true}, KeyCtrlI, false, 0x09},
        {{0x08, 0x0E, false}, KeyBackspace, false, 0x08},
        {{0x08, 0x23, true}, KeyCtrlH, false, 0x08},
        {{0x0D, 0x1C, false}, KeyEnter, false, 0x0D},
        {{0x0D, 0x32, true}, KeyCtrlM, false, 0x0D},
        {{0x0A, 0x1C, true}, KeyCtrlJ, false, 0x0A},  // Ctrl+Enter
        {{0x1B, 0x01, false}, KeyEsc, false, 0x1B},
        {{0x20, 0x39, false}, KeySpace, true, 0x20},
        {{0x61, 0x1E, false}, kNone, true, 0x61},
        {{0x7E, 0x29, false}, kNone, true, 0x7E},
        {{0x82, 0x10, false}, kNone, false, 0x82},  // national letter
        {{0x7F, 0x0E, false}, KeyCtrlBackspace, false, 0x7F},
        {{0x01, 0x1E, true}, KeyCtrlA, false, 0x01},
        {{0x04, 0x20, true}, KeyCtrlD, false, 0x04},
        {{0x13, 0x1F, true}, KeyCtrlS, false, 0x13},
        {{0x1A, 0x2C, true}, KeyCtrlZ, false, 0x1A},
        // Extended keys: the scan code decides, keypad and grey keys alike.
        {{0x00, 0x48, false}, KeyUp, false, 0x48},
        {{0xE0, 0x48, false}, KeyUp, false, 0x48},
        {{0xE0, 0x50, false}, KeyDown, false, 0x50},
        {{0x00, 0x4B, false}, KeyLeft, false, 0x4B},
        {{0x00, 0x4D, false}, KeyRight, false, 0x4D},
        {{0xE0, 0x49, false}, KeyPgUp, false, 0x49},
        {{0xE0, 0x51, false}, KeyPgDn, false, 0x51},
        {{0xE0, 0x47, false}, KeyHome, false, 0x47},
        {{0xE0, 0x4F, false}, KeyEnd, false, 0x4F},
        {{0xE0, 0x53, false}, KeyDel, false, 0x53},
        {{0xE0, 0x52, false}, KeyIns, false, 0x52},
        {{0xE0, 0x84, true}, KeyCtrlPgUp, false, 0x84},
        {{0xE0, 0x76, true}, KeyCtrlPgDn, false, 0x76},
        {{0xE0, 0x93, true}, KeyCtrlDel, false, 0x93},
        {{0xE0, 0x8D, true}, KeyCtrlUp, false, 0x8D},
        {{0x00, 0x98, false}, KeyAltUp, false, 0x98},
        {{0x00, 0xA2, false}, KeyAltIns, false, 0xA2},
        {{0x00, 0x3B, false}, KeyF1, false, 0x3B},
        {{0x00, 0x3F, false}, KeyF5, false, 0x3F},
        {{0x00, 0x44, false}, KeyF10, false, 0x44},
        {{0x00, 0x85, false}, KeyF11, false, 0x85},
        {{0x00, 0x86, false}, KeyF12, false, 0x86},
        {{0x00, 0x5E, true}, KeyCtrlF1, false, 0x5E},
        {{0x00, 0x8A, true}, KeyCtrlF12, false, 0x8A},
        {{0x00, 0x6E, false}, KeyAltF7, false, 0x6E},
        {{0x00, 0x8C, false}, KeyAltF12, false, 0x8C},
        {{0x00, 0x54, false}, KeyShiftF1, false, 0x54},
        {{0x00, 0x88, false}, KeyShiftF12, false, 0x88},
        {{0x00, 0x1E, false}, KeyAltA, false, 0x1E},
        {{0x00, 0x2D, false}, KeyAltX, false, 0x2D},
        {{0x00, 0x2C, false}, KeyAltZ, false, 0x2C},
        {{0x00, 0x78, false}, KeyAlt1, false, 0x78},
        {{0x00, 0x80, false}, KeyAlt9, false, 0x80},
        {{0x00, 0x81, false}, KeyAlt0, false, 0x81},
        {{0x00, 0x72, true}, KeyCtrlPrtSc, false, 0x72},
        {{0x00, 0x0E, false}, KeyAltBackspace, false, 0x0E},
        {{0x00, 0x1C, false}, KeyAltEnter, false, 0x1C},
        {{0x00, 0x01, false}, KeyAltEsc, false, 0x01},
        {{0x00, 0xA5, false}, KeyAltTab, false, 0xA5},
        {{0x00, 0x94, true}, KeyCtrlTab, false, 0x94},
        {{0x00, 0xFF, false}, kNone, false, 0xFF},  // unknown scan code
    };
    for (const KeyCase& c : cases) {
        ClearAllKeys();
        Press(c.key);
        std::vector<int> expected;
        if (c.flag != kNone) expected.push_back(c.flag);
        if (c.printable) expected.push_back(KeyPrintable);
        const auto where = ::testing::Message() << "character " << int{c.key.character} << " scan "
                                                << int{c.key.scan} << " ctrl " << c.key.ctrl;
        EXPECT_EQ(SetFlags(), expected) << where;
        EXPECT_EQ(Keys().LastKeyCode, c.lastKeyCode) << where;
    }
}

TEST_F(KeyFlagsTest, ReadingClearsNothing) {
    Press({0x00, 0x48, false});
    Press({0x04, 0x20, true});
    EXPECT_TRUE(KeySet(KeyUp));
    EXPECT_TRUE(KeySet(KeyCtrlD));
    EXPECT_EQ(LastKeyCode(), 0x04);
}

TEST_F(KeyFlagsTest, ClearTurnKeysKeepsTheCommandFlags) {
    const platform::BiosKey presses[] = {
        {0x04, 0x20, true},  {0x00, 0x3B, false}, {0x00, 0x44, false}, {0x00, 0x85, false},
        {0x00, 0x48, false}, {0x00, 0x93, true},  {0x00, 0x98, false}, {0x1B, 0x01, false},
        {0x0D, 0x1C, false}, {0x20, 0x39, false}, {0x08, 0x0E, false}, {0x09, 0x0F, false},
        {0x00, 0x2D, false}, {0x00, 0x6E, false}, {0x00, 0x72, true},  {0x7F, 0x0E, false},
    };
    for (const platform::BiosKey& key : presses)
        Press(key);
    ClearTurnKeys();
    EXPECT_EQ(SetFlags(), (std::vector<int>{KeyF11, KeyAltF7, KeyAltX, KeyCtrlD, KeyAltUp,
                                            KeyCtrlPrtSc, KeyCtrlBackspace}));
    EXPECT_EQ(LastKeyCode(), 32);
    ClearAllKeys();
    EXPECT_TRUE(SetFlags().empty());
    EXPECT_EQ(LastKeyCode(), 32);
}

TEST_F(KeyFlagsTest, ClearKeyClearsOneFlag) {
    Press({0x04, 0x20, true});
    Press({0x00, 0x2D, false});
    ClearKey(KeyCtrlD);
    EXPECT_EQ(SetFlags(), (std::vector<int>{KeyAltX}));
}

}  // namespace
