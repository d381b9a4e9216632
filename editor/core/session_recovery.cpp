#include "editor/core/session_recovery.h"

#include <memory>

#include "editor/core/catalog_file.h"
#include "editor/core/catalog_lock.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "platform/dir.h"
#include "table/dbf.h"

namespace editor {

namespace {

bool FileExists(const std::string& path) {
    const auto entry = platform::StatEntry(path);
    return entry && !entry->isDirectory;
}

bool SameFields(const DbfTable& a, const DbfTable& b) {
    if (a.fieldCount != b.fieldCount) {
        return false;
    }
    for (int i = 0; i < a.fieldCount; ++i) {
        const DbfField& x = a.fields[i];
        const DbfField& y = b.fields[i];
        if (x.name != y.name || x.type != y.type || x.length != y.length ||
            x.decimals != y.decimals) {
            return false;
        }
    }
    return true;
}

// The backup over the catalog, which is then opened again. The lock is taken on the backup
// first, so that the catalog is never without it.
bool PutBackCatalog() {
    EditorState& e = Editor();
    (void)LockCatalog(e.BackupPath);
    DbfClose(*e.Table);
    e.Table.reset();
    const bool renamed = platform::RenameFile(e.BackupPath, e.CatalogPath) == 0;
    KeepCatalogLocked();
    if (renamed && IsCatalogFile(e.CatalogPath)) {
        e.Table = std::make_unique<DbfTable>();
        DbfOpen(*e.Table, e.CatalogPath);
        if (DbfState().DbfStatus == 0) {
            return true;
        }
        e.Table.reset();
    }
    MessageBox(renamed ? GetMessage(6) + " " + GetMessage(7) + " " + GetMessage(29)
                       : GetLongMessage(LongMessage::kPutBackFailed));
    return false;
}

}  // namespace

bool IsCopyOfOpenCatalog(const std::string& path) {
    const EditorState& e = Editor();
    if (!e.Table || !FileExists(path)) {
        return false;
    }
    DbfTable copy;
    DbfOpen(copy, path);
    if (DbfState().DbfStatus != 0) {
        DbfState().DbfStatus = 0;
        return false;
    }
    const bool same = SameFields(copy, *e.Table);
    DbfClose(copy);
    return same;
}

bool OfferSessionRecovery() {
    EditorState& e = Editor();
    const bool backup = FileExists(e.BackupPath);
    const bool settingsCopy = FileExists(e.SettingsBackupPath);
    if ((!backup && !settingsCopy) || (backup && !IsCopyOfOpenCatalog(e.BackupPath))) {
        return true;
    }
    if (AskYesNoQuestion(GetLongMessage(LongMessage::kKeepLastSession))) {
        return true;
    }
    if (backup && !PutBackCatalog()) {
        return false;
    }
    if (settingsCopy && platform::RenameFile(e.SettingsBackupPath, e.SettingsPath) != 0) {
        MessageBox(GetLongMessage(LongMessage::kPutBackFailed));
        return false;
    }
    return true;
}

}  // namespace editor
