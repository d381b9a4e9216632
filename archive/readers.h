// The readers working on a file that is already open, so that the self-extracting reader
// and InspectPath hand their file on without opening it again. Each reads from start and
// leaves the reader's position wherever its walk ended.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "archive/archive.h"
#include "archive/block_reader.h"

namespace archive {

// What the RAR reader tells InspectPath about a set named by parts (game.part1.rar, ...).
struct RarPartSet {
    bool IsSet = false;     // path is a part of such a set
    std::string Stem;       // the name before ".partN.rar"
    std::string FirstPart;  // a later part: the file name of the part that stands for the set
};

InspectResult InspectZipOpen(BlockReader& file, const std::string& path, std::int64_t start);
InspectResult InspectArjOpen(BlockReader& file, const std::string& path, std::int64_t start);
// With parts given, a later part of a set named by parts is only named there, not read.
InspectResult InspectRarOpen(BlockReader& file, const std::string& path, std::int64_t start,
                             RarPartSet* parts = nullptr);
InspectResult InspectLhaOpen(BlockReader& file, std::int64_t start);
InspectResult InspectSfxOpen(BlockReader& file, const std::string& path);

// Opens path and hands the open file to read; not recognised when it cannot be opened.
template <typename Read>
InspectResult OpenAndInspect(const std::string& path, Read read) {
    BlockReader file;
    if (file.Open(path) != 0) {
        return InspectResult{};
    }
    return read(file);
}

// True when the 7 header bytes at header hold an LHA method text at offsets 2 to 6.
bool IsLhaMethod(const unsigned char* header);

// base + amount, held at the largest 64-bit value instead of wrapping: sums of sizes and
// header positions taken from damaged headers can be anything.
inline std::int64_t AddClamped(std::int64_t base, std::uint64_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (base < 0) {
        base = 0;
    }
    if (amount > static_cast<std::uint64_t>(kMax - base)) {
        return kMax;
    }
    return base + static_cast<std::int64_t>(amount);
}

}  // namespace archive
