// Empty commands until their implementations land.
#include "editor/commands/commands.h"

namespace editor {

void DeleteRecord() {}
void UndoAllChanges() {}
void FindRecord() {}
void GoToRecord() {}
void LoadFromArchive() {}
void LoadCatalog() {}
void SaveCatalog() {}
void SortCatalog() {}
void ShowHelp() {}
void RunShell() {}
void EditSettings() {}

}  // namespace editor
