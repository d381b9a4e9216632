/*
 * Asks for a record number or a signed move and goes there. In edit mode, and for plain numbers in
 * list mode, GoToTarget works out the record and the screen is brought up to date. Signed moves in
 * list mode go through MoveInList instead, which repeats the list's own steps.
 */
#include "editor/commands/commands.h"
#include "editor/commands/goto/goto_number.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/list_mode.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/core/screens.h"
#include "editor/screen/screen.h"
#include "table/dbf.h"

namespace editor {

namespace {

constexpr int kRecordNumberMax = 5;

// A relative move in list mode: one list step at a time, as the list keys move.
void MoveInList(const RecordNumberAnswer& answer) {
    UnhighlightListRow();
    const std::uint32_t count = RecordCount();
    for (std::uint32_t i = 0; i < answer.Number; ++i) {
        const std::uint32_t before = Editor().CurrentRecord;
        if (answer.Sign == '+') {
            // Stops at the last record, so a move of +50 from record 8 of 10 takes two steps and
            // the rest is dropped.
            if (before >= count) break;
            ListDown();
        } else {
            if (before <= 1) break;
            ListUp();
        }
    }
    HighlightListRow();
}

}  // namespace

void GoToRecord() {
    EditorState& e = Editor();
    const std::string answer =
        InputBox(kRecordNumberMax, GetMessage(Message::kGoTo) + " " + GetMessage(Message::kRecord),
                 std::string());
    const std::optional<RecordNumberAnswer> number = ParseRecordNumber(answer);
    // An empty answer gives no number and ends here too.
    if (!number) {
        MessageBox(GetMessage(Message::kInvalidRecordNumber));
        RestoreCursor();
        return;
    }
    // Stored while CurrentRecord still names the record being edited; further down it takes the
    // new number.
    if (e.EditMode) {
        StoreRecord();
    }
    const std::uint32_t count = RecordCount();
    if (!e.EditMode) {
        if (number->Sign != 0) {
            MoveInList(*number);
            return;
        }
        e.CurrentRecord = GoToTarget(*number, e.CurrentRecord, count);
        ShowCurrentNumber();
        EnterListMode();
        screen::HideCursor();
        return;
    }
    e.CurrentRecord = GoToTarget(*number, e.CurrentRecord, count);
    DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
    ShowRecordMovedTo();
}

}  // namespace editor
