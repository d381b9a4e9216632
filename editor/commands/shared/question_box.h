// The question box of delete and undo.
#pragma once

#include <string>

namespace editor {

// Saves the screen, draws a box over rows 12..15 wide enough for question (ending in "?")
// and the [No]/[Yes] buttons, asks with AskYesNo and restores the screen. True for yes.
bool AskInQuestionBox(const std::string& question);

// Redraws the record counter of the header line (count and CurrentRecord) after the
// catalog changed.
void ShowChangedRecordCounter();

}  // namespace editor
