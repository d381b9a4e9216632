/*
 * Finds the next record holding a text by walking the open table record by record. FindRecord
 * keeps the text in SearchText, SearchForward turns it into upper case and picks the ranges, and
 * SearchRange moves the table through them until RecordMatches accepts one. Since the walk moves
 * the table, an unsuccessful search puts it back on CurrentRecord.
 */
#include "editor/commands/commands.h"
#include "editor/commands/find.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/core/screens.h"
#include "table/dbf.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr int kSearchTextMax = 15;

// Whether the table's current record holds search in its first or second field.
bool RecordMatches(const std::string& search) {
    DbfTable& table = *Editor().Table;
    // A catalog with a single field is searched in that field alone; FieldName(2) is then not
    // asked for.
    return HoldsText(DbfGetField(table, FieldName(1)), search) ||
           (FieldCount() >= 2 && HoldsText(DbfGetField(table, FieldName(2)), search));
}

// Examines records first..last in order; the number of the first match, else 0.
std::uint32_t SearchRange(std::uint32_t first, std::uint32_t last, const std::string& search) {
    if (first > last) return 0;
    DbfTable& table = *Editor().Table;
    DbfGoTo(table, static_cast<std::int32_t>(first));
    for (std::uint32_t n = first; n <= last; ++n) {
        // DbfGoTo has already put the table on first, so only later turns step on, and n stays the
        // number of the table's record.
        if (n > first) DbfNext(table);
        // An end or an error counts as no match in this range; SearchForward may still try the
        // range before the current record.
        if (DbfState().DbfEof || DbfState().DbfStatus != 0) return 0;
        if (RecordMatches(search)) return n;
    }
    return 0;
}

}  // namespace

bool HoldsText(std::string_view text, std::string_view search) {
    return UpperCase(text).find(search) != std::string::npos;
}

std::uint32_t SearchForward() {
    EditorState& e = Editor();
    const std::uint32_t count = RecordCount();
    const std::uint32_t current = e.CurrentRecord;
    if (!e.Table || count == 0) return 0;
    const std::string search = UpperCase(e.SearchText);
    std::uint32_t found = 0;
    if (current < count) {
        found = SearchRange(current + 1, count, search);
        if (found == 0 && current > 1) found = SearchRange(1, current - 1, search);
    } else {
        found = SearchRange(1, count, search);
    }
    // A current number of 0 or beyond count is not passed to DbfGoTo.
    if (found == 0 && current >= 1 && current <= count) {
        DbfGoTo(*e.Table, static_cast<std::int32_t>(current));
    }
    return found;
}

void FindRecord() {
    EditorState& e = Editor();
    const std::string answer = InputBox(kSearchTextMax, GetMessage(33), e.SearchText);
    if (answer.empty()) {
        RestoreCursor();
        return;
    }
    e.SearchText = answer;
    RestoreCursor();
    if (e.EditMode) {
        StoreRecord();
    }
    const std::uint32_t found = SearchForward();
    if (found == 0) {
        DbfState().DbfEof = false;
        MessageBox(GetMessage(34));
        RestoreCursor();
        return;
    }
    e.CurrentRecord = found;
    DbfGoTo(*e.Table, static_cast<std::int32_t>(found));
    ShowCurrentNumber();
    if (e.EditMode) {
        EnterEditMode();
    } else {
        EnterListMode();
    }
}

}  // namespace editor
