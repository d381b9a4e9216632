// Empty handlers until record editing lands.
#include "editor/editing/editing.h"

namespace editor {

// Gives each editing handler an empty body, so a key bound to it does nothing. Several, such as
// ToggleSpecial and NextZone, have working definitions in sibling files; a program can link just
// one definition of each.
void LeaveNumberRow(Direction) {}
void CommitSpecText() {}
void MoveUp() {}
void MoveDown() {}
void MoveLeft() {}
void MoveRight() {}
void NextField() {}
void PreviousMark() {}
void NextMark() {}
void NextZone() {}
void PreviousRecord() {}
void NextRecord() {}
void FirstRecord() {}
void LastRecord() {}
void TypeFieldChar() {}
void FieldHome() {}
void FieldEnd() {}
void FieldBackspace() {}
void FieldDelete() {}
void ToggleInsertMode() {}
void ClearField() {}
void ToggleSpecial() {}
void LineType() {}
void LineBackspace() {}
void LineDelete() {}
void LineClear() {}
void LineLeft() {}
void LineRight() {}
void LineHome() {}
void LineEnd() {}

}  // namespace editor
