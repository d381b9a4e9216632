#include <set>
#include <utility>
#include <vector>

#include "editor/screen/files.h"
#include "platform/dir.h"

namespace screen {

std::int64_t DirectorySize(const std::string& path, bool recurse) {
    using Identity = std::pair<std::uint64_t, std::uint64_t>;  // device, inode
    const auto root = platform::StatEntry(path.empty() ? "." : path);
    if (!root || !root->IsDirectory) return 0;

    // Every directory is entered once at most, so a link back up the tree (or two links to
    // the same directory) cannot loop or count a tree twice.
    std::set<Identity> entered{{root->Device, root->Inode}};
    std::vector<std::string> pending{path};
    std::int64_t total = 0;
    std::vector<platform::DirEntry> entries;
    while (!pending.empty()) {
        std::string directory = std::move(pending.back());
        pending.pop_back();
        if (!directory.empty() && directory.back() != '/') directory += '/';
        if (!platform::ListDirectory(directory, entries)) continue;
        for (const platform::DirEntry& entry : entries) {
            if (!entry.IsDirectory) {
                total += entry.Size;
            } else if (recurse && entered.insert({entry.Device, entry.Inode}).second) {
                pending.push_back(directory + entry.Name);
            }
        }
    }
    return total;
}

}  // namespace screen
