// The terminal layer seen through a real terminal emulator, with the test driver.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

// ANSI palette indexes of the PC colours used here.
constexpr int kBlack = 0;
constexpr int kRed = 1;
constexpr int kBlue = 4;
constexpr int kLightGrey = 7;
constexpr int kYellow = 11;

// xterm's modifyOtherKeys resource set to level 2, and back to 0.
constexpr std::string_view kModifyOtherKeysOn = "\x1b[>4;2m";
constexpr std::string_view kModifyOtherKeysOff = "\x1b[>4;0m";
// The kitty keyboard protocol: push a mode with flags 1 onto the terminal's stack, and pop it
// again.
constexpr std::string_view kCsiUPush = "\x1b[>1u";
constexpr std::string_view kCsiUPop = "\x1b[<u";

// Each test gets a fresh term_, whose destructor kills a driver that is still running, so a test
// may end without quitting it.
class DriverTest : public ::testing::Test {
  protected:
    // The title alone is not enough to wait for: the driver draws it first and moves the cursor to
    // row 22 last, just before it reads keys. Row 21 here is that row counted from 0.
    void StartDriver(const StartOptions& options = {}) {
        ASSERT_TRUE(term_.Start({ZOT_DRIVER}, options));
        ASSERT_TRUE(term_.WaitFor([&] {
            return term_.RowText(0).starts_with("Driver ready") && term_.CursorRow() == 21;
        })) << term_.ScreenText();
        // The terminal's answers chose the key reports.
        ASSERT_TRUE(term_.WaitFor([&] { return Sent(kModifyOtherKeysOn) || Sent(kCsiUPush); }))
            << term_.Received();
    }
    // Searches everything received since the start or the last ResetByteCount, so a match may be
    // older than the latest key.
    bool Sent(std::string_view bytes) const {
        return term_.Received().find(bytes) != std::string::npos;
    }
    // The driver writes its key line on row 20, which is index 19 here. A prefix is compared
    // because RowText keeps the trailing blanks.
    bool WaitForKeyLine(const std::string& text) {
        return term_.WaitFor([&] { return term_.RowText(19).starts_with(text); });
    }
    Terminal term_;
};

TEST_F(DriverTest, TheTerminalShowsWhatTheCellBufferHolds) {
    StartDriver();
    EXPECT_TRUE(term_.AlternateScreen());
    // The box (29, 12)-(50, 14): frame in light grey on red.
    const ScreenCell corner = term_.Cell(28, 11);
    EXPECT_EQ(corner.Character, U'\u250C');
    EXPECT_EQ(corner.Fg, kLightGrey);
    EXPECT_EQ(corner.Bg, kRed);
    EXPECT_EQ(term_.Cell(49, 11).Character, U'\u2510');
    EXPECT_EQ(term_.Cell(30, 11).Character, U'\u2500');
    EXPECT_EQ(term_.Cell(28, 12).Character, U'\u2502');
    EXPECT_EQ(term_.Cell(28, 13).Character, U'\u2514');
    EXPECT_EQ(term_.Cell(49, 13).Character, U'\u2518');
    // Shadow: full blocks, black on black, column 51 rows 13-14 and row 15 columns 30-51.
    for (const auto& [column, row] : {std::pair{50, 12}, {50, 13}, {29, 14}, {50, 14}}) {
        const ScreenCell shadow = term_.Cell(column, row);
        EXPECT_EQ(shadow.Character, U'\u2588');
        EXPECT_EQ(shadow.Fg, kBlack);
        EXPECT_EQ(shadow.Bg, kBlack);
    }
    // The shadow starts one column to the right of the box, so the cell under the lower left
    // corner keeps the background.
    EXPECT_EQ(term_.Cell(28, 14).Bg, kBlue);
    // CP437 glyphs inside the box: a smiling face, a heart, sharp s.
    EXPECT_EQ(term_.Cell(34, 12).Character, U'\u263A');
    // The text starts at column 31, index 30; "Box " fills 30 to 33, which puts the three glyphs
    // at 34, 35 and 36.
    EXPECT_EQ(term_.Cell(35, 12).Character, U'\u2665');
    EXPECT_EQ(term_.Cell(36, 12).Character, U'\u00DF');
    // Normal text yellow on blue; the sixteen backgrounds of row 17 in ANSI order.
    EXPECT_EQ(term_.Cell(0, 0).Fg, kYellow);
    EXPECT_EQ(term_.Cell(0, 0).Bg, kBlue);
    // The same swap of red and blue as for the first eight colours, with 8 added for the bright
    // half.
    constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // The driver gives colour n the background n and the foreground 15 - n, two cells wide. For n
    // = 1 the attribute is 1Eh: background 4 and foreground 11 in ANSI order. Backgrounds 8 to 15
    // must show as bright colours, not as blinking text.
    for (int colour = 0; colour < 16; ++colour) {
        const ScreenCell cell = term_.Cell(colour * 2, 16);
        EXPECT_EQ(cell.Bg, kAnsi[colour]) << colour;
        EXPECT_EQ(cell.Fg, kAnsi[15 - colour]) << colour;
    }
    // The cursor where the driver left it: (5, 22).
    EXPECT_EQ(term_.CursorColumn(), 4);
    EXPECT_EQ(term_.CursorRow(), 21);
    EXPECT_TRUE(term_.CursorVisible());
}

