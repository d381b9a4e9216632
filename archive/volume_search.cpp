/*
 * Totals a volume set by listing the directory of one volume and picking the entries that share
 * its base name. Each match gives its directory size to the packed total, and the caller's walk
 * function, run on the opened file, gives the unpacked total. One reader is reused for all the
 * volumes, one after another.
 */
#include "archive/volume_search.h"

#include <vector>

#include "platform/dir.h"

namespace archive {
namespace {

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (UpperAscii(text[i]) != UpperAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

// True when name belongs to the set of stem: "stem." followed by anything, or stem alone
// (the DOS pattern stem.* matches a name without an extension too).
bool IsVolumeName(const std::string& name, const std::string& stem) {
    if (!StartsWithNoCase(name, stem)) {
        return false;
    }
    // The prefix test has shown that name is at least as long as stem, and the length test comes
    // first, so the index is in range. For stem GAME, GAMES.ARJ fails here on its S.
    return name.size() == stem.size() || name[stem.size()] == '.';
}

}  // namespace

void SearchVolumes(const std::string& path, std::int64_t start, VolumeWalk walk,
                   InspectResult& result) {
    // Set before the directory is listed: when listing fails, the result is still marked split,
    // with both sums at zero.
    result.Split = true;
    result.Packed = 0;
    result.Unpacked = 0;
    const std::string directory = platform::DirectoryPart(path);
    const std::string name = platform::NamePart(path);
    // Cuts at the last dot, so "my.game.arj" has the stem "my.game".
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);

    std::vector<platform::DirEntry> entries;
    if (!platform::ListDirectory(directory, entries)) {
        return;
    }
    BlockReader volume;
    for (const auto& entry : entries) {
        if (entry.IsDirectory || !IsVolumeName(entry.Name, stem)) {
            continue;
        }
        // Counted before the open, so a volume that cannot be opened still adds to the packed
        // size.
        result.Packed += entry.Size;
        if (volume.Open(directory + entry.Name) != 0) {
            continue;
        }
        result.Unpacked += walk(volume, entry.Name == name ? start : 0);
    }
}

}  // namespace archive
