// Record paging in edit mode: the record left is stored, the other one loaded and drawn, and
// the cursor returns to the NAME field.
#include <cstdint>

#include "editor/core/editor_state.h"
#include "editor/core/record.h"
#include "editor/core/screens.h"
#include "editor/editing/editing.h"
#include "editor/editing/editing_internal.h"
#include "table/dbf.h"

namespace editor {

using namespace editing;

namespace {

// Shows the table's current record, now CurrentRecord, with the cursor on row 5 of zone 1.
void ShowReachedRecord() {
    ShowRecordMovedTo();
    Editing().LineOffset = 0;
}

}  // namespace

void PreviousRecord() {
    EditorState& e = Editor();
    if (e.CurrentRecord < 2 || !e.Table) {
        return;
    }
    StoreRecord();
    DbfPrev(*e.Table);
    --e.CurrentRecord;
    ShowReachedRecord();
}

void NextRecord() {
    EditorState& e = Editor();
    if (!e.Table) {
        return;
    }
    if (e.CurrentRecord >= RecordCount()) {
        OfferNewRecord();
    } else {
        StoreRecord();
        DbfNext(*e.Table);
        ++e.CurrentRecord;
        ShowReachedRecord();
    }
    PlaceEditCursor();
}

void FirstRecord() {
    EditorState& e = Editor();
    if (RecordCount() < 2) {
        return;
    }
    StoreRecord();
    e.CurrentRecord = 1;
    DbfFirst(*e.Table);
    ShowReachedRecord();
}

void LastRecord() {
    EditorState& e = Editor();
    if (RecordCount() < 2) {
        return;
    }
    StoreRecord();
    e.CurrentRecord = RecordCount();
    DbfLast(*e.Table);
    ShowReachedRecord();
}

}  // namespace editor
