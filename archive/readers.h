// The readers working on a file that is already open, so that the self-extracting reader
// can hand its file on without opening it again. Each reads from start and leaves the
// reader's position wherever its walk ended.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "archive/archive.h"
#include "archive/block_reader.h"

namespace archive {

InspectResult InspectZipOpen(BlockReader& file, std::int64_t start);
InspectResult InspectArjOpen(BlockReader& file, const std::string& path, std::int64_t start);
InspectResult InspectRarOpen(BlockReader& file, const std::string& path, std::int64_t start);
InspectResult InspectLhaOpen(BlockReader& file, std::int64_t start);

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
