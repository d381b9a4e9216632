// Small drawing helpers of the editor's screens: text and attribute runs written straight
// into the video memory, clipped at the right edge of the screen (nothing wraps or scrolls).
#pragma once

#include <cstdint>
#include <string_view>

namespace editor {

// Writes text from (column, row) in attribute; characters past column 80 are dropped.
void PutText(int column, int row, std::string_view text, std::uint8_t attribute);
// Writes count times character from (column, row) in attribute, clipped at column 80.
void PutRun(int column, int row, int count, std::uint8_t character, std::uint8_t attribute);
// Sets the attribute of columns first..last of row.
void PutAttr(int row, int first, int last, std::uint8_t attribute);
// Clears columns 2..79 of rows first..last to spaces in the normal colour.
void ClearRows(int first, int last);
// Console window to the full screen, cursor to (column, row).
void PlaceCursor(int column, int row);

}  // namespace editor
