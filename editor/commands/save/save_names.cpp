/*
 * Derives the names shown in the save dialogs from path strings.
 */
#include "editor/commands/save/save_names.h"

#include <algorithm>

#include "platform/dir.h"

namespace editor {

namespace {

// Longest "Overwrite" + name that keeps the question box within column 79.
constexpr std::size_t kLongestQuestion = 72;

}  // namespace

std::string ProposedSaveName(const std::string& catalogPath, const std::string& currentDirectory) {
    std::string here = currentDirectory;
    // An empty currentDirectory becomes "/"; without the closing slash the comparison below could
    // not match a directory part that ends in one.
    if (here.empty() || here.back() != '/') {
        here += '/';
    }
    if (platform::DirectoryPart(catalogPath) == here) {
        return platform::NamePart(catalogPath);
    }
    return catalogPath;
}

std::string ShownOverwriteName(const std::string& overwrite, const std::string& name) {
    if (overwrite.size() + name.size() <= kLongestQuestion) {
        return name;
    }
    // With a 9-character overwrite, keep is 72 - 9 - 3 = 60; from 69 characters on, the guard
    // gives 0 instead of letting the unsigned subtraction wrap.
    const std::size_t keep =
        kLongestQuestion > overwrite.size() + 3 ? kLongestQuestion - overwrite.size() - 3 : 0;
    return "..." + name.substr(name.size() - std::min(keep, name.size()));
}

}  // namespace editor
