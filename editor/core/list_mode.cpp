/*
 * Moves the highlight through the list and scrolls the rows when it meets the top or bottom.
 * HandleListKeys takes the highlight off, runs the moves from a key table and paints it again,
 * since ListUp and ListDown change CursorRow without painting the highlight themselves.
 * CurrentRecord and CursorRow, both in the shared EditorState, have to move together, as the
 * highlighted row stands for the current record.
 */
#include "editor/core/list_mode.h"

#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/layout.h"
#include "editor/core/screens.h"
#include "editor/keys/key_flags.h"
#include "editor/keys/key_table.h"
#include "editor/screen/screen.h"
#include "table/dbf.h"

namespace editor {

namespace {

constexpr int kTopRow = kWorkFirstRow;
constexpr int kBottomRow = kWorkLastRow;
// Rows 4 to 22 are 19 rows, so a page is one screen.
constexpr int kPageSteps = 19;
constexpr int kDeletedMarkColumn = 2;

}  // namespace

void UnhighlightListRow() {
    screen::PaintRowAttr(Editor().CursorRow, kWorkFirstColumn, kWorkLastColumn, 14, 1);
}

void HighlightListRow() {
    if (Editor().Monochrome) {
        screen::PaintRowAttr(Editor().CursorRow, kWorkFirstColumn, kWorkLastColumn, 9, 0);
    } else {
        screen::PaintRowAttr(Editor().CursorRow, kWorkFirstColumn, kWorkLastColumn, 1, 7);
    }
}

void DrawListRow(int row) {
    EditorState& e = Editor();
    // A record marked deleted in the file has a "*" before its FILE text.
    PutText(kDeletedMarkColumn, row, e.Table->DeletionFlag == '*' ? "*" : " ", kNormalAttr);
    if (FieldCount() >= 1) {
        PutText(kListFileColumn, row, DbfGetField(*e.Table, FieldName(1)), kNormalAttr);
    }
    if (FieldCount() >= 2) {
        PutText(kListNameColumn, row, DbfGetField(*e.Table, FieldName(2)), kNormalAttr);
    }
}

void ListDown() {
    EditorState& e = Editor();
    if (e.CurrentRecord >= RecordCount()) {
        return;
    }
    ++e.CurrentRecord;
    if (e.CursorRow < kBottomRow) {
        ++e.CursorRow;
    } else {
        // DrawListRow reads the table's current record, so the table must be on the new record
        // before the row is drawn. The scroll arguments count from 0: 1, 3, 78, 21 are columns 2
        // to 79 and rows 4 to 22.
        DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
        screen::ScrollRegionUp(1, 3, 78, 21, kNormalAttr, 1);
        DrawListRow(kBottomRow);
    }
    ShowCurrentNumber();
    screen::HideCursor();
}

void ListUp() {
    EditorState& e = Editor();
    // Also covers 0, the value for an empty catalog, which the unsigned decrement would wrap
    // round.
    if (e.CurrentRecord <= 1) {
        return;
    }
    --e.CurrentRecord;
    if (e.CursorRow > kTopRow) {
        --e.CursorRow;
    } else {
        DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
        screen::ScrollRegionDown(1, 3, 78, 21, kNormalAttr, 1);
        DrawListRow(kTopRow);
    }
    ShowCurrentNumber();
    screen::HideCursor();
}

void ListFirst() {
    EditorState& e = Editor();
    e.CurrentRecord = 1;
    DbfFirst(*e.Table);
    ShowCurrentNumber();
    EnterListMode();
}

void ListLast() {
    EditorState& e = Editor();
    e.CurrentRecord = RecordCount();
    DbfLast(*e.Table);
    ShowCurrentNumber();
    EnterListMode();
}

namespace {

void ListPageDown() {
    // The single steps do nothing more once the last record is reached. From row 4, 18 steps reach
    // row 22 and the 19th scrolls by one.
    for (int i = 0; i < kPageSteps; ++i) {
        ListDown();
    }
}

void ListPageUp() {
    for (int i = 0; i < kPageSteps; ++i) {
        ListUp();
    }
}

// List mode's moves, in their fixed order; the highlight comes off before them and goes back
// after them.
constexpr keys::KeyRow kListMoveKeys[] = {
    {keys::KeyUp, ListUp},       {keys::KeyDown, ListDown},      {keys::KeyPgDn, ListPageDown},
    {keys::KeyPgUp, ListPageUp}, {keys::KeyCtrlPgUp, ListFirst}, {keys::KeyCtrlPgDn, ListLast},
};

}  // namespace

void HandleListKeys() {
    // Decided once, before the moves run, so that taking the highlight off and putting it back
    // come as a pair.
    const bool move = keys::AnyKeySet(kListMoveKeys);
    if (move) {
        UnhighlightListRow();
    }
    keys::RunKeyTable(kListMoveKeys);
    if (move) {
        HighlightListRow();
    }
    // Enter edits the highlighted record: the F4 row of the command keys runs next.
    if (keys::KeySet(keys::KeyEnter)) {
        keys::Keys().KeyFlags[keys::KeyF4] = 1;
    }
    // Loading from an archive belongs to edit mode: a Ctrl+L typed here is dropped.
    keys::ClearKey(keys::KeyCtrlL);
}

}  // namespace editor
