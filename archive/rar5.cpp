// RAR 5.0: the marker, then blocks, each a header and an optional data area.
//
// Marker: 52 61 72 21 1A 07 01 00. Numbers marked v are variable-length integers: 7 bits per
// byte, lowest first, the high bit set on every byte but the last (at most 10 bytes).
// Block header:
//   header CRC-32 (32), over the header size and everything after it up to the data area
//   header size (v), counted from the header type on
//   header type (v): 1 main archive, 2 file, 3 service, 4 archive encryption, 5 end of archive
//   header flags (v): 0001h an extra area size follows, 0002h a data size follows, 0008h the
//     data area continues from the previous volume
//   extra area size (v), data size (v), when flagged; then the fields of the type
// Main archive header fields: archive flags (v): 0001h the archive is a volume.
// File header fields: file flags (v): 0008h the unpacked size is unknown; unpacked size (v).
// The data area follows the header; service headers (comment, quick open, recovery record)
// are skipped by their data size like any other block. An archive encryption header before
// the main header means every later header is encrypted: such an archive is not read.
#include <cstring>
#include <vector>

#include "archive/crc32.h"
#include "archive/little_endian.h"
#include "archive/rar_formats.h"
#include "archive/readers.h"

namespace archive {
namespace {

constexpr unsigned char kMarker[kRar5MarkerSize] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};
constexpr std::size_t kCrcSize = 4;
constexpr std::size_t kMaxVintSize = 10;
// Headers are never larger than this; a larger size is damage.
constexpr std::uint64_t kMaxHeaderSize = 2 * 1024 * 1024;
constexpr std::uint64_t kMainHeader = 1;
constexpr std::uint64_t kFileHeader = 2;
constexpr std::uint64_t kEncryptionHeader = 4;
constexpr std::uint64_t kEndHeader = 5;
constexpr std::uint64_t kHasExtraArea = 0x0001;
constexpr std::uint64_t kHasDataArea = 0x0002;
constexpr std::uint64_t kFromPreviousVolume = 0x0008;
constexpr std::uint64_t kVolumeArchive = 0x0001;
constexpr std::uint64_t kUnknownSize = 0x0008;

// Reads a variable-length integer at bytes[at], before end; false when it runs past end or
// past 10 bytes.
bool ReadVint(const unsigned char* bytes, std::size_t end, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (std::size_t count = 0; count < kMaxVintSize && at < end; ++count) {
        const unsigned char byte = bytes[at++];
        if (count * 7 < 64) {
            value |= static_cast<std::uint64_t>(byte & 0x7F) << (count * 7);
        }
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

struct Block {
    std::uint64_t Type = 0;
    std::uint64_t Flags = 0;
    std::vector<unsigned char> Bytes;  // from the header size on, the whole header
    std::size_t FieldsAt = 0;          // where the fields of the type begin in bytes
    std::size_t FieldsEnd = 0;         // where the extra area (or the header) begins
    std::int64_t Next = 0;             // the position of the next block
};

// Reads the block at position and checks its CRC-32; false for a damaged or cut header.
bool ReadBlock(BlockReader& file, std::int64_t position, Block& block) {
    unsigned char head[kCrcSize + kMaxVintSize];
    if (!file.Seek(position)) {
        return false;
    }
    const std::size_t got = file.Read(head, sizeof head);
    std::size_t at = kCrcSize;
    std::uint64_t size = 0;
    if (got <= kCrcSize || !ReadVint(head, got, at, size) || size == 0 || size > kMaxHeaderSize) {
        return false;
    }
    const std::size_t sizeLength = at - kCrcSize;
    const std::size_t length = sizeLength + static_cast<std::size_t>(size);
    block.Bytes.resize(length);
    if (!file.Seek(position + static_cast<std::int64_t>(kCrcSize)) ||
        file.Read(block.Bytes.data(), length) != length ||
        Crc32(block.Bytes.data(), length) != Le32(head)) {
        return false;
    }
    at = sizeLength;
    std::uint64_t extraSize = 0;
    std::uint64_t dataSize = 0;
    if (!ReadVint(block.Bytes.data(), length, at, block.Type) ||
        !ReadVint(block.Bytes.data(), length, at, block.Flags) ||
        ((block.Flags & kHasExtraArea) != 0 &&
         !ReadVint(block.Bytes.data(), length, at, extraSize)) ||
        ((block.Flags & kHasDataArea) != 0 &&
         !ReadVint(block.Bytes.data(), length, at, dataSize)) ||
        extraSize > length - at) {
        return false;
    }
    block.FieldsAt = at;
    block.FieldsEnd = length - static_cast<std::size_t>(extraSize);
    block.Next = AddClamped(position + static_cast<std::int64_t>(kCrcSize + length), dataSize);
    return true;
}

// The main archive header at start, after the marker; block holds it on success.
bool ReadMainHeader(BlockReader& file, std::int64_t start, Block& block) {
    unsigned char marker[kRar5MarkerSize];
    return file.Seek(start) && file.Read(marker, sizeof marker) == sizeof marker &&
           std::memcmp(marker, kMarker, sizeof marker) == 0 &&
           ReadBlock(file, start + static_cast<std::int64_t>(kRar5MarkerSize), block) &&
           block.Type == kMainHeader;
}

}  // namespace

bool ReadRar5Start(BlockReader& file, std::int64_t start, RarStart& info) {
    Block block;
    std::uint64_t archiveFlags = 0;
    if (!ReadMainHeader(file, start, block) ||
        !ReadVint(block.Bytes.data(), block.FieldsEnd, block.FieldsAt, archiveFlags)) {
        return false;  // also an encryption header where the main header belongs
    }
    info.Volume = (archiveFlags & kVolumeArchive) != 0;
    info.PartNaming = true;
    return true;
}

std::int64_t WalkRar5(BlockReader& file, std::int64_t start) {
    Block block;
    if (!ReadMainHeader(file, start, block)) {
        return 0;
    }
    std::int64_t total = 0;
    std::int64_t position = block.Next;
    // Every block is at least 6 bytes long, so every step moves forward.
    while (position < file.Size() && ReadBlock(file, position, block) && block.Type != kEndHeader &&
           block.Type != kEncryptionHeader) {
        if (block.Type == kFileHeader && (block.Flags & kFromPreviousVolume) == 0) {
            std::uint64_t fileFlags = 0;
            std::uint64_t unpacked = 0;
            std::size_t at = block.FieldsAt;
            if (!ReadVint(block.Bytes.data(), block.FieldsEnd, at, fileFlags) ||
                !ReadVint(block.Bytes.data(), block.FieldsEnd, at, unpacked)) {
                break;
            }
            if ((fileFlags & kUnknownSize) == 0) {
                total = AddClamped(total, unpacked);
            }
        }
        position = block.Next;
    }
    return total;
}

}  // namespace archive
