/*
 * Draws modal boxes over the current screen and runs their key loops. A box saves the screen,
 * draws itself around the centre columns, reads keys until it has an answer and puts the saved
 * screen back; the yes/no buttons leave the saving and the box to their caller. Both input boxes
 * share RunInputBox, which keeps text and position in an InputLine. The spinner phase and the
 * start time live in function statics and last between calls, so StartTimer has to run before
 * BeepIfLong.
 */
#include "editor/core/dialogs.h"

#include <algorithm>
#include <ctime>

#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr std::uint8_t kInputAttr = 0x71;
// Width of the input line of a file-name box, and the longest name it takes.
constexpr int kFileNameColumns = 60;
constexpr int kFileNameMax = 255;

// The background goes in the high four bits and the foreground in the low four: 4 * 16 + 7 gives
// 47h, and 7 * 16 + 0 gives 70h when monochrome.
std::uint8_t BoxAttr() {
    return Editor().Monochrome ? static_cast<std::uint8_t>(kBoxMonoBg * 16 + kBoxMonoFg)
                               : static_cast<std::uint8_t>(kBoxBg * 16 + kBoxFg);
}

// The one-line editor of an input box: the text T, the edit position p (1-based) and the
// first character shown. Only a line that scrolls (a text longer than the line) shows
// anything but the text from its first column.
struct InputLine {
    int Left = 0;     // first screen column of the line
    int Columns = 0;  // visible width
    int MaxLen = 0;   // longest text
    bool Scrolls = false;
    std::string Text;
    int P = 1;
    int View = 0;  // index of the first character shown

    // Settles View first, because PlaceCursor subtracts it, then blanks the whole line so that a
    // shortened text leaves no old characters behind.
    void Redraw() {
        View = Scrolls ? ScrolledView() : 0;
        PutRun(Left, 14, Columns, ' ', kInputAttr);
        if (View < static_cast<int>(Text.size())) {
            PutText(Left, 14, std::string_view(Text).substr(View, Columns), kInputAttr);
        }
    }
    void PlaceCursor() { editor::PlaceCursor(Left + (P - 1 - View), 14); }

    // The view that shows the edit position and no more blank after the text than the
    // position needs: the text from its start whenever it fits.
    [[nodiscard]] int ScrolledView() const {
        // Starts from the current view and moves it only as far as needed: with 60 columns, View 0
        // and P = 61, first becomes 1 and the cursor lands on the last column.
        int first = View;
        if (P - 1 < first) {
            first = P - 1;
        } else if (P - 1 >= first + Columns) {
            first = P - Columns;
        }
        // Caps the view so that at most one free cell follows a long text: 70 characters in 60
        // columns allow a view of 11, and a text under 60 gives 0.
        return std::min(first, std::max(0, static_cast<int>(Text.size()) + 1 - Columns));
    }
};

