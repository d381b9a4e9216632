// editzot: the full-screen catalog editor.
#include <string>
#include <vector>

#include "editor/app/main_loop.h"
#include "editor/core/editor_state.h"
#include "editor/core/screens.h"
#include "editor/core/startup.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/console.h"

namespace {

// A termination signal from outside ends the editor as a confirmed quit does.
void OnTerminationSignal() {
    editor::DiscardAndExit();
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is left out; with argc 0 there is none to skip and the range is empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    screen::InitScreen();
    keys::ClearAllKeys();

    const int usage_exit = editor::WriteBannerAndCheckUsage(args);
    if (usage_exit != editor::kOpenTheCatalog) {
        return usage_exit;
    }
    editor::ParseCommandLine(args);
    platform::InstallSignalHandling(OnTerminationSignal);
    editor::ReadSourceDir();

    editor::EditorState& e = editor::Editor();
    // Records are numbered from 1, so 0 marks a catalog without records.
    e.CurrentRecord = editor::RecordCount() > 0 ? 1 : 0;
    editor::DrawMainScreen();
    editor::EnterEditMode();
    // RunMainLoop never returns, so main needs no exit code here; only the usage branch above
    // returns one.
    editor::RunMainLoop();
}
