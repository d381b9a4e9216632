// Cursor moves, number rows, zones and paging in the real editor, then the catalog file.
#include "editing_session.h"

namespace {

using namespace e2eediting;

TEST_F(EditingSession, MovesNumberRowsAndPaging) {
    Start(5, {RecordValues{{{2, std::string(57, 'n') + "xyz"}}}});

    // Row 5 column 70 Up: row 4 at FILE's last character; Down keeps the column.
    Send(kEnd);
    Expect(5, 14, "nnn", 73, 5);
    Send(kLeft, 3);
    Expect(5, 14, "nnn", 70, 5);
    Send(kUp);
    Expect(4, 14, "F1", 21, 4);
    Send(kDown);
    Expect(5, 14, "nnn", 21, 5);

    // Right at the end of REAL_LNG normalises 5 to 5.00 before row 8.
    Send(kDown, 2);
    Send(kHome);
    Send("5");
    Expect(7, 14, "5       ", 15, 7);
    Send(kRight, 6);
    Expect(7, 14, "5       ", 21, 7);
    Send(kRight);
    Expect(7, 14, "    5.00", 14, 8);

    // Tab from PACKED_LNG: right-aligned without decimals; Up later gives 5.00.
    Send(kUp, 2);
    Send(kCtrlDel);  // leaving the row on the way down gave it the form .00
    Send("5");
    Expect(6, 14, "5       ", 15, 6);
    Send(kTab);
    Expect(6, 14, "       5", 7, kSpecialRow);
    Send(kTab);
    Expect(kDirectoryRow, 20, dir_ + "SRC/", 20 + static_cast<int>(dir_.size()) + 4, kDirectoryRow);
    Send(kTab);  // no Install: back to row 5
    Expect(5, 14, "nnn", 14, 5);
    Send(kDown);
    Send(kUp);
    Expect(6, 14, "    5.00", 14, 5);

    // 300 typed into SPEC of record 5 and Up: 44, with its marks.
    Send(kCtrlPgDn);
    Expect(2, 68, "    5/5", 14, 5);
    Send(kDown, 10);
    Expect(kSpecRow, 14, "  0", 14, kSpecRow);
    Send("300");
    Expect(kSpecRow, 14, "300", 16, kSpecRow);
    Send(kUp);
    Expect(kSpecRow, 14, " 44", 16, kSpecRow - 1);
    Expect(kSpecialRow, 3,
           "Rar( ) Zip( ) Arj(*) Exe(*)   Directory[ ]   Copy[X]   Split[ ]   Install[ ]", 16,
           kSpecRow - 1);

    // Up on row 4 of record 5: record 4 on its SPEC row; Left from row 4 instead ends at
    // column 16.
    Send(kUp, 10);
    Expect(4, 14, "F5", 16, 4);
    Send(kHome);
    Send(kUp);
    Expect(2, 68, "    4/5", 14, kSpecRow);
    Expect(4, 14, "F4", 14, kSpecRow);
    EXPECT_EQ(Stored(5, 12), " 44");
    Send(kDown);
    Expect(2, 68, "    5/5", 14, 4);
    Send(kLeft);
    Expect(2, 68, "    4/5", 16, kSpecRow);

    // Ctrl+PgUp, twice on record 1: stored and shown again.
    Send(kCtrlPgUp);
    Expect(2, 68, "    1/5", 14, 5);
    EXPECT_EQ(Stored(1, 3), "    5.00");
    EXPECT_EQ(Stored(1, 4), "    5.00");
    Send("Z");
    Send(kTab);
    Expect(5, 14, "Znn", 7, kSpecialRow);
    Send(kCtrlPgUp);
    Expect(2, 68, "    1/5", 14, 5);
    EXPECT_EQ(Stored(1, 2).substr(0, 3), "Znn");
}

TEST_F(EditingSession, MovingPastTheLastRecordOffersANewOne) {
    Start(2);
    Send(kPgDn);
    Expect(2, 68, "    2/2", 14, 5);
    Send(kDown, 10);
    Expect(kSpecRow, 14, "  0", 14, kSpecRow);
    Send(kDown);
    ASSERT_TRUE(T().WaitForText("Add new record?"));
    Send("n");
    Expect(2, 68, "    2/2", 14, kSpecRow);
    EXPECT_EQ(T().ScreenText().find("Add new record?"), std::string::npos);

    Send("9");
    Send(kEnter);  // Enter on the last row asks too
    ASSERT_TRUE(T().WaitForText("Add new record?"));
    Send("y");
    Expect(2, 68, "    3/3", 14, 4);
    Expect(kSpecialRow, 3,
           "Rar( ) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[ ]", 14, 4);
    EXPECT_EQ(Stored(2, 12), " 90");  // "9 0" typed on the row, stored without its spaces
    EXPECT_EQ(Stored(3, 1), "        ");

    // PgDn on the last record asks as well; PgUp goes back.
    Send(kPgDn);
    ASSERT_TRUE(T().WaitForText("Add new record?"));
    Send("n");
    Send(kPgUp);
    Expect(2, 68, "    2/3", 14, 5);
}

}  // namespace
