// The main loop of the editor.
#pragma once

namespace editor {

// One turn: reads one key and runs the handlers of the current mode and zone.
void MainLoopTurn();
// Runs turns for ever; the program ends through DiscardAndExit.
[[noreturn]] void RunMainLoop();

}  // namespace editor
