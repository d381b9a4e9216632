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

// The list-mode key tests of one main-loop turn (highlight off, moves, highlight on, Enter).
void HandleListKeys();

// Draws one list row (FILE from column 3, NAME from column 18) for the table's current record.
void DrawListRow(int row);

}  // namespace editor
