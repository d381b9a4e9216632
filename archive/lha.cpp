// LHA: a sequence of member headers, each followed by the member's compressed data; the
// archive usually ends with a single 0 byte.
//
// Member header (little-endian; the first 22 bytes are read):
//   0 header size (8)        2 method text of five characters: "-lh?-" or "-lz?-"
//   1 header check sum (8)   7 compressed size (32)
//                           11 uncompressed size (32)
//                           20 header level (8)
// Levels 0 and 1: the member's data follows at header start + header size + 2 (the
// compressed size of level 1 counts its extended headers). Level 2: offsets 0 and 1 hold
// the whole header's size (16), extended headers included, and the data follows at header
// start + that size. Anything but member headers before the end of the file makes the whole
// archive unrecognised.
#include <cstring>

#include "archive/little_endian.h"
#include "archive/readers.h"

namespace archive {
namespace {

constexpr std::size_t kHeaderReadSize = 22;
constexpr std::size_t kHeaderSizeAt = 0;
constexpr std::size_t kMethodAt = 2;
constexpr std::size_t kMethodEndAt = 6;
constexpr std::size_t kCompressedSizeAt = 7;
constexpr std::size_t kUncompressedSizeAt = 11;
constexpr std::size_t kLevelAt = 20;
constexpr std::int64_t kHeaderSizeOverhead = 2;
constexpr std::uint8_t kLevel2 = 2;
// The fixed fields of a level 2 header and its first extended header size.
constexpr std::uint16_t kMinLevel2Size = 26;

}  // namespace

bool IsLhaMethod(const unsigned char* header) {
    const unsigned char* method = header + kMethodAt;
    return (std::memcmp(method, "-lh", 3) == 0 || std::memcmp(method, "-lz", 3) == 0) &&
           header[kMethodEndAt] == '-';
}

InspectResult InspectLhaOpen(BlockReader& file, std::int64_t start) {
    unsigned char header[kHeaderReadSize];
    std::int64_t headerStart = start;
    if (!file.Seek(headerStart)) {
        return InspectResult{};
    }
    std::size_t got = file.Read(header, sizeof header);
    std::int64_t total = 0;
    while (!file.AtEnd()) {
        if (got < sizeof header || !IsLhaMethod(header)) {
            return InspectResult{};
        }
        total = AddClamped(total, Le32(header + kUncompressedSizeAt));
        // Always past this header: every term is unsigned, and a level 2 size is at least 26.
        std::int64_t dataStart = headerStart + header[kHeaderSizeAt] + kHeaderSizeOverhead;
        if (header[kLevelAt] == kLevel2) {
            const std::uint16_t size = Le16(header + kHeaderSizeAt);
            if (size < kMinLevel2Size) {
                return InspectResult{};
            }
            dataStart = headerStart + size;
        }
        headerStart = AddClamped(dataStart, Le32(header + kCompressedSizeAt));
        file.Seek(headerStart);
        got = file.Read(header, sizeof header);
    }
    InspectResult result;
    result.Packed = file.Size();
    result.Unpacked = total;
    return result;
}

InspectResult InspectLha(const std::string& path, std::int64_t start) {
    return OpenAndInspect(path, [&](BlockReader& file) { return InspectLhaOpen(file, start); });
}

}  // namespace archive
