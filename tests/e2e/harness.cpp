/*
 * Runs a program under a pseudo-terminal and mirrors its output into a libvterm screen that tests
 * can query. Pump reads the master side and hands each chunk to Feed, which records it and passes
 * it to the emulator; the callbacks then store cursor and mode changes in the Terminal and send
 * the emulator's replies back to the program. There is no reader thread, so output is taken in
 * only during Pump and the calls built on it, or through Display. Start or OpenScreen has to come
 * first, because the screen readers use the emulator without checking for it.
 */
#include "tests/e2e/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace e2e {

struct Terminal::Emulator {
    VTerm* Vt = nullptr;
    VTermScreen* Screen = nullptr;
};

// libvterm takes plain C function pointers, hence static functions. The user pointer is the
// Terminal that OpenScreen registered, and the friend declaration lets them set its private
// fields.
struct EmulatorCallbacks {
    static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<Terminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
        if (prop == VTERM_PROP_ALTSCREEN) self->alternateScreen_ = value->boolean != 0;
        return 1;
    }
    static int MoveCursor(VTermPos pos, VTermPos, int, void* user) {
        auto* self = static_cast<Terminal*>(user);
        self->cursorRow_ = pos.row;
        self->cursorColumn_ = pos.col;
        return 1;
    }
    static void Output(const char* bytes, size_t length, void* user) {
        // Answers of the emulator (device attributes and the like) go back to the program.
        auto* self = static_cast<Terminal*>(user);
        // master_ stays -1 when OpenScreen is used without a program; replies then have no reader
        // and are dropped.
        if (self->master_ >= 0) {
            ssize_t ignored = write(self->master_, bytes, length);
            (void)ignored;
        }
    }
};

namespace {

// The entries are positional and must follow the order of libvterm's struct: cursor movement is
// third, terminal properties fourth. Damage needs no callback, since Cell reads the screen on
// demand.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr,
    nullptr,
    EmulatorCallbacks::MoveCursor,
    EmulatorCallbacks::SetTermProp,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// The default test comes first because libvterm marks a default colour with a flag on top of an
// ordinary colour value, which would otherwise be reported as an index or as RGB.
int PaletteIndex(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return -1;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return -2;  // an RGB colour: not one of the sixteen
}

// A steady clock keeps the wait deadlines unaffected by changes of the system time.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The lead byte carries the length and the top bits, each following byte six more. U+250C takes
// the three-byte branch: E0|2, 80|14h, 80|0Ch gives E2 94 8C.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

Terminal::Terminal() : emulator_(new Emulator) {}

Terminal::~Terminal() {
    // exited_ means the pid was already reaped and may belong to another process by now. The pid_
    // > 0 test also matters: kill with -1 would signal every process the user may signal. The
    // waitpid keeps a killed child from staying a zombie.
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) close(master_);
    if (emulator_->Vt) vterm_free(emulator_->Vt);
    delete emulator_;
}

void Terminal::OpenScreen(int columns, int rows) {
    // A second call changes nothing, so the first size stands.
    if (emulator_->Vt) return;
    columns_ = columns;
    rows_ = rows;
    emulator_->Vt = vterm_new(rows_, columns_);
    vterm_set_utf8(emulator_->Vt, 1);
    vterm_output_set_callback(emulator_->Vt, EmulatorCallbacks::Output, this);
    emulator_->Screen = vterm_obtain_screen(emulator_->Vt);
    vterm_screen_set_callbacks(emulator_->Screen, &kScreenCallbacks, this);
    // Without an alternate buffer libvterm refuses the switch to it, and alternateScreen_ would
    // never become true.
    vterm_screen_enable_altscreen(emulator_->Screen, 1);
    vterm_screen_reset(emulator_->Screen, 1);
}

bool Terminal::Start(const std::vector<std::string>& argv, const StartOptions& options) {
    // One Terminal runs one program at most; an object already used by OpenScreen or by an earlier
    // Start is refused.
    if (argv.empty() || pid_ > 0 || emulator_->Vt) return false;
    OpenScreen(options.Columns, options.Rows);
    answersCsiU_ = options.AnswersCsiU;

    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns_);
    size.ws_row = static_cast<unsigned short>(rows_);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The size is passed in here so that the child sees it from its very first query.
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // Set before the loop, so an entry in Environment can still override either of them.
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");
        for (const std::string& entry : options.Environment) {
            const std::size_t equals = entry.find('=');
            if (equals == std::string::npos) {
                unsetenv(entry.c_str());
            } else {
                setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
            }
        }
        // _exit skips the exit handlers and stdio buffers copied from the test process. Start has
        // already returned true in the parent, so 126 (directory) and 127 (exec) show up only
        // through WaitForExit.
        if (!options.Directory.empty() && chdir(options.Directory.c_str()) != 0) _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    // Non-blocking mode lets Send see EAGAIN and drain output instead of hanging.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

