/*
 * Owns the single EditorState and answers questions about the open table in forms that hold up
 * without one: counts and lengths fall to 0 and names to an empty text.
 */
#include "editor/core/editor_state.h"

#include "editor/core/draw.h"
#include "editor/screen/screen.h"
#include "table/dbf.h"

namespace editor {

// Defined here because the header only declares DbfTable, while the unique_ptr needs the whole
// type to delete it.
EditorState::EditorState() = default;
EditorState::~EditorState() = default;

EditorState& Editor() {
    static EditorState state;
    return state;
}

std::uint8_t FieldAttr() {
    return Editor().Monochrome ? kFieldAttrMono : kFieldAttrColour;
}

int FieldCount() {
    const auto& table = Editor().Table;
    return table ? table->FieldCount : 0;
}

std::uint32_t RecordCount() {
    const auto& table = Editor().Table;
    return table && table->RecordCount > 0 ? static_cast<std::uint32_t>(table->RecordCount) : 0;
}

// An empty or absent table brings CurrentRecord to 0, which then skips DbfGoTo and the use of the
// Table pointer.
void ClampAndGoToCurrentRecord() {
    EditorState& e = Editor();
    if (RecordCount() < e.CurrentRecord) {
        e.CurrentRecord = RecordCount();
    }
    if (e.CurrentRecord > 0) {
        DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
    }
}

std::string FieldName(int i) {
    if (i < 1 || i > FieldCount()) {
        return {};
    }
    return Editor().Table->Fields[i - 1].Name;
}

int FieldLength(int i) {
    if (i < 1 || i > FieldCount()) {
        return 0;
    }
    return Editor().Table->Fields[i - 1].Length;
}

void RestoreCursor() {
    EditorState& e = Editor();
    if (e.EditMode) {
        PlaceCursor(e.CursorColumn, e.CursorRow);
    } else {
        screen::HideCursor();
    }
}

}  // namespace editor
