// Home, End and the erasing keys in the record's fields (zone 1).
#include <algorithm>

#include "editor/core/editor_state.h"
#include "editor/core/record.h"
#include "editor/editing/editing.h"
#include "editor/editing/editing_internal.h"

namespace editor {

using namespace editing;

namespace {

// Removes the character at index of row's text, keeping its length with a space at the end.
void RemoveCharacter(int row, std::size_t index) {
    if (FieldOfRow(row) == 0) {
        return;
    }
    std::string& text = RowText(row);
    if (index < text.size()) {
        // The added space makes up for the erased character: index 1 of "ABC " leaves "AC  ". An
        // index past the end changes nothing.
        text.erase(index, 1);
        text += ' ';
    }
    WriteFieldRow(row);
}

}  // namespace

void FieldHome() {
    Editor().CursorColumn = kValueColumn;
    PlaceEditCursor();
}

void FieldEnd() {
    EditorState& e = Editor();
    const int row = e.CursorRow;
    const int length = RowLength(row);
    const int n = FieldOfRow(row) == 0 ? 0 : TextLengthWithoutTrailingSpaces(RowText(row));
    // The cursor goes just after the text, but not beyond the field's last column when the field
    // is full. "AB" puts it two columns after the start.
    e.CursorColumn = std::min(kValueColumn + n, LastValueColumn(length));
    // A row without a field has length 0, and the cursor must still not end up left of the value.
    if (e.CursorColumn < kValueColumn) {
        e.CursorColumn = kValueColumn;
    }
    PlaceEditCursor();
}

void FieldBackspace() {
    EditorState& e = Editor();
    if (e.CursorColumn > kValueColumn) {
        // The character before the cursor goes: three columns into the field, index 2 is erased.
        RemoveCharacter(e.CursorRow, static_cast<std::size_t>(e.CursorColumn - kValueColumn - 1));
        --e.CursorColumn;
        PlaceEditCursor();
        DrawSpecialRow();
        PlaceEditCursor();
    } else if (e.CursorRow > kFileRow) {
        // The number row is normalised while CursorRow still names it. Crossing to the row above
        // erases nothing.
        LeaveNumberRow(Direction::kUp);
        --e.CursorRow;
        FieldEnd();
    } else if (e.CurrentRecord >= 2) {
        // The record changes first, so that FieldEnd measures the text of the record now shown. On
        // the first row of record 1 the key does nothing.
        PreviousRecord();
        e.CursorRow = LastFieldRow(FieldCount());
        FieldEnd();
    }
}

void FieldDelete() {
    EditorState& e = Editor();
    RemoveCharacter(e.CursorRow, static_cast<std::size_t>(e.CursorColumn - kValueColumn));
    DrawSpecialRow();
    PlaceEditCursor();
}

void ClearField() {
    EditorState& e = Editor();
    const int row = e.CursorRow;
    if (FieldOfRow(row) != 0) {
        std::string& text = RowText(row);
        // Blanked at its present size, so the padding that the other handlers count on remains.
        text.assign(text.size(), ' ');
        WriteFieldRow(row);
    }
    e.CursorColumn = kValueColumn;
    if (row == LastFieldRow(FieldCount())) {
        DrawSpecialRow();
    }
    PlaceEditCursor();
}

}  // namespace editor
