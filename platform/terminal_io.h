// The thin layer that reads and writes the terminal: raw mode, whole writes, reads with a
// timeout, the window size. Everything that decides what to send or how to read bytes lives
// in the renderer and the key decoder; this file only moves bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::terminal {

constexpr int kInputFd = 0;
constexpr int kOutputFd = 1;

bool IsTerminal(int fd);

// Puts the input terminal into raw mode; the mode found first is kept for RestoreMode.
// Returns false when standard input is not a terminal.
bool EnterRawMode();
// Gives the terminal the mode found before EnterRawMode. Safe to call in any state.
void RestoreMode();
bool InRawMode();

// The terminal's erase character (VERASE), 7Fh where it cannot be read.
unsigned char EraseCharacter();

// Writes all of bytes with as few write() calls as the kernel allows (one, normally),
// retrying on EINTR. Async-signal-safe.
bool WriteAll(int fd, std::string_view bytes);

enum class ReadStatus { kData, kTimeout, kEnd, kWoken };
struct ReadResult {
    ReadStatus Status = ReadStatus::kEnd;
    std::size_t Count = 0;
};
// Waits up to timeout_ms (-1: without limit) for bytes on fd, also returning kWoken when
// wake_fd (if >= 0) becomes readable. Retries on EINTR.
ReadResult ReadWithTimeout(int fd, char* buffer, std::size_t size, int timeout_ms,
                           int wake_fd = -1);

// Columns and rows of the output terminal; false when it is not a terminal.
bool WindowSize(int& columns, int& rows);

// The mode to restore, as a crash handler may use it: restores the saved mode with no
// allocation and no locks. Async-signal-safe.
void RestoreModeFromSignal();

}  // namespace platform::terminal
