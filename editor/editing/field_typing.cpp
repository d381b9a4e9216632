// Typing into the record's fields (zone 1) and the insert-mode switch.
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/editing/editing.h"
#include "editor/editing/editing_internal.h"

namespace editor {

using namespace editing;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether c may be typed on row: the size rows take digits and one ".", SPEC digits only.
bool Accepts(int row, const std::string& text, char c) {
    const auto code = static_cast<unsigned char>(c);
    // Printable ASCII only, from the space to "~"; control codes and bytes above 0x7E are refused.
    if (code < 0x20 || code > 0x7E) {
        return false;
    }
    if (row == 6 || row == 7) {
        // The whole text is searched, so "12.5" takes no second point wherever the cursor stands.
        // Spaces are refused here too.
        return IsDigit(c) || (c == '.' && text.find('.') == std::string::npos);
    }
    if (row == LastFieldRow(FieldCount())) {
        return IsDigit(c);
    }
    return true;
}

}  // namespace

void TypeFieldChar() {
    EditorState& e = Editor();
    const int row = e.CursorRow;
    if (FieldOfRow(row) == 0 || e.LastKeyText.empty()) {
        return;
    }
    // Only the first byte of the key's text is used.
    const char c = e.LastKeyText[0];
    std::string& text = RowText(row);
    if (!Accepts(row, text, c)) {
        return;
    }
    const int length = RowLength(row);
    const std::size_t p = static_cast<std::size_t>(e.CursorColumn - kValueColumn);
    if (p >= text.size()) {
        return;
    }
    if (e.InsertMode) {
        // A field without a trailing space has no room, and inserting would push its last
        // character out.
        if (TextLengthWithoutTrailingSpaces(text) == static_cast<int>(text.size())) {
            return;  // the field is full
        }
        text.insert(p, 1, c);
        if (e.CursorColumn < LastValueColumn(length)) {
            ++e.CursorColumn;
        }
        // Inserting made the text one longer, and the test above ensured that its last character
        // is a space. Typing X at index 1 of "AB   " gives "AXB  ".
        if (text.size() > static_cast<std::size_t>(length)) {
            text.pop_back();
        }
    } else {
        text[p] = c;
        // On the last column the cursor stays put, so the next key overwrites the same character.
        if (e.CursorColumn < LastValueColumn(length)) {
            ++e.CursorColumn;
        }
    }
    WriteFieldRow(row);
    PlaceEditCursor();
}

void DrawInsertIndicator() {
    if (Editor().InsertMode) {
        PutText(76, 3, "Ins", kNormalAttr);
    } else {
        // Both branches fill columns 76 to 78, so switching off wipes the whole word.
        PutRun(76, 3, 3, 0xC4, kNormalAttr);
    }
}

void ToggleInsertMode() {
    EditorState& e = Editor();
    e.InsertMode = !e.InsertMode;
    DrawInsertIndicator();
    PlaceEditCursor();
}

}  // namespace editor
