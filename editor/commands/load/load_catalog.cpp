// F3: gives up the open catalog (back to its last saved state) and opens another catalog
// chosen in the file picker, with fresh start-up copies beside it.
#include <memory>
#include <string>

#include "editor/commands/commands.h"
#include "editor/commands/shared/catalog_reopen.h"
#include "editor/core/catalog_file.h"
#include "editor/core/catalog_lock.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/screens.h"
#include "editor/core/session_recovery.h"
#include "editor/core/startup.h"
#include "editor/keys/key_flags.h"
#include "editor/picker/file_picker.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "platform/dir.h"
#include "table/dbf.h"

namespace editor {

namespace {

void EndCommand() {
    RestoreCursor();
    keys::ClearAllKeys();
}

// The chosen name, or the name with ".dbf" when no file of the chosen name is there.
std::string ChosenCatalogPath(const std::string& chosen) {
    const auto entry = platform::StatEntry(chosen);
    if (entry && !entry->IsDirectory) {
        return chosen;
    }
    return platform::WithExtension(chosen, ".dbf");
}

// Closes the open catalog and its settings file and puts back their start-up copies.
void GiveUpOpenCatalog() {
    EditorState& e = Editor();
    if (e.Table) {
        DbfClose(*e.Table);
    }
    IniClose(e.Ini);
    if (e.BackupMade) {
        (void)platform::RenameFile(e.BackupPath, e.CatalogPath);
    }
    if (e.SettingsCopyMade) {
        (void)platform::RenameFile(e.SettingsBackupPath, e.SettingsPath);
    }
    e.BackupMade = false;
    e.SettingsCopyMade = false;
}

// The chosen catalog, opened. False, with nothing changed, when it does not open as a
// table. The open catalog is given up before the call returns true.
bool SwitchToCatalog(const std::string& path) {
    EditorState& e = Editor();
    auto table = std::make_unique<DbfTable>();
    // The open catalog itself is opened only after its saved state is back.
    const bool same = platform::SameFile(path, e.CatalogPath);
    if (!same) {
        DbfOpen(*table, path);
        if (DbfState().DbfStatus != 0) {
            return false;
        }
    }
    GiveUpOpenCatalog();
    e.CatalogPath = path;
    if (!same) {
        e.Table = std::move(table);
    } else if (!ReopenCatalog()) {
        EndAfterFailedReopen();
    }
    return true;
}

}  // namespace

void LoadCatalog() {
    EditorState& e = Editor();
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    const std::string chosen =
        picker::FilePicker("", picker::kCatalogMasks, 14, 1,
                           GetMessage(Message::kLoad) + " " + GetMessage(Message::kFile));
    screen::RestoreScreen(saved);
    platform::ConSetTextAttr(kNormalAttr);
    if (chosen.empty()) {
        EndCommand();
        return;
    }
    const std::string path = platform::AbsolutePath(ChosenCatalogPath(chosen));
    // Its start-up copies belong to the other editor.
    if (CatalogInUse(path)) {
        MessageBox(GetMessage(Message::kCatalogInUse));
        EndCommand();
        return;
    }
    const CatalogCheck check = CheckCatalogFile(path);
    if (check.Problem != CatalogProblem::kNone || !SwitchToCatalog(path)) {
        std::string text = GetMessage(Message::kError) + " " + GetMessage(Message::kOpening) + " " +
                           GetMessage(Message::kFile);
        if (const std::string reason = CatalogProblemText(check); !reason.empty()) {
            text += ": " + reason;
        }
        MessageBox(text);
        EndCommand();
        return;
    }

    KeepCatalogLocked();
    FormCompanionPaths();
    // As at start-up: copies left by a session of this catalog that did not end.
    if (!OfferSessionRecovery()) {
        EndProgram(1);
    }
    screen::SaveScreen(saved);
    MakeStartupCopies();
    screen::RestoreScreen(saved);
    ReadSourceDir();
    e.CurrentRecord = RecordCount() > 0 ? 1 : 0;
    // The header names the new catalog before an empty one asks to add a record.
    DrawHeaderLine();
    RedrawCurrentMode();
    DrawHeaderLine();
    EndCommand();
}

}  // namespace editor
