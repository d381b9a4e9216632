// Helpers shared by the record-editing handlers.
#pragma once

#include <cstddef>
#include <string>

namespace editor::editing {

// Width of the directory and installation file lines (columns 20 to 78).
inline constexpr int kLineFirstColumn = 20;
inline constexpr int kLineLastColumn = 78;
inline constexpr int kLineWidth = kLineLastColumn - kLineFirstColumn + 1;  // 59
// Longest text of those lines; a longer one scrolls sideways.
inline constexpr std::size_t kLineTextMax = 255;

// State of the component: the first character shown on the line being edited (zones 3 and 4).
struct EditingState {
    std::size_t LineOffset = 0;
};
EditingState& Editing();

// Rows of the edit screen for the open catalog (fc = field count).
inline int LastFieldRow(int fc) {
    return fc + 3;
}
inline int SpecialRow(int fc) {
    return fc + 5;
}
inline int DirectoryRow(int fc) {
    return fc + 6;
}
inline int InstallRow(int fc) {
    return fc + 7;
}

// The field shown on row (row - 3), or 0 when row holds none.
int FieldOfRow(int row);
// Columns the field of row takes: its length, at most the longest edit text.
int RowLength(int row);
// FieldText of row's field, brought to the row's length with trailing spaces (a longer text
// keeps its tail, as a number form may be one character longer than its field).
std::string& RowText(int row);
// Writes the row's first RowLength characters from column 14 in the field colour.
void WriteFieldRow(int row);
// The cursor at (CursorColumn, CursorRow).
void PlaceEditCursor();
// Number of characters of text before its trailing spaces.
int TextLengthWithoutTrailingSpaces(const std::string& text);

// Draws text on row from column 20 over the 59 columns of a text line, starting at its
// character offset, in the field colour.
void DrawTextLine(int row, const std::string& text, std::size_t offset);
// The directory line from its start.
void DrawDirectoryLine();
// A value of section "Directories" resolved against SourceDir as a loaded record's is.
std::string ResolveDirectoryValue(std::string value);

}  // namespace editor::editing
