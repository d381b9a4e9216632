/*
 * Reads the text screen back, as characters and colour attributes, after the editor has drawn its
 * frame, the edit screen, the list or the question about a new record. A test opens a catalog and
 * draws the main screen first, then enters a mode that fills the rows inside the frame. Columns
 * and rows count from 1. Attribute 0x1E is the ordinary colour, 0x71 marks input fields and the
 * current list line, and 0x47 belongs to the question box. Keys come from a script or from key
 * flags set by hand.
 */
#include <gtest/gtest.h>

#include "editor/core/list_mode.h"
#include "editor/core/screens.h"
#include "editor/core/startup.h"
#include "editor/keys/key_flags.h"
#include "table/dbf.h"
#include "tests/support/in_process_editor.h"

namespace {

using editor::Editor;
using inprocess::AttrAt;
using inprocess::CharAt;
using inprocess::InProcessEditor;
using inprocess::ScreenText;

class ScreensTest : public InProcessEditor {};

TEST_F(ScreensTest, FrameAndHeader) {
    OpenCatalog(5, 3);
    editor::DrawMainScreen();
    // The cast lets bytes above 0x7F equal their constants where char is signed; 0xDA would
    // otherwise compare as -38.
    EXPECT_EQ(static_cast<std::uint8_t>(CharAt(1, 1)), 0xDA);
    EXPECT_EQ(static_cast<std::uint8_t>(CharAt(80, 1)), 0xBF);
    EXPECT_EQ(static_cast<std::uint8_t>(CharAt(1, 3)), 0xC3);
    EXPECT_EQ(static_cast<std::uint8_t>(CharAt(80, 23)), 0xB4);
    EXPECT_EQ(static_cast<std::uint8_t>(CharAt(1, 12)), 0xB3);
    EXPECT_EQ(static_cast<std::uint8_t>(CharAt(80, 25)), 0xD9);
    EXPECT_EQ(AttrAt(80, 25), 0x1E);
    const std::string path = Editor().CatalogPath;
    // The label fills columns 3 to 17 and the path starts at 18. How long the path is depends on
    // the test's directory, so the comparison is made just for a path short enough to be shown
    // whole.
    if (path.size() < 43) {
        EXPECT_EQ(ScreenText(2, 3, 17 + static_cast<int>(path.size())), "Database file: " + path);
    }
    // The record number is right-aligned in five places, columns 68 to 72, and the count follows
    // the slash. Later tests read the same columns.
    EXPECT_EQ(ScreenText(2, 61, 74), "Record:    1/3");
}

TEST_F(ScreensTest, LongPathIsShortenedFromTheLeft) {
    OpenCatalog(5, 1);
    Editor().CatalogPath = "/" + std::string(55, 'a') + "/G.DBF";  // 62 characters
    editor::DrawMainScreen();
    EXPECT_EQ(ScreenText(2, 18, 20), "...");
    // Three dots and the last 38 characters fill columns 18 to 58; the path has 62 characters, so
    // the shown part starts at index 24.
    EXPECT_EQ(ScreenText(2, 21, 58), Editor().CatalogPath.substr(62 - 38));
}

TEST_F(ScreensTest, EditScreenRowsForFiveAndEightInfoFields) {
    struct Case {
        int Info, SpecialRow, DirRow, InstallRow;
    };
    for (const Case c : {Case{5, 17, 18, 19}, Case{8, 20, 21, 22}}) {
        OpenCatalog(c.Info, 2);
        editor::DrawMainScreen();
        editor::EnterEditMode();
        // The number of the SPEC field. Field n stands on row n + 3, so with five info fields SPEC
        // is field 12 on row 15, and the special, directory and install lines follow on rows 17 to
        // 19.
        const int fc = 7 + c.Info;
        EXPECT_EQ(ScreenText(4, 3, 6), "FILE");
        EXPECT_EQ(ScreenText(5, 3, 6), "NAME");
        EXPECT_EQ(ScreenText(fc + 3, 3, 6), "SPEC");
        EXPECT_EQ(ScreenText(4, 14, 21), "F1      ");
        EXPECT_EQ(AttrAt(14, 4), 0x71);
        EXPECT_EQ(AttrAt(21, 4), 0x71);
        EXPECT_EQ(AttrAt(22, 4), 0x1E);
        EXPECT_EQ(AttrAt(73, 5), 0x71);  // NAME: 60 columns, 14..73
        EXPECT_EQ(AttrAt(74, 5), 0x1E);
        EXPECT_EQ(ScreenText(fc + 3, 14, 16), "  0");
        EXPECT_EQ(ScreenText(c.SpecialRow, 3, 78),
                  "Rar( ) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[ ]");
        EXPECT_EQ(ScreenText(c.DirRow, 3, 18), "Source directory");
        EXPECT_EQ(AttrAt(20, c.DirRow), 0x71);
        EXPECT_EQ(AttrAt(78, c.DirRow), 0x71);
        EXPECT_EQ(AttrAt(79, c.DirRow), 0x1E);
        // SPEC is 0, so the install bit is clear and the line stays blank between the borders.
        EXPECT_EQ(ScreenText(c.InstallRow, 3, 78), std::string(76, ' '));
        EXPECT_EQ(Editor().CursorColumn, 14);
        // An existing record starts on NAME, row 5. The console's cursor must agree with the one
        // kept in the state.
        EXPECT_EQ(Editor().CursorRow, 5);
        EXPECT_EQ(platform::ConWhereX(), 14);
        EXPECT_EQ(platform::ConWhereY(), 5);
        DbfClose(*Editor().Table);
        Editor().Table.reset();
    }
}

TEST_F(ScreensTest, SpecialMarksAndInstallLine) {
    OpenCatalog(5, 1);
    // 178 = 2 + 16 + 32 + 128.
    PutField(12, "178");  // Zip, Directory, Copy, Install
    // The key is F1 because that is the FILE text of record 1, not the name of the catalog.
    WriteSettings("[Install]\r\nF1=setup.exe\r\n");
    editor::ReadSourceDir();
    editor::DrawMainScreen();
    editor::EnterEditMode();
    EXPECT_EQ(ScreenText(17, 3, 78),
              "Rar( ) Zip(*) Arj( ) Exe( )   Directory[X]   Copy[X]   Split[ ]   Install[X]");
    EXPECT_EQ(ScreenText(19, 3, 18), "Instalation file");
    EXPECT_EQ(ScreenText(19, 20, 28), "setup.exe");
    EXPECT_EQ(AttrAt(78, 19), 0x71);
    EXPECT_EQ(ScreenText(15, 14, 16), "178");
}

TEST_F(ScreensTest, FKeyBarInBothLanguages) {
    OpenCatalog(5, 1);
    editor::DrawMainScreen();
    editor::EnterEditMode();
    EXPECT_EQ(editor::FKeyBarColumn(), 13);
    // The English bar has 58 characters, so it runs from column 13 to 70.
    EXPECT_EQ(ScreenText(24, 13, 70), "F1 Help  F2 Save  F3 Load  F4 List  F5 OS Shell   F10 Exit");
    EXPECT_EQ(CharAt(12, 24), ' ');
    Editor().UiLanguage = 2;
    EXPECT_EQ(editor::FKeyBarColumn(), 9);
    // Changing the language does not redraw anything here; entering the mode again draws the bar
    // with the new texts.
    editor::EnterEditMode();
    EXPECT_EQ(ScreenText(24, 9, 12), "F1 P");
}

TEST_F(ScreensTest, ListScreenAroundTheCurrentRecord) {
    OpenCatalog(5, 100);
    editor::DrawMainScreen();
    struct Case {
        std::uint32_t Record;
        int FirstShown;
        int Row;
    };
    // The list shows 19 records on rows 4 to 22, and the row is 4 + Record - FirstShown. Record 50
    // lands in the middle with nine records on either side. For record 95 the window stops at the
    // end: 100 - 18 = 82 is the first shown, which puts the record on row 17.
    for (const Case c : {Case{5, 1, 8}, Case{50, 41, 13}, Case{95, 82, 17}}) {
        Editor().EditMode = false;
        Editor().CurrentRecord = c.Record;
        editor::EnterListMode();
        EXPECT_EQ(Editor().CursorRow, c.Row) << c.Record;
        // Comparing all eight places of the FILE column also catches characters left over from a
        // longer name drawn before.
        EXPECT_EQ(ScreenText(4, 3, 10),
                  ("F" + std::to_string(c.FirstShown)).append(8, ' ').substr(0, 8));
        const std::string last = "F" + std::to_string(c.FirstShown + 18);
        EXPECT_EQ(ScreenText(22, 3, 2 + static_cast<int>(last.size())), last);
        const std::string name = "Name " + std::to_string(c.Record);
        EXPECT_EQ(ScreenText(c.Row, 18, 17 + static_cast<int>(name.size())), name);
        EXPECT_EQ(AttrAt(2, c.Row), 0x71);
        EXPECT_EQ(AttrAt(79, c.Row), 0x71);
        EXPECT_EQ(AttrAt(2, c.Row + 1), 0x1E);
        EXPECT_EQ(ScreenText(24, 13, 70),
                  "F1 Help  F2 Save  F3 Load  F4 Edit  F5 OS Shell   F10 Exit");
    }
}

TEST_F(ScreensTest, ListStepsScrollingAndPaging) {
    OpenCatalog(5, 100);
    editor::DrawMainScreen();
    editor::EnterEditMode();
    editor::EnterListMode();
    EXPECT_EQ(Editor().CursorRow, 4);
    const std::string top = ScreenText(1, 1, 80) + ScreenText(2, 1, 80) + ScreenText(3, 1, 80);

    // Flags from an earlier step are cleared before each key, so that the handler sees just the
    // one under test.
    keys::ClearAllKeys();
    keys::Keys().KeyFlags[keys::KeyPgDn] = 1;
    editor::HandleListKeys();
    // A page is 19 lines: from record 1 to 20, with the window now showing 2 to 20.
    EXPECT_EQ(Editor().CurrentRecord, 20u);
    EXPECT_EQ(Editor().CursorRow, 22);
    EXPECT_EQ(ScreenText(4, 3, 4), "F2");
    EXPECT_EQ(ScreenText(22, 3, 5), "F20");
    EXPECT_EQ(AttrAt(40, 22), 0x71);
    EXPECT_EQ(AttrAt(40, 21), 0x1E);
    EXPECT_EQ(ScreenText(2, 68, 72), "   20");

    keys::ClearAllKeys();
    keys::Keys().KeyFlags[keys::KeyDown] = 1;
    editor::HandleListKeys();
    EXPECT_EQ(ScreenText(22, 3, 5), "F21");
    EXPECT_EQ(ScreenText(4, 3, 5), "F3 ");
    // Scrolling must leave the top three rows alone apart from the record number. The saved text
    // holds 80 characters a row, so row 2 starts at index 80; 67 characters are compared, the five
    // of the number are skipped, and the comparison resumes at 80 + 72 = 152.
    EXPECT_EQ(ScreenText(1, 1, 80) + ScreenText(2, 1, 80).substr(0, 67) +
                  ScreenText(2, 1, 80).substr(72) + ScreenText(3, 1, 80),
              top.substr(0, 80) + top.substr(80, 67) + top.substr(152));

    keys::ClearAllKeys();
    keys::Keys().KeyFlags[keys::KeyCtrlPgDn] = 1;
    editor::HandleListKeys();
    EXPECT_EQ(Editor().CurrentRecord, 100u);
    EXPECT_EQ(Editor().CursorRow, 22);
    const std::string before = ScreenText(2, 1, 80);
    keys::ClearAllKeys();
    keys::Keys().KeyFlags[keys::KeyDown] = 1;
    editor::HandleListKeys();
    // Down on the last record changes neither the position nor the header.
    EXPECT_EQ(Editor().CurrentRecord, 100u);
    EXPECT_EQ(ScreenText(2, 1, 80), before);

    keys::ClearAllKeys();
    keys::Keys().KeyFlags[keys::KeyEnter] = 1;
    keys::Keys().KeyFlags[keys::KeyCtrlL] = 1;
    editor::HandleListKeys();
    // Enter is passed on as F4, the key the list's bar labels Edit, and a Ctrl-L that came with it
    // is dropped.
    EXPECT_TRUE(keys::KeySet(keys::KeyF4));
    EXPECT_FALSE(keys::KeySet(keys::KeyCtrlL));
}

TEST_F(ScreensTest, LastOnASmallCatalog) {
    OpenCatalog(5, 7);
    editor::DrawMainScreen();
    Editor().EditMode = false;
    editor::ListLast();
    // Seven records do not fill the 19 rows, so the list starts at record 1 and the last one is on
    // row 4 + 6 = 10.
    EXPECT_EQ(Editor().CursorRow, 10);
    EXPECT_EQ(AttrAt(30, 10), 0x71);
}

TEST_F(ScreensTest, AddRecordBoxInBothLanguages) {
    struct Case {
        int Language, Left, Right, TextColumn;
        const char* Text;
    };
    // The box grows with its text, which starts three columns right of the left edge and ends two
    // before the right edge. The English text has 15 characters and a box of 20 columns, the
    // Slovak one 19 and 24.
    for (const Case c :
         {Case{1, 31, 50, 34, "Add new record?"}, Case{2, 29, 52, 32, "Pridat novy zaznam?"}}) {
        OpenCatalog(5, 3);
        Editor().UiLanguage = static_cast<std::uint8_t>(c.Language);
        editor::DrawMainScreen();
        editor::EnterEditMode();
        std::string row13, row14;
        std::uint8_t leftAttr = 0, outsideAttr = 0;
        // The callback gets the index of the key about to be delivered. At index 0 the question is
        // on the screen, so the box is captured there; after OfferNewRecord returns it is gone.
        inprocess::UseKeys({inprocess::Char('x'), inprocess::kEsc}, [&](int n) {
            if (n == 0) {
                row13 = ScreenText(13, 1, 80);
                row14 = ScreenText(14, 1, 80);
                leftAttr = AttrAt(c.Left, 12);
                outsideAttr = AttrAt(c.Left - 1, 12);
            }
        });
        const std::string screenBefore = ScreenText(13, 1, 80);
        editor::OfferNewRecord();
        // Screen columns count from 1 and string indexes from 0, hence the - 1.
        EXPECT_EQ(row13.substr(c.TextColumn - 1, std::string(c.Text).size()), c.Text);
        EXPECT_EQ(leftAttr, 0x47);
        EXPECT_NE(outsideAttr, 0x47);
        EXPECT_EQ(row14.substr(35, 4), c.Language == 1 ? "[No]" : "Nie]");
        EXPECT_EQ(ScreenText(13, 1, 80), screenBefore);
        // Neither x nor Esc counts as a yes, so the catalog keeps its three records.
        EXPECT_EQ(editor::RecordCount(), 3u);
        DbfClose(*Editor().Table);
        Editor().Table.reset();
    }
}

TEST_F(ScreensTest, AcceptingTheAddQuestionShowsTheBlankRecord) {
    OpenCatalog(5, 12);
    editor::DrawMainScreen();
    Editor().CurrentRecord = 12;
    editor::EnterEditMode();
    inprocess::UseKeys({inprocess::Char('y')});
    editor::OfferNewRecord();
    EXPECT_EQ(editor::RecordCount(), 13u);
    EXPECT_EQ(Editor().CurrentRecord, 13u);
    EXPECT_EQ(ScreenText(2, 68, 75), "   13/13");
    EXPECT_EQ(ScreenText(4, 14, 21), "        ");
    // Column 7 is the place between the brackets of Rar( ), blank because the new record has no
    // flags.
    EXPECT_EQ(ScreenText(17, 7, 7), " ");
    // A new record starts on FILE, row 4, one row above where an existing record starts.
    EXPECT_EQ(Editor().CursorRow, 4);
    EXPECT_EQ(Editor().CursorColumn, 14);
}

}  // namespace
