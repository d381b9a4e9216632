#include <string>

#include "editor/commands/commands.h"
#include "editor/commands/delete/delete_rewrite.h"
#include "editor/commands/shared/catalog_rewrite.h"
#include "editor/commands/shared/question_box.h"
#include "editor/core/catalog_lock.h"
#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/core/screens.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "editor/settings/ini_file.h"
#include "platform/console.h"
#include "platform/dir.h"
#include "table/dbf.h"
#include "text/text.h"

namespace editor {

namespace {

// The stored FILE text and SPEC byte of the current record: the settings entries were
// written under the stored key, whatever the screen shows now.
struct DeletedKey {
    std::string Key;
    std::uint8_t Spec = 0;
};

DeletedKey StoredKey() {
    EditorState& e = Editor();
    DeletedKey deleted;
    DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
    deleted.Key = TrimText(DbfGetField(*e.Table, FieldName(1)));
    deleted.Spec = SpecFromText(DbfGetField(*e.Table, FieldName(FieldCount())));
    // A text that cannot be a settings key has no entries.
    if (deleted.Key.find('=') != std::string::npos ||
        (!deleted.Key.empty() && (deleted.Key[0] == ';' || deleted.Key[0] == '['))) {
        deleted.Key.clear();
    }
    return deleted;
}

void ShowProgressBox() {
    const std::string t = GetMessage(Message::kDeleting) + "...";
    const int h = HalfLength(t);
    screen::DrawBox(38 - h, 12, h + 42, 14, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    PutText(40 - h, 13, t, platform::ConTextAttr());
    screen::HideCursor();
    Spinner().SpinnerPhase = 1;
}

void RemoveSettingsEntries(const DeletedKey& deleted) {
    EditorState& e = Editor();
    if (deleted.Key.empty()) {
        return;
    }
    if (!IniIsOpen(e.Ini) && platform::PathExists(e.SettingsPath)) {
        IniOpen(e.Ini, e.SettingsPath, false);
        (void)IniLastError(e.Ini);
    }
    if (!IniIsOpen(e.Ini)) {
        return;
    }
    if ((deleted.Spec & kSpecDirectory) != 0) {
        IniDeleteEntry(e.Ini, "Directories", deleted.Key);
        (void)IniLastError(e.Ini);
    }
    if ((deleted.Spec & kSpecInstall) != 0) {
        IniDeleteEntry(e.Ini, "Install", deleted.Key);
        (void)IniLastError(e.Ini);
    }
}

}  // namespace

void DeleteRecord() {
    EditorState& e = Editor();
    if (!e.Table || RecordCount() == 0) {
        return;
    }
    if (!AskInQuestionBox(GetMessage(Message::kDelete) + " " + GetMessage(Message::kRecord) +
                          "?")) {
        RestoreCursor();
        keys::ClearAllKeys();
        return;
    }
    const DeletedKey deleted = StoredKey();

    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    ShowProgressBox();
    const int failure = RewriteWithoutRecord(e.Table, e.CatalogPath, RewriteWorkStem(e.BackupPath),
                                             e.CurrentRecord, &StepSpinner);
    if (failure != 0) {
        // The old catalog is still open and unchanged; the edit state stays as it was.
        DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
        screen::RestoreScreen(saved);
        MessageBox(GetMessage(Message::kDeleteFailed));
        RestoreCursor();
        keys::ClearAllKeys();
        return;
    }
    KeepCatalogLocked();  // the rewritten catalog is a new file

    ClampAndGoToCurrentRecord();
    RemoveSettingsEntries(deleted);
    screen::RestoreScreen(saved);
    ShowChangedRecordCounter();
    // The deleted record's edit state is dropped: nothing is stored before the screen of the
    // mode is drawn again.
    RedrawCurrentMode();
    keys::ClearAllKeys();
}

}  // namespace editor
