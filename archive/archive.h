// Archive size inspection: the size on disk, the total size of the contents and the volume
// flag of ZIP, ARJ, RAR, LHA and DOS self-extracting archives, read from their headers only.
// Data between headers is skipped by seeking, so the cost grows with the number of entries.
#pragma once

#include <cstdint>
#include <string>

namespace archive {

// What every reader reports. An archive that was not recognised (missing, unreadable, wrong
// signature) has packed and unpacked -1 and split false; callers test unpacked alone.
// A damaged archive further on reports the totals gathered up to the damage.
struct InspectResult {
    std::int64_t packed = -1;    // bytes on disk: the file, or the sum over a volume set
    std::int64_t unpacked = -1;  // sum of the contents' sizes in bytes
    bool split = false;          // one volume of a multi-volume set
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

}  // namespace archive
