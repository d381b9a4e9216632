#include "platform/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace platform::terminal {
namespace {

struct ModeState {
    termios Saved{};
    bool HaveSaved = false;
    bool Raw = false;
};
ModeState g_mode;

}  // namespace

bool IsTerminal(int fd) {
    return isatty(fd) == 1;
}

bool EnterRawMode() {
    if (g_mode.Raw) return true;
    termios mode{};
    if (tcgetattr(kInputFd, &mode) != 0) return false;
    if (!g_mode.HaveSaved) {
        g_mode.Saved = mode;
        g_mode.HaveSaved = true;
    }
    // BRKINT: a break is not SIGINT. ICRNL: CR stays CR, so Enter (0Dh) and Ctrl+J (0Ah)
    // differ. INPCK, ISTRIP: all eight bits of every byte. IXON: Ctrl+S and Ctrl+Q are keys,
    // not flow control.
    mode.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    // OPOST: bytes go out as the renderer wrote them (no LF to CR LF).
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // CS8: eight-bit characters.
    mode.c_cflag |= CS8;
    // ECHO: keys are not echoed. ICANON: bytes arrive one by one, not by lines. IEXTEN:
    // Ctrl+V and Ctrl+O are keys. ISIG: Ctrl+C, Ctrl+Z and Ctrl+\ are keys, not signals.
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    // VMIN 1, VTIME 0: read() returns as soon as one byte is there (reads poll first).
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    int rc;
    do {
        rc = tcsetattr(kInputFd, TCSADRAIN, &mode);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return false;
    g_mode.Raw = true;
    return true;
}

void RestoreMode() {
    if (!g_mode.Raw) return;
    int rc;
    do {
        rc = tcsetattr(kInputFd, TCSADRAIN, &g_mode.Saved);
    } while (rc != 0 && errno == EINTR);
    g_mode.Raw = false;
}

void RestoreModeFromSignal() {
    if (g_mode.Raw && g_mode.HaveSaved) {
        tcsetattr(kInputFd, TCSANOW, &g_mode.Saved);
        g_mode.Raw = false;
    }
}

bool InRawMode() {
    return g_mode.Raw;
}

unsigned char EraseCharacter() {
    termios mode{};
    if (g_mode.HaveSaved) return g_mode.Saved.c_cc[VERASE] ? g_mode.Saved.c_cc[VERASE] : 0x7F;
    if (tcgetattr(kInputFd, &mode) != 0 || mode.c_cc[VERASE] == 0) return 0x7F;
    return mode.c_cc[VERASE];
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd out{fd, POLLOUT, 0};
                poll(&out, 1, 100);
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

ReadResult ReadWithTimeout(int fd, char* buffer, std::size_t size, int timeout_ms, int wake_fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    nfds_t count = wake_fd >= 0 ? 2 : 1;
    for (;;) {
        int ready = poll(fds, count, timeout_ms);
        if (ready < 0) {
            if (errno == EINTR) {
                if (wake_fd >= 0) {
                    // A signal woke us: let the caller look at it.
                    return {ReadStatus::kWoken, 0};
                }
                continue;
            }
            return {ReadStatus::kEnd, 0};
        }
        if (ready == 0) return {ReadStatus::kTimeout, 0};
        if (count == 2 && (fds[1].revents & POLLIN)) return {ReadStatus::kWoken, 0};
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t got;
            do {
                got = read(fd, buffer, size);
            } while (got < 0 && errno == EINTR);
            if (got <= 0) return {ReadStatus::kEnd, 0};
            return {ReadStatus::kData, static_cast<std::size_t>(got)};
        }
        if (fds[0].revents & POLLNVAL) return {ReadStatus::kEnd, 0};
    }
}

bool WindowSize(int& columns, int& rows) {
    winsize size{};
    if (ioctl(kOutputFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return false;
    }
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

}  // namespace platform::terminal
