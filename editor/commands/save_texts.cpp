/*
 * Looks up the failure texts: a code selects an English and Slovak pair, and the editor's
 * UiLanguage then selects one string of it.
 */
#include "editor/commands/save_texts.h"

#include "editor/core/editor_state.h"

namespace editor {

namespace {

// The pairs below are filled by position, so swapping these two members would swap the languages.
struct Texts {
    std::string english;
    std::string slovak;
};

// The statics are built on the first call and live until the program ends, so the returned
// references stay valid.
const Texts& TextsFor(FailureText which) {
    static const Texts kSaveFailed{"Save failed: the changes are not saved!",
                                   "Ulozenie zlyhalo: zmeny nie su ulozene!"};
    static const Texts kBackupFailed{"The backup copy failed: changes cannot be undone!",
                                     "Zaloha sa nevytvorila: zmeny nebude mozne vratit!"};
    static const Texts kReopenFailed{"The catalog cannot be opened again!",
                                     "Katalog sa neda znovu otvorit!"};
    static const Texts kDeleteFailed{"Delete failed: the catalog is unchanged!",
                                     "Mazanie zlyhalo: katalog je nezmeneny!"};
    static const Texts kUndoFailed{"Undo failed: a backup copy could not be put back!",
                                   "Vratenie zlyhalo: zalohu sa nepodarilo obnovit!"};
    static const Texts kCompanionName{"That name belongs to the catalog's own files!",
                                      "Tento nazov patri suborom katalogu!"};
    // Without a default label, compilers can warn when a new enumerator has no case here.
    switch (which) {
        case FailureText::kSaveFailed:
            return kSaveFailed;
        case FailureText::kBackupFailed:
            return kBackupFailed;
        case FailureText::kReopenFailed:
            return kReopenFailed;
        case FailureText::kDeleteFailed:
            return kDeleteFailed;
        case FailureText::kUndoFailed:
            return kUndoFailed;
        // Leaves the switch for the final return, which also covers a value outside the
        // enumeration, so no path ends without a result.
        case FailureText::kCompanionName:
            break;
    }
    return kCompanionName;
}

}  // namespace

const std::string& FailureMessage(FailureText which) {
    const Texts& texts = TextsFor(which);
    // Only 2 selects Slovak; other values give English.
    return Editor().UiLanguage == 2 ? texts.slovak : texts.english;
}

}  // namespace editor
