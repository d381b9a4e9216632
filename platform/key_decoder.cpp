/*
 * Turns the byte stream of a terminal into BIOS keys, each a character, a scan code and a Ctrl
 * flag. DecoderFeed appends bytes to Pending, and DecodeNextKey has ParseOne examine the front of
 * it, removes the bytes used and repeats until a key comes out or more input is needed. ParseOne
 * chooses by the first bytes between plain characters, UTF-8, Alt combinations and the two
 * families of escape sequences. No parser keeps a position between calls: an unfinished sequence
 * stays in Pending and is parsed again from its start. Replies of the terminal yield no key but
 * set flags in the decoder.
 */
#include "platform/key_decoder.h"

#include <cstdint>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/cp437.h"

namespace platform {
namespace {

using namespace bios;

// Bounds a control sequence that never gets its final byte; without it such input would count as
// incomplete and Pending would keep growing.
constexpr std::size_t kMaxSequence = 64;

// The first ten values index the three scan tables below, so their order must match. kCenter comes
// last because it has no table entry, and CursorKeyWith must deal with it before indexing.
enum CursorKey { kUp, kDown, kLeft, kRight, kPgUp, kPgDn, kHome, kEnd, kDel, kIns, kCenter };
constexpr std::uint8_t kCursorScan[10] = {kScanUp,   kScanDown, kScanLeft, kScanRight, kScanPgUp,
                                          kScanPgDn, kScanHome, kScanEnd,  kScanDel,   kScanIns};
constexpr std::uint8_t kCtrlCursorScan[10] = {
    kScanCtrlUp,   kScanCtrlDown, kScanCtrlLeft, kScanCtrlRight, kScanCtrlPgUp,
    kScanCtrlPgDn, kScanCtrlHome, kScanCtrlEnd,  kScanCtrlDel,   kScanCtrlIns};
constexpr std::uint8_t kAltCursorScan[10] = {
    kScanAltUp,   kScanAltDown, kScanAltLeft, kScanAltRight, kScanAltPgUp,
    kScanAltPgDn, kScanAltHome, kScanAltEnd,  kScanAltDel,   kScanAltIns};

// Modifier bits of the xterm parameter (parameter - 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// ModifiersFromParameter fills the fields by position, so a change of their order must be made
// there too.
struct Modifiers {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
};

// The parameter is the modifier bits plus one: 5 gives bits 4, which is Ctrl, and 4 gives bits 3,
// Shift with Alt. Both 0 and 1 mean no modifier, and Meta counts as Alt.
Modifiers ModifiersFromParameter(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    return {(bits & kShift) != 0, (bits & (kAlt | kMeta)) != 0, (bits & kCtrl) != 0};
}

BiosKey Extended(std::uint8_t scan, std::uint8_t character = 0) {
    return {character, scan, false};
}

// Ctrl wins over Alt, so Ctrl+Alt+Up comes out as Ctrl+Up. Shift makes no difference to a cursor
// key, and the center key ignores all modifiers.
BiosKey CursorKeyWith(CursorKey key, Modifiers mods) {
    if (key == kCenter) return Extended(kScanCenter);
    if (mods.Ctrl) return {kCharGreyExtended, kCtrlCursorScan[key], true};
    if (mods.Alt) return Extended(kAltCursorScan[key]);
    return Extended(kCursorScan[key], kCharGreyExtended);
}

// F1..F12 with modifiers.
BiosKey FunctionKeyWith(int number, Modifiers mods) {
    // The number must be 1 to 12. F11 and F12 count from scan bases of their own, F12 with k = 1.
    // When several modifiers are held, Ctrl wins over Alt and Alt over Shift.
    const int i = number - 1;
    if (number >= 11) {
        const int k = number - 11;
        if (mods.Ctrl) return {kCharExtended, static_cast<std::uint8_t>(kScanCtrlF11 + k), true};
        if (mods.Alt) return Extended(static_cast<std::uint8_t>(kScanAltF11 + k));
        if (mods.Shift) return Extended(static_cast<std::uint8_t>(kScanShiftF11 + k));
        return Extended(static_cast<std::uint8_t>(kScanF11 + k));
    }
    if (mods.Ctrl) return {kCharExtended, static_cast<std::uint8_t>(kScanCtrlF1 + i), true};
    if (mods.Alt) return Extended(static_cast<std::uint8_t>(kScanAltF1 + i));
    if (mods.Shift) return Extended(static_cast<std::uint8_t>(kScanShiftF1 + i));
    return Extended(static_cast<std::uint8_t>(kScanF1 + i));
}

// Both cases of a letter share one scan code; 0 means not a letter, and callers use it as that
// test.
std::uint8_t LetterScan(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') return kScanLetters[byte - 'a'];
    if (byte >= 'A' && byte <= 'Z') return kScanLetters[byte - 'A'];
    return 0;
}

// A byte sent on its own.
BiosKey PlainKey(unsigned char byte, unsigned char erase) {
    // Must come before the other tests, because the terminal's erase byte may also have another
    // meaning: with erase set to 8, byte 8 would otherwise come out as Ctrl+H.
    if (byte == erase) return {kCharBackspace, kScanBackspace, false};
    switch (byte) {
        case kCharCtrlBackspace:
            return {kCharCtrlBackspace, kScanBackspace, true};
        case kCharTab:
            return {kCharTab, kScanTab, false};
        case kCharEnter:
            return {kCharEnter, kScanEnter, false};
        case kCharEsc:
            return {kCharEsc, kScanEsc, false};
        case kCharExtended:
            return {kCharExtended, kScanCtrl2, true};  // Ctrl+Space, Ctrl+2
        case ' ':
            return {' ', kScanSpace, false};
        default:
            break;
    }
    // Comes after the switch because Tab and Enter lie in this range too. Byte 3 gives index 2,
    // the scan code of C, so the key is Ctrl+C.
    if (byte >= kCharCtrlA && byte <= kCharCtrlZ) {
        return {byte, kScanLetters[byte - kCharCtrlA], true};
    }
    // The control bytes left over, above Ctrl+Z, have no scan code here but still carry the Ctrl
    // flag.
    if (byte < 0x20) return {byte, 0, true};
    return {byte, LetterScan(byte), false};
}

// ESC followed by byte: the key with Alt.
BiosKey AltKey(unsigned char byte, unsigned char erase) {
    // Either backspace byte is accepted besides the configured erase, so Alt+Backspace works
    // whichever one the terminal sends.
    if (byte == erase || byte == kCharCtrlBackspace || byte == kCharBackspace) {
        return Extended(kScanBackspace);
    }
    switch (byte) {
        case kCharEnter:
            return Extended(kScanEnter);
        case kCharTab:
            return Extended(kScanAltTab);
        case kCharEsc:
            return Extended(kScanEsc);
        case ' ':
            return {' ', kScanSpace, false};
        case '-':
            return Extended(kScanAltMinus);
        case '=':
            return Extended(kScanAltEquals);
        case '[':
            return Extended(kScanLeftBracket);
        case ']':
            return Extended(kScanRightBracket);
        case ';':
            return Extended(kScanSemicolon);
        case '\'':
            return Extended(kScanQuote);
        case '`':
            return Extended(kScanBackquote);
        case '\\':
            return Extended(kScanBackslash);
        case ',':
            return Extended(kScanComma);
        case '.':
            return Extended(kScanPeriod);
        case '/':
            return Extended(kScanSlash);
        default:
            break;
    }
    if (LetterScan(byte) != 0) return Extended(LetterScan(byte));
    // Alt with Ctrl and a letter gives the same key as Alt with the letter: ESC followed by byte 3
    // is Alt+C.
    if (byte >= kCharCtrlA && byte <= kCharCtrlZ) return Extended(kScanLetters[byte - kCharCtrlA]);
    if (byte >= '1' && byte <= '9') {
        return Extended(static_cast<std::uint8_t>(kScanAlt1 + byte - '1'));
    }
    if (byte == '0') return Extended(kScanAlt0);
    // A byte without an Alt form here keeps its plain meaning, so ESC followed by ! gives an
    // ordinary !.
    return PlainKey(byte, erase);
}

// A key reported with its Unicode code and modifiers (CSI-u, modifyOtherKeys).
bool ModifiedKey(long code, int parameter, BiosKey& key) {
    // Returns false, with key untouched, for a code that has no BIOS key; the callers then drop
    // the whole sequence. The named keys come first because their codes lie outside the printable
    // range handled further down.
    const Modifiers mods = ModifiersFromParameter(parameter);
    switch (code) {
        case 9:
            key = mods.Ctrl    ? BiosKey{kCharExtended, kScanCtrlTab, true}
                  : mods.Alt   ? Extended(kScanAltTab)
                  : mods.Shift ? Extended(kScanTab)
                               : BiosKey{kCharTab, kScanTab, false};
            return true;
        case 13:
            key = mods.Ctrl  ? BiosKey{kCharCtrlEnter, kScanEnter, true}  // Ctrl+Enter is Ctrl+J
                  : mods.Alt ? Extended(kScanEnter)
                             : BiosKey{kCharEnter, kScanEnter, false};
            return true;
        case 27:
            key = mods.Alt ? Extended(kScanEsc) : BiosKey{kCharEsc, kScanEsc, false};
            return true;
        case 8:
        case 127:
            key = mods.Ctrl  ? BiosKey{kCharCtrlBackspace, kScanBackspace, true}
                  : mods.Alt ? Extended(kScanBackspace)
                             : BiosKey{kCharBackspace, kScanBackspace, false};
            return true;
        default:
            break;
    }
    if (code < kCharSpace || code == kCharCtrlBackspace) return false;
    if (code <= kCharTilde) {
        const auto byte = static_cast<unsigned char>(code);
        // For printable codes Alt is tested before Ctrl: code 97 with parameter 7, which is Alt
        // and Ctrl, gives Alt+A.
        if (mods.Alt) {
            key = AltKey(byte, kCharCtrlBackspace);
            return true;
        }
        if (mods.Ctrl) {
            if (LetterScan(byte) != 0) {
                // Keeping the low five bits gives the control character for either case: 0x63 (c)
                // and 0x43 (C) both become 3.
                key = {static_cast<std::uint8_t>(byte & 0x1F), LetterScan(byte), true};
                return true;
            }
            // Letters are already dealt with, so this takes the signs around them: [ is 0x5B and
            // becomes 0x1B.
            if (byte >= '@' && byte <= '_') {
                key = {static_cast<std::uint8_t>(byte & 0x1F), 0, true};
                return true;
            }
            if (byte == ' ' || byte == '2') {
                key = {kCharExtended, kScanCtrl2, true};
                return true;
            }
        }
        unsigned char shown = byte;
        // The code may be that of the unshifted letter: 97 with parameter 2 becomes 65, a capital
        // A. Other characters are taken as reported. A Ctrl combination that matched nothing above
        // also arrives here and loses its Ctrl, so Ctrl+5 gives a plain 5.
        if (mods.Shift && byte >= 'a' && byte <= 'z') shown = static_cast<unsigned char>(byte - 32);
        key = PlainKey(shown, kCharCtrlBackspace);
        return true;
    }
    if (code >= 0xE000) return false;  // kitty's functional keys, private use
    const int byte = UnicodeToCp437(static_cast<char32_t>(code));
    // A character without a CP437 byte, or one mapped into the lower half, gives no key.
    if (byte < 0x80) return false;
    key = {static_cast<std::uint8_t>(byte), 0, false};
    return true;
}

// Maps the number before a final ~ to a key. Home and End each have two numbers, as terminals
// differ on them.
bool TildeKey(int number, Modifiers mods, BiosKey& key) {
    switch (number) {
        case 1:
        case 7:
            key = CursorKeyWith(kHome, mods);
            return true;
        case 2:
            key = CursorKeyWith(kIns, mods);
            return true;
        case 3:
            key = CursorKeyWith(kDel, mods);
            return true;
        case 4:
        case 8:
            key = CursorKeyWith(kEnd, mods);
            return true;
        case 5:
            key = CursorKeyWith(kPgUp, mods);
            return true;
        case 6:
            key = CursorKeyWith(kPgDn, mods);
            return true;
        default:
            break;
    }
    // The numbers skip 16 and 22, hence three ranges with different offsets: 15 is F5, 17 is F6,
    // 21 is F10 and 23 is F11.
    if (number >= 11 && number <= 15) {
        key = FunctionKeyWith(number - 10, mods);
        return true;
    }
    if (number >= 17 && number <= 21) {
        key = FunctionKeyWith(number - 11, mods);
        return true;
    }
    if (number == 23 || number == 24) {
        key = FunctionKeyWith(number - 12, mods);
        return true;
    }
    // Shifted F3..F10 where Shift+F1 and Shift+F2 are F11 and F12.
    static constexpr int kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
    // The position in the table gives the key, since the numbers have gaps: 28 stands at index 2
    // and so means Shift+F5.
    for (int i = 0; i < 8; ++i) {
        if (kShifted[i] == number) {
            Modifiers shifted = mods;
            shifted.Shift = true;
            key = FunctionKeyWith(3 + i, shifted);
            return true;
        }
    }
    return false;
}

// Shared by both escape families. On false the key is left untouched, so the caller must not use
// it.
bool LetterFinalKey(unsigned char final_byte, Modifiers mods, BiosKey& key) {
    switch (final_byte) {
        case 'A':
            key = CursorKeyWith(kUp, mods);
            return true;
        case 'B':
            key = CursorKeyWith(kDown, mods);
            return true;
        case 'C':
            key = CursorKeyWith(kRight, mods);
            return true;
        case 'D':
            key = CursorKeyWith(kLeft, mods);
            return true;
        case 'H':
            key = CursorKeyWith(kHome, mods);
            return true;
        case 'F':
            key = CursorKeyWith(kEnd, mods);
            return true;
        case 'E':
        case 'G':
            key = CursorKeyWith(kCenter, mods);
            return true;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            // P to S are consecutive letters, so S gives 4, which is F4.
            key = FunctionKeyWith(final_byte - 'P' + 1, mods);
            return true;
        default:
            return false;
    }
}

// Length counts the bytes to drop from the front of Pending. It is 0 for kIncomplete and must be
// at least 1 otherwise, or DecodeNextKey would loop without progress. kNothing means bytes used up
// without a key.
struct Parsed {
    enum Kind { kIncomplete, kKey, kNothing } ParsedKind = kNothing;
    std::size_t Length = 0;
    BiosKey Key;
};

Parsed Incomplete() {
    return {Parsed::kIncomplete, 0, {}};
}
Parsed Consumed(std::size_t length) {
    return {Parsed::kNothing, length, {}};
}
Parsed Key(std::size_t length, BiosKey key) {
    return {Parsed::kKey, length, key};
}

// The parameters of a control sequence: numbers split by ';' (':' sub-parameters dropped).
std::vector<int> Parameters(std::string_view text) {
    // Starts with one value, so values[0] exists even for an empty text. As an example, 97:65;5
    // gives 97 and 5.
    std::vector<int> values(1, 0);
    bool in_sub = false;
    for (char c : text) {
        if (c == ';') {
            values.push_back(0);
            in_sub = false;
        } else if (c == ':') {
            in_sub = true;
        } else if (c >= '0' && c <= '9' && !in_sub) {
            values.back() = values.back() * 10 + (c - '0');
            // The cap keeps the next multiplication by ten within a 32-bit int, however many
            // digits arrive.
            if (values.back() > 10000000) values.back() = 10000000;
        }
    }
    return values;
}

// An empty parameter is stored as 0, so a zero counts as absent and gives the fallback.
int ParameterAt(const std::vector<int>& values, std::size_t index, int fallback) {
    return index < values.size() && values[index] != 0 ? values[index] : fallback;
}

// A control sequence starting at bytes[start] (after ESC [).
Parsed ParseCsi(KeyDecoder& decoder, std::string_view bytes, std::size_t start) {
    // Lengths returned from here count from the beginning of bytes, the ESC and [ included,
    // because that is where DecodeNextKey starts erasing.
    if (start >= bytes.size()) return Incomplete();
    if (bytes[start] == '[') {  // Linux console F1..F5: ESC [ [ A
        if (start + 1 >= bytes.size()) return Incomplete();
        const unsigned char letter = static_cast<unsigned char>(bytes[start + 1]);
        if (letter >= 'A' && letter <= 'E') {
            return Key(start + 2, FunctionKeyWith(letter - 'A' + 1, {}));
        }
        // The byte after the second [ belongs to the sequence even when it names no key, so it is
        // dropped as well and not typed.
        return Consumed(start + 2);
    }
    std::size_t i = start;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x40 && c <= 0x7E) break;
        // The offending byte itself is not consumed. In ESC [ 1 ESC [ A the first three bytes go,
        // and the rest is still read as Up.
        if (c < 0x20 || c > 0x3F) return Consumed(i);  // broken off: drop what came so far
        if (i - start > kMaxSequence) return Consumed(i);
        ++i;
    }
    if (i >= bytes.size()) return Incomplete();
    const std::size_t length = i + 1;
    const unsigned char final_byte = static_cast<unsigned char>(bytes[i]);
    std::string_view body = bytes.substr(start, i - start);
    char prefix = 0;
    if (!body.empty() && (body[0] == '?' || body[0] == '>' || body[0] == '<' || body[0] == '=')) {
        prefix = body[0];
        body.remove_prefix(1);
    }
    for (char c : body) {
        if (c < '0' || c > ';') return Consumed(length);  // intermediates: not a key
    }
    const std::vector<int> values = Parameters(body);
    BiosKey key;
    // Replies to queries, not key presses: they are noted in the decoder and consumed, and
    // DecodeNextKey goes on to the next bytes.
    if (prefix == '?') {
        if (final_byte == 'u') decoder.CsiUSupported = true;
        if (final_byte == 'c') decoder.AttributesReported = true;
        return Consumed(length);
    }
    if (prefix != 0) return Consumed(length);
    // Without a second parameter the value 1 stands for no modifiers, so ESC [ A is Up and ESC [ 1
    // ; 5 A is Ctrl+Up.
    const Modifiers mods = ModifiersFromParameter(ParameterAt(values, 1, 1));
    switch (final_byte) {
        case '~':
            if (values[0] == 27) {  // modifyOtherKeys: 27 ; modifiers ; code ~
                // The modifiers come before the code here: 27 ; 5 ; 9 ~ is Ctrl+Tab. The CSI-u
                // form has them the other way round, 9 ; 5 u.
                if (ModifiedKey(ParameterAt(values, 2, 0), ParameterAt(values, 1, 1), key)) {
                    return Key(length, key);
                }
                return Consumed(length);
            }
            if (TildeKey(values[0], mods, key)) return Key(length, key);
            return Consumed(length);
        case '^':  // rxvt: Ctrl
        case '$':  // rxvt: Shift
        case '@': {
            Modifiers fixed;
            fixed.Ctrl = final_byte != '$';
            fixed.Shift = final_byte != '^';
            if (TildeKey(values[0], fixed, key)) return Key(length, key);
            return Consumed(length);
        }
        case 'u':
            if (ModifiedKey(values[0], ParameterAt(values, 1, 1), key)) return Key(length, key);
            return Consumed(length);
        case 'Z':
            return Key(length, Extended(kScanTab));  // Shift+Tab
        case 'a':
        case 'b':
        case 'c':
        case 'd':  // rxvt: Shift + cursor key
            // The result needs no test, as A to D each give a key. No modifiers are passed,
            // because Shift does not change a cursor key.
            LetterFinalKey(static_cast<unsigned char>(final_byte - 'a' + 'A'), {}, key);
            return Key(length, key);
        default:
            if (LetterFinalKey(final_byte, mods, key)) return Key(length, key);
            return Consumed(length);
    }
}