void Terminal::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                // The program may itself be stuck writing output and so not reading its input;
                // taking that output lets both sides move on.
                Pump(10);
                continue;
            }
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Terminal::Feed(const char* bytes, std::size_t count) {
    constexpr std::string_view kCsiUQuery = "\x1b[?u";
    // The search starts three bytes back, one less than the query's length. A query split over two
    // reads is found, while one already answered cannot match again. With 100 bytes received it
    // starts at 97.
    const std::size_t from =
        received_.size() < kCsiUQuery.size() - 1 ? 0 : received_.size() - (kCsiUQuery.size() - 1);
    received_.append(bytes, count);
    // The answer goes back before the emulator answers what follows the query.
    if (answersCsiU_ && received_.find(kCsiUQuery, from) != std::string::npos) {
        EmulatorCallbacks::Output("\x1b[?0u", 6, this);
    }
    vterm_input_write(emulator_->Vt, bytes, count);
    vterm_screen_flush_damage(emulator_->Screen);
}

void Terminal::Pump(int timeout_ms) {
    if (master_ < 0) return;
    pollfd fd{master_, POLLIN, 0};
    int wait = timeout_ms;
    for (;;) {
        int ready = poll(&fd, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        char buffer[4096];
        ssize_t got = read(master_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;  // EIO once the program's side is closed
        Feed(buffer, static_cast<std::size_t>(got));
        // Only the first poll waits; the later ones just drain what is already there.
        wait = 0;
    }
}

ScreenCell Terminal::Cell(int column, int row) const {
    ScreenCell result;
    VTermScreenCell cell{};
    VTermPos pos{row, column};
    // A position outside the screen gives the default blank cell.
    if (!vterm_screen_get_cell(emulator_->Screen, pos, &cell)) return result;
    result.Character = cell.chars[0] ? cell.chars[0] : U' ';
    result.Fg = PaletteIndex(cell.fg, true);
    result.Bg = PaletteIndex(cell.bg, false);
    result.Bold = cell.attrs.bold != 0;
    // Reverse is reported on its own; Fg and Bg are not swapped for it.
    result.Reverse = cell.attrs.reverse != 0;
    return result;
}

std::string Terminal::RowText(int row) const {
    std::string text;
    for (int column = 0; column < columns_; ++column)
        text += Utf8(Cell(column, row).Character);
    return text;
}

std::string Terminal::ScreenText() const {
    std::string text;
    for (int row = 0; row < rows_; ++row) {
        if (row) text += '\n';
        text += RowText(row);
    }
    return text;
}

bool Terminal::WaitFor(const std::function<bool()>& condition, int timeout_ms) {
    const long long deadline = NowMs() + timeout_ms;
    for (;;) {
        // Pumping and testing before looking at the clock means that even a zero timeout checks
        // the condition once.
        Pump(0);
        if (condition()) return true;
        const long long left = deadline - NowMs();
        if (left <= 0) return false;
        Pump(static_cast<int>(std::min<long long>(left, 50)));
    }
}

bool Terminal::WaitForText(std::string_view utf8, int timeout_ms) {
    return WaitFor([&] { return ScreenText().find(utf8) != std::string::npos; }, timeout_ms);
}

int Terminal::WaitForExit(int timeout_ms) {
    // The child can be reaped only once, so later calls return the stored code.
    if (exited_) return exitCode_;
    const long long deadline = NowMs() + timeout_ms;
    for (;;) {
        Pump(0);
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exited_ = true;
            // SIGTERM, signal 15, becomes 143.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Collects what the program wrote between the last Pump and its end.
            Pump(0);
            return exitCode_;
        }
        if (NowMs() >= deadline) return -1;
        Pump(20);
    }
}

void Terminal::Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // The emulator is resized before the program is told, so the redraw lands on a screen of the
    // new size.
    vterm_set_size(emulator_->Vt, rows, columns);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
    if (pid_ > 0 && !exited_) kill(pid_, SIGWINCH);
}

void Terminal::Signal(int signal_number) {
    if (pid_ > 0 && !exited_) kill(pid_, signal_number);
}

bool Terminal::CookedMode() const {
    termios mode{};
    if (tcgetattr(master_, &mode) != 0) return false;
    return (mode.c_lflag & ECHO) && (mode.c_lflag & ICANON) && (mode.c_lflag & ISIG);
}

}  // namespace e2e
