/*
 * Asks the exit question; yes discards the session and exits, otherwise the pressed keys are
 * cleared and the cursor restored.
 */
#include "editor/commands/quit/quit.h"

#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/startup.h"
#include "editor/keys/key_flags.h"

namespace editor {

void ConfirmQuit() {
    if (AskYesNoQuestion(GetMessage(Message::kExit))) {
        DiscardAndExit();
    }
    keys::ClearAllKeys();
    RestoreCursor();
}

}  // namespace editor
