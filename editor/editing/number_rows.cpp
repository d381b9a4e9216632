// The number rows (PACKED_LNG, REAL_LNG and SPEC on the last field row) when the cursor
// leaves them.
#include "editor/core/editor_state.h"
#include "editor/core/record.h"
#include "editor/editing/editing.h"
#include "editor/editing/editing_internal.h"

namespace editor {

using namespace editing;

void CommitSpecText() {
    EditorState& e = Editor();
    const int fc = FieldCount();
    if (fc < 1) {
        return;
    }
    e.SpecValue = SpecFromText(e.FieldText[fc]);
    DrawSpecialRow();
}

void LeaveNumberRow(Direction direction) {
    const int row = Editor().CursorRow;
    const int fc = FieldCount();
    if (row == kPackedRow) {
        FormatNumberText(kPackedNumber);
        WriteFieldRow(row);
    } else if (row == kRealRow) {
        FormatNumberText(kRealNumber);
        WriteFieldRow(row);
    } else if (row == LastFieldRow(fc) && direction == Direction::kUp) {
        FormatNumberText(kSpecNumber);
        WriteFieldRow(row);
        CommitSpecText();
    }
}

}  // namespace editor
