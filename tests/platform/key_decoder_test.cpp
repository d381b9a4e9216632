#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct KeyCase {
    const char* name;
    std::string bytes;
    int character;
    int scan;
    bool ctrl;
};

// Decodes all of bytes as one read, then idle; returns the keys.
std::vector<BiosKey> DecodeAll(const std::string& bytes, unsigned char erase = 0x7F) {
    KeyDecoder decoder;
    decoder.erase = erase;
    DecoderFeed(decoder, bytes);
    std::vector<BiosKey> keys;
    for (;;) {
        DecodeResult result = DecodeNextKey(decoder, false);
        if (result.status == DecodeStatus::kNeedMore) result = DecodeNextKey(decoder, true);
        if (result.status != DecodeStatus::kKey) break;
        keys.push_back(result.key);
    }
    return keys;
}

const std::vector<KeyCase> kCases = {
    // Cursor block: xterm normal and application mode, VT220, rxvt, Linux console.
    {"Up", "\x1b[A", 0xE0, 0x48, false},
    {"Up SS3", "\x1bOA", 0xE0, 0x48, false},
    {"Down", "\x1b[B", 0xE0, 0x50, false},
    {"Left", "\x1b[D", 0xE0, 0x4B, false},
    {"Right SS3", "\x1bOC", 0xE0, 0x4D, false},
    {"Home xterm", "\x1b[H", 0xE0, 0x47, false},
    {"Home VT220", "\x1b[1~", 0xE0, 0x47, false},
    {"Home rxvt", "\x1b[7~", 0xE0, 0x47, false},
    {"End xterm", "\x1bOF", 0xE0, 0x4F, false},
    {"End VT220", "\x1b[4~", 0xE0, 0x4F, false},
    {"Ins", "\x1b[2~", 0xE0, 0x52, false},
    {"Del", "\x1b[3~", 0xE0, 0x53, false},
    {"PgUp", "\x1b[5~", 0xE0, 0x49, false},
    {"PgDn", "\x1b[6~", 0xE0, 0x51, false},
    {"Keypad 5", "\x1b[E", 0, 0x4C, false},
    {"Shift+Up is Up", "\x1b[1;2A", 0xE0, 0x48, false},
    {"Ctrl+Up", "\x1b[1;5A", 0xE0, 0x8D, true},
    {"Ctrl+Left", "\x1b[1;5D", 0xE0, 0x73, true},
    {"Ctrl+Right rxvt", "\x1bOc", 0xE0, 0x74, true},
    {"Ctrl+PgUp", "\x1b[5;5~", 0xE0, 0x84, true},
    {"Ctrl+PgDn", "\x1b[6;5~", 0xE0, 0x76, true},
    {"Ctrl+PgUp rxvt", "\x1b[5^", 0xE0, 0x84, true},
    {"Ctrl+Del", "\x1b[3;5~", 0xE0, 0x93, true},
    {"Ctrl+Home", "\x1b[1;5H", 0xE0, 0x77, true},
    {"Alt+Up", "\x1b[1;3A", 0, 0x98, false},
    {"Alt+Up as ESC ESC", "\x1b\x1b[A", 0, 0x98, false},
    {"Alt+PgDn", "\x1b[6;3~", 0, 0xA1, false},
    {"Alt+End", "\x1b[1;3F", 0, 0x9F, false},
    // Function keys.
    {"F1 SS3", "\x1bOP", 0, 0x3B, false},
    {"F1 VT220", "\x1b[11~", 0, 0x3B, false},
    {"F1 Linux", "\x1b[[A", 0, 0x3B, false},
    {"F5 Linux", "\x1b[[E", 0, 0x3F, false},
    {"F4 SS3", "\x1bOS", 0, 0x3E, false},
    {"F5", "\x1b[15~", 0, 0x3F, false},
    {"F6", "\x1b[17~", 0, 0x40, false},
    {"F10", "\x1b[21~", 0, 0x44, false},
    {"F11", "\x1b[23~", 0, 0x85, false},
    {"F12", "\x1b[24~", 0, 0x86, false},
    {"Shift+F1", "\x1b[1;2P", 0, 0x54, false},
    {"Shift+F1 old xterm", "\x1bO2P", 0, 0x54, false},
    {"Shift+F3 Linux", "\x1b[25~", 0, 0x56, false},
    {"Shift+F10 Linux", "\x1b[34~", 0, 0x5D, false},
    {"Shift+F12", "\x1b[24;2~", 0, 0x88, false},
    {"Ctrl+F1", "\x1b[1;5P", 0, 0x5E, true},
    {"Ctrl+F10", "\x1b[21;5~", 0, 0x67, true},
    {"Ctrl+F11", "\x1b[23;5~", 0, 0x89, true},
    {"Alt+F1", "\x1b[1;3P", 0, 0x68, false},
    {"Alt+F7", "\x1b[18;3~", 0, 0x6E, false},
    {"Alt+F7 as ESC ESC", "\x1b\x1b[18~", 0, 0x6E, false},
    {"Alt+F12", "\x1b[24;3~", 0, 0x8C, false},
    // Alt + key as ESC + key.
    {"Alt+X", "\x1bx", 0, 0x2D, false},
    {"Alt+X upper", "\x1bX", 0, 0x2D, false},
    {"Alt+A",
     "\x1b"
     "a",
     0, 0x1E, false},
    {"Alt+1",
     "\x1b"
     "1",
     0, 0x78, false},
    {"Alt+9",
     "\x1b"
     "9",
     0, 0x80, false},
    {"Alt+0",
     "\x1b"
     "0",
     0, 0x81, false},
    {"Alt+Tab", "\x1b\t", 0, 0xA5, false},
    {"Alt+Enter", "\x1b\r", 0, 0x1C, false},
    {"Alt+Backspace", "\x1b\x7f", 0, 0x0E, false},
    {"Alt+Esc", "\x1b\x1b", 0, 0x01, false},
    // Single bytes.
    {"Esc alone", "\x1b", 0x1B, 0x01, false},
    {"Tab", "\t", 0x09, 0x0F, false},
    {"Enter", "\r", 0x0D, 0x1C, false},
    {"Ctrl+J", "\n", 0x0A, 0x24, true},
    {"Backspace is VERASE", "\x7f", 0x08, 0x0E, false},
    {"Ctrl+H", "\x08", 0x08, 0x23, true},
    {"Ctrl+D", "\x04", 0x04, 0x20, true},
    {"Ctrl+S", "\x13", 0x13, 0x1F, true},
    {"space", " ", 0x20, 0x39, false},
    {"letter a", "a", 0x61, 0x1E, false},
    {"UTF-8 e acute is CP437 82h", "\xc3\xa9", 0x82, 0, false},
    {"Shift+Tab", "\x1b[Z", 0, 0x0F, false},
    // modifyOtherKeys and CSI-u reports.
    {"Ctrl+I modifyOtherKeys", "\x1b[27;5;105~", 0x09, 0x17, true},
    {"Ctrl+M modifyOtherKeys", "\x1b[27;5;109~", 0x0D, 0x32, true},
    {"Ctrl+H modifyOtherKeys", "\x1b[27;5;104~", 0x08, 0x23, true},
    {"Ctrl+Tab modifyOtherKeys", "\x1b[27;5;9~", 0, 0x94, true},
    {"Ctrl+Enter modifyOtherKeys", "\x1b[27;5;13~", 0x0A, 0x1C, true},
    {"Ctrl+I CSI-u", "\x1b[105;5u", 0x09, 0x17, true},
    {"Ctrl+M CSI-u", "\x1b[109;5u", 0x0D, 0x32, true},
    {"Ctrl+Backspace CSI-u", "\x1b[127;5u", 0x7F, 0x0E, true},
    {"Tab CSI-u", "\x1b[9u", 0x09, 0x0F, false},
    {"Esc CSI-u", "\x1b[27u", 0x1B, 0x01, false},
    {"Alt+X CSI-u", "\x1b[120;3u", 0, 0x2D, false},
    {"Alt+Tab CSI-u", "\x1b[9;3u", 0, 0xA5, false},
    {"Alt+Enter CSI-u", "\x1b[13;3u", 0, 0x1C, false},
    {"Alt+Esc CSI-u", "\x1b[27;3u", 0, 0x01, false},
    {"Alt+Backspace CSI-u", "\x1b[127;3u", 0, 0x0E, false},
    {"Ctrl+D CSI-u", "\x1b[100;5u", 0x04, 0x20, true},
    {"Shift+a CSI-u", "\x1b[97;2u", 0x41, 0x1E, false},
    {"kitty with event type", "\x1b[105;5:1u", 0x09, 0x17, true},
};

