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

// The line under an open error that says why the file is no catalog, in the language chosen
// by UiLanguage ("The field SPEC is missing."); empty when there is no problem.
std::string CatalogProblemText(const CatalogCheck& check);
// The same in language (1 English, 2 Slovak).
std::string CatalogProblemTextIn(int language, const CatalogCheck& check);

}  // namespace editor
