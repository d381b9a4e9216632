/*
 * Writes characters and attributes directly into the video memory and marks the screen dirty after
 * each run, so that the platform shows them. OnScreen guards each cell before Cell turns it into
 * an address.
 */
#include "editor/core/draw.h"

#include "editor/core/editor_state.h"
#include "platform/console.h"

namespace editor {

namespace {

bool OnScreen(int column, int row) {
    return column >= 1 && column <= platform::kScreenColumns && row >= 1 &&
           row <= platform::kScreenRows;
}

// A cell is two bytes, character then attribute, in rows of 80: column 3 of row 2 starts at byte
// (80 + 2) * 2 = 164. The caller must check OnScreen first.
std::uint8_t* Cell(int column, int row) {
    return platform::VideoMemory() + ((row - 1) * platform::kScreenColumns + (column - 1)) * 2;
}

}  // namespace

void PutText(int column, int row, std::string_view text, std::uint8_t attribute) {
    for (unsigned char c : text) {
        if (OnScreen(column, row)) {
            std::uint8_t* cell = Cell(column, row);
            cell[0] = c;
            cell[1] = attribute;
        }
        // Moves on even when the cell was off the screen, so a text starting at column 0 loses its
        // first character and shows the second in column 1.
        ++column;
        if (column > platform::kScreenColumns) {
            break;
        }
    }
    platform::MarkScreenDirty();
}

void PutRun(int column, int row, int count, std::uint8_t character, std::uint8_t attribute) {
    for (int i = 0; i < count && column + i <= platform::kScreenColumns; ++i) {
        if (OnScreen(column + i, row)) {
            std::uint8_t* cell = Cell(column + i, row);
            cell[0] = character;
            cell[1] = attribute;
        }
    }
    platform::MarkScreenDirty();
}

void PutAttr(int row, int first, int last, std::uint8_t attribute) {
    for (int column = first; column <= last; ++column) {
        if (OnScreen(column, row)) {
            Cell(column, row)[1] = attribute;
        }
    }
    platform::MarkScreenDirty();
}

void ClearRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
        PutRun(2, row, 78, ' ', kNormalAttr);
    }
}

void PlaceCursor(int column, int row) {
    platform::ConWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
    platform::ConGotoXY(column, row);
}

}  // namespace editor