TEST_F(DriverTest, OneChangedCellSendsAShortUpdate) {
    StartDriver();
    term_.ResetByteCount();
    // The driver skips its key line for this key, so a single cell is all that changes.
    term_.Send("c");
    ASSERT_TRUE(term_.WaitFor([&] { return term_.Cell(69, 4).Character == U'*'; }));
    // The star may arrive before the rest of its update; the extra pump lets the count cover the
    // trailing bytes as well.
    term_.Pump(50);
    EXPECT_LT(term_.BytesReceived(), 64u) << term_.Received();
}

TEST_F(DriverTest, RegionScrollKeepsTheFrame) {
    StartDriver();
    term_.ResetByteCount();
    term_.Send("s");
    ASSERT_TRUE(term_.WaitFor([&] { return term_.RowText(3).starts_with("\u2502 line 5"); }))
        << term_.ScreenText();
    EXPECT_TRUE(term_.RowText(8).starts_with("\u2502 line 10"));
    EXPECT_EQ(term_.Cell(79, 9).Character, U'\u2502');
    EXPECT_EQ(term_.Cell(0, 9).Character, U'\u2502');
    EXPECT_EQ(term_.Cell(2, 9).Character, U' ');
    // Sets the scroll region to rows 4 to 10, which shows that the terminal was told to scroll
    // rather than sent every row again.
    EXPECT_NE(term_.Received().find("\x1b[4;10r"), std::string::npos);
}

TEST_F(DriverTest, KeysAreDecodedThroughARealTerminal) {
    StartDriver();
    // In the CSI forms the modifier parameter is 1 plus a bit sum: 2 is Shift, 3 Alt, 5 Ctrl. The
    // driver acts on the character alone, so Alt+X, with character 00, is displayed and does not
    // trigger its x command.
    const struct {
        const char* Bytes;
        const char* Shown;
    } cases[] = {
        {"\x1b[A", "Key char E0 scan 48 ctrl 0"},          // Up
        {"\x1b[1;5A", "Key char E0 scan 8D ctrl 1"},       // Ctrl+Up
        {"\x1b[5;5~", "Key char E0 scan 84 ctrl 1"},       // Ctrl+PgUp
        {"\x1b[[A", "Key char 00 scan 3B ctrl 0"},         // F1, Linux console
        {"\x1bOP", "Key char 00 scan 3B ctrl 0"},          // F1 again: the line must change
        {"\x1b[23~", "Key char 00 scan 85 ctrl 0"},        // F11
        {"\x1b[1;2P", "Key char 00 scan 54 ctrl 0"},       // Shift+F1
        {"\x1b[18;3~", "Key char 00 scan 6E ctrl 0"},      // Alt+F7
        {"\x1bx", "Key char 00 scan 2D ctrl 0"},           // Alt+X
        {"\t", "Key char 09 scan 0F ctrl 0"},              // Tab
        {"\x1b[27;5;105~", "Key char 09 scan 17 ctrl 1"},  // Ctrl+I
        {"\r", "Key char 0D scan 1C ctrl 0"},              // Enter
        {"\n", "Key char 0A scan 24 ctrl 1"},              // Ctrl+J
        {"\x7f", "Key char 08 scan 0E ctrl 0"},            // Backspace
        {"\x03", "Key char 03 scan 2E ctrl 1"},            // Ctrl+C is a key
        {"\x1b", "Key char 1B scan 01 ctrl 0"},            // Esc alone
    };
    std::string previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        // Without this the old line would satisfy the wait at once and the second key would go
        // unchecked. Space is not a driver command, so it only rewrites the line.
        if (previous == c.Shown) {  // make the line change first
            term_.Send(" ");
            ASSERT_TRUE(WaitForKeyLine("Key char 20"));
        }
        term_.Send(c.Bytes);
        // Waiting here also keeps the lone Esc from joining the bytes sent next, which would make
        // it the start of a sequence.
        EXPECT_TRUE(WaitForKeyLine(c.Shown)) << term_.RowText(19);
        previous = c.Shown;
    }
    // A sequence split across two writes.
    term_.Send("\x1b[6;");
    // The driver has to hold the unfinished sequence until its end arrives. 6 is PgDn and 5 adds
    // Ctrl, hence scan 76.
    term_.Send("5~");
    EXPECT_TRUE(WaitForKeyLine("Key char E0 scan 76 ctrl 1")) << term_.RowText(19);
}

