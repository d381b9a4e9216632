#include "editor/commands/commands.h"
#include "editor/commands/shell/shell_programs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr std::uint8_t kChildAttr = 7;  // light grey on black

// The screen a child program starts from: cleared in light grey on black.
void ClearForChild() {
    platform::ConWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
    platform::ConSetTextAttr(kChildAttr);
    platform::ConClrScr();
}

void ReturnFromChild(const screen::ScreenBuffer& saved) {
    screen::ReclaimMemory();
    screen::RestoreScreen(saved);
    RestoreCursor();
}

}  // namespace

void RunShell() {
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    ClearForChild();
    screen::ReleaseMemory();
    // A shell that cannot be started is not reported: the screen simply comes back.
    (void)RunFirstStartable(ShellCommands(), GetMessage(Message::kTypeExitToReturn) + "...");
    ReturnFromChild(saved);
}

void EditSettings() {
    EditorState& e = Editor();
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    ClearForChild();
    screen::ReleaseMemory();
    const int error = RunFirstStartable(SettingsEditorCommands(e.SettingsPath), std::string());
    if (error != 0) {
        ClearForChild();
        platform::ConWrite("DosError #" + NumberToText(error));
        platform::ConWriteLn();
        keys::ReadKeyFlags();
        keys::ClearAllKeys();
    }
    // A settings file that did not exist when the catalog was opened may exist now.
    if (!IniIsOpen(e.Ini)) {
        IniOpen(e.Ini, e.SettingsPath, false);
        (void)IniLastError(e.Ini);
    }
    ReturnFromChild(saved);
}

}  // namespace editor
