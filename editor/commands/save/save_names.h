// The names save works with.
#pragma once

#include <string>

namespace editor {

// The name proposed in the save box: the file name alone when the catalog lies in
// currentDirectory, else its full path (so that Enter saves it in place).
std::string ProposedSaveName(const std::string& catalogPath, const std::string& currentDirectory);

// The name as shown in the overwrite question: cut to "..." and its last characters when
// "Overwrite" + name would not fit the box.
std::string ShownOverwriteName(const std::string& overwrite, const std::string& name);

}  // namespace editor
