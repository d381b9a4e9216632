/*
 * Drives the dialogs with scripted keys and inspects the screen while a dialog waits for input.
 * UseKeys can take a hook, which is called with the index of the key about to be read: call 0 sees
 * the box as first drawn, and call n sees the effect of the first n keys. The fixture draws the
 * main screen and enters edit mode first, so tests can also check that the text and the cursor
 * come back. The spinner and the time calculation at the end are called directly, without keys.
 */
#include <gtest/gtest.h>

#include "editor/core/dialogs.h"
#include "editor/core/screens.h"
#include "editor/keys/key_flags.h"
#include "tests/support/in_process_editor.h"

namespace {

using editor::Editor;
using inprocess::AttrAt;
using inprocess::Char;
using inprocess::InProcessEditor;
using inprocess::ScreenText;
using inprocess::UseKeys;
using platform::BiosKey;

class DialogsTest : public InProcessEditor {
  protected:
    void SetUp() override {
        InProcessEditor::SetUp();
        // The catalog is opened first, so that the main screen and edit mode have a record to
        // show.
        OpenCatalog(5, 1);
        editor::DrawMainScreen();
        editor::EnterEditMode();
    }
};

TEST_F(DialogsTest, AskYesNoAnswers) {
    using namespace inprocess;
    struct Case {
        int Language;
        std::vector<BiosKey> Keys;
        bool Expected;
    };
    // No is selected at first, so Enter and Space alone answer no. Left and Right both reach the
    // other of the two buttons, and two steps lead back. The letters depend on the language: with
    // 2, A means yes and Y is ignored.
    const Case cases[] = {
        {1, {Char('Y')}, true},
        {1, {Char('y')}, true},
        {1, {Char('N')}, false},
        {1, {Char('n')}, false},
        {1, {kEsc}, false},
        {1, {kEnter}, false},
        {1, {kSpace}, false},
        {1, {kRight, kEnter}, true},
        {1, {kLeft, kSpace}, true},
        {1, {kRight, kRight, kEnter}, false},
        {1, {kUp, kDown, Char('x'), Char('y')}, true},
        {2, {Char('Y'), Char('A')}, true},
        {2, {Char('a')}, true},
        {2, {Char('n')}, false},
        {2, {kF7, kEsc}, false},  // F7's scan code is "A": not an answer
    };
    for (const Case& c : cases) {
        Editor().UiLanguage = static_cast<std::uint8_t>(c.Language);
        UseKeys(c.Keys);
        EXPECT_EQ(editor::AskYesNo(), c.Expected) << c.Language << " after " << c.Keys.size();
        // No key may be left over. This shows that an ignored key did not end the dialog: with
        // language 2, an answer to Y would leave A unread.
        EXPECT_TRUE(Script().Keys.empty());
    }
}

TEST_F(DialogsTest, AskYesNoButtonsAndSelection) {
    std::uint8_t noAttr = 0, yesAttr = 0, noAfter = 0, yesAfter = 0;
    UseKeys({inprocess::kRight, Char('n')}, [&](int n) {
        if (n == 0) {
            // AttrAt takes column and row, while ScreenText takes the row first. Columns 36 and 42
            // are the opening brackets of the two buttons, and 46 is the closing bracket of [Yes].
            noAttr = AttrAt(36, 14);
            yesAttr = AttrAt(42, 14);
        } else if (n == 1) {
            noAfter = AttrAt(36, 14);
            yesAfter = AttrAt(46, 14);
        }
    });
    // The letter n answers no even though Yes is selected by then.
    EXPECT_FALSE(editor::AskYesNo());
    // AskYesNo leaves its buttons on the screen, so they can still be read after the answer.
    EXPECT_EQ(ScreenText(14, 36, 46), "[No]  [Yes]");
    EXPECT_EQ(noAttr, 0x78);
    EXPECT_NE(yesAttr, 0x78);
    EXPECT_EQ(noAfter, 0x47);
    EXPECT_EQ(yesAfter, 0x78);
}

TEST_F(DialogsTest, MessageBoxGeometryAndOneKey) {
    std::string row13;
    std::uint8_t left = 0, right = 0, beyond = 0;
    const std::string before = ScreenText(13, 1, 80);
    UseKeys({inprocess::kUp, Char('q')}, [&](int n) {
        if (n == 0) {
            row13 = ScreenText(13, 1, 80);
            left = AttrAt(31, 13);
            right = AttrAt(49, 13);
            beyond = AttrAt(51, 13);
        }
    });
    editor::MessageBox("No match found");
    // The row text starts at column 1 and the string index at 0, so index 32 is column 33. The 14
    // characters fill columns 33 to 46.
    EXPECT_EQ(row13.substr(32, 14), "No match found");
    EXPECT_EQ(left, 0x47);
    EXPECT_EQ(right, 0x47);
    EXPECT_NE(beyond, 0x47);
    EXPECT_EQ(ScreenText(13, 1, 80), before);
    EXPECT_EQ(inprocess::Script().Keys.size(), 1u);  // the arrow key alone closed it
    // The key that closed the box must not stay flagged, or the editor would act on it as a cursor
    // key.
    EXPECT_FALSE(keys::KeySet(keys::KeyUp));
}

TEST_F(DialogsTest, InputBoxGeometry) {
    std::string row13, row14;
    std::uint8_t boxLeft = 0, boxRight = 0, lineLeft = 0, lineRight = 0, outside = 0;
    int cursor = 0;
    UseKeys({inprocess::kEsc}, [&](int n) {
        if (n == 0) {
            row13 = ScreenText(13, 1, 80);
            row14 = ScreenText(14, 1, 80);
            boxLeft = AttrAt(32, 12);
            boxRight = AttrAt(50, 15);
            lineLeft = AttrAt(34, 14);
            lineRight = AttrAt(48, 14);
            outside = AttrAt(49, 14);
            cursor = platform::ConWhereX();
        }
    });
    // Esc gives an empty string and not the initial text.
    EXPECT_EQ(editor::InputBox(15, "Text to find", "abc"), "");
    EXPECT_EQ(row13.substr(34, 12), "Text to find");
    EXPECT_EQ(row14.substr(33, 3), "abc");
    EXPECT_EQ(boxLeft, 0x47);
    EXPECT_EQ(boxRight, 0x47);
    // The input line has 15 columns, 34 to 48, as many as the maximum length. Column 49 still
    // belongs to the box but no longer to the line.
    EXPECT_EQ(outside, 0x47);
    EXPECT_EQ(lineLeft, 0x71);
    EXPECT_EQ(lineRight, 0x71);
    // The cursor starts behind the initial text: abc fills columns 34 to 36, so it stands at 37.
    EXPECT_EQ(cursor, 37);
    EXPECT_EQ(platform::ConWhereX(), 14);  // back at the edit cursor
    EXPECT_EQ(platform::ConWhereY(), 5);
}

TEST_F(DialogsTest, InputBoxEditing) {
    using namespace inprocess;
    struct Case {
        int MaxLen;
        const char* Initial;
        std::vector<BiosKey> Keys;
        const char* Expected;
    };
    // Editing starts at the end of the text. Keys that would move past either end, or delete where
    // there is nothing, do nothing. A full line takes a typed character in its last place, so
    // 12345 followed by 6 and 7 ends as 12347. Initial text that is too long is cut to the
    // maximum.
    const Case cases[] = {
        {15, "abc", {Char('x'), kEsc}, ""},
        {15, "abc", {Char('d'), kEnter}, "abcd"},
        {5, "12345", {Char('6'), kEnter}, "12346"},  // inserted at position 5, cut to 5
        {5, "12345", {Char('6'), Char('7'), kEnter}, "12347"},
        {5, "1234567", {kEnter}, "12345"},
        {15, "abc", {kHome, kBackspace, kLeft, Char('x'), kEnter}, "xabc"},
        {15, "abc", {kHome, kDel, kEnter}, "bc"},
        {15, "abc", {kLeft, kBackspace, kEnter}, "ac"},
        {15, "abc", {kEnd, kDel, Char('!'), kEnter}, "abc!"},
        {15, "abc", {kCtrlDel, Char('z'), kEnter}, "z"},
        {15, "abc", {kHome, kRight, kRight, kRight, kRight, Char('.'), kEnter}, "abc."},
    };
    for (const Case& c : cases) {
        UseKeys(c.Keys);
        EXPECT_EQ(editor::InputBox(c.MaxLen, "Go to", c.Initial), c.Expected) << c.Initial;
    }
}

TEST_F(DialogsTest, FileNameBoxHoldsALongName) {
    const std::string name = "/" + std::string(70, 'd') + "/GAMES.DBF";
    std::string row14;
    int cursor = 0;
    std::uint8_t lineLeft = 0;
    UseKeys({inprocess::kEnter}, [&](int n) {
        if (n == 0) {
            row14 = ScreenText(14, 1, 80);
            lineLeft = AttrAt(11, 14);
            cursor = platform::ConWhereX();
        }
    });
    EXPECT_EQ(editor::InputFileNameBox("Save as:", name), name);
    EXPECT_EQ(row14.substr(10, 60), name.substr(name.size() + 1 - 60) + " ");
    EXPECT_EQ(cursor, 70);
    EXPECT_EQ(lineLeft, 0x71);
}

// What the input line shows once the keys before Enter are typed: go to and find draw their
// text from the line's first column; the file-name box scrolls, and shows its text from the
// start again once it fits.
TEST_F(DialogsTest, InputLinesShowTheirText) {
    using namespace inprocess;
    const std::string longName = std::string(65, 'a') + "bcdef";  // 70 characters
    struct Case {
        const char* What;
        int MaxLen;  // 0: the file-name box
        std::string Initial;
        std::vector<BiosKey> Keys;  // before Enter
        int Left, Columns;
        std::string Shown;
        int Cursor;
        std::string Result;
    };
    std::vector<BiosKey> findKeys;
    for (char c : std::string("abcdefghijklmno"))
        findKeys.push_back(Char(c));
    // The 15 letters fill the line, so Right has nowhere to go, and Backspace then removes the o.
    // That leaves 14 letters and the cursor at 34 + 14 = 48.
    findKeys.insert(findKeys.end(), {kRight, kBackspace});
    // Eleven Backspaces cut the 70 characters to 59, which fit beside the cursor, so the text
    // shows from its start. Five leave 65, so the line shows the last 59, from index 6 on. After
    // Home the cursor needs no extra column, and 60 characters show.
    const Case cases[] = {
        {"go to",
         5,
         "",
         {Char('1'), Char('2'), Char('3'), Char('4'), Char('5'), kRight, kBackspace},
         39,
         5,
         "1234 ",
         43,
         "1234"},
        {"go to, past the end", 5, "12345", {kRight}, 39, 5, "12345", 44, "12345"},
        {"find", 15, "", findKeys, 34, 15, "abcdefghijklmn ", 48, "abcdefghijklmn"},
        {"file name, shortened to fit", 0, longName, std::vector<BiosKey>(11, kBackspace), 11, 60,
         longName.substr(0, 59) + " ", 70, longName.substr(0, 59)},
        {"file name, still too long", 0, longName, std::vector<BiosKey>(5, kBackspace), 11, 60,
         longName.substr(6, 59) + " ", 70, longName.substr(0, 65)},
        {"file name, Home", 0, longName, {kHome}, 11, 60, longName.substr(0, 60), 11, longName},
    };
    for (const Case& c : cases) {
        std::vector<BiosKey> keys = c.Keys;
        keys.push_back(kEnter);
        std::string shown;
        int cursor = 0;
        UseKeys(keys, [&](int n) {
            // This is the call just before Enter is read, when the keys before it have taken
            // effect and the box is still open.
            if (n + 1 == static_cast<int>(keys.size())) {
                shown = ScreenText(14, c.Left, c.Left + c.Columns - 1);
                cursor = platform::ConWhereX();
            }
        });
        const std::string result = c.MaxLen == 0
                                       ? editor::InputFileNameBox("Save file", c.Initial)
                                       : editor::InputBox(c.MaxLen, "Go to record", c.Initial);
        EXPECT_EQ(shown, c.Shown) << c.What;
        EXPECT_EQ(cursor, c.Cursor) << c.What;
        EXPECT_EQ(result, c.Result) << c.What;
    }
}

TEST_F(DialogsTest, SpinnerPhases) {
    // The phase is kept between calls, so it is set to a known start. Each step draws the same
    // figure in rows 12 and 14, with a blank on either side, and after four steps the phase is
    // back at 1.
    editor::Spinner().SpinnerPhase = 1;
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        editor::StepSpinner();
        seen += ScreenText(12, 39, 41) + ScreenText(14, 39, 41);
    }
    EXPECT_EQ(seen, " |  |  /  /  -  -  \\  \\ ");
    EXPECT_EQ(editor::Spinner().SpinnerPhase, 1);
}

TEST(Timer, ElapsedSecondsAcrossMidnight) {
    // The arguments are day, hour, minute and second of the start and then of the end. From
    // 23:59:30 there are 30 seconds to midnight and 40 after it; the changed day keeps the
    // difference from going negative.
    EXPECT_EQ(editor::ElapsedSeconds(5, 23, 59, 30, 6, 0, 0, 40), 70);
    EXPECT_EQ(editor::ElapsedSeconds(5, 18, 12, 0, 5, 18, 13, 30), 90);
}

}  // namespace