TEST(KeyDecoderTest, EverySequenceGivesItsBiosKey) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<BiosKey> keys = DecodeAll(c.bytes);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].character, c.character);
        EXPECT_EQ(keys[0].scan, c.scan);
        EXPECT_EQ(keys[0].ctrl, c.ctrl);
    }
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsWaitsForTheRest) {
    KeyDecoder decoder;
    DecoderFeed(decoder, "\x1b[5;");
    EXPECT_EQ(DecodeNextKey(decoder, false).status, DecodeStatus::kNeedMore);
    DecoderFeed(decoder, "5~x");
    DecodeResult result = DecodeNextKey(decoder, false);
    ASSERT_EQ(result.status, DecodeStatus::kKey);
    EXPECT_EQ(result.key.scan, 0x84);  // Ctrl+PgUp
    result = DecodeNextKey(decoder, false);
    ASSERT_EQ(result.status, DecodeStatus::kKey);
    EXPECT_EQ(result.key.character, 'x');
    EXPECT_EQ(DecodeNextKey(decoder, false).status, DecodeStatus::kEmpty);
}

TEST(KeyDecoderTest, EscIsOnlyEscAfterThePause) {
    KeyDecoder decoder;
    DecoderFeed(decoder, "\x1b");
    EXPECT_EQ(DecodeNextKey(decoder, false).status, DecodeStatus::kNeedMore);
    DecoderFeed(decoder, "x");  // arrived before the pause: Alt+X
    DecodeResult result = DecodeNextKey(decoder, false);
    ASSERT_EQ(result.status, DecodeStatus::kKey);
    EXPECT_EQ(result.key.scan, 0x2D);
    EXPECT_EQ(result.key.character, 0);

    DecoderFeed(decoder, "\x1b");
    EXPECT_EQ(DecodeNextKey(decoder, false).status, DecodeStatus::kNeedMore);
    result = DecodeNextKey(decoder, true);  // the pause passed
    ASSERT_EQ(result.status, DecodeStatus::kKey);
    EXPECT_EQ(result.key.character, 0x1B);
}

