// Temporary session: keys from the test source or standard input bytes.
#include <unistd.h>

#include <cstdio>

#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/terminal_io.h"

namespace platform {

namespace {
bool g_monochrome = false;
}

void LeaveFullScreen() {}
void Flush() {}
void Bell() {
    if (Console().key_source) return;
    (void)terminal::WriteAll(terminal::kOutputFd, "\a");
}
void EnterRawMode() {
    (void)terminal::EnterRawMode();
}
void RestoreRawMode() {
    terminal::RestoreMode();
}
bool TerminalIsMonochrome() {
    return false;
}
void SetMonochromeOutput(bool monochrome) {
    g_monochrome = monochrome;
}

BiosKey ReadKey() {
    if (Console().key_source) return Console().key_source();
    int answer = ReadAnswerKey();
    BiosKey key;
    key.character = answer < 0 ? 0x1B : static_cast<std::uint8_t>(answer);
    return key;
}

int ReadAnswerKey() {
    std::fflush(stdout);
    const bool raw = terminal::IsTerminal(terminal::kInputFd) && !terminal::InRawMode();
    if (raw) (void)terminal::EnterRawMode();
    char byte = 0;
    terminal::ReadResult result = terminal::ReadWithTimeout(terminal::kInputFd, &byte, 1, -1);
    if (raw) terminal::RestoreMode();
    if (result.status != terminal::ReadStatus::kData) return -1;
    return static_cast<unsigned char>(byte);
}

void SuspendScreen() {}
void ResumeScreen() {}
void InstallSignalHandling(void (*)()) {}

}  // namespace platform
