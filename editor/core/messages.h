// The editor's interface texts in English and Slovak.
#pragma once

#include <string>

namespace editor {

inline constexpr int kMessageCount = 41;

// Entry n (1..41) of the language chosen by UiLanguage; empty for any other n.
const std::string& GetMessage(int n);
// Entry n of language (1 English, 2 Slovak).
const std::string& GetMessageIn(int language, int n);

}  // namespace editor
