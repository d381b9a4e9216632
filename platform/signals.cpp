/*
 * Turns signals into flags that ordinary code polls, and resets the terminal on a crash. The
 * termination and resize handlers set a flag, then write a byte to a pipe so that a poll on WakeFd
 * returns; the Take functions hand over and clear the flags. The crash path bypasses both and
 * sends bytes stored beforehand by SetEmergencyReset.
 */
#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/terminal_io.h"

namespace platform::signals {
namespace {

volatile std::sig_atomic_t g_termination = 0;
volatile std::sig_atomic_t g_resized = 0;
int g_wake_pipe[2] = {-1, -1};

constexpr int kResetCapacity = 128;
char g_reset[kResetCapacity];
volatile std::sig_atomic_t g_reset_length = 0;

void Wake() {
    if (g_wake_pipe[1] < 0) return;
    // The interrupted code may not have tested errno yet, so write must not change it.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(g_wake_pipe[1], &byte, 1);
    errno = saved;
}

void OnTermination(int signal_number) {
    g_termination = signal_number;
    Wake();
}

void OnResize(int) {
    g_resized = 1;
    Wake();
}

void OnCrash(int signal_number) {
    const int length = g_reset_length;
    if (length > 0) {
        terminal::RestoreModeFromSignal();
        [[maybe_unused]] bool ignored =
            terminal::WriteAll(terminal::kOutputFd, std::string_view(g_reset, length));
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void CreateWakePipe() {
    if (g_wake_pipe[0] >= 0) return;
    if (pipe(g_wake_pipe) != 0) {
        g_wake_pipe[0] = g_wake_pipe[1] = -1;
        return;
    }
    for (int fd : g_wake_pipe) {
        // Non-blocking on both ends: the drain loop stops on an empty pipe, and a handler never
        // hangs on a full one.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

void Install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

int WakeFd() {
    return g_wake_pipe[0];
}

void InstallResizeHandler() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    CreateWakePipe();
    Install(SIGWINCH, OnResize, SA_RESTART);
}

void InstallTerminationHandlers() {
    CreateWakePipe();
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT})
        Install(signal_number, OnTermination, 0);
}

void InstallCrashHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        // SA_NODEFER leaves the signal unblocked, so the raise in OnCrash takes effect inside the
        // handler.
        Install(signal_number, OnCrash, SA_RESETHAND | SA_NODEFER);
    }
}

int TakeTerminationSignal() {
    if (g_wake_pipe[0] >= 0) {
        char drain[64];
        while (read(g_wake_pipe[0], drain, sizeof drain) > 0) {
        }
    }
    const int noted = g_termination;
    g_termination = 0;
    return noted;
}

int PendingTerminationSignal() {
    return g_termination;
}

// Leaves the wake byte in the pipe: WakeFd stays readable until TakeTerminationSignal drains it.
bool TakeResize() {
    const bool resized = g_resized != 0;
    g_resized = 0;
    return resized;
}

void SetEmergencyReset(const char* bytes, int length) {
    // Zero first, so a crash during the copy finds no reset instead of a half-written one; a
    // length outside 1..128 leaves it off.
    g_reset_length = 0;
    if (length <= 0 || length > kResetCapacity) return;
    std::memcpy(g_reset, bytes, static_cast<std::size_t>(length));
    g_reset_length = length;
}

}  // namespace platform::signals
