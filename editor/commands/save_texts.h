// The texts of the failures of save, delete and undo, in the interface language.
#pragma once

#include <string>

namespace editor {

enum class FailureText {
    kSaveFailed,     // the copy under the chosen name failed; nothing is saved
    kBackupFailed,   // the start-up copies could not be renewed
    kReopenFailed,   // the catalog cannot be opened again; the editor ends
    kDeleteFailed,   // the rewrite failed; the catalog is unchanged
    kUndoFailed,     // a start-up copy could not be put back
    kCompanionName,  // the chosen name is one of the open catalog's own files
};

// The text for the current UiLanguage.
const std::string& FailureMessage(FailureText which);

}  // namespace editor
