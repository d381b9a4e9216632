#include "editor/commands/commands.h"
#include "editor/commands/shared/catalog_reopen.h"
#include "editor/commands/shared/question_box.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/screens.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/files.h"
#include "editor/settings/ini_file.h"
#include "table/dbf.h"

namespace editor {

void UndoAllChanges() {
    EditorState& e = Editor();
    if (!AskInQuestionBox(GetMessage(Message::kUndo) + " " + GetMessage(Message::kAllChanges) +
                          "?")) {
        RestoreCursor();
        keys::ClearAllKeys();
        return;
    }
    // Each copy replaces its file only when complete, so a failed one leaves the file as it
    // was: never half copied.
    bool copied = true;
    if (e.Table) {
        DbfClose(*e.Table);
    }
    if (e.BackupMade) {
        copied = screen::CopyFile(false, 0, 0, 0, 0, 0, e.BackupPath, e.CatalogPath) ==
                 screen::kCopyDone;
    }
    IniClose(e.Ini);
    if (e.SettingsCopyMade) {
        copied = screen::CopyFile(false, 0, 0, 0, 0, 0, e.SettingsBackupPath, e.SettingsPath) ==
                     screen::kCopyDone &&
                 copied;
    }
    IniOpen(e.Ini, e.SettingsPath, false);
    (void)IniLastError(e.Ini);
    if (!ReopenCatalog()) {
        EndAfterFailedReopen();
    }
    if (!copied) {
        MessageBox(GetMessage(Message::kUndoFailed));
    }

    ClampAndGoToCurrentRecord();
    ShowChangedRecordCounter();
    // Nothing of the edit state before the undo is stored.
    RedrawCurrentMode();
    keys::ClearAllKeys();
}

}  // namespace editor
