// RAR 1.5 to 4.x: the marker block, the archive header, then blocks; a file header is
// followed by the file's packed data. RAR 5.0 archives (rar5.cpp) are told apart by their
// marker; both are put together here with their volume sets.
//
// Marker block: 52 61 72 21 1A 07 00 ("Rar!" 1A 07 00; RAR 5 has 1A 07 01 00).
// Block header (little-endian):
//   0 check value (16)   2 block type (8): 73h archive header, 74h file header
//   3 flags (16)         5 header size (16), the whole header including these 7 bytes
// Archive header flags: 0001h the archive is a volume, 0010h its volumes are named
// name.partN.rar (else name.rar, name.r00, ...), 0080h every later block header is
// encrypted (its sizes cannot be read, so such an archive is not read at all).
// File header: 7 packed size (32), 11 unpacked size (32), ... fixed fields up to offset 32;
// with flag 0100h (a large file) 32 high 32 bits of the packed size, 36 high 32 bits of the
// unpacked size. File header flag 0001h: continued from the previous volume (counted there).
// Any other block with flag 8000h carries a 32-bit size at offset 7 of data that follows its
// header (an archive comment or a recovery record): that data is skipped too, so files after
// such a block are found.
//
// Volume sets: with the old naming every file of the base name is one volume (the volume
// search). A set named by parts is read as a whole at the part of the lowest number beside
// it; every later part names that part.
#include <cstring>

#include "archive/little_endian.h"
#include "archive/rar_formats.h"
#include "archive/readers.h"
#include "archive/volume_search.h"
#include "platform/dir.h"

