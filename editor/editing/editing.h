// Record editing in edit mode: cursor moves, record paging, zones, typing, erasing, the
// special values and the two text lines. Each handler runs when the main loop sees its key.
#pragma once

namespace editor {

enum class Direction { kUp, kDown };

// Normalises the number row's text (kPackedRow, kRealRow, LastFieldRow) before the cursor
// leaves its row.
void LeaveNumberRow(Direction direction);
// Takes the SPEC field's text as the new SpecValue and redraws the special-values row.
void CommitSpecText();

// Zone 1 cursor moves (Up, Down, Left, Right), crossing into the previous or next record.
void MoveUp();
void MoveDown();
void MoveLeft();
void MoveRight();
// Enter in zone 1: next field line; on the last line the next record or the add question.
void NextField();

// Zone 2: the previous and next mark of the special-values row.
void PreviousMark();
void NextMark();

// Any zone: Tab to the next zone; paging stores the record and shows another (zone 1).
void NextZone();
void PreviousRecord();
void NextRecord();
void FirstRecord();
void LastRecord();

// Zone 1 typing and erasing.
void TypeFieldChar();     // types LastKeyText into the field (insert or overwrite)
void FieldHome();         // Home: start of the field
void FieldEnd();          // End: after the field's last non-blank character
void FieldBackspace();    // erase left of the cursor, crossing to the row above at its end
void FieldDelete();       // Del: erase at the cursor
void ToggleInsertMode();  // Ins: switch InsertMode and its indicator
// The InsertMode indicator at column 76 of row 3: "Ins", or the frame's line while off.
void DrawInsertIndicator();
void ClearField();  // Ctrl+Del: blank the field, cursor to its start

// Zone 2: space or Enter switches the value under the cursor.
void ToggleSpecial();

// Zones 3 and 4: editing of the source directory and installation file lines.
void LineType();  // types LastKeyText
void LineBackspace();
void LineDelete();
void LineClear();  // Ctrl+Del
void LineLeft();
void LineRight();
void LineHome();
void LineEnd();

}  // namespace editor
