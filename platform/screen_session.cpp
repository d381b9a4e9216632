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
    TerminalView view;
    KeyDecoder decoder;
    bool decoder_ready = false;
    bool active = false;               // the terminal shows the full screen
    bool suspended = false;            // a child program has the terminal
    bool key_reports_queried = false;  // the two queries went out (once per run)
    bool extended_keys = false;        // modifyOtherKeys sent
    bool csi_u_pushed = false;
    bool monochrome = false;
    bool at_exit_registered = false;
    bool termination_noted_only = false;  // NoteTerminationSignals
    void (*quit_handler)() = nullptr;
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
    if (session.csi_u_pushed) out += kCsiUPop;
    if (session.extended_keys) out += kModifyOtherKeysOff;
    return out;
}

KeyReports ChosenKeyReports() {
    const KeyDecoder& decoder = Session().decoder;
    return ChooseKeyReports(decoder.csi_u_supported, decoder.attributes_reported);
}

// True when the terminal's answers chose a mode that is not on yet.
bool KeyReportsDue() {
    const SessionState& session = Session();
    if (!session.active || !session.key_reports_queried) return false;
    switch (ChosenKeyReports()) {
        case KeyReports::kCsiU:
            return !session.csi_u_pushed;
        case KeyReports::kModifyOtherKeys:
            return !session.extended_keys;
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
        session.csi_u_pushed = true;
    } else {
        out += kModifyOtherKeysOn;
        session.extended_keys = true;
    }
}

// What a crash handler writes: every mode off and the normal screen back.
void UpdateEmergencyReset() {
    const std::string reset = Session().active ? ModesOff() + LeaveSequence() : std::string();
    signals::SetEmergencyReset(reset.data(), static_cast<int>(reset.size()));
}

void RestoreAtExit() {
    LeaveFullScreen();
    terminal::RestoreMode();
}

void ActivateTerminal(std::string& out) {
    SessionState& session = Session();
    std::fflush(stdout);
    if (!session.at_exit_registered) {
        session.at_exit_registered = true;
        std::atexit(RestoreAtExit);
    }
    signals::InstallCrashHandlers();
    signals::InstallResizeHandler();
    (void)terminal::EnterRawMode();
    session.view.started = false;
    if (ExtendedKeysWanted() && !session.key_reports_queried) {
        out += kKeyReportQueries;
        session.key_reports_queried = true;
    }
    session.active = true;
    TurnOnKeyReports(out);
}

KeyDecoder& Decoder() {
    SessionState& session = Session();
    if (!session.decoder_ready) {
        session.decoder.erase = terminal::EraseCharacter();
        session.decoder_ready = true;
    }
    return session.decoder;
}

bool DrawsOnTerminal() {
    return !Console().key_source && Console().full_screen && !Session().suspended &&
           terminal::IsTerminal(terminal::kOutputFd);
}

void HandleTermination(int signal_number) {
    SessionState& session = Session();
    if (session.quit_handler) {
        session.quit_handler();
        return;
    }
    LeaveFullScreen();
    terminal::RestoreMode();
    std::exit(128 + signal_number);
}

