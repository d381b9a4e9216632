/*
 * Tests how the cursor travels between characters, rows, zones and records, and what leaving a
 * place sets off: a size row is reformatted, a typed SPEC number becomes the flag byte, an edited
 * record is written to the catalog. A test shows a catalog, places the cursor with At, runs
 * handlers and compares cursor, screen and stored bytes. At does not touch EditZone, so a test
 * that changes zones by hand sets both.
 */
#include <gtest/gtest.h>

#include "editing_fixture.h"
#include "editor/core/record.h"

namespace {

using coretest::Char;
using coretest::UseKeys;
using editingtest::EditingTest;
using editingtest::kDirectoryRow;
using editingtest::kInstallRow;
using editingtest::kSpecialRow;
using editingtest::kSpecRow;
using editor::Editor;

TEST_F(EditingTest, UpAndDownClampTheColumnToShorterFields) {
    Show(1);
    At(70, 5);
    // FILE is 8 wide and fills columns 14 to 21, so column 70 is cut to 21.
    editor::MoveUp();
    ExpectCursor(21, 4);  // the last character of FILE
    editor::MoveDown();
    ExpectCursor(21, 5);  // NAME is long enough: the column is kept
}

TEST_F(EditingTest, LeavingASizeRowNormalisesIt) {
    Show(1);
    At(14, 7);
    Type("5");
    At(21, 7);
    // Column 21 is the last of this 8-wide row, so Right leaves it for the start of the next row,
    // and leaving turns 5 into 5.00.
    editor::MoveRight();
    EXPECT_EQ(Row(7, 14, 21), "    5.00");
    ExpectCursor(14, 8);

    // Tab aligns without decimals, Up gives the full form.
    At(14, 6);
    Type("5");
    editor::NextZone();
    EXPECT_EQ(Row(6, 14, 21), "       5");
    EXPECT_EQ(Editor().EditZone, editor::kZoneSpecial);
    ExpectCursor(7, kSpecialRow);
    Editor().EditZone = editor::kZoneFields;
    At(14, 6);
    editor::MoveUp();
    EXPECT_EQ(Row(6, 14, 21), "    5.00");
}

TEST_F(EditingTest, SpecTextCommitsItsLowByteWhenLeftUpwards) {
    Show(1);
    At(14, kSpecRow);
    Type("300");
    // 300 - 256 = 44. The cursor stands on column 16 here because the third digit filled the
    // 3-wide field.
    editor::MoveUp();
    EXPECT_EQ(Editor().SpecValue, 44);  // 4 + 8 + 32: Arj, Exe, Copy
    EXPECT_EQ(Row(kSpecRow, 14, 16), " 44");
    EXPECT_EQ(Row(kSpecialRow, 3, 78),
              "Rar( ) Zip( ) Arj(*) Exe(*)   Directory[ ]   Copy[X]   Split[ ]   Install[ ]");
    ExpectCursor(16, kSpecRow - 1);  // INFO5 is long enough for the column
}

TEST_F(EditingTest, CrossingRecordsKeepsTheDirectionOfTravel) {
    Show(5);
    Reload(5);
    At(14, 4);
    editor::MoveUp();
    EXPECT_EQ(Editor().CurrentRecord, 4u);
    EXPECT_EQ(Row(4, 14, 15), "F4");
    // Going back enters the previous record on its bottom row; Up keeps the column, while Left
    // goes to the last character.
    ExpectCursor(14, kSpecRow);

    Reload(5);
    At(14, 4);
    editor::MoveLeft();
    EXPECT_EQ(Editor().CurrentRecord, 4u);
    ExpectCursor(16, kSpecRow);  // SPEC has length 3

    editor::MoveRight();  // past the last character of the last row
    EXPECT_EQ(Editor().CurrentRecord, 5u);
    ExpectCursor(14, 4);
    EXPECT_EQ(Row(2, 68, 75), "    5/5 ");

    At(14, 4);
    Reload(1);
    At(14, 4);
    editor::MoveUp();
    editor::MoveLeft();
    editor::FieldBackspace();
    EXPECT_EQ(Editor().CurrentRecord, 1u);  // nothing before record 1
    ExpectCursor(14, 4);
}

TEST_F(EditingTest, EnterGoesToTheNextFieldAndRecord) {
    Show(2);
    At(30, 5);
    editor::NextField();
    ExpectCursor(14, 6);
    At(15, kSpecRow);
    editor::NextField();
    EXPECT_EQ(Editor().CurrentRecord, 2u);
    ExpectCursor(14, 4);
}

TEST_F(EditingTest, DownOnTheLastRecordOffersANewOne) {
    Show(3);
    Reload(3);
    At(14, kSpecRow);
    // Down past the bottom row of the last record asks first; Esc declines and leaves the count
    // and the cursor as they were.
    UseKeys({coretest::kEsc});
    editor::MoveDown();
    EXPECT_EQ(editor::RecordCount(), 3u);
    ExpectCursor(14, kSpecRow);
    EXPECT_EQ(Row(4, 14, 15), "F3");

    Type("016");  // Directory, not committed
    UseKeys({Char('y')});
    editor::MoveDown();
    EXPECT_EQ(editor::RecordCount(), 4u);
    EXPECT_EQ(Editor().CurrentRecord, 4u);
    EXPECT_EQ(Row(2, 68, 75), "    4/4 ");
    // The 16 typed into record 3 must not show up as a Directory mark in the new record.
    EXPECT_EQ(Row(kSpecialRow, 3, 78),
              "Rar( ) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[ ]");
    ExpectCursor(14, 4);
    EXPECT_EQ(Stored(3, 12), " 16");  // the typed text, stored as the flag byte it reads as
}

TEST_F(EditingTest, PagingStoresTheRecordLeft) {
    Show(3);
    At(14, 5);
    Type("Edited");
    editor::NextRecord();
    EXPECT_EQ(Stored(1, 2).substr(0, 8), "Edited  ");
    EXPECT_EQ(Editor().CurrentRecord, 2u);
    // Paging puts the cursor at the start of NAME, where FirstRecord and Tab into the fields lead
    // as well.
    ExpectCursor(14, 5);

    editor::LastRecord();
    EXPECT_EQ(Editor().CurrentRecord, 3u);
    EXPECT_EQ(Row(2, 68, 75), "    3/3 ");
    editor::PreviousRecord();
    EXPECT_EQ(Editor().CurrentRecord, 2u);
    EXPECT_EQ(Row(4, 14, 15), "F2");
}

TEST_F(EditingTest, FirstRecordOnRecordOneStoresAndRedrawsIt) {
    Show(2);
    At(14, 4);
    Type("NEW");
    // Starting from another zone shows that FirstRecord also brings the editor back to the fields.
    Editor().EditZone = editor::kZoneSpecial;
    At(43, kSpecialRow);
    editor::FirstRecord();
    EXPECT_EQ(Stored(1, 1), "NEW     ");
    EXPECT_EQ(Row(4, 14, 21), "NEW     ");
    EXPECT_EQ(Editor().EditZone, editor::kZoneFields);
    ExpectCursor(14, 5);
}

TEST_F(EditingTest, PagingAOneRecordCatalogDoesNothing) {
    Show(1);
    At(20, 6);
    editor::FirstRecord();
    editor::LastRecord();
    editor::PreviousRecord();
    // Loading a record by paging would have moved the cursor to column 14 of row 5.
    ExpectCursor(20, 6);
    EXPECT_EQ(Stored(1, 3), std::string(8, ' '));  // nothing stored
}

TEST_F(EditingTest, MarksFormARing) {
    Show(1);
    editor::NextZone();
    ExpectCursor(7, kSpecialRow);
    // The ring runs 7, 14, 21, 28, 43, 53, 64, 77 and wraps: back from 7 gives 77, two steps on
    // give 14, three more give 43.
    editor::PreviousMark();
    ExpectCursor(77, kSpecialRow);
    editor::NextMark();
    editor::NextMark();
    ExpectCursor(14, kSpecialRow);
    for (int i = 0; i < 3; ++i) {
        editor::NextMark();
    }
    ExpectCursor(43, kSpecialRow);
}

TEST_F(EditingTest, TabReachesTheInstallLineOnlyWithInstall) {
    Show(2, "[Directories]\r\nF2=SUB\r\n[Install]\r\nF2=setup.exe\r\n");
    editor::NextZone();
    editor::NextZone();
    EXPECT_EQ(Editor().EditZone, editor::kZoneDirectory);
    ExpectCursor(20 + static_cast<int>((dir_ + "SRC/").size()), kDirectoryRow);
    editor::NextZone();
    EXPECT_EQ(Editor().EditZone, editor::kZoneFields);
    ExpectCursor(14, 5);

    SetField(2, 12, "144");  // Directory and Install
    Reload(2);
    for (int i = 0; i < 3; ++i) {
        editor::NextZone();
    }
    EXPECT_EQ(Editor().EditZone, editor::kZoneInstall);
    // The text starts at column 20 and has 9 characters, and Tab puts the cursor just behind it:
    // 20 + 9 = 29.
    ExpectCursor(29, kInstallRow);
    EXPECT_EQ(Row(kInstallRow, 20, 28), "setup.exe");
    editor::NextZone();
    EXPECT_EQ(Editor().EditZone, editor::kZoneFields);
    ExpectCursor(14, 5);
}

}  // namespace
