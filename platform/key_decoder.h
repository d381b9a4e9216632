// The key decoder: a pure function from the bytes a terminal sends to BIOS keys.
//
// It reads the forms of xterm, VT220, rxvt, the Linux console, tmux and kitty:
//   \x1B[A, \x1BOA               Up (cursor keys in normal and application mode)
//   \x1B[1;5A                    Ctrl+Up (modifier parameter: 2 Shift, 3 Alt, 5 Ctrl)
//   \x1B[5;5~                    Ctrl+PgUp; \x1B[15~ F5; \x1B[23;3~ Alt+F11
//   \x1BOP, \x1B[1;2P, \x1BO2P   F1, Shift+F1 (xterm), Shift+F1 (older xterm)
//   \x1B[[A .. \x1B[[E           F1 to F5 on the Linux console
//   \x1B[25~ .. \x1B[34~         Shift+F3 to Shift+F10 (Linux console, rxvt, VT220 F13-F20)
//   \x1B[5^, \x1BOa              Ctrl+PgUp, Ctrl+Up (rxvt)
//   \x1Bx                        Alt+X; \x1B\x1B[A Alt+Up
//   \x1B[27;5;105~               Ctrl+I as modifyOtherKeys reports it
//   \x1B[105;5u                  Ctrl+I as a CSI-u report
//   \x1B (then a pause)          Esc
// The erase character (VERASE) is Backspace. Unknown sequences are consumed whole and
// give no key. Where a terminal sends one byte for two keys the plain key wins: 09h is
// Tab, 0Dh Enter.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

struct KeyDecoder {
    std::string Pending;  // bytes read but not decoded yet
    unsigned char Erase = 0x7F;
    bool CsiUSupported = false;       // the terminal answered CSI ? u
    bool AttributesReported = false;  // the terminal answered the device attributes query
};

enum class DecodeStatus {
    kKey,       // key holds the next key
    kNeedMore,  // an incomplete sequence: wait for more bytes, or decode again idle
    kEmpty,     // nothing pending
};

struct DecodeResult {
    DecodeStatus Status = DecodeStatus::kEmpty;
    BiosKey Key;
};

// Appends bytes read from the terminal.
void DecoderFeed(KeyDecoder& decoder, std::string_view bytes);
// Takes the next key from the pending bytes. input_idle says that no byte followed for the
// pause that ends a lone Esc (about 25 ms): an incomplete sequence is then taken as Esc
// and what follows it as keys of their own.
DecodeResult DecodeNextKey(KeyDecoder& decoder, bool input_idle);

}  // namespace platform
