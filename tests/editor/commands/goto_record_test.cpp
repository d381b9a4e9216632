/*
 * Runs the go-to-record command on typed answers in edit mode and in list mode. Show opens a
 * catalog on a given record, GoTo types the answer, and the tests then compare the current record,
 * the table position, the cursor and the screen. In edit mode the record being left is stored and
 * the cursor returns to the NAME field, while in list mode the highlight moves and the list
 * scrolls where needed. A refused answer changes none of this.
 */
#include <gtest/gtest.h>

#include "commands_fixture.h"
#include "editor/commands/commands.h"

namespace {

using commandstest::CommandsTest;
using commandstest::Typed;
using editor::Editor;

class GoToRecordTest : public CommandsTest {
  protected:
    void GoTo(const std::vector<platform::BiosKey>& keys) { Run(editor::GoToRecord, keys); }
};

TEST_F(GoToRecordTest, EditModeAbsoluteAndRelativeTargets) {
    struct Case {
        int Records;
        std::uint32_t From;
        const char* Answer;
        std::uint32_t Expected;
    } cases[] = {
        {5, 4, "7", 5},  {5, 4, "+3", 5}, {5, 4, "-10", 1},
        {5, 4, "-1", 3}, {5, 1, "3", 3},  {12, 1, "1 2", 12},
    };
    for (const Case& c : cases) {
        Show(c.Records, c.From);
        // The cursor is moved away from the NAME field, so that finding it at column 14, row 5
        // afterwards proves the command put it there.
        Editor().CursorColumn = 20;
        Editor().CursorRow = 8;
        GoTo(Typed(c.Answer));
        EXPECT_EQ(Current(), c.Expected) << c.Answer;
        EXPECT_EQ(Editor().Table->CurrentRecord, static_cast<std::int32_t>(c.Expected));
        const std::string& file = Editor().FieldText[1];
        // The field text is padded with spaces, so it is cut at the first one before the
        // comparison.
        EXPECT_EQ(file.substr(0, file.find(' ')), "F" + std::to_string(c.Expected));
        EXPECT_EQ(std::stoi(Counter()), static_cast<int>(c.Expected));
        EXPECT_EQ(Editor().CursorColumn, 14);
        EXPECT_EQ(Editor().CursorRow, 5);
        EXPECT_EQ(platform::ConWhereX(), 14);
        EXPECT_EQ(platform::ConWhereY(), 5);
        EXPECT_FALSE(Showed("Invalid record number")) << c.Answer;
        // The next case opens a catalog of its own, so the table of this one is closed and
        // released first.
        DbfClose(*Editor().Table);
        Editor().Table.reset();
    }
}

TEST_F(GoToRecordTest, TextsThatAreNoNumberAreRefusedAndChangeNothing) {
    Show(5, 4);
    Editor().CursorColumn = 20;
    Editor().CursorRow = 8;
    // Typed on screen only. A refused answer must not store it, which the last check reads back
    // from the table.
    Editor().FieldText[2] = "Unstored";
    for (const char* answer : {"12a", "+", "+0", "-0", "0", "1-2"}) {
        GoTo(Typed(answer));
        EXPECT_TRUE(Showed("Invalid record number")) << answer;
        EXPECT_EQ(Current(), 4u);
        EXPECT_EQ(Editor().CursorColumn, 20);
        EXPECT_EQ(platform::ConWhereX(), 20);
        EXPECT_EQ(platform::ConWhereY(), 8);
    }
    // Esc is answered with the same message as a text that is no number.
    GoTo({inprocess::kEsc});
    EXPECT_TRUE(Showed("Invalid record number"));
    EXPECT_EQ(Current(), 4u);
    // Nothing was stored on the way.
    DbfGoTo(*Editor().Table, 4);
    EXPECT_EQ(DbfGetField(*Editor().Table, "NAME").substr(0, 6), "Name 4");
}

TEST_F(GoToRecordTest, EditModeStoresTheRecordBeingLeft) {
    Show(5, 2);
    Editor().FieldText[2] = "Typed Name";
    GoTo(Typed("5"));
    DbfGoTo(*Editor().Table, 2);
    EXPECT_EQ(DbfGetField(*Editor().Table, "NAME").substr(0, 10), "Typed Name");
}

// The list starts in row 4 and ends in row 22, so it shows 19 records. Record 2 is in row 5, and
// +3 takes the highlight to record 5 in row 8.
TEST_F(GoToRecordTest, ListModeRelativeMovesStepTheHighlight) {
    Show(30, 2);
    editor::EnterListMode();
    ASSERT_EQ(Editor().CursorRow, 5);
    GoTo(Typed("+3"));
    EXPECT_EQ(Current(), 5u);
    EXPECT_EQ(Counter(), "    5");
    EXPECT_EQ(Editor().CursorRow, 8);
    EXPECT_EQ(inprocess::AttrAt(3, 8), 0x71);
    // The row that was left goes back to the normal color 0x1E, so just one row looks highlighted.
    EXPECT_EQ(inprocess::AttrAt(3, 5), 0x1E);
    EXPECT_EQ(inprocess::ScreenText(8, 3, 4), "F5");

    // 5 - 10 stops at record 1, in the first row of the list.
    GoTo(Typed("-10"));
    EXPECT_EQ(Current(), 1u);
    EXPECT_EQ(Editor().CursorRow, 4);
    EXPECT_EQ(inprocess::AttrAt(3, 4), 0x71);
    EXPECT_EQ(inprocess::AttrAt(3, 8), 0x1E);

    // Past the last row the list scrolls, as the list keys do.
    GoTo(Typed("+25"));
    EXPECT_EQ(Current(), 26u);
    EXPECT_EQ(Editor().CursorRow, 22);
    EXPECT_EQ(inprocess::ScreenText(22, 3, 5), "F26");
    // With record 26 in the last row, the first row shows 26 - 18 = 8.
    EXPECT_EQ(inprocess::ScreenText(4, 3, 4), "F8");
}

// 99 is beyond the 30 records, so the last one is shown, highlighted in the bottom row.
TEST_F(GoToRecordTest, ListModeAbsoluteNumberRedrawsTheList) {
    Show(30, 1);
    editor::EnterListMode();
    GoTo(Typed("99"));
    EXPECT_EQ(Current(), 30u);
    EXPECT_FALSE(Editor().EditMode);
    EXPECT_EQ(Editor().CursorRow, 22);
    EXPECT_EQ(inprocess::ScreenText(22, 3, 5), "F30");
    EXPECT_EQ(inprocess::AttrAt(3, 22), 0x71);
    EXPECT_EQ(Counter(), "   30");
}

}  // namespace
