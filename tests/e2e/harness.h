// End-to-end harness: runs a program in a pseudo-terminal and reads its screen back
// through libvterm, a real terminal emulator, as a user would see it.
//
//   e2e::Terminal term;
//   ASSERT_TRUE(term.Start({ZOT_BINARY_DIR "/editzot", "games"}));
//   ASSERT_TRUE(term.WaitForText("Record"));
//   term.Send("\x1b[B");                      // Down
//   EXPECT_EQ(term.Cell(2, 4).Fg, 1);         // blue (ANSI palette index)
//   term.Send("\x1bx");                       // Alt+X
//   EXPECT_EQ(term.WaitForExit(), 0);
//
// Every wait polls the emulated screen with a limit (10 s unless given), never a fixed sleep.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

constexpr int kDefaultWaitMs = 10000;

struct StartOptions {
    int Columns = 80;
    int Rows = 25;
    // Environment entries NAME=value that replace or add to the parent's; TERM defaults
    // to xterm-256color. A NAME without "=" removes the variable.
    std::vector<std::string> Environment;
    std::string Directory;  // working directory; empty: the current one
    // Answer CSI ? u as a terminal of the kitty keyboard protocol does (libvterm does not);
    // the device attributes query is answered either way.
    bool AnswersCsiU = false;
};

struct ScreenCell {
    char32_t Character = U' ';  // the first code point; a space for an empty cell
    int Fg = -1;  // palette index 0-15 (ANSI order: 1 red, 4 blue), -1 the default colour
    int Bg = -1;
    bool Bold = false;
    bool Reverse = false;
};

class Terminal {
  public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Starts argv[0] (a path) with argv in a new pseudo-terminal.
    bool Start(const std::vector<std::string>& argv, const StartOptions& options = {});
    // An emulated screen with no program: Display feeds it bytes as if a program sent them
    // (to check a byte generator against the emulator).
    void OpenScreen(int columns = 80, int rows = 25);
    void Display(std::string_view bytes) { Feed(bytes.data(), bytes.size()); }
    // Sends bytes as typed keys.
    void Send(std::string_view bytes);
    // Reads whatever output is there (waiting up to timeout_ms for the first byte).
    void Pump(int timeout_ms = 0);

    // The screen as shown: column and row 0-based.
    ScreenCell Cell(int column, int row) const;
    std::string RowText(int row) const;  // UTF-8, trailing blanks kept
    std::string ScreenText() const;      // all rows joined with '\n'
    int CursorColumn() const { return cursorColumn_; }
    int CursorRow() const { return cursorRow_; }
    bool CursorVisible() const { return cursorVisible_; }
    bool AlternateScreen() const { return alternateScreen_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

    // Polls until condition holds or timeout_ms passed; true when it held.
    bool WaitFor(const std::function<bool()>& condition, int timeout_ms = kDefaultWaitMs);
    bool WaitForText(std::string_view utf8, int timeout_ms = kDefaultWaitMs);
    // Waits for the program to end: its exit code, 128 + the signal that ended it, or -1
    // when it still runs after timeout_ms. Output written before the end is pumped.
    int WaitForExit(int timeout_ms = kDefaultWaitMs);

    // Bytes the program sent since the start or the last ResetByteCount.
    std::size_t BytesReceived() const { return received_.size(); }
    const std::string& Received() const { return received_; }
    void ResetByteCount() { received_.clear(); }

    // Changes the terminal size (the program gets SIGWINCH).
    void Resize(int columns, int rows);
    void Signal(int signal_number);
    pid_t Pid() const { return pid_; }
    // The terminal mode of the pseudo-terminal now (echo and canonical input on: "cooked").
    bool CookedMode() const;

  private:
    struct Emulator;
    void Feed(const char* bytes, std::size_t count);
    void RefreshCursor();

    Emulator* emulator_ = nullptr;
    int master_ = -1;
    pid_t pid_ = -1;
    int exitCode_ = -1;
    bool exited_ = false;
    int columns_ = 80;
    int rows_ = 25;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    bool cursorVisible_ = true;
    bool alternateScreen_ = false;
    bool answersCsiU_ = false;
    std::string received_;

    friend struct EmulatorCallbacks;
};

// Unicode code point as UTF-8.
std::string Utf8(char32_t code_point);

}  // namespace e2e