std::string RunInputBox(int maxLen, int columns, const std::string& prompt,
                        const std::string& initial) {
    const int w = columns / 2;
    const int hp = HalfLength(prompt);
    const int length = static_cast<int>(prompt.size());
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    if (length < columns) {
        screen::DrawBox(39 - w, 12, w + 42 + columns % 2, 15, kBoxFg, kBoxBg, kBoxMonoFg,
                        kBoxMonoBg);
    } else {
        screen::DrawBox(39 - hp, 12, hp + 42 + length % 2, 15, kBoxFg, kBoxBg, kBoxMonoFg,
                        kBoxMonoBg);
    }
    PutText(41 - hp, 13, prompt, BoxAttr());

    InputLine line;
    line.Left = 41 - w;
    line.Columns = columns;
    line.MaxLen = maxLen;
    line.Scrolls = maxLen > columns;
    line.Text = initial.substr(0, static_cast<std::size_t>(maxLen));
    // A full initial text puts the position on its last character instead of after it: with maxLen
    // 8, 8 characters give P = 8 and 5 give 6.
    line.P = std::min(static_cast<int>(line.Text.size()) + 1, maxLen);
    line.Redraw();
    line.PlaceCursor();

    using keys::KeySet;
    while (true) {
        keys::ClearTurnKeys();
        keys::ReadKeyFlags();
        std::string& t = line.Text;
        const int size = static_cast<int>(t.size());
        if (KeySet(keys::KeyPrintable)) {
            // Typing inserts, and at the limit the last character falls off: "abc" with maxLen 3
            // and P = 2 becomes "axb" after an x, and P moves to 3.
            t.insert(static_cast<std::size_t>(std::min(line.P - 1, size)), 1,
                     static_cast<char>(keys::LastKeyCode()));
            if (static_cast<int>(t.size()) > maxLen) {
                t.resize(static_cast<std::size_t>(maxLen));
            }
            if (line.P < maxLen) {
                ++line.P;
            }
            line.Redraw();
        }
        if (KeySet(keys::KeyBackspace) && line.P > 1) {
            if (line.P - 2 < static_cast<int>(t.size())) {
                t.erase(static_cast<std::size_t>(line.P - 2), 1);
            }
            --line.P;
            line.Redraw();
        }
        if (KeySet(keys::KeyDel)) {
            if (line.P - 1 < static_cast<int>(t.size())) {
                t.erase(static_cast<std::size_t>(line.P - 1), 1);
            }
            line.Redraw();
        }
        if (KeySet(keys::KeyLeft) && line.P > 1) {
            --line.P;
        }
        if (KeySet(keys::KeyRight) && line.P <= static_cast<int>(t.size())) {
            ++line.P;
        }
        if (KeySet(keys::KeyHome)) {
            line.P = 1;
        }
        if (KeySet(keys::KeyEnd)) {
            const int n = static_cast<int>(t.size());
            // End follows the same rule as the start position: with maxLen 8, n = 8 gives 8, the
            // last character, and n = 5 gives 6, the place after the text.
            line.P = n + 1 < maxLen + 1 ? n + 1 : n;
        }
        if (KeySet(keys::KeyCtrlDel)) {
            t.clear();
            line.P = 1;
        }
        line.Redraw();
        line.PlaceCursor();
        if (KeySet(keys::KeyEnter) || KeySet(keys::KeyEsc)) {
            break;
        }
    }
    // Enter and Esc both end the loop and only the flags tell them apart, so the result is taken
    // before ClearAllKeys. An emptied line confirmed with Enter returns the same value as Esc.
    std::string result = keys::KeySet(keys::KeyEnter) ? line.Text : std::string();
    platform::ConWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
    keys::ClearAllKeys();
    screen::RestoreScreen(saved);
    RestoreCursor();
    return result;
}

struct TimerState {
    int Day = 0, Hour = 0, Minute = 0, Second = 0;
};
TimerState& Timer() {
    static TimerState state;
    return state;
}

void Now(int& day, int& hour, int& minute, int& second) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        day = hour = minute = second = 0;
        return;
    }
    day = local->tm_mday;
    hour = local->tm_hour;
    minute = local->tm_min;
    second = local->tm_sec;
}

}  // namespace