TEST_F(DriverTest, QuitLeavesTheAlternateScreenAndModes) {
    StartDriver();
    term_.Send("q");
    EXPECT_EQ(term_.WaitForExit(), 0);
    EXPECT_FALSE(term_.AlternateScreen());
    EXPECT_TRUE(term_.CookedMode());
    EXPECT_TRUE(Sent(kModifyOtherKeysOff));
    // Printed after the driver has left text mode, so it must appear on the normal screen.
    EXPECT_TRUE(term_.WaitForText("driver done"));
}

// A terminal that answers CSI ? u (kitty) gets the kitty protocol alone: kitty logs
// modifyOtherKeys as an error. One that answers only the device attributes gets
// modifyOtherKeys.
class DriverKeyReportsTest : public DriverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DriverKeyReportsTest, KeyReportsFollowTheTerminalsAnswer) {
    const bool answers_csi_u = GetParam();
    StartOptions options;
    options.AnswersCsiU = answers_csi_u;
    StartDriver(options);
    term_.Send("q");
    EXPECT_EQ(term_.WaitForExit(), 0);
    // Both the switching on and the switching off are compared with the answer, so a driver that
    // used the two protocols together would fail in either run.
    EXPECT_EQ(Sent(kCsiUPush), answers_csi_u);
    EXPECT_EQ(Sent(kCsiUPop), answers_csi_u);
    EXPECT_EQ(Sent(kModifyOtherKeysOn), !answers_csi_u);
    EXPECT_EQ(Sent(kModifyOtherKeysOff), !answers_csi_u);
}

// Bool() runs the test with false and true; the lambda replaces the index in the test name by the
// kind of answer.
INSTANTIATE_TEST_SUITE_P(Answers, DriverKeyReportsTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "CsiU" : "AttributesOnly");
});

// Key is used only when SignalNumber is 0. ExitCode follows WaitForExit, where death by a signal
// reads as 128 plus its number.
struct EndCase {
    const char* Name;
    int SignalNumber;  // 0: a key ends the driver
    const char* Key;
    int ExitCode;
};

class DriverEndTest : public DriverTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DriverEndTest, TerminalIsRestoredOnEveryWayOut) {
    StartDriver();
    const EndCase& c = GetParam();
    if (c.SignalNumber) {
        term_.Signal(c.SignalNumber);
    } else {
        term_.Send(c.Key);
    }
    EXPECT_EQ(term_.WaitForExit(), c.ExitCode);
    EXPECT_FALSE(term_.AlternateScreen());
    EXPECT_TRUE(term_.CursorVisible());
    EXPECT_TRUE(term_.CookedMode());
    const std::string& out = term_.Received();
    // Looks from the last switch to the alternate screen onwards, so a reset sent before it cannot
    // pass for the clean-up.
    const std::size_t entered = out.rfind("\x1b[?1049h");
    ASSERT_NE(entered, std::string::npos);
    EXPECT_NE(out.find(kModifyOtherKeysOff, entered), std::string::npos);
    EXPECT_NE(out.find("\x1b[?1049l", entered), std::string::npos);
}

