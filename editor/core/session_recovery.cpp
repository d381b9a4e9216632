/*
 * Settles what becomes of copies found beside the catalog that is already open.
 * OfferSessionRecovery looks for the two copies, passes over a backup with other fields and files
 * with equal bytes, and otherwise asks the user. Keeping the changes touches no file; refusing
 * them renames the copies over the originals, the catalog first. The paths and the open table come
 * from the shared editor state, so both must be set before the call. A false result means that the
 * caller must not go on.
 */
#include "editor/core/session_recovery.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/core/catalog_file.h"
#include "editor/core/catalog_lock.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "platform/dir.h"
#include "platform/file.h"
#include "table/dbf.h"

namespace editor {

namespace {

// A directory with the wanted name counts as no file.
bool FileExists(const std::string& path) {
    const auto entry = platform::StatEntry(path);
    return entry && !entry->IsDirectory;
}

bool SameFields(const DbfTable& a, const DbfTable& b) {
    // The counts are compared first, so the loop never indexes past the fields of b.
    if (a.FieldCount != b.FieldCount) {
        return false;
    }
    for (int i = 0; i < a.FieldCount; ++i) {
        const DbfField& x = a.Fields[i];
        const DbfField& y = b.Fields[i];
        if (x.Name != y.Name || x.Type != y.Type || x.Length != y.Length ||
            x.Decimals != y.Decimals) {
            return false;
        }
    }
    return true;
}

// True when both files exist and hold the same bytes, or neither exists.
bool SameContents(const std::string& a, const std::string& b) {
    platform::File x;
    platform::File y;
    const bool hasA = x.Open(a, platform::OpenMode::kRead) == 0;
    const bool hasB = y.Open(b, platform::OpenMode::kRead) == 0;
    if (!hasA || !hasB) {
        // A failed open does not prove that a file is absent. One that exists but cannot be read
        // makes the files differ, so the question is still asked.
        return !hasA && !hasB && !FileExists(a) && !FileExists(b);
    }
    if (x.Size() != y.Size()) {
        return false;
    }
    constexpr std::size_t kBlock = 1 << 16;
    std::vector<char> left(kBlock);
    std::vector<char> right(kBlock);
    for (std::int64_t at = 0;; at += kBlock) {
        const std::int64_t got = x.ReadAt(at, left.data(), kBlock);
        if (got != y.ReadAt(at, right.data(), kBlock) || got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        // Only the bytes just read are compared, as the rest of the buffers may hold an earlier
        // block. For 70000 bytes the blocks are 65536 and 4464, then a read of 0 ends the loop.
        if (!std::equal(left.begin(), left.begin() + got, right.begin())) {
            return false;
        }
    }
}

// The backup over the catalog, which is then opened again. The lock is taken on the backup
// first, so that the catalog is never without it.
bool PutBackCatalog() {
    EditorState& e = Editor();
    (void)LockCatalog(e.BackupPath);
    // The table still refers to the file about to be replaced, so it is closed before the rename
    // and opened afresh after it.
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
        // A table that did not open must not stay in the state, because EndProgram closes whatever
        // table it finds there.
        e.Table.reset();
    }
    MessageBox(renamed ? GetMessage(Message::kError) + " " + GetMessage(Message::kOpening) + " " +
                             GetMessage(Message::kFile)
                       : GetMessage(Message::kPutBackFailed));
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
        // The status is shared by the table calls, so a copy that fails to open must not leave its
        // error for a later check.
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
    // With a backup of another structure, a settings copy is not asked about either. A settings
    // copy without a backup does lead to the question.
    if ((!backup && !settingsCopy) || (backup && !IsCopyOfOpenCatalog(e.BackupPath))) {
        return true;
    }
    // A session that ended without a change since its last save: both answers are the same.
    if (SameContents(e.BackupPath, e.CatalogPath) &&
        SameContents(e.SettingsBackupPath, e.SettingsPath)) {
        return true;
    }
    if (AskYesNoQuestion(GetMessage(Message::kKeepLastSession))) {
        return true;
    }
    if (backup && !PutBackCatalog()) {
        return false;
    }
    if (settingsCopy && platform::RenameFile(e.SettingsBackupPath, e.SettingsPath) != 0) {
        MessageBox(GetMessage(Message::kPutBackFailed));
        return false;
    }
    return true;
}

}  // namespace editor