// Reads one key from the terminal; full_screen keeps the screen up to date meanwhile.
BiosKey ReadTerminalKey() {
    KeyDecoder& decoder = Decoder();
    bool idle = false;
    for (;;) {
        const DecodeResult decoded = DecodeNextKey(decoder, idle);
        if (decoded.status == DecodeStatus::kKey) return decoded.key;
        if (KeyReportsDue()) Flush();
        const int signal_number = signals::TakeTerminationSignal();
        if (signal_number != 0) {
            HandleTermination(signal_number);
            continue;
        }
        if (signals::TakeResize()) {
            InvalidateView(Session().view);
            Flush();
        }
        char buffer[256];
        const int timeout = decoded.status != DecodeStatus::kNeedMore ? -1
                            : decoder.pending.size() >= 3             ? kSequencePauseMs
                                                                      : kEscPauseMs;
        const terminal::ReadResult result = terminal::ReadWithTimeout(
            terminal::kInputFd, buffer, sizeof buffer, timeout, signals::WakeFd());
        switch (result.status) {
            case terminal::ReadStatus::kData:
                DecoderFeed(decoder, std::string_view(buffer, result.count));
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
        if (!Console().full_screen) std::fflush(stdout);
        Console().pending_scrolls.clear();
        return;
    }
    SessionState& session = Session();
    std::string out;
    if (!session.active) ActivateTerminal(out);
    TurnOnKeyReports(out);
    if (signals::TakeResize()) InvalidateView(session.view);
    RenderOptions options;
    options.monochrome = session.monochrome;
    if (!terminal::WindowSize(options.terminal_columns, options.terminal_rows)) {
        options.terminal_columns = kScreenColumns;
        options.terminal_rows = kScreenRows;
    }
    out += RenderFrame(session.view, CurrentFrame(), Console().pending_scrolls, options);
    Console().pending_scrolls.clear();
    UpdateEmergencyReset();
    if (!out.empty()) (void)terminal::WriteAll(terminal::kOutputFd, out);
}

void LeaveFullScreen() {
    SessionState& session = Session();
    if (!session.active) return;
    const std::string out = ModesOff() + LeaveSequence();
    session.active = false;
    session.extended_keys = false;
    session.csi_u_pushed = false;
    session.view.started = false;
    InvalidateView(session.view);
    UpdateEmergencyReset();
    (void)terminal::WriteAll(terminal::kOutputFd, out);
    terminal::RestoreMode();
}

void Bell() {
    if (Console().key_source || !terminal::IsTerminal(terminal::kOutputFd)) return;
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
    if (Session().monochrome == monochrome) return;
    Session().monochrome = monochrome;
    InvalidateView(Session().view);
}

BiosKey ReadKey() {
    if (Console().key_source) return Console().key_source();
    if (Console().full_screen && !Session().suspended) {
        Flush();
        for (;;) {
            const BiosKey key = ReadTerminalKey();
            // While the notice hides the screen a key would act unseen (a delete, say):
            // it is dropped until the terminal is large enough again.
            if (!Session().view.too_small) return key;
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
    const bool interruptible = Session().termination_noted_only;
    const int wake_fd = interruptible ? signals::WakeFd() : -1;
    const bool tty = terminal::IsTerminal(terminal::kInputFd);
    const bool raw = tty && !terminal::InRawMode();
    if (raw) (void)terminal::EnterRawMode();
    char byte = 0;
    terminal::ReadResult result{terminal::ReadStatus::kWoken, 0};
    while (result.status == terminal::ReadStatus::kWoken &&
           !(interruptible && signals::PendingTerminationSignal() != 0)) {
        result = terminal::ReadWithTimeout(terminal::kInputFd, &byte, 1, -1, wake_fd);
    }
    if (result.status == terminal::ReadStatus::kData && tty && byte == '\x1b') {
        // Drop the rest of a key sequence (an arrow key answers as Esc).
        char rest[32];
        while (
            terminal::ReadWithTimeout(terminal::kInputFd, rest, sizeof rest, kEscPauseMs).status ==
            terminal::ReadStatus::kData) {
        }
    }
    if (raw) terminal::RestoreMode();
    if (result.status == terminal::ReadStatus::kWoken) return kAnswerInterrupted;
    // Raw mode makes Ctrl+C a key; it means what it would have meant without raw mode.
    if (interruptible && tty && result.status == terminal::ReadStatus::kData && byte == kCtrlC) {
        return kAnswerInterrupted;
    }
    if (result.status != terminal::ReadStatus::kData) return -1;
    return static_cast<unsigned char>(byte);
}

void SuspendScreen(bool clearScreen) {
    LeaveFullScreen();
    terminal::RestoreMode();
    Session().suspended = true;
    std::fflush(stdout);
    if (clearScreen && !Console().key_source && terminal::IsTerminal(terminal::kOutputFd)) {
        (void)terminal::WriteAll(terminal::kOutputFd, "\x1b[0m\x1b[H\x1b[2J");
    }
}

void ResumeScreen() {
    Session().suspended = false;
    InvalidateView(Session().view);
    if (Console().full_screen) Flush();
}

void NoteTerminationSignals() {
    Session().termination_noted_only = true;
    signals::InstallTerminationHandlers();
}

int NotedTerminationSignal() {
    return Session().termination_noted_only ? signals::PendingTerminationSignal() : 0;
}

void InstallSignalHandling(void (*handler)()) {
    Session().quit_handler = handler;
    signals::InstallTerminationHandlers();
    signals::InstallResizeHandler();
}

}  // namespace platform
