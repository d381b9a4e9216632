#include <string>

#include "editor/commands/commands.h"
#include "editor/commands/save/save_names.h"
#include "editor/commands/shared/catalog_reopen.h"
#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/core/screens.h"
#include "editor/core/startup.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/files.h"
#include "editor/screen/screen.h"
#include "editor/settings/ini_file.h"
#include "platform/console.h"
#include "platform/dir.h"
#include "table/dbf.h"
#include "text/text.h"

namespace editor {

namespace {

// How the save went, for the messages shown once the screen is back.
struct SaveOutcome {
    bool Saved = false;         // the catalog's state is the new saved state
    bool CopiesRenewed = true;  // both start-up copies are that state
};

void EndCommand() {
    RestoreCursor();
    keys::ClearAllKeys();
}

bool SamePath(const std::string& a, const std::string& b) {
    return a == b || platform::SameFile(a, b);
}

// A name that would be destroyed or overwritten by the steps of the save itself.
bool IsCompanionFile(const std::string& target) {
    const EditorState& e = Editor();
    return SamePath(target, e.BackupPath) || SamePath(target, e.SettingsPath) ||
           SamePath(target, e.SettingsBackupPath);
}

// An existing regular file of that name (hidden ones too); directories do not count.
bool FileExists(const std::string& path) {
    const auto entry = platform::StatEntry(path);
    return entry && !entry->IsDirectory;
}

YesNoAnswer AskOverwrite(const std::string& name) {
    const std::string& overwrite = GetMessage(Message::kOverwrite);
    const std::string shown = ShownOverwriteName(overwrite, name);
    const std::string t = overwrite + shown;
    const int length = static_cast<int>(t.size());
    const int h = HalfLength(t);
    const int yes = static_cast<int>(GetMessage(Message::kYes).size());
    const int no = static_cast<int>(GetMessage(Message::kNo).size());
    if (length - 5 < yes + no) {
        screen::DrawBox(36 - no, 12, yes + 45, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    } else {
        screen::DrawBox(38 - h, 12, h + 43, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    }
    PutText(40 - h, 13, overwrite + " " + shown + "?", platform::ConTextAttr());
    return AskYesNoOrEscape();
}

void ShowSavingBox() {
    const std::string& s = GetMessage(Message::kSaving);
    const int h = HalfLength(s);
    screen::DrawBox(38 - h, 12, 41 - h + static_cast<int>(s.size()), 14, kBoxFg, kBoxBg, kBoxMonoFg,
                    kBoxMonoBg);
    PutText(40 - h, 13, s, platform::ConTextAttr());
    screen::HideCursor();
}

int Copy(const std::string& source, const std::string& dest) {
    return screen::CopyFile(false, 0, 0, 0, 0, 0, source, dest);
}

// The settings file that a catalog named target has beside it.
std::string SettingsPathFor(const std::string& target) {
    EditorState& e = Editor();
    const std::string catalog = e.CatalogPath;
    const std::string backup = e.BackupPath;
    const std::string settings = e.SettingsPath;
    const std::string settingsBackup = e.SettingsBackupPath;
    e.CatalogPath = target;
    FormCompanionPaths();
    std::string targetSettings = e.SettingsPath;
    e.CatalogPath = catalog;
    e.BackupPath = backup;
    e.SettingsPath = settings;
    e.SettingsBackupPath = settingsBackup;
    return targetSettings;
}

// Whether saving under target would replace a settings file of another catalog: the current
// settings file goes along to target's, and target's exists and is another file.
bool ReplacesOtherSettings(const std::string& target) {
    const std::string& current = Editor().SettingsPath;
    const std::string targetSettings = SettingsPathFor(target);
    return platform::PathExists(current) && FileExists(targetSettings) &&
           !SamePath(targetSettings, current);
}

// The catalog was copied to target: the settings file goes along (unless target's own is to
// be kept), the old catalog and its settings file return to their last saved state, and the
// names become those of target. False when the settings file could not go along; then
// nothing else has changed (a target that did not exist before is removed again).
bool MoveToCopiedName(const std::string& target, bool targetIsNew, bool carrySettings) {
    EditorState& e = Editor();
    const std::string oldCatalog = e.CatalogPath;
    const std::string oldBackup = e.BackupPath;
    const std::string oldSettings = e.SettingsPath;
    const std::string oldSettingsBackup = e.SettingsBackupPath;
    const std::string newSettings = SettingsPathFor(target);

    // A settings file shared by both names keeps the current entries.
    const bool shared = SamePath(newSettings, oldSettings);
    if (carrySettings && !shared && platform::PathExists(oldSettings) &&
        Copy(oldSettings, newSettings) != screen::kCopyDone) {
        if (targetIsNew) {
            (void)platform::RemoveFile(target);
        }
        return false;
    }
    if (e.BackupMade) {
        (void)platform::RenameFile(oldBackup, oldCatalog);
    }
    if (e.SettingsCopyMade && !shared) {
        (void)platform::RenameFile(oldSettingsBackup, oldSettings);
    }
    e.CatalogPath = target;
    FormCompanionPaths();
    return true;
}

// The start-up copies of the saved state; false when one that should exist is missing.
bool RenewStartupCopies() {
    EditorState& e = Editor();
    e.BackupMade = Copy(e.CatalogPath, e.BackupPath) == screen::kCopyDone;
    const bool hasSettings = platform::PathExists(e.SettingsPath);
    e.SettingsCopyMade =
        hasSettings && Copy(e.SettingsPath, e.SettingsBackupPath) == screen::kCopyDone;
    return e.BackupMade && (e.SettingsCopyMade || !hasSettings);
}

// Stores the record, closes both files and saves under target.
SaveOutcome SaveUnder(const std::string& target, bool carrySettings) {
    EditorState& e = Editor();
    if (e.EditMode) {
        StoreRecord();
    }
    if (e.Table) {
        DbfClose(*e.Table);
    }
    IniClose(e.Ini);

    SaveOutcome outcome;
    const bool targetIsNew = !platform::PathExists(target);
    const int result = Copy(e.CatalogPath, target);
    if (result == screen::kCopySameFile) {
        outcome.Saved = true;  // the plain save: the open catalog is the target
    } else if (result == screen::kCopyDone) {
        outcome.Saved = MoveToCopiedName(target, targetIsNew, carrySettings);
    }
    if (outcome.Saved) {
        outcome.CopiesRenewed = RenewStartupCopies();
    }
    return outcome;
}

}  // namespace

void SaveCatalog() {
    EditorState& e = Editor();
    const std::string name =
        InputFileNameBox(GetMessage(Message::kSave) + " " + GetMessage(Message::kFile),
                         ProposedSaveName(e.CatalogPath, platform::CurrentDirectory()));
    if (name.empty()) {
        EndCommand();
        return;
    }
    const std::string target = platform::AbsolutePath(name);
    if (IsCompanionFile(target)) {
        MessageBox(GetMessage(Message::kCompanionName));
        EndCommand();
        return;
    }

    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    // Every existing file that the save would replace is named in a question: the catalog,
    // and the settings file of its name, which the current one replaces. No to the settings
    // file saves the catalog with the settings file it finds there; Esc ends the command.
    bool confirmed = !FileExists(target) || AskOverwrite(name) == YesNoAnswer::kYes;
    bool carrySettings = true;
    if (confirmed && ReplacesOtherSettings(target)) {
        screen::RestoreScreen(saved);
        const YesNoAnswer answer = AskOverwrite(SettingsPathFor(name));
        confirmed = answer != YesNoAnswer::kEscaped;
        carrySettings = answer == YesNoAnswer::kYes;
    }
    if (!confirmed) {
        screen::RestoreScreen(saved);
        EndCommand();
        return;
    }
    ShowSavingBox();
    const SaveOutcome outcome = SaveUnder(target, carrySettings);

    if (!ReopenCatalog()) {
        EndAfterFailedReopen();
    }
    OpenSettingsAndReadSourceDir();
    DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
    screen::RestoreScreen(saved);
    DrawHeaderLine();
    if (e.EditMode) {
        DrawRecordFields();  // the numbers as the save stored them
    }
    if (!outcome.Saved) {
        MessageBox(GetMessage(Message::kSaveFailed));
    } else if (!outcome.CopiesRenewed) {
        MessageBox(GetMessage(Message::kBackupFailed));
    }
    EndCommand();
}

}  // namespace editor
