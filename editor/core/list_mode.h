// List mode: one record per row with the current record highlighted.
#pragma once

namespace editor {

void ListDown();
void ListUp();
void ListFirst();
void ListLast();

// Paints the list row of CursorRow in the normal colours, or highlighted as the current record.
void UnhighlightListRow();
void HighlightListRow();

// The list-mode keys of one main-loop turn: the highlight off, the moves' key table, the
// highlight on; Enter edits the highlighted record (through F4's row of the command keys).
void HandleListKeys();

// Draws one list row (FILE from column 3, NAME from column 18) for the table's current record.
void DrawListRow(int row);

}  // namespace editor