TEST(KeyDecoderTest, EscThenBracketAfterThePauseAreTwoKeys) {
    KeyDecoder decoder;
    DecoderFeed(decoder, "\x1b[");
    EXPECT_EQ(DecodeNextKey(decoder, false).status, DecodeStatus::kNeedMore);
    EXPECT_EQ(DecodeNextKey(decoder, true).key.character, 0x1B);
    EXPECT_EQ(DecodeNextKey(decoder, true).key.character, '[');
}

TEST(KeyDecoderTest, UnknownSequencesAreConsumedWhole) {
    const std::vector<BiosKey> keys =
        DecodeAll("\x1b[99~a\x1b[>1;2;3c\x1b[200~b\x1bO~c\x1b[1;2:3Xd\x1b[I");
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].character, 'a');
    EXPECT_EQ(keys[1].character, 'b');
    EXPECT_EQ(keys[2].character, 'c');
    EXPECT_EQ(keys[3].character, 'd');
}

TEST(KeyDecoderTest, CsiUAnswerIsNotedAndGivesNoKey) {
    KeyDecoder decoder;
    DecoderFeed(decoder, "\x1b[?0u\x1b[?62;22c");
    EXPECT_EQ(DecodeNextKey(decoder, false).status, DecodeStatus::kEmpty);
    EXPECT_TRUE(decoder.csi_u_supported);
    EXPECT_TRUE(decoder.attributes_reported);
}

TEST(KeyDecoderTest, EraseCharacterDecidesBackspace) {
    std::vector<BiosKey> keys = DecodeAll("\x08\x7f", 0x08);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].character, 0x08);  // Backspace
    EXPECT_FALSE(keys[0].ctrl);
    EXPECT_EQ(keys[1].character, 0x7F);  // Ctrl+Backspace
}

TEST(KeyDecoderTest, OverlongSequenceIsDropped) {
    // The ESC O parameter of many digits once overflowed its number (seen under UBSan).
    for (const std::string& start : {std::string("\x1b["), std::string("\x1bO")}) {
        const std::vector<BiosKey> keys = DecodeAll(start + std::string(200, '4') + "~z");
        ASSERT_FALSE(keys.empty()) << start.substr(1);
        EXPECT_EQ(keys.back().character, 'z') << start.substr(1);
    }
}

}  // namespace
}  // namespace platform
