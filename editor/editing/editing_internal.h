// Helpers shared by the record-editing handlers.
#pragma once

#include <cstddef>
#include <string>

#include "editor/core/layout.h"

namespace editor::editing {

// Longest text of those lines; a longer one scrolls sideways.
inline constexpr std::size_t kLineTextMax = 255;

// State of the component: the first character shown on the line being edited (zones 3 and 4).
struct EditingState {
    std::size_t LineOffset = 0;
};
EditingState& Editing();

// The field shown on row (FieldRow of it), or 0 when row holds none.
int FieldOfRow(int row);
// Columns the field of row takes: its length, at most the longest edit text.
int RowLength(int row);
// FieldText of row's field, brought to the row's length with trailing spaces (a longer text
// keeps its tail, as a number form may be one character longer than its field).
std::string& RowText(int row);
// Writes the row's first RowLength characters from kValueColumn in the field colour.
void WriteFieldRow(int row);
// The cursor at (CursorColumn, CursorRow).
void PlaceEditCursor();
// Number of characters of text before its trailing spaces.
int TextLengthWithoutTrailingSpaces(const std::string& text);

// Draws text on row over the kLineWidth columns of a text line from kLineFirstColumn,
// starting at its character offset, in the field colour.
void DrawTextLine(int row, const std::string& text, std::size_t offset);
// The directory line from its start.
void DrawDirectoryLine();
// A value of section "Directories" resolved against SourceDir as a loaded record's is.
std::string ResolveDirectoryValue(std::string value);

}  // namespace editor::editing
