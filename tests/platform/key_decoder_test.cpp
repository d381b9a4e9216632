/*
 * Feeds terminal byte sequences to the key decoder and compares the keys it returns with BIOS
 * character and scan codes. Bytes go in through DecoderFeed and wait in the decoder; each
 * DecodeNextKey call then takes one key or reports that it needs more or has nothing. The idle
 * argument says that a pause has passed, which settles whether an unfinished sequence is still
 * growing. A large table covers whole sequences, and the separate tests cover split input, pauses,
 * unknown sequences and terminal answers.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios_keys.h"

namespace platform {
namespace {

using namespace bios;

// One row of the table: the bytes as the terminal sends them and the single key they must give.
// Name appears in the failure message. Scan tells apart keys that share a character, and Ctrl must
// be true for Ctrl combinations but stays false for Shift and Alt.
struct KeyCase {
    const char* Name;
    std::string Bytes;
    int Character;
    int Scan;
    bool Ctrl;
};

// Decodes all of bytes as one read, then idle; returns the keys.
std::vector<BiosKey> DecodeAll(const std::string& bytes, unsigned char erase = 0x7F) {
    KeyDecoder decoder;
    decoder.Erase = erase;
    DecoderFeed(decoder, bytes);
    std::vector<BiosKey> keys;
    for (;;) {
        DecodeResult result = DecodeNextKey(decoder, false);
        // Bytes that could still grow are tried again as if the pause had passed. A lone ESC first
        // asks for more, then comes back as Esc, and the next round finds nothing left.
        if (result.Status == DecodeStatus::kNeedMore) result = DecodeNextKey(decoder, true);
        // Ends on empty input, and also if the decoder still wants more after the pause, so the
        // loop cannot spin on the same bytes.
        if (result.Status != DecodeStatus::kKey) break;
        keys.push_back(result.Key);
    }
    return keys;
}

const std::vector<KeyCase> kCases = {
    // Cursor block: xterm normal and application mode, VT220, rxvt, Linux console.
    {"Up", "\x1b[A", kCharGreyExtended, kScanUp, false},
    {"Up SS3", "\x1bOA", kCharGreyExtended, kScanUp, false},
    {"Down", "\x1b[B", kCharGreyExtended, kScanDown, false},
    {"Left", "\x1b[D", kCharGreyExtended, kScanLeft, false},
    {"Right SS3", "\x1bOC", kCharGreyExtended, kScanRight, false},
    {"Home xterm", "\x1b[H", kCharGreyExtended, kScanHome, false},
    {"Home VT220", "\x1b[1~", kCharGreyExtended, kScanHome, false},
    {"Home rxvt", "\x1b[7~", kCharGreyExtended, kScanHome, false},
    {"End xterm", "\x1bOF", kCharGreyExtended, kScanEnd, false},
    {"End VT220", "\x1b[4~", kCharGreyExtended, kScanEnd, false},
    {"Ins", "\x1b[2~", kCharGreyExtended, kScanIns, false},
    {"Del", "\x1b[3~", kCharGreyExtended, kScanDel, false},
    {"PgUp", "\x1b[5~", kCharGreyExtended, kScanPgUp, false},
    {"PgDn", "\x1b[6~", kCharGreyExtended, kScanPgDn, false},
    {"Keypad 5", "\x1b[E", kCharExtended, kScanCenter, false},
    {"Shift+Up is Up", "\x1b[1;2A", kCharGreyExtended, kScanUp, false},
    {"Ctrl+Up", "\x1b[1;5A", kCharGreyExtended, kScanCtrlUp, true},
    {"Ctrl+Left", "\x1b[1;5D", kCharGreyExtended, kScanCtrlLeft, true},
    {"Ctrl+Right rxvt", "\x1bOc", kCharGreyExtended, kScanCtrlRight, true},
    {"Ctrl+PgUp", "\x1b[5;5~", kCharGreyExtended, kScanCtrlPgUp, true},
    {"Ctrl+PgDn", "\x1b[6;5~", kCharGreyExtended, kScanCtrlPgDn, true},
    {"Ctrl+PgUp rxvt", "\x1b[5^", kCharGreyExtended, kScanCtrlPgUp, true},
    {"Ctrl+Del", "\x1b[3;5~", kCharGreyExtended, kScanCtrlDel, true},
    {"Ctrl+Home", "\x1b[1;5H", kCharGreyExtended, kScanCtrlHome, true},
    {"Alt+Up", "\x1b[1;3A", kCharExtended, kScanAltUp, false},
    {"Alt+Up as ESC ESC", "\x1b\x1b[A", kCharExtended, kScanAltUp, false},
    {"Alt+PgDn", "\x1b[6;3~", kCharExtended, kScanAltPgDn, false},
    {"Alt+End", "\x1b[1;3F", kCharExtended, kScanAltEnd, false},
    // Function keys.
    {"F1 SS3", "\x1bOP", kCharExtended, kScanF1, false},
    {"F1 VT220", "\x1b[11~", kCharExtended, kScanF1, false},
    {"F1 Linux", "\x1b[[A", kCharExtended, kScanF1, false},
    {"F5 Linux", "\x1b[[E", kCharExtended, kScanF5, false},
    {"F4 SS3", "\x1bOS", kCharExtended, kScanF4, false},
    {"F5", "\x1b[15~", kCharExtended, kScanF5, false},
    {"F6", "\x1b[17~", kCharExtended, kScanF6, false},
    {"F10", "\x1b[21~", kCharExtended, kScanF10, false},
    {"F11", "\x1b[23~", kCharExtended, kScanF11, false},
    {"F12", "\x1b[24~", kCharExtended, kScanF12, false},
    {"Shift+F1", "\x1b[1;2P", kCharExtended, kScanShiftF1, false},
    {"Shift+F1 old xterm", "\x1bO2P", kCharExtended, kScanShiftF1, false},
    {"Shift+F3 Linux", "\x1b[25~", kCharExtended, kScanShiftF3, false},
    {"Shift+F10 Linux", "\x1b[34~", kCharExtended, kScanShiftF10, false},
    {"Shift+F12", "\x1b[24;2~", kCharExtended, kScanShiftF12, false},
    {"Ctrl+F1", "\x1b[1;5P", kCharExtended, kScanCtrlF1, true},
    {"Ctrl+F10", "\x1b[21;5~", kCharExtended, kScanCtrlF10, true},
    {"Ctrl+F11", "\x1b[23;5~", kCharExtended, kScanCtrlF11, true},
    {"Alt+F1", "\x1b[1;3P", kCharExtended, kScanAltF1, false},
    {"Alt+F7", "\x1b[18;3~", kCharExtended, kScanAltF7, false},
    {"Alt+F7 as ESC ESC", "\x1b\x1b[18~", kCharExtended, kScanAltF7, false},
    {"Alt+F12", "\x1b[24;3~", kCharExtended, kScanAltF12, false},
    // Alt + key as ESC + key.
    {"Alt+X", "\x1bx", kCharExtended, kScanX, false},
    {"Alt+X upper", "\x1bX", kCharExtended, kScanX, false},
    {"Alt+A",
     "\x1b"
     "a",
     kCharExtended, kScanA, false},
    {"Alt+1",
     "\x1b"
     "1",
     kCharExtended, kScanAlt1, false},
    {"Alt+9",
     "\x1b"
     "9",
     kCharExtended, kScanAlt9, false},
    {"Alt+0",
     "\x1b"
     "0",
     kCharExtended, kScanAlt0, false},
    {"Alt+Tab", "\x1b\t", kCharExtended, kScanAltTab, false},
    {"Alt+Enter", "\x1b\r", kCharExtended, kScanEnter, false},
    {"Alt+Backspace", "\x1b\x7f", kCharExtended, kScanBackspace, false},
    {"Alt+Esc", "\x1b\x1b", kCharExtended, kScanEsc, false},
    // Single bytes.
    {"Esc alone", "\x1b", kCharEsc, kScanEsc, false},
    {"Tab", "\t", kCharTab, kScanTab, false},
    {"Enter", "\r", kCharEnter, kScanEnter, false},
    {"Ctrl+J", "\n", kCharCtrlEnter, kScanJ, true},
    {"Backspace is VERASE", "\x7f", kCharBackspace, kScanBackspace, false},
    {"Ctrl+H", "\x08", kCharBackspace, kScanH, true},
    {"Ctrl+D", "\x04", CtrlChar('D'), kScanD, true},
    {"Ctrl+S", "\x13", CtrlChar('S'), kScanS, true},
    {"space", " ", kCharSpace, kScanSpace, false},
    {"letter a", "a", 'a', kScanA, false},
    {"UTF-8 e acute is CP437 82h", "\xc3\xa9", 0x82, 0, false},
    {"Shift+Tab", "\x1b[Z", kCharExtended, kScanTab, false},
    // modifyOtherKeys and CSI-u reports.
    {"Ctrl+I modifyOtherKeys", "\x1b[27;5;105~", kCharTab, kScanI, true},
    {"Ctrl+M modifyOtherKeys", "\x1b[27;5;109~", kCharEnter, kScanM, true},
    {"Ctrl+H modifyOtherKeys", "\x1b[27;5;104~", kCharBackspace, kScanH, true},
    {"Ctrl+Tab modifyOtherKeys", "\x1b[27;5;9~", kCharExtended, kScanCtrlTab, true},
    {"Ctrl+Enter modifyOtherKeys", "\x1b[27;5;13~", kCharCtrlEnter, kScanEnter, true},
    {"Ctrl+I CSI-u", "\x1b[105;5u", kCharTab, kScanI, true},
    {"Ctrl+M CSI-u", "\x1b[109;5u", kCharEnter, kScanM, true},
    {"Ctrl+Backspace CSI-u", "\x1b[127;5u", kCharCtrlBackspace, kScanBackspace, true},
    {"Tab CSI-u", "\x1b[9u", kCharTab, kScanTab, false},
    {"Esc CSI-u", "\x1b[27u", kCharEsc, kScanEsc, false},
    {"Alt+X CSI-u", "\x1b[120;3u", kCharExtended, kScanX, false},
    {"Alt+Tab CSI-u", "\x1b[9;3u", kCharExtended, kScanAltTab, false},
    {"Alt+Enter CSI-u", "\x1b[13;3u", kCharExtended, kScanEnter, false},
    {"Alt+Esc CSI-u", "\x1b[27;3u", kCharExtended, kScanEsc, false},
    {"Alt+Backspace CSI-u", "\x1b[127;3u", kCharExtended, kScanBackspace, false},
    {"Ctrl+D CSI-u", "\x1b[100;5u", CtrlChar('D'), kScanD, true},
    {"Shift+a CSI-u", "\x1b[97;2u", 'A', kScanA, false},
    {"kitty with event type", "\x1b[105;5:1u", kCharTab, kScanI, true},
};

TEST(KeyDecoderTest, EverySequenceGivesItsBiosKey) {
    for (const KeyCase& c : kCases) {
        // Adds the row's name to any failure below, since the loop shares the same source lines
        // for all rows.
        SCOPED_TRACE(c.Name);
        const std::vector<BiosKey> keys = DecodeAll(c.Bytes);
        // Exactly one key: a sequence recognised only in part would leave its tail behind as
        // further keys. The check also guards the indexing, and a wrong count ends the whole test
        // at that row.
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].Character, c.Character);
        EXPECT_EQ(keys[0].Scan, c.Scan);
        EXPECT_EQ(keys[0].Ctrl, c.Ctrl);
    }
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsWaitsForTheRest) {
    KeyDecoder decoder;
    // Stops after the semicolon, where the modifier is still to come. The decoder has to keep
    // these four bytes for the next feed.
    DecoderFeed(decoder, "\x1b[5;");
    EXPECT_EQ(DecodeNextKey(decoder, false).Status, DecodeStatus::kNeedMore);
    // Joined with the kept bytes this reads ESC [5;5~, which is Ctrl+PgUp. The x behind it must
    // stay in the decoder for the next call.
    DecoderFeed(decoder, "5~x");
    DecodeResult result = DecodeNextKey(decoder, false);
    ASSERT_EQ(result.Status, DecodeStatus::kKey);
    EXPECT_EQ(result.Key.Scan, bios::kScanCtrlPgUp);
    result = DecodeNextKey(decoder, false);
    ASSERT_EQ(result.Status, DecodeStatus::kKey);
    EXPECT_EQ(result.Key.Character, 'x');
    // Both keys are used up, so nothing is pending, which differs from waiting for more.
    EXPECT_EQ(DecodeNextKey(decoder, false).Status, DecodeStatus::kEmpty);
}

TEST(KeyDecoderTest, EscIsOnlyEscAfterThePause) {
    KeyDecoder decoder;
    DecoderFeed(decoder, "\x1b");
    // ESC may be the key itself or the start of Alt+key or a longer sequence, so without a pause
    // no decision is made.
    EXPECT_EQ(DecodeNextKey(decoder, false).Status, DecodeStatus::kNeedMore);
    DecoderFeed(decoder, "x");  // arrived before the pause: Alt+X
    DecodeResult result = DecodeNextKey(decoder, false);
    ASSERT_EQ(result.Status, DecodeStatus::kKey);
    EXPECT_EQ(result.Key.Scan, bios::kScanX);
    // The character is 0, the same as kCharExtended in the table's row for Alt+X; the scan code
    // alone names the key.
    EXPECT_EQ(result.Key.Character, 0);

    // The same decoder again, now empty, so the first half must not influence this ESC.
    DecoderFeed(decoder, "\x1b");
    EXPECT_EQ(DecodeNextKey(decoder, false).Status, DecodeStatus::kNeedMore);
    result = DecodeNextKey(decoder, true);  // the pause passed
    ASSERT_EQ(result.Status, DecodeStatus::kKey);
    EXPECT_EQ(result.Key.Character, bios::kCharEsc);
}

// ESC and a letter make an Alt key, but ESC [ opens a sequence. When the pause ends it unfinished,
// it falls apart into Esc and a plain bracket instead of an Alt key.
TEST(KeyDecoderTest, EscThenBracketAfterThePauseAreTwoKeys) {
    KeyDecoder decoder;
    DecoderFeed(decoder, "\x1b[");
    EXPECT_EQ(DecodeNextKey(decoder, false).Status, DecodeStatus::kNeedMore);
    EXPECT_EQ(DecodeNextKey(decoder, true).Key.Character, bios::kCharEsc);
    // The call before took just the ESC; the bracket stayed pending and is now an ordinary
    // character.
    EXPECT_EQ(DecodeNextKey(decoder, true).Key.Character, '[');
}

// Each unknown sequence is followed by a letter, so a decoder that gave up too early would return
// pieces of the sequence as keys, and one that read too far would lose the letter. The forms
// differ on purpose: an unassigned number, a private ">" prefix, a paste marker, ESC O with an odd
// final byte, and a parameter with a colon.
TEST(KeyDecoderTest, UnknownSequencesAreConsumedWhole) {
    const std::vector<BiosKey> keys =
        DecodeAll("\x1b[99~a\x1b[>1;2;3c\x1b[200~b\x1bO~c\x1b[1;2:3Xd\x1b[I");
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].Character, 'a');
    EXPECT_EQ(keys[1].Character, 'b');
    EXPECT_EQ(keys[2].Character, 'c');
    EXPECT_EQ(keys[3].Character, 'd');
}

TEST(KeyDecoderTest, CsiUAnswerIsNotedAndGivesNoKey) {
    KeyDecoder decoder;
    // Two terminal answers in one read: the first, ending in u, reports the keyboard protocol, and
    // the second, ending in c, the device attributes.
    DecoderFeed(decoder, "\x1b[?0u\x1b[?62;22c");
    // A single call passes over both answers and reports empty, so a caller waiting for keys does
    // not see them. What they say is left in the decoder's two flags.
    EXPECT_EQ(DecodeNextKey(decoder, false).Status, DecodeStatus::kEmpty);
    EXPECT_TRUE(decoder.CsiUSupported);
    EXPECT_TRUE(decoder.AttributesReported);
}

// Here 08h is the erase character, the reverse of the table's default. So 08h is plain Backspace
// without Ctrl, and 7Fh, no longer the erase character, becomes Ctrl+Backspace.
TEST(KeyDecoderTest, EraseCharacterDecidesBackspace) {
    std::vector<BiosKey> keys = DecodeAll("\x08\x7f", 0x08);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].Character, bios::kCharBackspace);
    EXPECT_FALSE(keys[0].Ctrl);
    EXPECT_EQ(keys[1].Character, bios::kCharCtrlBackspace);
}

TEST(KeyDecoderTest, OverlongSequenceIsDropped) {
    // The ESC O parameter of many digits once overflowed its number (seen under UBSan).
    for (const std::string& start : {std::string("\x1b["), std::string("\x1bO")}) {
        // Two hundred digits fit no built-in integer type, so the number has to be limited while
        // it is read. The tilde ends the sequence and z is a normal key after it.
        const std::vector<BiosKey> keys = DecodeAll(start + std::string(200, '4') + "~z");
        // Needed before back(), which is undefined on an empty vector. The message prints "[" or
        // "O" without the ESC, to show which start failed.
        ASSERT_FALSE(keys.empty()) << start.substr(1);
        // Looks at the last key and not at the count: what matters is that the decoder finds its
        // way back to ordinary input after the long sequence.
        EXPECT_EQ(keys.back().Character, 'z') << start.substr(1);
    }
}

}  // namespace
}  // namespace platform
