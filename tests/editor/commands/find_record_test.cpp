/*
 * Runs the find command on typed search texts and checks which record becomes current and what the
 * editor shows there. The search takes in NAME and FILE, ignores the case of ASCII letters, starts
 * after the current record and goes on from record 1 when it reaches the end. The last text stays
 * in Editor().SearchText and is offered in the next prompt, so tests that want another text clear
 * the prompt with Ctrl+Del first. The matching function HoldsText is also tested alone.
 */
#include <gtest/gtest.h>

#include "commands_fixture.h"
#include "editor/commands/commands.h"
#include "editor/commands/find/find.h"
#include "editor/core/record.h"

namespace {

using commandstest::CommandsTest;
using commandstest::Typed;
using editor::Editor;

class FindRecordTest : public CommandsTest {
  protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // A text left from another test would be offered in the prompt, and the typed keys would
        // no longer be the whole answer.
        Editor().SearchText.clear();
    }
    void Find(const std::vector<platform::BiosKey>& keys) { Run(editor::FindRecord, keys); }
};

// Records 2 and 7 match. From record 4 the search meets 7 first, from 7 it wraps around to 2, and
// from 2 it reaches 7 again.
TEST_F(FindRecordTest, MovesOnFromTheCurrentRecordAndWrapsAround) {
    // The names are set before edit mode is entered, so the fields on screen match the stored
    // ones.
    OpenCatalog(5, 10);
    SetName(2, "Disk Tools");
    SetName(7, "More TOOLS here");
    editor::DrawMainScreen();
    Editor().CurrentRecord = 4;
    editor::EnterEditMode();

    Find(Typed("tool"));
    EXPECT_EQ(Current(), 7u);
    EXPECT_EQ(Editor().SearchText, "tool");
    EXPECT_EQ(Counter(), "    7");
    EXPECT_EQ(Editor().FieldText[2].substr(0, 15), "More TOOLS here");
    EXPECT_EQ(Editor().CursorColumn, 14);
    EXPECT_EQ(Editor().CursorRow, 5);
    EXPECT_EQ(Editor().EditZone, editor::kZoneFields);

    Find({inprocess::kEnter});  // the last text is offered again
    EXPECT_EQ(Current(), 2u);
    Find({inprocess::kEnter});
    EXPECT_EQ(Current(), 7u);
    EXPECT_FALSE(Showed("No match found"));
}

// From record 4 of 10 the search covers 5 to 10 and then 1 to 3, so a match in record 4 itself is
// missed. From the last record it starts again at 1 and runs through to 10, which includes the
// record it started from.
TEST_F(FindRecordTest, TextOnlyInTheCurrentRecordIsNotFoundUnlessItIsTheLast) {
    Show(10, 4);
    SetName(4, "Only here");
    SetName(10, "Last one");
    DbfGoTo(*Editor().Table, 4);
    Editor().CurrentRecord = 4;
    editor::EnterEditMode();
    Find(Typed("only"));
    EXPECT_TRUE(Showed("No match found"));
    EXPECT_EQ(Current(), 4u);
    // A failed search has to put the table back on its record and leave no end-of-file state
    // behind.
    EXPECT_EQ(Editor().Table->CurrentRecord, 4);
    EXPECT_FALSE(DbfState().DbfEof);

    Editor().CurrentRecord = 10;
    editor::EnterEditMode();
    std::vector<platform::BiosKey> keys = Typed("last");
    // The prompt still offers "only", which must be cleared before "last" is typed.
    keys.insert(keys.begin(), inprocess::kCtrlDel);
    Find(keys);
    EXPECT_FALSE(Showed("No match found"));
    EXPECT_EQ(Current(), 10u);
}

TEST_F(FindRecordTest, SearchesTheFileFieldToo) {
    Show(12, 1);
    // The names read "Name 12", without an f before the number, so only FILE can match.
    Find(Typed("f12"));
    EXPECT_EQ(Current(), 12u);
    // "F1" is in F1, F10, F11 and F12: from record 12 the search starts again at record 1.
    Find(
        {inprocess::kCtrlDel, commandstest::Char('f'), commandstest::Char('1'), inprocess::kEnter});
    EXPECT_EQ(Current(), 1u);
}

TEST_F(FindRecordTest, EscOrAnEmptyAnswerChangesNothing) {
    Show(5, 3);
    Editor().SearchText = "name";
    Find({inprocess::kEsc});
    EXPECT_EQ(Current(), 3u);
    EXPECT_EQ(Editor().SearchText, "name");
    // Clearing the offered text and pressing Enter acts like Esc: there is no search, and the
    // remembered text is not replaced by the empty one.
    Find({inprocess::kCtrlDel, inprocess::kEnter});
    EXPECT_EQ(Current(), 3u);
    EXPECT_EQ(Editor().SearchText, "name");
    EXPECT_FALSE(Showed("No match found"));
}

// Moving to the match first stores the fields of the record being left, so the name typed in
// record 2 is found in the table afterwards.
TEST_F(FindRecordTest, StoresTheRecordBeingLeftInEditMode) {
    Show(5, 2);
    Editor().FieldText[2] = "Typed Name";
    Find(Typed("name 4"));
    EXPECT_EQ(Current(), 4u);
    DbfGoTo(*Editor().Table, 2);
    EXPECT_EQ(DbfGetField(*Editor().Table, "NAME").substr(0, 10), "Typed Name");
}

TEST_F(FindRecordTest, ListModeShowsTheMatchHighlighted) {
    Show(30, 1);
    editor::EnterListMode();
    Find(Typed("name 25"));
    EXPECT_EQ(Current(), 25u);
    EXPECT_FALSE(Editor().EditMode);
    // The match may be on any row of the list, so the row is taken from the cursor. NAME starts in
    // column 18, and 0x71 is the color of the highlighted row.
    EXPECT_EQ(inprocess::ScreenText(Editor().CursorRow, 18, 24), "Name 25");
    EXPECT_EQ(inprocess::AttrAt(18, Editor().CursorRow), 0x71);
}

// The only record is also the last one, so it is searched although it is current.
TEST_F(FindRecordTest, OneRecordCatalogMatchesExactlyWhenTheTextIsInIt) {
    Show(1, 1);
    Find(Typed("name 1"));
    EXPECT_FALSE(Showed("No match found"));
    EXPECT_EQ(Current(), 1u);
    Find({inprocess::kCtrlDel, commandstest::Char('x'), inprocess::kEnter});
    EXPECT_TRUE(Showed("No match found"));
}

// The search text is passed in upper case already; only the record's text is converted. Bytes
// above ASCII are compared as they are.
TEST(HoldsText, ComparesInUpperCaseOfAsciiLettersOnly) {
    EXPECT_TRUE(editor::HoldsText("Disk Tools  ", "TOOL"));
    EXPECT_FALSE(editor::HoldsText("Disk Tools", "TOOLZ"));
    EXPECT_FALSE(editor::HoldsText("\x82t\x82", "\x90T"));  // é is not É
    EXPECT_TRUE(editor::HoldsText("ab  ", "  "));           // trailing spaces are searched
}

}  // namespace
