/*
 * Tests typing and erasing inside fixed-width fields, where text starts at column 14 and edits
 * leave the field's length alone. Type feeds single characters to TypeFieldChar, while the other
 * handlers are called directly after At has set the cursor. SetField changes the file and not the
 * screen, so a Reload has to follow it before the handlers see the new value.
 */
#include <gtest/gtest.h>

#include "editing_fixture.h"

namespace {

using editingtest::EditingTest;
using editingtest::kSpecRow;
using editor::Editor;

TEST_F(EditingTest, OverwriteReplacesAndStaysOnTheLastColumn) {
    Show(1);
    // Show named the record F1; emptying the field gives the typing a blank start.
    SetField(1, 1, "");
    Reload(1);
    At(14, 4);
    Type("ABC");
    EXPECT_EQ(Row(4, 14, 21), "ABC     ");
    ExpectCursor(17, 4);
    Type("DEFGH");
    ExpectCursor(21, 4);
    Type("XY");  // the last character is replaced again and again
    EXPECT_EQ(Row(4, 14, 21), "ABCDEFGY");
    ExpectCursor(21, 4);
}

TEST_F(EditingTest, InsertShiftsIntoTrailingSpacesOnly) {
    Show(1);
    editor::ToggleInsertMode();
    EXPECT_EQ(Row(3, 76, 78), "Ins");
    SetField(1, 1, "ABCDEFG");
    Reload(1);
    At(14, 4);
    // The seven letters leave one space at the end, which the inserted x uses up.
    Type("x");
    EXPECT_EQ(Row(4, 14, 21), "xABCDEFG");
    ExpectCursor(15, 4);
    Type("y");  // full: ignored
    EXPECT_EQ(Row(4, 14, 21), "xABCDEFG");
    ExpectCursor(15, 4);
    editor::ToggleInsertMode();
    EXPECT_EQ(Row(3, 76, 78), "\xC4\xC4\xC4");
}

TEST_F(EditingTest, NumberRowsTakeDigitsAndOnePoint) {
    Show(1);
    At(14, 6);
    Type("1.5.2");
    // The second point is refused, but the 2 after it is still taken.
    EXPECT_EQ(Row(6, 14, 21), "1.52    ");
    At(14, 7);
    Type("a-9");
    EXPECT_EQ(Row(7, 14, 21), "9       ");
    At(14, kSpecRow);
    Type(".x7");
    // SPEC takes digits but no point; the 7 overwrites the first character of "  0".
    EXPECT_EQ(Row(kSpecRow, 14, 16), "7 0");
    At(14, 8);
    Type("a.b");  // any printable character elsewhere
    EXPECT_EQ(Row(8, 14, 16), "a.b");
    At(14, 9);
    Type("\x7F\x80\xE9");  // above 7Eh: never typed
    EXPECT_EQ(Row(9, 14, 16), "   ");
}

TEST_F(EditingTest, HomeAndEnd) {
    Show(1);
    SetField(1, 1, "abc");
    SetField(1, 2, std::string(60, 'n'));
    Reload(1);
    At(20, 4);
    editor::FieldEnd();
    ExpectCursor(17, 4);
    editor::FieldHome();
    ExpectCursor(14, 4);
    At(20, 5);
    editor::FieldEnd();
    ExpectCursor(73, 5);  // a full field: its last column
}

TEST_F(EditingTest, BackspaceAndDeleteKeepTheFieldLength) {
    Show(2);
    SetField(2, 1, "ABCD");
    Reload(2);
    At(16, 4);
    editor::FieldBackspace();
    // Backspace at column 16 takes out the B to its left, Delete then the C under the cursor;
    // blanks refill the end.
    EXPECT_EQ(Row(4, 14, 21), "ACD     ");
    ExpectCursor(15, 4);
    editor::FieldDelete();
    EXPECT_EQ(Row(4, 14, 21), "AD      ");
    ExpectCursor(15, 4);
    EXPECT_EQ(Editor().FieldText[1].size(), 8u);

    // At column 14 Backspace goes to the end of the text above, across records too.
    At(14, 5);
    editor::FieldBackspace();
    ExpectCursor(16, 4);
    At(14, 4);
    editor::FieldBackspace();
    EXPECT_EQ(Editor().CurrentRecord, 1u);
    ExpectCursor(16, kSpecRow);  // " 0" ends at column 15, so End is column 16
    EXPECT_EQ(Stored(2, 1), "AD      ");
}

TEST_F(EditingTest, ClearingAField) {
    Show(1);
    At(40, 5);
    editor::ClearField();
    EXPECT_EQ(Row(5, 14, 73), std::string(60, ' '));
    ExpectCursor(14, 5);

    SetField(1, 12, "72");
    Reload(1);
    At(14, kSpecRow);
    Type("9");
    editor::ClearField();
    // The typed 9 is discarded and the committed 72 is shown right-aligned instead of blanks.
    EXPECT_EQ(Row(kSpecRow, 14, 16), " 72");  // the special values' number
    ExpectCursor(14, kSpecRow);
    At(15, kSpecRow);
    editor::FieldDelete();
    EXPECT_EQ(Row(kSpecRow, 14, 16), " 72");
}

}  // namespace
