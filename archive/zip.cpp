// ZIP: the local file headers are walked; the central directory is not read.
//
// Local file header (little-endian):
//   0 signature 50 4B 03 04       14 CRC-32 (32)
//   4 version needed (16)         18 compressed size (32)
//   6 general flags (16)          22 uncompressed size (32)
//   8 method (16)                 26 file name length (16)
//  10 time (16), 12 date (16)     28 extra field length (16)
//  30 file name, then the extra field, then the compressed data.
// Sizes of FFFFFFFFh are carried in the ZIP64 extra field (tag 0001h, data size 16-bit):
// the 64-bit uncompressed size, then the 64-bit compressed size, each present only when its
// 32-bit field is FFFFFFFFh. An entry whose sizes follow its data (a data descriptor) has
// zeros here; the walk then lands inside its data and ends.
#include <cstring>

#include "archive/little_endian.h"
#include "archive/readers.h"

namespace archive {
namespace {

constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCompressedSizeAt = 18;
constexpr std::size_t kUncompressedSizeAt = 22;
constexpr std::size_t kNameLengthAt = 26;
constexpr std::size_t kExtraLengthAt = 28;
constexpr unsigned char kLocalSignature[4] = {0x50, 0x4B, 0x03, 0x04};
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFFu;
constexpr std::uint16_t kZip64Tag = 0x0001;

bool IsLocalHeader(const unsigned char* header) {
    return std::memcmp(header, kLocalSignature, sizeof kLocalSignature) == 0;
}

// Replaces the sizes that are FFFFFFFFh by those of the ZIP64 extra field, when it has them.
void ApplyZip64Sizes(BlockReader& file, std::int64_t extraStart, std::uint16_t extraLength,
                     std::uint64_t& compressed, std::uint64_t& uncompressed) {
    unsigned char extra[65535];
    if (!file.Seek(extraStart) || file.Read(extra, extraLength) < extraLength) {
        return;
    }
    std::size_t at = 0;
    while (at + 4 <= extraLength) {
        const std::uint16_t tag = Le16(extra + at);
        const std::uint16_t size = Le16(extra + at + 2);
        const std::size_t dataStart = at + 4;
        if (dataStart + size > extraLength) {
            return;
        }
        if (tag == kZip64Tag) {
            std::size_t field = dataStart;
            const std::size_t dataEnd = dataStart + size;
            if (uncompressed == kZip64Marker && field + 8 <= dataEnd) {
                uncompressed = Le64(extra + field);
                field += 8;
            }
            if (compressed == kZip64Marker && field + 8 <= dataEnd) {
                compressed = Le64(extra + field);
            }
            return;
        }
        at = dataStart + size;
    }
}

}  // namespace

InspectResult InspectZipOpen(BlockReader& file, std::int64_t start) {
    InspectResult result;
    unsigned char header[kLocalHeaderSize];
    std::int64_t headerStart = start;
    if (!file.Seek(headerStart) || file.Read(header, sizeof header) < sizeof header ||
        !IsLocalHeader(header)) {
        return result;
    }
    std::int64_t total = 0;
    while (!file.AtEnd() && IsLocalHeader(header)) {
        std::uint64_t compressed = Le32(header + kCompressedSizeAt);
        std::uint64_t uncompressed = Le32(header + kUncompressedSizeAt);
        const std::uint16_t nameLength = Le16(header + kNameLengthAt);
        const std::uint16_t extraLength = Le16(header + kExtraLengthAt);
        const std::int64_t extraStart = headerStart + kLocalHeaderSize + nameLength;
        if (compressed == kZip64Marker || uncompressed == kZip64Marker) {
            ApplyZip64Sizes(file, extraStart, extraLength, compressed, uncompressed);
        }
        total = AddClamped(total, uncompressed);
        // Always past this header: every term is unsigned.
        headerStart = AddClamped(extraStart + extraLength, compressed);
        if (!file.Seek(headerStart) || file.Read(header, sizeof header) < sizeof header) {
            break;
        }
    }
    result.packed = file.Size();
    result.unpacked = total;
    return result;
}

InspectResult InspectZip(const std::string& path, std::int64_t start) {
    BlockReader file;
    if (file.Open(path) != 0) {
        return InspectResult{};
    }
    return InspectZipOpen(file, start);
}

}  // namespace archive
