#include "editor/commands/shared/catalog_reopen.h"

#include <memory>

#include "editor/core/catalog_lock.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/startup.h"
#include "table/dbf.h"

namespace editor {

bool ReopenCatalog() {
    EditorState& e = Editor();
    e.Table = std::make_unique<DbfTable>();
    DbfOpen(*e.Table, e.CatalogPath);
    if (DbfState().DbfStatus == 0) {
        KeepCatalogLocked();
        return true;
    }
    // The screens read the field count and record count of the table: leave an empty one.
    e.Table = std::make_unique<DbfTable>();
    return false;
}

void EndAfterFailedReopen() {
    MessageBox(GetMessage(Message::kReopenFailed));
    DiscardAndExit();
}

}  // namespace editor
