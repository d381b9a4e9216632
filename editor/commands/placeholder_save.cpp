// Empty commands until their implementations land; delete this file when they do.
#include "editor/commands/commands.h"

namespace editor {

void DeleteRecord() {}
void UndoAllChanges() {}
void SaveCatalog() {}

}  // namespace editor
