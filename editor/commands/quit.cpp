/*
 * Asks whether to quit in a box sized to the question and the two answer words, and on yes
 * discards the session and exits.
 */
#include "editor/commands/quit.h"

#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/startup.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "text/text.h"

namespace editor {

void ConfirmQuit() {
    const std::string& t = GetMessage(5);
    const std::string& yes = GetMessage(16);
    const std::string& no = GetMessage(17);
    const int length = static_cast<int>(t.size());
    const int half = HalfLength(t);

    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    // When the answers need more room than the question, they set the width: answers of 3 and 2
    // letters with a question under 10 give columns 34 to 48.
    if (length - 5 < static_cast<int>(yes.size() + no.size())) {
        screen::DrawBox(36 - static_cast<int>(no.size()), 12, static_cast<int>(yes.size()) + 45, 15,
                        kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    } else {
        screen::DrawBox(38 - half, 12, half + 43, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    }
    PutText(length % 2 == 0 ? 41 - half : 40 - half, 13, t + "?", platform::ConTextAttr());
    const bool quit = AskYesNo();
    screen::RestoreScreen(saved);
    if (quit) {
        DiscardAndExit();
    }
    // Drops the answering key so that it does not act as a command.
    keys::ClearAllKeys();
    RestoreCursor();
}

}  // namespace editor
