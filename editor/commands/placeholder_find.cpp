// Empty commands until their implementations land; delete this file when they do.
#include "editor/commands/commands.h"

namespace editor {

void FindRecord() {}
void GoToRecord() {}
void ShowHelp() {}
void RunShell() {}
void EditSettings() {}

}  // namespace editor
