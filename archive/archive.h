// Archive size inspection: the size on disk, the total size of the contents and the volume
// flag of ZIP, ARJ, RAR (1.5 to 5), LHA and DOS self-extracting archives, read from their
// headers only. Data between headers is skipped by seeking, so the cost grows with the number
// of entries.
#pragma once

#include <cstdint>
#include <string>

namespace archive {

// What every reader reports. An archive that was not recognised (missing, unreadable, wrong
// signature) has packed and unpacked -1 and split false; callers test unpacked alone.
// A damaged archive further on reports the totals gathered up to the damage.
struct InspectResult {
    std::int64_t Packed = -1;    // bytes on disk: the file, or the sum over a volume set
    std::int64_t Unpacked = -1;  // sum of the contents' sizes in bytes
    bool Split = false;          // one volume of a multi-volume set
};

// start is the position within path where the archive begins (0 for a plain archive; the
// self-extracting reader passes the end of the program's load image). Other volumes of a
// set are always read from position 0.
[[nodiscard]] InspectResult InspectZip(const std::string& path, std::int64_t start = 0);
[[nodiscard]] InspectResult InspectArj(const std::string& path, std::int64_t start = 0);
[[nodiscard]] InspectResult InspectRar(const std::string& path, std::int64_t start = 0);
[[nodiscard]] InspectResult InspectLha(const std::string& path, std::int64_t start = 0);

// A DOS program (MZ header) with a ZIP, ARJ, RAR or LHA archive appended to its load image.
[[nodiscard]] InspectResult InspectSfx(const std::string& path);

// The archive kinds chosen by a file's extension.
enum class ArchiveKind { kNone, kZip, kRar, kArj, kExe };

// The kind of a file by the extension of its name, the text after its last dot without regard
// to case (a name without a dot is its own extension: a file named ZIP is a ZIP archive).
[[nodiscard]] ArchiveKind ArchiveKindOf(const std::string& path);

// What InspectPath finds for one file.
struct PathInspection {
    ArchiveKind Kind = ArchiveKind::kNone;
    // The reader's result for kind (packed and unpacked -1 for kNone or not recognised).
    InspectResult Sizes;
    // The name the catalog knows the archive by, before any case change: the file name cut
    // before its last dot ("" for a name without a dot); for a RAR set named by parts the
    // name before ".partN.rar" (game for game.part1.rar).
    std::string BaseName;
    // For a later part of a RAR set named by parts: the file name of the part that stands for
    // the set (the one of the lowest number beside it). The set is recorded there, so sizes
    // stay unread (-1) here.
    std::string FirstPart;
};

// Chooses the reader by the extension of path (EXE, ZIP, RAR, ARJ) and reads its sizes with
// the volume rules of its format: RAR sets named by parts and split ZIP sets give one result
// for the whole set at the file that stands for it.
[[nodiscard]] PathInspection InspectPath(const std::string& path);

}  // namespace archive
