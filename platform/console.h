// The text console of the host terminal, in place of the DOS video memory, the BIOS video
// and keyboard services and the console library.
//
// Drawing never talks to the terminal directly: every call below changes the 80 x 25 cell
// buffer (VideoMemory) and the cursor state, and the renderer sends the cells that changed
// to the terminal when the program waits for a key (ReadKey) or calls Flush.
//
// Two output states: before the first full-screen call the console is in line mode and
// ConWrite/ConWriteLn are plain output on the normal screen (banner, usage, questions). The
// first call of any other drawing function (ConWindow, ConGotoXY, ConClrScr, ConClrEol,
// BiosWriteCharAttr, BiosScroll*, BiosHideCursor, MarkScreenDirty) enters full-screen mode:
// raw terminal, alternate screen, cursor and colours from the cell buffer. ConTextMode leaves
// it again. The terminal is restored on every way out of the process (see InstallSignalHandling).
//
// Coordinates: columns 1..80 and rows 1..25 as the console library counts them, window
// relative where the console library is; the BIOS calls take 0-based screen coordinates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kVideoBytes = kScreenColumns * kScreenRows * 2;  // 4000

// The video memory: kScreenRows rows of kScreenColumns cells, each cell the CP437 character
// byte then the attribute byte (background * 16 + foreground). Writable directly.
std::uint8_t* VideoMemory();
// Tells the renderer that VideoMemory was written directly (enters full-screen mode too).
void MarkScreenDirty();

// --- console library stand-in ------------------------------------------------------------
// Window: the console's active rectangle in screen coordinates; the cursor moves to its
// top-left corner. Invalid rectangles are ignored, as the console library did.
void ConWindow(int left, int top, int right, int bottom);
// Cursor position relative to the window (1-based); positions outside it are ignored.
void ConGotoXY(int column, int row);
int ConWhereX();
int ConWhereY();
// Clears the window with spaces in the text attribute; cursor to its top-left.
void ConClrScr();
// Clears from the cursor to the window's right edge; cursor unchanged.
void ConClrEol();
void ConSetTextAttr(std::uint8_t attribute);
std::uint8_t ConTextAttr();
// Writes CP437 bytes at the cursor in the text attribute. CR moves to the window's left
// edge, LF one row down, BS one column back, BEL rings the bell; other bytes are drawn.
// Writing wraps at the window's right edge and scrolls the window up at its bottom.
// In line mode the bytes go to standard output as text (CP437 converted to UTF-8).
void ConWrite(std::string_view text);
void ConWriteLn(std::string_view text = {});
// "Text mode 2": leaves full-screen mode (alternate screen left, attributes reset, cursor
// shown) and returns to line mode; the window becomes the full screen, attribute 7.
void ConTextMode();

// --- BIOS video stand-ins -----------------------------------------------------------------
// Writes character and attribute count times from the cursor on, without moving it.
void BiosWriteCharAttr(std::uint8_t character, std::uint8_t attribute, int count);
// Scrolls the rectangle (0-based, inclusive) up or down by lines, filling with spaces in
// attribute; lines 0 or more than the height clears it. Reaches the terminal as a region
// scroll, not as a repaint.
void BiosScrollUp(int left, int top, int right, int bottom, std::uint8_t attribute, int lines);
void BiosScrollDown(int left, int top, int right, int bottom, std::uint8_t attribute, int lines);
// Hides the hardware cursor until the next ConGotoXY or write moves it.
void BiosHideCursor();

// --- the terminal -------------------------------------------------------------------------
// Sends the pending changes to the terminal now (ReadKey does this itself). Nothing is sent
// while a test key source is set or when standard output is not a terminal. The first flush
// of full-screen mode enters raw mode and the alternate screen and turns on the extended
// key reports (the key table by terminal is in README.md, "Keys by terminal").
void Flush();
// Rings the terminal bell.
void Bell();
// Raw mode: Ctrl+C, Ctrl+Z, Ctrl+S, Ctrl+Q reach the program as keys (DisableBreak);
// RestoreRawMode gives the terminal its own mode back (RestoreBreak).
void EnterRawMode();
void RestoreRawMode();
// True when colours are unwanted (NO_COLOR set) or the terminal has none.
bool TerminalIsMonochrome();
// Monochrome output: no colours are sent; a light background is reverse video and a bright
// foreground bold. Set once by the editor from its Monochrome state.
void SetMonochromeOutput(bool monochrome);

// A key as the BIOS extended keyboard read delivers it: character code and scan code
// (character 0 or E0h marks an extended key identified by scan), and whether Ctrl was held
// (the BIOS shift flags' bit 2), which tells Ctrl+I from Tab, Ctrl+M from Enter and Ctrl+H
// from Backspace where the terminal can.
struct BiosKey {
    std::uint8_t Character = 0;
    std::uint8_t Scan = 0;
    bool Ctrl = false;
};
// Flushes the screen and waits for one key. In line mode it reads one key without echo.
// A lone Esc is told from the start of a key sequence by a pause of about 25 ms. When the
// input ends or the terminal hangs up, it is handled as SIGHUP.
// A termination signal received meanwhile runs the quit handler (see below).
BiosKey ReadKey();

// Test hook for unit tests without a terminal: ReadKey takes its keys from source (and
// sends nothing to any terminal) until it is reset with nullptr.
void SetKeySourceForTesting(BiosKey (*source)());

// Reads one answer key for a console question in line mode: on a terminal one key without
// echo (raw mode restored afterwards); otherwise the next byte of standard input. Returns
// -1 at end of input, and kAnswerInterrupted when termination signals are noted (see
// NoteTerminationSignals) and one arrives while it waits or had arrived before; Ctrl+C typed
// on a terminal then answers kAnswerInterrupted too, as it would send SIGINT outside raw mode.
constexpr int kAnswerInterrupted = -2;
int ReadAnswerKey();

// Hands the terminal to a child program: leaves full-screen mode and raw mode, as the user's
// shell expects; with clearScreen the normal screen is cleared for the child (light grey on
// black, cursor at the top left). ResumeScreen takes it back and repaints the whole screen.
void SuspendScreen(bool clearScreen = false);
void ResumeScreen();

// SIGTERM, SIGHUP and SIGINT from outside: the signal is noted and, at the next key read
// (or at once while waiting for one), handler runs; it is expected to end the program. With
// no handler the terminal is restored and the process ends with 128 + the signal number.
// The terminal is restored at every exit and, as far as possible, on a crash.
void InstallSignalHandling(void (*handler)());

// For a program that ends its work in order when told to stop (the builder): from now on
// SIGTERM, SIGHUP and SIGINT are only noted, for the program to look at.
void NoteTerminationSignals();
// The termination signal noted since NoteTerminationSignals, 0 when none. Costs no system
// call, so that it can be asked between any two steps of the work.
int NotedTerminationSignal();

}  // namespace platform