// ESC O: the cursor and keypad keys in application mode, F1..F4.
Parsed ParseSs3(std::string_view bytes, std::size_t start) {
    std::size_t i = start;
    int parameter = 0;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
        if (i - start > 8) return Consumed(i);  // before a tenth digit could overflow
        // A semicolon starts the number afresh, so the last one counts: ESC O 5 P and ESC O 1 ; 5
        // P are both Ctrl+F1.
        parameter = bytes[i] == ';' ? 0 : parameter * 10 + (bytes[i] - '0');
        ++i;
    }
    if (i >= bytes.size()) return Incomplete();
    const unsigned char final_byte = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = i + 1;
    BiosKey key;
    if (LetterFinalKey(final_byte, ModifiersFromParameter(parameter), key)) {
        return Key(length, key);
    }
    if (final_byte >= 'a' && final_byte <= 'd') {  // rxvt: Ctrl + cursor key
        Modifiers ctrl;
        ctrl.Ctrl = true;
        LetterFinalKey(static_cast<unsigned char>(final_byte - 'a' + 'A'), ctrl, key);
        return Key(length, key);
    }
    if (final_byte == 'M') return Key(length, {kCharEnter, kScanEnter, false});  // keypad Enter
    if (final_byte >= 'j' && final_byte <= 'y') {  // keypad * + , - . / 0..9
        // Subtracting 0x40 turns the letter into the character on the keypad key: j (0x6A) gives *
        // and p (0x70) gives 0. The erase byte passed is 0, which no result in this range can
        // equal.
        return Key(length, PlainKey(static_cast<unsigned char>(final_byte - 0x40), 0));
    }
    return Consumed(length);
}