namespace archive {
namespace {

constexpr std::size_t kBlockHeaderSize = 7;
constexpr unsigned char kMarker[kBlockHeaderSize] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
constexpr std::size_t kTypeAt = 2;
constexpr std::size_t kFlagsAt = 3;
constexpr std::size_t kHeaderSizeAt = 5;
constexpr std::uint8_t kArchiveHeader = 0x73;
constexpr std::uint8_t kFileHeader = 0x74;
constexpr std::uint16_t kArchiveVolumeFlag = 0x0001;
constexpr std::uint16_t kArchivePartNaming = 0x0010;
constexpr std::uint16_t kArchiveEncryptedHeaders = 0x0080;
constexpr std::uint16_t kContinuedFromPrevious = 0x0001;
constexpr std::uint16_t kLargeFile = 0x0100;
constexpr std::uint16_t kLongBlock = 0x8000;
constexpr std::size_t kAddSizeAt = 7;
constexpr std::size_t kPackedSizeAt = 7;
constexpr std::size_t kUnpackedSizeAt = 11;
constexpr std::size_t kHighPackedSizeAt = 32;
constexpr std::size_t kHighUnpackedSizeAt = 36;
constexpr std::size_t kLargeFileHeaderSize = 40;

// Reads the marker block and the archive header from start into header.
bool ReadArchiveHeader(BlockReader& file, std::int64_t start, unsigned char* header) {
    unsigned char marker[kBlockHeaderSize];
    return file.Seek(start) && file.Read(marker, sizeof marker) == sizeof marker &&
           std::memcmp(marker, kMarker, sizeof kMarker) == 0 &&
           file.Read(header, kBlockHeaderSize) == kBlockHeaderSize &&
           header[kTypeAt] == kArchiveHeader;
}

// The set named by parts that the part path belongs to: packed every part, unpacked every
// file once. A later part only names the part that stands for the set when parts asks so.
InspectResult InspectPartSet(BlockReader& file, const std::string& path, std::int64_t start,
                             const std::string& stem, RarPartSet* parts) {
    InspectResult result;
    const std::string name = platform::NamePart(path);
    const std::string directory = platform::DirectoryPart(path);
    std::vector<RarPart> list = ListParts(directory, stem);
    if (list.empty()) {
        list.push_back({name, file.Size(), 0});  // the directory could not be read
    }
    if (parts != nullptr) {
        parts->IsSet = true;
        parts->Stem = stem;
        if (list.front().Name != name) {
            parts->FirstPart = list.front().Name;
            return result;
        }
    }
    result.Split = true;
    result.Packed = 0;
    result.Unpacked = 0;
    BlockReader other;
    for (const auto& part : list) {
        result.Packed = AddClamped(result.Packed, static_cast<std::uint64_t>(part.Size));
        if (part.Name == name) {
            result.Unpacked =
                AddClamped(result.Unpacked, static_cast<std::uint64_t>(WalkAnyRar(file, start)));
        } else if (other.Open(directory + part.Name) == 0) {
            result.Unpacked =
                AddClamped(result.Unpacked, static_cast<std::uint64_t>(WalkAnyRar(other, 0)));
        }
    }
    return result;
}

}  // namespace

bool ReadRar4Start(BlockReader& file, std::int64_t start, RarStart& info) {
    unsigned char header[kBlockHeaderSize];
    if (!ReadArchiveHeader(file, start, header)) {
        return false;
    }
    const std::uint16_t flags = Le16(header + kFlagsAt);
    if ((flags & kArchiveEncryptedHeaders) != 0) {
        return false;
    }
    info.Volume = (flags & kArchiveVolumeFlag) != 0;
    info.PartNaming = (flags & kArchivePartNaming) != 0;
    return true;
}

// Sum of the unpacked sizes of the files that begin in one archive file from start. A header
// size below 7 ends the walk, so every step moves forward.
std::int64_t WalkRar4(BlockReader& file, std::int64_t start) {
    unsigned char header[kLargeFileHeaderSize];
    if (!ReadArchiveHeader(file, start, header)) {
        return 0;
    }
    const std::int64_t archiveHeaderStart = start + kBlockHeaderSize;
    const std::uint16_t archiveHeaderSize = Le16(header + kHeaderSizeAt);
    if (archiveHeaderSize < kBlockHeaderSize) {
        return 0;
    }
    file.Seek(archiveHeaderStart + archiveHeaderSize);
    std::int64_t total = 0;
    while (!file.AtEnd()) {
        const std::int64_t blockStart = file.Position();
        if (file.Read(header, kBlockHeaderSize) < kBlockHeaderSize) {
            break;
        }
        const std::uint16_t headerSize = Le16(header + kHeaderSizeAt);
        if (headerSize < kBlockHeaderSize) {
            break;
        }
        std::int64_t next = blockStart + headerSize;
        if (header[kTypeAt] == kFileHeader) {
            const std::size_t wanted = kLargeFileHeaderSize - kBlockHeaderSize;
            const std::size_t got = file.Read(header + kBlockHeaderSize, wanted);
            if (got < kUnpackedSizeAt + 4 - kBlockHeaderSize) {
                break;
            }
            const std::uint16_t flags = Le16(header + kFlagsAt);
            std::uint64_t packed = Le32(header + kPackedSizeAt);
            std::uint64_t unpacked = Le32(header + kUnpackedSizeAt);
            if ((flags & kLargeFile) != 0 && headerSize >= kLargeFileHeaderSize && got == wanted) {
                packed |= static_cast<std::uint64_t>(Le32(header + kHighPackedSizeAt)) << 32;
                unpacked |= static_cast<std::uint64_t>(Le32(header + kHighUnpackedSizeAt)) << 32;
            }
            if ((flags & kContinuedFromPrevious) == 0) {
                total = AddClamped(total, unpacked);
            }
            next = AddClamped(next, packed);
        } else if ((Le16(header + kFlagsAt) & kLongBlock) != 0 && headerSize >= kAddSizeAt + 4 &&
                   file.Read(header + kBlockHeaderSize, 4) == 4) {
            next = AddClamped(next, Le32(header + kAddSizeAt));
        }
        file.Seek(next);
    }
    return total;
}

std::int64_t WalkAnyRar(BlockReader& file, std::int64_t start) {
    unsigned char marker[kRar5MarkerSize];
    if (!file.Seek(start) || file.Read(marker, sizeof marker) < kRar4MarkerSize ||
        std::memcmp(marker, kMarker, 6) != 0) {
        return 0;
    }
    return marker[6] == 0 ? WalkRar4(file, start) : WalkRar5(file, start);
}

InspectResult InspectRarOpen(BlockReader& file, const std::string& path, std::int64_t start,
                             RarPartSet* parts) {
    InspectResult result;
    RarStart info;
    if (!ReadRar4Start(file, start, info) && !ReadRar5Start(file, start, info)) {
        return result;
    }
    if (!info.Volume) {
        result.Packed = file.Size();
        result.Unpacked = WalkAnyRar(file, start);
        return result;
    }
    std::string stem;
    std::uint64_t number = 0;
    if (info.PartNaming && ParsePartName(platform::NamePart(path), stem, number)) {
        return InspectPartSet(file, path, start, stem, parts);
    }
    SearchVolumes(path, start, WalkAnyRar, result);
    return result;
}

InspectResult InspectRar(const std::string& path, std::int64_t start) {
    return OpenAndInspect(path,
                          [&](BlockReader& file) { return InspectRarOpen(file, path, start); });
}

}  // namespace archive
