// The editor's interface texts in English and Slovak.
#pragma once

#include <string>

#include "editor/core/catalog_file.h"

namespace editor {

inline constexpr int kMessageCount = 41;

// Entry n (1..41) of the language chosen by UiLanguage; empty for any other n.
const std::string& GetMessage(int n);
// Entry n of language (1 English, 2 Slovak).
const std::string& GetMessageIn(int language, int n);

// Texts beyond the 41 entries, longer than their 23 characters.
enum class LongMessage {
    kKeepLastSession,  // the recovery question at start-up (a "?" follows)
    kPutBackFailed,    // the saved state could not be put back
};
const std::string& GetLongMessageIn(int language, LongMessage which);
const std::string& GetLongMessage(LongMessage which);

// The line under an open error that says why the file is no catalog, in the language chosen
// by UiLanguage ("The field SPEC is missing."); empty when there is no problem.
std::string CatalogProblemText(const CatalogCheck& check);
// The same in language (1 English, 2 Slovak).
std::string CatalogProblemTextIn(int language, const CatalogCheck& check);

}  // namespace editor