Parsed ParseUtf8(std::string_view bytes) {
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    // A length of 0 marks a byte that cannot start a character: continuation bytes, and 0xC0 and
    // 0xC1, which would begin overlong forms.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return Key(1, {lead, 0, false});  // a raw 8-bit byte
    // Keeps the payload bits of the lead byte, five for two bytes, four for three and three for
    // four. For C3 A9 this leaves 3, and the loop makes it 0xE9.
    char32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return Incomplete();
        const unsigned char next = static_cast<unsigned char>(bytes[i]);
        // Only the lead byte is used up, as a raw character, and the rest is read afresh: E9 41
        // gives byte 0xE9 and then A.
        if ((next & 0xC0) != 0x80) return Key(1, {lead, 0, false});
        code = (code << 6) | (next & 0x3F);
    }
    const int byte = UnicodeToCp437(code);
    // A valid character that CP437 lacks is dropped whole, so its continuation bytes do not turn
    // up as stray characters.
    if (byte < 0) return Consumed(length);
    return Key(length, {static_cast<std::uint8_t>(byte), 0, false});
}

// Needs at least one byte; the loop in DecodeNextKey and the recursive call below both ensure
// that.
Parsed ParseOne(KeyDecoder& decoder, std::string_view bytes) {
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (first != kCharEsc) {
        // An erase byte of 0x80 or above must go to PlainKey, or it would be taken for the start
        // of a UTF-8 character.
        if (first >= 0x80 && first != decoder.Erase) return ParseUtf8(bytes);
        return Key(1, PlainKey(first, decoder.Erase));
    }
    if (bytes.size() < 2) return Incomplete();
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    if (second == '[') return ParseCsi(decoder, bytes, 2);
    if (second == 'O') return ParseSs3(bytes, 2);
    if (second == kCharEsc) {
        // ESC ESC [ A is Alt+Up; ESC ESC alone Alt+Esc.
        if (bytes.size() < 3) return Incomplete();
        const unsigned char third = static_cast<unsigned char>(bytes[2]);
        if (third == '[' || third == 'O') {
            // Parses the sequence behind the first ESC. Its second byte is [ or O, so the call
            // recurses no further; the added 1 accounts for the ESC skipped.
            Parsed inner = ParseOne(decoder, bytes.substr(1));
            if (inner.ParsedKind == Parsed::kIncomplete) return inner;
            inner.Length += 1;
            // The inner sequence is already a key, so Alt is applied by exchanging its scan code:
            // the same position in the Alt table for cursor keys, the same distance from the base
            // for function keys, F3 giving kScanAltF1 + 2. A key with Ctrl stays as it is.
            if (inner.ParsedKind == Parsed::kKey && !inner.Key.Ctrl && inner.Key.Scan != 0) {
                for (int k = 0; k < 10; ++k) {
                    if (inner.Key.Scan == kCursorScan[k]) inner.Key = Extended(kAltCursorScan[k]);
                }
                if (inner.Key.Scan >= kScanF1 && inner.Key.Scan <= kScanF10) {
                    inner.Key =
                        Extended(static_cast<std::uint8_t>(inner.Key.Scan - kScanF1 + kScanAltF1));
                }
            }
            return inner;
        }
        // Only the two ESC bytes are used; the third byte stays in Pending and is decoded as input
        // of its own.
        return Key(2, Extended(kScanEsc));
    }
    // Takes the ESC alone, leaving the high byte in Pending, so that a multi-byte character behind
    // it is not split.
    if (second >= 0x80) return Key(1, PlainKey(kCharEsc, decoder.Erase));
    return Key(2, AltKey(second, decoder.Erase));
}

}  // namespace

