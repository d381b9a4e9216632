// Cursor moves in the record's fields (zone 1), crossing into the previous or next record.
#include "editor/core/editor_state.h"
#include "editor/core/screens.h"
#include "editor/editing/editing.h"
#include "editor/editing/editing_internal.h"

namespace editor {

using namespace editing;

namespace {

// Keeps the column within the field of the row the cursor now stands on.
void ClampColumnToRow() {
    EditorState& e = Editor();
    const int length = RowLength(e.CursorRow);
    if (length < e.CursorColumn - 13) {
        e.CursorColumn = 13 + length;
    }
}

// On the last field row: the next record's first row, or at the last record the add question.
void LeaveLastRow() {
    EditorState& e = Editor();
    if (e.CurrentRecord < RecordCount()) {
        NextRecord();
        e.CursorColumn = 14;
        e.CursorRow = 4;
    } else {
        OfferNewRecord();
    }
}

// One row down to column 14.
void NextRowStart() {
    EditorState& e = Editor();
    LeaveNumberRow(Direction::kDown);
    ++e.CursorRow;
    e.CursorColumn = 14;
}

}  // namespace

void MoveUp() {
    EditorState& e = Editor();
    if (e.CursorRow > 4) {
        LeaveNumberRow(Direction::kUp);
        --e.CursorRow;
        ClampColumnToRow();
    } else if (e.CurrentRecord >= 2) {
        PreviousRecord();
        e.CursorColumn = 14;
        e.CursorRow = LastFieldRow(FieldCount());
    }
    PlaceEditCursor();
}

void MoveDown() {
    EditorState& e = Editor();
    if (e.CursorRow < LastFieldRow(FieldCount())) {
        LeaveNumberRow(Direction::kDown);
        ++e.CursorRow;
        ClampColumnToRow();
    } else {
        LeaveLastRow();
    }
    PlaceEditCursor();
}

void MoveLeft() {
    EditorState& e = Editor();
    if (e.CursorColumn > 14) {
        --e.CursorColumn;
    } else if (e.CursorRow > 4) {
        LeaveNumberRow(Direction::kUp);
        --e.CursorRow;
        e.CursorColumn = 13 + RowLength(e.CursorRow);
    } else if (e.CurrentRecord >= 2) {
        PreviousRecord();
        e.CursorRow = LastFieldRow(FieldCount());
        e.CursorColumn = 13 + RowLength(e.CursorRow);
    }
    PlaceEditCursor();
}

void MoveRight() {
    EditorState& e = Editor();
    if (e.CursorColumn < 13 + RowLength(e.CursorRow)) {
        ++e.CursorColumn;
    } else if (e.CursorRow == LastFieldRow(FieldCount())) {
        LeaveLastRow();
    } else {
        NextRowStart();
    }
    PlaceEditCursor();
}

void NextField() {
    EditorState& e = Editor();
    if (e.CursorRow == LastFieldRow(FieldCount())) {
        LeaveLastRow();
    } else {
        NextRowStart();
    }
    PlaceEditCursor();
}

}  // namespace editor