void MessageBox(const std::string& text) {
    const int h = HalfLength(text);
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    screen::DrawBox(38 - h, 12, h + 42, 14, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    PutText(40 - h, 13, text, BoxAttr());
    screen::HideCursor();
    screen::PlayTone(200, 30);
    keys::ReadKeyFlags();
    keys::ClearAllKeys();
    screen::RestoreScreen(saved);
}

// Limit and visible width are the same number here, 1 to 60, so this line never scrolls.
std::string InputBox(int maxLen, const std::string& prompt, const std::string& initial) {
    maxLen = std::clamp(maxLen, 1, kFileNameColumns);
    return RunInputBox(maxLen, maxLen, prompt, initial);
}

// The limit is at least 255, above the 60 visible columns, so this line scrolls; a proposal of 300
// bytes raises the limit to 300.
std::string InputFileNameBox(const std::string& prompt, const std::string& initial) {
    // A proposed name is never cut, so that Enter on it keeps the same name.
    return RunInputBox(std::max(kFileNameMax, static_cast<int>(initial.size())), kFileNameColumns,
                       prompt, initial);
}

bool AskYesNo() {
    return AskYesNoOrEscape() == YesNoAnswer::kYes;
}

// An answer comes from a typed first letter, from Enter or Space on the highlighted button, or
// from Esc; other keys go round the loop. With "No" and "Yes" the buttons cover columns 36 to 39
// and 42 to 46 of row 14.
YesNoAnswer AskYesNoOrEscape() {
    const std::string& yes = GetMessage(Message::kYes);
    const std::string& no = GetMessage(Message::kNo);
    const int noLength = static_cast<int>(no.size());
    const int yesLength = static_cast<int>(yes.size());
    const std::uint8_t box = BoxAttr();
    PutText(38 - noLength, 14, "[" + no + "]", box);
    PutText(42, 14, "[" + yes + "]", box);
    screen::HideCursor();
    // No is highlighted at first, so a hasty Enter declines.
    bool onYes = false;
    auto paintSelection = [&] {
        if (onYes) {
            screen::PaintRowAttr(14, 42, yesLength + 43, 8, 7);
        } else {
            screen::PaintRowAttr(14, 38 - noLength, 39, 8, 7);
        }
    };
    paintSelection();
    using keys::KeySet;
    while (true) {
        keys::ClearTurnKeys();
        keys::ReadKeyFlags();
        Editor().LastKeyText = std::string(1, static_cast<char>(keys::LastKeyCode()));
        // Only a typed character answers by its letter: the scan code of an extended key
        // (F7 is 41h, "A") must not answer.
        std::string answer = KeySet(keys::KeyPrintable) ? Editor().LastKeyText : std::string();
        if (KeySet(keys::KeyEsc)) {
            return YesNoAnswer::kEscaped;
        }
        if (KeySet(keys::KeyEnter) || KeySet(keys::KeySpace)) {
            // Turned into the first letter of the highlighted button, so that the letter tests
            // below settle it like a typed answer.
            answer = (onYes ? yes : no).substr(0, 1);
        } else if (KeySet(keys::KeyLeft) || KeySet(keys::KeyRight)) {
            // Puts both buttons back in the box colours, splitting the attribute into foreground
            // and background, before the other one is highlighted.
            screen::PaintRowAttr(14, 38 - noLength, yesLength + 44, box & 0x0F, box >> 4);
            onYes = !onYes;
            paintSelection();
        }
        answer = UpperCase(answer);
        if (!answer.empty() && answer == UpperCase(yes.substr(0, 1))) {
            return YesNoAnswer::kYes;
        }
        if (!answer.empty() && answer == UpperCase(no.substr(0, 1))) {
            return YesNoAnswer::kNo;
        }
    }
}

bool AskYesNoQuestion(const std::string& question) {
    const std::string& yes = GetMessage(Message::kYes);
    const std::string& no = GetMessage(Message::kNo);
    const int length = static_cast<int>(question.size());
    const int half = HalfLength(question);

    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    // The box must hold the buttons as well: "Yes" and "No" have 5 letters, so a question under 10
    // characters gets the box sized for the buttons, columns 34 to 48.
    if (length - 5 < static_cast<int>(yes.size() + no.size())) {
        screen::DrawBox(36 - static_cast<int>(no.size()), 12, static_cast<int>(yes.size()) + 45, 15,
                        kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    } else {
        screen::DrawBox(38 - half, 12, half + 43, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    }
    PutText(length % 2 == 0 ? 41 - half : 40 - half, 13, question + "?", platform::ConTextAttr());
    const bool answer = AskYesNo();
    screen::RestoreScreen(saved);
    return answer;
}

SpinnerState& Spinner() {
    static SpinnerState state;
    return state;
}

void StepSpinner() {
    static constexpr const char* kPhases[4] = {" | ", " / ", " - ", " \\ "};
    SpinnerState& s = Spinner();
    // Callers can set the phase through Spinner(), so a value outside 1 to 4 becomes 1 before it
    // indexes kPhases.
    if (s.SpinnerPhase < 1 || s.SpinnerPhase > 4) {
        s.SpinnerPhase = 1;
    }
    const std::uint8_t attr = platform::ConTextAttr();
    PutText(39, 12, kPhases[s.SpinnerPhase - 1], attr);
    PutText(39, 14, kPhases[s.SpinnerPhase - 1], attr);
    screen::HideCursor();
    s.SpinnerPhase = s.SpinnerPhase == 4 ? 1 : s.SpinnerPhase + 1;
}

void StartTimer() {
    TimerState& t = Timer();
    Now(t.Day, t.Hour, t.Minute, t.Second);
}

// Days are only compared for being equal, so the end of a month works too: 23:59:50 to 00:00:10
// gives 86400 - 86390 + 10 = 20. A second midnight is not counted.
std::int32_t ElapsedSeconds(int startDay, int startHour, int startMinute, int startSecond,
                            int nowDay, int nowHour, int nowMinute, int nowSecond) {
    const std::int32_t start = startHour * 3600 + startMinute * 60 + startSecond;
    const std::int32_t now = nowHour * 3600 + nowMinute * 60 + nowSecond;
    return startDay == nowDay ? now - start : 86400 - start + now;
}

void BeepIfLong(int seconds) {
    const TimerState& t = Timer();
    int day = 0, hour = 0, minute = 0, second = 0;
    Now(day, hour, minute, second);
    if (ElapsedSeconds(t.Day, t.Hour, t.Minute, t.Second, day, hour, minute, second) >= seconds) {
        screen::PlayTone(800, 150);
        screen::PlayTone(800, 150);
        screen::PlayTone(1000, 100);
    }
}

}  // namespace editor