// Bytes may arrive split at any point, even inside a sequence, because parsing starts from the
// front of Pending each time.
void DecoderFeed(KeyDecoder& decoder, std::string_view bytes) {
    decoder.Pending += bytes;
}

// Gives at most one key per call, so a caller repeats it until the status is no longer kKey. ESC
// may be a key or the start of a sequence, and input_idle tells that nothing more is on its way,
// which settles the question.
DecodeResult DecodeNextKey(KeyDecoder& decoder, bool input_idle) {
    while (!decoder.Pending.empty()) {
        Parsed parsed = ParseOne(decoder, decoder.Pending);
        if (parsed.ParsedKind == Parsed::kIncomplete) {
            // Pending is left as it is, so the next call sees these bytes again together with
            // whatever was fed meanwhile.
            if (!input_idle) return {DecodeStatus::kNeedMore, {}};
            // Nothing followed: an Esc of its own (ESC ESC: Alt+Esc).
            if (decoder.Pending.size() >= 2 && decoder.Pending[1] == '\x1b') {
                parsed = Key(2, Extended(kScanEsc));
            } else {
                parsed = Key(1, PlainKey(kCharEsc, decoder.Erase));
            }
        }
        // The result holds no view into Pending, so erasing here does not affect it. After
        // kNothing the loop goes on with the bytes that remain.
        decoder.Pending.erase(0, parsed.Length);
        if (parsed.ParsedKind == Parsed::kKey) return {DecodeStatus::kKey, parsed.Key};
    }
    return {DecodeStatus::kEmpty, {}};
}

}  // namespace platform
