/*
 * Carries the sort command from the key box to the redrawn screen. SortCatalog asks for the key,
 * stores a pending edit, and runs the sort under a notice with a spinner. It then takes over the
 * record's new number, moves the table to it and redraws. The steps share EditorState, whose table
 * and current record must agree again before the redraw.
 */
#include <string>

#include "editor/commands/commands.h"
#include "editor/commands/shared/catalog_rewrite.h"
#include "editor/commands/sort/sort_catalog.h"
#include "editor/core/catalog_lock.h"
#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/core/screens.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "table/dbf.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr int kLongRunSeconds = 60;

// Columns 33 to 46 span both buttons, so the old highlight is wiped before the selected one is
// painted: [FILE] at 33 to 38 or [NAME] at 41 to 46.
void PaintKeyButtons(int selected) {
    const EditorState& e = Editor();
    if (e.Monochrome) {
        screen::PaintRowAttr(14, 33, 46, kBoxMonoFg, kBoxMonoBg);
    } else {
        screen::PaintRowAttr(14, 33, 46, kBoxFg, kBoxBg);
    }
    if (selected == 1) {
        screen::PaintRowAttr(14, 33, 38, 8, 7);
    } else {
        screen::PaintRowAttr(14, 41, 46, 8, 7);
    }
}

// The box is the text's length plus 4 columns wide, with the text starting two columns in: 10
// characters give 14 columns.
void ShowSortingNotice() {
    const std::string& s = GetMessage(Message::kSorting);
    const int h = HalfLength(s);
    screen::DrawBox(38 - h, 12, 41 - h + static_cast<int>(s.size()), 14, kBoxFg, kBoxBg, kBoxMonoFg,
                    kBoxMonoBg);
    PutText(40 - h, 13, s, platform::ConTextAttr());
    screen::HideCursor();
    Spinner().SpinnerPhase = 1;
}

void EndCommand() {
    RestoreCursor();
    keys::ClearAllKeys();
}

}  // namespace

// Runs its own key loop until a key is chosen or Esc leaves chosen at 0; each exit passes through
// RestoreScreen.
int ChooseSortKey() {
    const std::string t = GetMessage(Message::kSort) + " " + GetMessage(Message::kBy);
    const int length = static_cast<int>(t.size());
    const int h = HalfLength(t);
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    // The buttons fill columns 33 to 46 whatever the title's length, so short titles get a fixed
    // box from 31 to 48.
    if (length <= 13) {
        screen::DrawBox(31, 12, 48, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    } else {
        screen::DrawBox(38 - h, 12, h + 42, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    }
    const std::uint8_t box = platform::ConTextAttr();
    PutText(40 - h - length % 2, 13, t, box);
    PutText(33, 14, "[FILE]", box);
    PutText(41, 14, "[NAME]", box);
    screen::HideCursor();
    int selected = 1;
    screen::PaintRowAttr(14, 33, 38, 8, 7);
    int chosen = 0;
    while (true) {
        keys::ClearTurnKeys();
        keys::ReadKeyFlags();
        // Only a typed letter chooses: an extended key's scan code may equal a letter's code.
        char letter = keys::KeySet(keys::KeyPrintable) ? static_cast<char>(keys::LastKeyCode()) : 0;
        // Enter and Space are turned into the selected button's letter, so they take the same path
        // as a typed F or N.
        if (keys::KeySet(keys::KeyEnter) || keys::KeySet(keys::KeySpace)) {
            letter = selected == 1 ? 'F' : 'N';
        } else if (keys::KeySet(keys::KeyLeft) || keys::KeySet(keys::KeyRight)) {
            // With two buttons, left and right both mean the other one.
            selected = selected == 1 ? 2 : 1;
            PaintKeyButtons(selected);
        }
        if (letter == 'F' || letter == 'f') {
            chosen = 1;
            break;
        }
        if (letter == 'N' || letter == 'n') {
            chosen = 2;
            break;
        }
        if (keys::KeySet(keys::KeyEsc)) {
            break;
        }
    }
    screen::RestoreScreen(saved);
    return chosen;
}

void SortCatalog() {
    EditorState& e = Editor();
    if (!e.Table) {
        return;
    }
    const int keyField = ChooseSortKey();
    // Leaves before StoreRecord, so Esc writes nothing to the catalog.
    if (keyField == 0) {
        EndCommand();
        return;
    }
    // The sort works from the table's records, so an edit not yet stored would be missing from the
    // rewritten catalog.
    if (e.EditMode) {
        StoreRecord();
    }
    // Taken after the key box has gone, so restoring it later brings back neither the box nor the
    // notice.
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    ShowSortingNotice();
    StartTimer();
    const SortOutcome outcome =
        SortCatalogFile(e.Table, e.CatalogPath, RewriteWorkStem(e.BackupPath), keyField,
                        e.CurrentRecord, &StepSpinner);
    switch (outcome.Result) {
        case SortResult::kSorted:
            // The same record stays current under its new number: if old record 1 is now second,
            // this becomes 2.
            e.CurrentRecord = outcome.CurrentRecord;
            KeepCatalogLocked();  // the sorted catalog is a new file
            BeepIfLong(kLongRunSeconds);
            break;
        case SortResult::kNoMemory:
            MessageBox(GetMessage(Message::kNotEnoughMemory));
            break;
        case SortResult::kFailed:
            // The signal for a long run is given on failure too, before the message box waits.
            BeepIfLong(kLongRunSeconds);
            MessageBox(GetMessage(Message::kSortFailed));
            break;
    }
    screen::RestoreScreen(saved);
    // After a sort the table is a new object, so it must be moved to the current record before the
    // redraw. 0 means there is no current record, and the move is skipped.
    if (e.CurrentRecord > 0) {
        DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
    }
    ShowCurrentNumber();
    RedrawCurrentMode();
    keys::ClearAllKeys();
}

}  // namespace editor
