/*
 * Brings the editor's state back in line with the files on disk. The table and the settings are
 * reopened by separate functions that both work on the shared EditorState, and a last one ends the
 * editor with a message.
 */
#include "editor/commands/save_reopen.h"

#include <memory>

#include "editor/commands/save_texts.h"
#include "editor/core/catalog_lock.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/startup.h"
#include "editor/settings/ini_file.h"
#include "platform/dir.h"
#include "table/dbf.h"

namespace editor {

bool ReopenCatalog() {
    EditorState& e = Editor();
    e.Table = std::make_unique<DbfTable>();
    DbfOpen(*e.Table, e.CatalogPath);
    // DbfOpen reports through the shared DbfState, so the status is read before another table call
    // can overwrite it.
    if (DbfState().DbfStatus == 0) {
        KeepCatalogLocked();
        return true;
    }
    // The screens read the field count and record count of the table: leave an empty one.
    e.Table = std::make_unique<DbfTable>();
    return false;
}

void ReopenSettingsAndSourceDir() {
    EditorState& e = Editor();
    IniOpen(e.Ini, e.SettingsPath, false);
    if (!IniLastError(e.Ini)) {
        e.SourceDir = IniReadValue(e.Ini, "General", "SrcDir");
        (void)IniLastError(e.Ini);
        // Converting before the slash check below turns "SRC\" into "SRC/" without a second slash.
        for (char& c : e.SourceDir) {
            if (c == '\\') {
                c = '/';
            }
        }
    }
    // Emptiness is tested first because back() on an empty string is undefined.
    if (e.SourceDir.empty()) {
        std::string base = platform::NamePart(e.SettingsPath);
        // Cuts the last extension only: "games.v2.ini" gives "games.v2/".
        if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) {
            base.erase(dot);
        }
        e.SourceDir = base + "/";
    } else if (e.SourceDir.back() != '/') {
        e.SourceDir += '/';
    }
}

void EndAfterFailedReopen() {
    MessageBox(FailureMessage(FailureText::kReopenFailed));
    DiscardAndExit();
}

}  // namespace editor
