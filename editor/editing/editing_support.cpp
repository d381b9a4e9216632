/*
 * Maps screen rows to record fields and draws field and text lines for the editing handlers. A row
 * leads to a field number, and that to a length and a text in the shared editor state, which
 * handlers change in place and then draw again.
 */
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/editing/editing_internal.h"
#include "platform/console.h"

namespace editor::editing {

EditingState& Editing() {
    static EditingState state;
    return state;
}

int FieldOfRow(int row) {
    // Fields lie on consecutive rows, so the distance from the first one gives the number. If
    // field 1 were on row 4, row 6 would hold field 3.
    const int field = row - FieldRow(1) + 1;
    return field >= 1 && field <= FieldCount() ? field : 0;
}

int RowLength(int row) {
    const int field = FieldOfRow(row);
    if (field == 0) {
        return 0;
    }
    const int length = FieldLength(field);
    return length < static_cast<int>(kFieldTextMax) ? length : static_cast<int>(kFieldTextMax);
}

std::string& RowText(int row) {
    // A row without a field would select entry 0, so callers test FieldOfRow first. The reference
    // points into the editor state, and edits through it change the record's text directly.
    std::string& text = Editor().FieldText[FieldOfRow(row)];
    const auto length = static_cast<std::size_t>(RowLength(row));
    if (text.size() < length) {
        text.resize(length, ' ');
    }
    return text;
}

void WriteFieldRow(int row) {
    if (FieldOfRow(row) == 0) {
        return;
    }
    const std::string& text = RowText(row);
    PutText(kValueColumn, row,
            std::string_view(text).substr(0, static_cast<std::size_t>(RowLength(row))),
            FieldAttr());
    platform::ConSetTextAttr(kNormalAttr);
}

void PlaceEditCursor() {
    const EditorState& e = Editor();
    PlaceCursor(e.CursorColumn, e.CursorRow);
}

int TextLengthWithoutTrailingSpaces(const std::string& text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') {
        --n;
    }
    return static_cast<int>(n);
}

void DrawTextLine(int row, const std::string& text, std::size_t offset) {
    const std::uint8_t field = FieldAttr();
    // The full width is blanked first, so a shorter text leaves nothing of the longer one before
    // it.
    PutRun(kLineFirstColumn, row, kLineWidth, ' ', field);
    if (offset < text.size()) {
        PutText(kLineFirstColumn, row,
                std::string_view(text).substr(offset, static_cast<std::size_t>(kLineWidth)), field);
    }
    platform::ConSetTextAttr(kNormalAttr);
}

void DrawDirectoryLine() {
    DrawTextLine(DirectoryRow(FieldCount()), Editor().RecordDir, 0);
}

std::string ResolveDirectoryValue(std::string value) {
    const std::string& source = Editor().SourceDir;
    // Slashes are converted before the tests below, so a leading backslash also marks an absolute
    // path. With the source "/zot/", "A\B" gives "/zot/A/B/", while "D:\X" gives "D:/X/".
    for (char& c : value) {
        if (c == '\\') {
            c = '/';  // written on DOS
        }
    }
    if (value.empty()) {
        value = source;
    } else if (!(value.size() >= 2 && value[1] == ':') && value[0] != '/') {
        value = source + value;
    }
    if (value.empty() || value.back() != '/') {
        value += '/';
    }
    return value;
}

}  // namespace editor::editing
