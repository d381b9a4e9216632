// Home, End and the erasing keys in the record's fields (zone 1).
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
        text.erase(index, 1);
        text += ' ';
    }
    WriteFieldRow(row);
}

}  // namespace

void FieldHome() {
    Editor().CursorColumn = 14;
    PlaceEditCursor();
}

void FieldEnd() {
    EditorState& e = Editor();
    const int row = e.CursorRow;
    const int length = RowLength(row);
    const int n = FieldOfRow(row) == 0 ? 0 : TextLengthWithoutTrailingSpaces(RowText(row));
    e.CursorColumn = 14 + n > 13 + length ? 13 + length : 14 + n;
    if (e.CursorColumn < 14) {
        e.CursorColumn = 14;
    }
    PlaceEditCursor();
}

void FieldBackspace() {
    EditorState& e = Editor();
    if (e.CursorColumn > 14) {
        RemoveCharacter(e.CursorRow, static_cast<std::size_t>(e.CursorColumn - 15));
        --e.CursorColumn;
        PlaceEditCursor();
        DrawSpecialRow();
        PlaceEditCursor();
    } else if (e.CursorRow > 4) {
        LeaveNumberRow(Direction::kUp);
        --e.CursorRow;
        FieldEnd();
    } else if (e.CurrentRecord >= 2) {
        PreviousRecord();
        e.CursorRow = LastFieldRow(FieldCount());
        FieldEnd();
    }
}

void FieldDelete() {
    EditorState& e = Editor();
    RemoveCharacter(e.CursorRow, static_cast<std::size_t>(e.CursorColumn - 14));
    DrawSpecialRow();
    PlaceEditCursor();
}

void ClearField() {
    EditorState& e = Editor();
    const int row = e.CursorRow;
    if (FieldOfRow(row) != 0) {
        std::string& text = RowText(row);
        text.assign(text.size(), ' ');
        WriteFieldRow(row);
    }
    e.CursorColumn = 14;
    if (row == LastFieldRow(FieldCount())) {
        DrawSpecialRow();
    }
    PlaceEditCursor();
}

}  // namespace editor
