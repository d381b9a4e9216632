// The reader chosen by a file's extension, with the volume rules of its format.
#include <string>

#include "archive/archive.h"
#include "archive/readers.h"
#include "platform/dir.h"
#include "text/text.h"

namespace archive {
namespace {

// name before its last dot; empty for a name without a dot.
std::string BaseName(const std::string& name) {
    // "a.b.zip" gives "a.b"; ".zip" gives an empty name, just as a name without a dot does.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

}  // namespace

ArchiveKind ArchiveKindOf(const std::string& path) {
    const std::string name = platform::NamePart(path);
    const std::size_t dot = name.rfind('.');
    // A name ending in a dot has an empty extension and falls through to kNone.
    const std::string extension = UpperCase(dot == std::string::npos ? name : name.substr(dot + 1));
    if (extension == "ZIP") return ArchiveKind::kZip;
    if (extension == "RAR") return ArchiveKind::kRar;
    if (extension == "ARJ") return ArchiveKind::kArj;
    if (extension == "EXE") return ArchiveKind::kExe;
    return ArchiveKind::kNone;
}

PathInspection InspectPath(const std::string& path) {
    PathInspection found;
    const std::string name = platform::NamePart(path);
    found.Kind = ArchiveKindOf(name);
    found.BaseName = BaseName(name);
    // Leaves before opening, so files of other kinds cost no file access.
    if (found.Kind == ArchiveKind::kNone) {
        return found;
    }
    BlockReader file;
    // On failure the kind and base name are still reported, with the sizes at -1.
    if (file.Open(path) != 0) {
        return found;
    }
    switch (found.Kind) {
        case ArchiveKind::kZip:
            found.Sizes = InspectZipOpen(file, path, 0);
            break;
        case ArchiveKind::kRar: {
            RarPartSet parts;
            found.Sizes = InspectRarOpen(file, path, 0, &parts);
            // Set only for a volume whose name parses as a part; other RAR files keep the name cut
            // at the last dot. For game.part2.rar beside game.part1.rar, BaseName changes from
            // "game.part2" to "game" and FirstPart becomes "game.part1.rar"; for game.part1.rar
            // itself FirstPart is not filled in and Sizes covers the set.
            if (parts.IsSet) {
                found.BaseName = parts.Stem;
                found.FirstPart = parts.FirstPart;
            }
            break;
        }
        case ArchiveKind::kArj:
            found.Sizes = InspectArjOpen(file, path, 0);
            break;
        case ArchiveKind::kExe:
            found.Sizes = InspectSfxOpen(file, path);
            break;
        case ArchiveKind::kNone:
            break;
    }
    return found;
}

}  // namespace archive