// The abort case goes through a key because the driver raises SIGABRT itself; it ends as 128 + 6 =
// 134.
INSTANTIATE_TEST_SUITE_P(Ways, DriverEndTest,
                         ::testing::Values(EndCase{"SIGTERM", SIGTERM, "", 128 + SIGTERM},
                                           EndCase{"SIGHUP", SIGHUP, "", 128 + SIGHUP},
                                           EndCase{"SIGINT", SIGINT, "", 128 + SIGINT},
                                           EndCase{"exit3", 0, "x", 3},
                                           EndCase{"abort", 0, "a", 128 + SIGABRT}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DriverTest, ChildProgramGetsTheTerminalAndItsKeys) {
    StartDriver();
    term_.Send("z");
    // Leaving the alternate screen comes before the child's prompt, so both are awaited; the
    // prompt shows that the child is running.
    ASSERT_TRUE(term_.WaitFor([&] {
        return !term_.AlternateScreen() && term_.ScreenText().find("child: ") != std::string::npos;
    })) << term_.ScreenText();
    EXPECT_TRUE(term_.CookedMode());
    // The line feed is needed: in cooked mode the child's read gets nothing until the line is
    // complete.
    term_.Send("k\n");  // read by the child, not by the driver
    ASSERT_TRUE(term_.WaitFor([&] {
        return term_.AlternateScreen() && term_.Cell(28, 11).Character == U'\u250C';
    })) << term_.ScreenText();
    // 7A is z. Had the driver taken the child's input, the line would show 6B for k or 0A instead.
    EXPECT_TRUE(term_.RowText(19).starts_with("Key char 7A")) << term_.RowText(19);  // z itself
    term_.Send("q");
    EXPECT_EQ(term_.WaitForExit(), 0);
}

TEST_F(DriverTest, SmallTerminalShowsANoticeUntilEnlarged) {
    StartOptions options;
    options.Columns = 60;
    options.Rows = 20;
    // StartDriver would time out here, since it waits for the normal screen, which does not fit
    // into 60 x 20.
    ASSERT_TRUE(term_.Start({ZOT_DRIVER}, options));
    ASSERT_TRUE(term_.WaitForText("at least 80 x 25")) << term_.ScreenText();
    term_.Send("c");  // typed behind the notice: dropped, not acted on unseen
    // Gives the driver time to read the key while the notice is still up; after the resize it
    // would count as an ordinary key.
    term_.Pump(100);
    term_.Resize(80, 25);
    EXPECT_TRUE(term_.WaitFor([&] { return term_.Cell(28, 11).Character == U'\u250C'; }))
        << term_.ScreenText();
    EXPECT_TRUE(term_.RowText(0).starts_with("Driver ready"));
    // j is no command, so it just produces a key line. Keys are handled in order, so once 6A
    // shows, a c that had been kept would already have put its star at (69, 4).
    term_.Send("j");
    ASSERT_TRUE(term_.WaitForText("Key char 6A")) << term_.ScreenText();
    EXPECT_EQ(term_.Cell(69, 4).Character, U' ') << term_.ScreenText();
}

TEST_F(DriverTest, MonochromeOutputHasNoColours) {
    StartDriver();
    term_.Send("m");
    // -1 is the terminal's default colour; until the redraw arrives the cell still has the blue
    // background.
    ASSERT_TRUE(term_.WaitFor([&] { return term_.Cell(0, 0).Bg == -1; }));
    const ScreenCell box = term_.Cell(28, 11);  // 47h: light grey on red
    EXPECT_EQ(box.Fg, -1);
    EXPECT_EQ(box.Bg, -1);
    EXPECT_TRUE(term_.Cell(0, 0).Bold);       // yellow is bright
    // Colour 7 is drawn at column 7 * 2 = 14 with attribute 78h. With no colours left, its light
    // background is shown by reverse video.
    EXPECT_TRUE(term_.Cell(14, 16).Reverse);  // background 7
}

}  // namespace
}  // namespace e2e
