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
    const int last = LastValueColumn(RowLength(e.CursorRow));
    if (e.CursorColumn > last) {
        e.CursorColumn = last;
    }
}

// On the last field row: the next record's first row, or at the last record the add question.
void LeaveLastRow() {
    EditorState& e = Editor();
    if (e.CurrentRecord < RecordCount()) {
        NextRecord();
        e.CursorColumn = kValueColumn;
        e.CursorRow = kFileRow;
    } else {
        OfferNewRecord();
    }
}

// One row down to the start of its value.
void NextRowStart() {
    EditorState& e = Editor();
    LeaveNumberRow(Direction::kDown);
    ++e.CursorRow;
    e.CursorColumn = kValueColumn;
}

}  // namespace

void MoveUp() {
    EditorState& e = Editor();
    if (e.CursorRow > kFileRow) {
        LeaveNumberRow(Direction::kUp);
        --e.CursorRow;
        ClampColumnToRow();
    } else if (e.CurrentRecord >= 2) {
        PreviousRecord();
        e.CursorColumn = kValueColumn;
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
    if (e.CursorColumn > kValueColumn) {
        --e.CursorColumn;
    } else if (e.CursorRow > kFileRow) {
        LeaveNumberRow(Direction::kUp);
        --e.CursorRow;
        e.CursorColumn = LastValueColumn(RowLength(e.CursorRow));
    } else if (e.CurrentRecord >= 2) {
        PreviousRecord();
        e.CursorRow = LastFieldRow(FieldCount());
        e.CursorColumn = LastValueColumn(RowLength(e.CursorRow));
    }
    PlaceEditCursor();
}

void MoveRight() {
    EditorState& e = Editor();
    if (e.CursorColumn < LastValueColumn(RowLength(e.CursorRow))) {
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
