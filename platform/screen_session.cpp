// The terminal session: puts the cell buffer on the terminal, reads keys from it, and gives
// the terminal back on every way out. The bytes come from the renderer and go to the key
// decoder; this file decides when.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/key_decoder.h"
#include "platform/key_reports.h"
#include "platform/renderer.h"
#include "platform/signals.h"
#include "platform/terminal_io.h"

namespace platform {
namespace {

// Extended key reports: the kitty keyboard protocol's "disambiguate" flag (CSI k;m u) when
// the terminal answered CSI ? u, else xterm's modifyOtherKeys level 2 (CSI 27;m;k~) once
// the device attributes came; each turned off again on every way out.
constexpr std::string_view kModifyOtherKeysOn = "\x1b[>4;2m";
constexpr std::string_view kModifyOtherKeysOff = "\x1b[>4;0m";
constexpr std::string_view kKeyReportQueries = "\x1b[?u\x1b[c";
constexpr std::string_view kCsiUPush = "\x1b[>1u";
constexpr std::string_view kCsiUPop = "\x1b[<u";
constexpr int kEscPauseMs = 25;
constexpr char kCtrlC = '\x03';
// A sequence already under way (ESC [ 6 ...) is not typed by hand: give a slow line longer.
constexpr int kSequencePauseMs = 250;

struct SessionState {
    TerminalView View;
    KeyDecoder Decoder;
    bool DecoderReady = false;
    bool Active = false;             // the terminal shows the full screen
    bool Suspended = false;          // a child program has the terminal
    bool KeyReportsQueried = false;  // the two queries went out (once per run)
    bool ExtendedKeys = false;       // modifyOtherKeys sent
    bool CsiUPushed = false;
    bool Monochrome = false;
    bool AtExitRegistered = false;
    bool TerminationNotedOnly = false;  // NoteTerminationSignals
    void (*QuitHandler)() = nullptr;
};

SessionState& Session() {
    static SessionState state;
    return state;
}

bool ExtendedKeysWanted() {
    // The Linux console knows neither mode and may take the private sequences for others.
    const char* term = std::getenv("TERM");
    return !(term && std::strncmp(term, "linux", 5) == 0);
}

std::string ModesOff() {
    SessionState& session = Session();
    std::string out;
    if (session.CsiUPushed) out += kCsiUPop;
    if (session.ExtendedKeys) out += kModifyOtherKeysOff;
    return out;
}

KeyReports ChosenKeyReports() {
    const KeyDecoder& decoder = Session().Decoder;
    return ChooseKeyReports(decoder.CsiUSupported, decoder.AttributesReported);
}

// True when the terminal's answers chose a mode that is not on yet.
bool KeyReportsDue() {
    const SessionState& session = Session();
    if (!session.Active || !session.KeyReportsQueried) return false;
    switch (ChosenKeyReports()) {
        case KeyReports::kCsiU:
            return !session.CsiUPushed;
        case KeyReports::kModifyOtherKeys:
            return !session.ExtendedKeys;
        case KeyReports::kUndecided:
            break;
    }
    return false;
}

void TurnOnKeyReports(std::string& out) {
    if (!KeyReportsDue()) return;
    SessionState& session = Session();
    if (ChosenKeyReports() == KeyReports::kCsiU) {
        out += kCsiUPush;
        session.CsiUPushed = true;
    } else {
        out += kModifyOtherKeysOn;
        session.ExtendedKeys = true;
    }
}

// What a crash handler writes: every mode off and the normal screen back.
void UpdateEmergencyReset() {
    const std::string reset = Session().Active ? ModesOff() + LeaveSequence() : std::string();
    signals::SetEmergencyReset(reset.data(), static_cast<int>(reset.size()));
}

void RestoreAtExit() {
    LeaveFullScreen();
    terminal::RestoreMode();
}

void ActivateTerminal(std::string& out) {
    SessionState& session = Session();
    std::fflush(stdout);
    if (!session.AtExitRegistered) {
        session.AtExitRegistered = true;
        std::atexit(RestoreAtExit);
    }
    signals::InstallCrashHandlers();
    signals::InstallResizeHandler();
    (void)terminal::EnterRawMode();
    session.View.Started = false;
    if (ExtendedKeysWanted() && !session.KeyReportsQueried) {
        out += kKeyReportQueries;
        session.KeyReportsQueried = true;
    }
    session.Active = true;
    TurnOnKeyReports(out);
}

KeyDecoder& Decoder() {
    SessionState& session = Session();
    if (!session.DecoderReady) {
        session.Decoder.Erase = terminal::EraseCharacter();
        session.DecoderReady = true;
    }
    return session.Decoder;
}

bool DrawsOnTerminal() {
    return !Console().KeySource && Console().FullScreen && !Session().Suspended &&
           terminal::IsTerminal(terminal::kOutputFd);
}

void HandleTermination(int signal_number) {
    SessionState& session = Session();
    if (session.QuitHandler) {
        session.QuitHandler();
        return;
    }
    LeaveFullScreen();
    terminal::RestoreMode();
    std::exit(128 + signal_number);
}

// Reads one key from the terminal; Console().FullScreen keeps the screen up to date meanwhile.
BiosKey ReadTerminalKey() {
    KeyDecoder& decoder = Decoder();
    bool idle = false;
    for (;;) {
        const DecodeResult decoded = DecodeNextKey(decoder, idle);
        if (decoded.Status == DecodeStatus::kKey) return decoded.Key;
        if (KeyReportsDue()) Flush();
        const int signal_number = signals::TakeTerminationSignal();
        if (signal_number != 0) {
            HandleTermination(signal_number);
            continue;
        }
        if (signals::TakeResize()) {
            InvalidateView(Session().View);
            Flush();
        }
        char buffer[256];
        const int timeout = decoded.Status != DecodeStatus::kNeedMore ? -1
                            : decoder.Pending.size() >= 3             ? kSequencePauseMs
                                                                      : kEscPauseMs;
        const terminal::ReadResult result = terminal::ReadWithTimeout(
            terminal::kInputFd, buffer, sizeof buffer, timeout, signals::WakeFd());
        switch (result.Status) {
            case terminal::ReadStatus::kData:
                DecoderFeed(decoder, std::string_view(buffer, result.Count));
                idle = false;
                break;
            case terminal::ReadStatus::kTimeout:
                idle = true;
                break;
            case terminal::ReadStatus::kWoken:
                break;
            case terminal::ReadStatus::kEnd:
                // The terminal hung up or the input ended: as a hangup.
                HandleTermination(SIGHUP);
                break;
        }
    }
}

}  // namespace

void Flush() {
    if (!DrawsOnTerminal()) {
        if (!Console().FullScreen) std::fflush(stdout);
        Console().PendingScrolls.clear();
        return;
    }
    SessionState& session = Session();
    std::string out;
    if (!session.Active) ActivateTerminal(out);
    TurnOnKeyReports(out);
    if (signals::TakeResize()) InvalidateView(session.View);
    RenderOptions options;
    options.Monochrome = session.Monochrome;
    if (!terminal::WindowSize(options.TerminalColumns, options.TerminalRows)) {
        options.TerminalColumns = kScreenColumns;
        options.TerminalRows = kScreenRows;
    }
    out += RenderFrame(session.View, CurrentFrame(), Console().PendingScrolls, options);
    Console().PendingScrolls.clear();
    UpdateEmergencyReset();
    if (!out.empty()) (void)terminal::WriteAll(terminal::kOutputFd, out);
}

void LeaveFullScreen() {
    SessionState& session = Session();
    if (!session.Active) return;
    const std::string out = ModesOff() + LeaveSequence();
    session.Active = false;
    session.ExtendedKeys = false;
    session.CsiUPushed = false;
    session.View.Started = false;
    InvalidateView(session.View);
    UpdateEmergencyReset();
    (void)terminal::WriteAll(terminal::kOutputFd, out);
    terminal::RestoreMode();
}

void Bell() {
    if (Console().KeySource || !terminal::IsTerminal(terminal::kOutputFd)) return;
    std::fflush(stdout);
    (void)terminal::WriteAll(terminal::kOutputFd, "\a");
}

void EnterRawMode() {
    (void)terminal::EnterRawMode();
}
void RestoreRawMode() {
    terminal::RestoreMode();
}

bool TerminalIsMonochrome() {
    const char* no_color = std::getenv("NO_COLOR");
    if (no_color && *no_color) return true;
    const char* term_value = std::getenv("TERM");
    const std::string term = term_value ? term_value : "";
    if (term.empty() || term == "dumb") return true;
    // Terminals known to show no colours: the DEC terminals and the "-m"/"-mono" entries.
    static constexpr const char* kMonochromeTerms[] = {"vt52",  "vt100", "vt102", "vt220",
                                                       "vt320", "vt420", "vt520"};
    for (const char* name : kMonochromeTerms) {
        if (term == name) return true;
    }
    const auto ends_with = [&](std::string_view tail) {
        return term.size() >= tail.size() &&
               term.compare(term.size() - tail.size(), tail.size(), tail.data()) == 0;
    };
    return ends_with("-m") || ends_with("-mono");
}

void SetMonochromeOutput(bool monochrome) {
    if (Session().Monochrome == monochrome) return;
    Session().Monochrome = monochrome;
    InvalidateView(Session().View);
}

BiosKey ReadKey() {
    if (Console().KeySource) return Console().KeySource();
    if (Console().FullScreen && !Session().Suspended) {
        Flush();
        for (;;) {
            const BiosKey key = ReadTerminalKey();
            // While the notice hides the screen a key would act unseen (a delete, say):
            // it is dropped until the terminal is large enough again.
            if (!Session().View.TooSmall) return key;
        }
    }
    std::fflush(stdout);
    const bool raw = terminal::IsTerminal(terminal::kInputFd) && !terminal::InRawMode();
    if (raw) (void)terminal::EnterRawMode();
    const BiosKey key = ReadTerminalKey();
    if (raw) terminal::RestoreMode();
    return key;
}

int ReadAnswerKey() {
    std::fflush(stdout);
    // Woken by a termination signal when they are only noted, so that the question ends.
    const bool interruptible = Session().TerminationNotedOnly;
    const int wake_fd = interruptible ? signals::WakeFd() : -1;
    const bool tty = terminal::IsTerminal(terminal::kInputFd);
    const bool raw = tty && !terminal::InRawMode();
    if (raw) (void)terminal::EnterRawMode();
    char byte = 0;
    terminal::ReadResult result{terminal::ReadStatus::kWoken, 0};
    while (result.Status == terminal::ReadStatus::kWoken &&
           !(interruptible && signals::PendingTerminationSignal() != 0)) {
        result = terminal::ReadWithTimeout(terminal::kInputFd, &byte, 1, -1, wake_fd);
    }
    if (result.Status == terminal::ReadStatus::kData && tty && byte == '\x1b') {
        // Drop the rest of a key sequence (an arrow key answers as Esc).
        char rest[32];
        while (
            terminal::ReadWithTimeout(terminal::kInputFd, rest, sizeof rest, kEscPauseMs).Status ==
            terminal::ReadStatus::kData) {
        }
    }
    if (raw) terminal::RestoreMode();
    if (result.Status == terminal::ReadStatus::kWoken) return kAnswerInterrupted;
    // Raw mode makes Ctrl+C a key; it means what it would have meant without raw mode.
    if (interruptible && tty && result.Status == terminal::ReadStatus::kData && byte == kCtrlC) {
        return kAnswerInterrupted;
    }
    if (result.Status != terminal::ReadStatus::kData) return -1;
    return static_cast<unsigned char>(byte);
}

void SuspendScreen(bool clearScreen) {
    LeaveFullScreen();
    terminal::RestoreMode();
    Session().Suspended = true;
    std::fflush(stdout);
    if (clearScreen && !Console().KeySource && terminal::IsTerminal(terminal::kOutputFd)) {
        (void)terminal::WriteAll(terminal::kOutputFd, "\x1b[0m\x1b[H\x1b[2J");
    }
}

void ResumeScreen() {
    Session().Suspended = false;
    InvalidateView(Session().View);
    if (Console().FullScreen) Flush();
}

void NoteTerminationSignals() {
    Session().TerminationNotedOnly = true;
    signals::InstallTerminationHandlers();
}

int NotedTerminationSignal() {
    return Session().TerminationNotedOnly ? signals::PendingTerminationSignal() : 0;
}

void InstallSignalHandling(void (*handler)()) {
    Session().QuitHandler = handler;
    signals::InstallTerminationHandlers();
    signals::InstallResizeHandler();
}

}  // namespace platform
