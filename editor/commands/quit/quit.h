// The quit command.
#pragma once

namespace editor {

// F10 or Alt+X: asks whether to exit; on yes leaves the editor without saving
// (DiscardAndExit), on no the editor goes on.
void ConfirmQuit();

}  // namespace editor
