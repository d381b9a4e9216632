// ARJ: the main header, then one header per file, each followed by its compressed data.
//
// Header (little-endian):
//   0 header id EA60h (16)          8 ARJ flags (8); bit 2 (4): the archive is a volume
//   2 basic header size (16),      10 file type (8); 2 marks the main archive header
//     counted from offset 4        16 compressed size (32)
//                                  20 uncompressed size (32)
// After the basic header: a 4-byte check value and a 16-bit extended header size; when that
// is not 0, the extended header and its own 4-byte check value follow. Only one extended
// header is skipped per header. The archive ends with a header of basic size 0 (4 bytes), so
// the walk ends there: at the end of the file the 24 bytes cannot be read, and a header of
// basic size 0 followed by more bytes (data appended after the archive) ends it as well.
#include "archive/little_endian.h"
#include "archive/readers.h"
#include "archive/volume_search.h"

namespace archive {
namespace {

constexpr std::size_t kHeaderReadSize = 24;
constexpr std::uint16_t kHeaderId = 0xEA60;
constexpr std::size_t kBasicSizeAt = 2;
constexpr std::size_t kFlagsAt = 8;
constexpr std::size_t kFileTypeAt = 10;
constexpr std::size_t kCompressedSizeAt = 16;
constexpr std::size_t kUncompressedSizeAt = 20;
constexpr std::uint8_t kMainHeaderType = 2;
constexpr std::uint8_t kVolumeFlag = 4;
// Header start + basic header size + this = the extended header size field.
constexpr std::int64_t kBasicHeaderOverhead = 8;
constexpr std::int64_t kCheckValueSize = 4;

bool ReadMainHeader(BlockReader& file, std::int64_t start, unsigned char* header) {
    return file.Seek(start) && file.Read(header, kHeaderReadSize) == kHeaderReadSize &&
           Le16(header) == kHeaderId && header[kFileTypeAt] == kMainHeaderType;
}

// Skips the rest of the header that starts at headerStart: the basic header, its check
// value and one extended header. False when the extended header size cannot be read.
bool SkipHeader(BlockReader& file, std::int64_t headerStart, const unsigned char* header) {
    unsigned char extendedSize[2];
    if (!file.Seek(headerStart + Le16(header + kBasicSizeAt) + kBasicHeaderOverhead) ||
        file.Read(extendedSize, sizeof extendedSize) < sizeof extendedSize) {
        return false;
    }
    const std::uint16_t extended = Le16(extendedSize);
    if (extended != 0) {
        return file.Seek(file.Position() + extended + kCheckValueSize);
    }
    return true;
}

// Sum of the uncompressed sizes of the file headers of one archive file from start. Every
// step moves forward: the sizes that place the next header are unsigned.
std::int64_t WalkArj(BlockReader& file, std::int64_t start) {
    unsigned char header[kHeaderReadSize];
    if (!ReadMainHeader(file, start, header) || !SkipHeader(file, start, header)) {
        return 0;
    }
    std::int64_t total = 0;
    while (!file.AtEnd()) {
        const std::int64_t headerStart = file.Position();
        if (file.Read(header, sizeof header) < sizeof header) {
            break;
        }
        if (Le16(header) != kHeaderId) {
            continue;  // the next 24 bytes, from where this read ended
        }
        if (Le16(header + kBasicSizeAt) == 0) {
            break;  // the end of the archive
        }
        total = AddClamped(total, Le32(header + kUncompressedSizeAt));
        if (!SkipHeader(file, headerStart, header)) {
            break;
        }
        file.Seek(AddClamped(file.Position(), Le32(header + kCompressedSizeAt)));
    }
    return total;
}

}  // namespace

InspectResult InspectArjOpen(BlockReader& file, const std::string& path, std::int64_t start) {
    InspectResult result;
    unsigned char header[kHeaderReadSize];
    if (!ReadMainHeader(file, start, header)) {
        return result;
    }
    if ((header[kFlagsAt] & kVolumeFlag) == 0) {
        result.Packed = file.Size();
        result.Unpacked = WalkArj(file, start);
    } else {
        SearchVolumes(path, start, WalkArj, result);
    }
    return result;
}

InspectResult InspectArj(const std::string& path, std::int64_t start) {
    return OpenAndInspect(path,
                          [&](BlockReader& file) { return InspectArjOpen(file, path, start); });
}

}  // namespace archive
