// ZIP: the local file headers are walked; the central directory is read only where the walk
// cannot give the true total: an entry whose sizes follow its data (general flag bit 3), a
// walk that ends before the central directory (a data descriptor, damage), and the last
// segment of a split set (name.z01 ... name.zip).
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
//
// When the walk reads every entry, the result is the walk's own: the central directory is
// not read, only the last 22 bytes of the file, whose end record tells a split set by its
// disk number. The walk's total also stands when the central directory is damaged.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "archive/little_endian.h"
#include "archive/readers.h"
#include "archive/zip_directory.h"
#include "platform/dir.h"

namespace archive {
namespace {

constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kFlagsAt = 6;
constexpr std::size_t kCompressedSizeAt = 18;
constexpr std::size_t kUncompressedSizeAt = 22;
constexpr std::size_t kNameLengthAt = 26;
constexpr std::size_t kExtraLengthAt = 28;
constexpr std::size_t kSignatureSize = 4;
constexpr unsigned char kLocalSignature[kSignatureSize] = {0x50, 0x4B, 0x03, 0x04};
// What may follow the last entry: a central directory header, or the end records of an
// archive whose directory is empty.
constexpr unsigned char kDirectorySignatures[][kSignatureSize] = {
    {0x50, 0x4B, 0x01, 0x02}, {0x50, 0x4B, 0x05, 0x06}, {0x50, 0x4B, 0x06, 0x06}};
constexpr std::uint16_t kSizesAfterData = 0x0008;
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFFu;
constexpr std::uint16_t kZip64Tag = 0x0001;

bool IsLocalHeader(const unsigned char* header) {
    return std::memcmp(header, kLocalSignature, sizeof kLocalSignature) == 0;
}

bool IsDirectoryStart(const unsigned char* header) {
    for (const auto& signature : kDirectorySignatures) {
        if (std::memcmp(header, signature, kSignatureSize) == 0) {
            return true;
        }
    }
    return false;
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

struct LocalWalk {
    bool Recognised = false;  // a local header at start
    std::int64_t Total = 0;
    std::uint64_t Entries = 0;
    bool SizesAfterData = false;    // some entry had flag bit 3
    bool ReachedDirectory = false;  // the walk ended at the central directory
};

LocalWalk WalkLocalHeaders(BlockReader& file, std::int64_t start) {
    LocalWalk walk;
    unsigned char header[kLocalHeaderSize];
    std::int64_t headerStart = start;
    if (!file.Seek(headerStart) || file.Read(header, sizeof header) < sizeof header ||
        !IsLocalHeader(header)) {
        return walk;
    }
    walk.Recognised = true;
    std::size_t got = sizeof header;
    while (!file.AtEnd() && IsLocalHeader(header)) {
        std::uint64_t compressed = Le32(header + kCompressedSizeAt);
        std::uint64_t uncompressed = Le32(header + kUncompressedSizeAt);
        const std::uint16_t nameLength = Le16(header + kNameLengthAt);
        const std::uint16_t extraLength = Le16(header + kExtraLengthAt);
        const std::int64_t extraStart = headerStart + kLocalHeaderSize + nameLength;
        if (compressed == kZip64Marker || uncompressed == kZip64Marker) {
            ApplyZip64Sizes(file, extraStart, extraLength, compressed, uncompressed);
        }
        walk.Total = AddClamped(walk.Total, uncompressed);
        ++walk.Entries;
        if ((Le16(header + kFlagsAt) & kSizesAfterData) != 0) {
            walk.SizesAfterData = true;
        }
        // Always past this header: every term is unsigned.
        headerStart = AddClamped(extraStart + extraLength, compressed);
        got = file.Seek(headerStart) ? file.Read(header, sizeof header) : 0;
        if (got < sizeof header) {
            break;
        }
    }
    walk.ReachedDirectory = got >= kSignatureSize && IsDirectoryStart(header);
    return walk;
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// The segment number of name when it is stem + ".zNN" (any case, two digits or more), else 0.
std::uint32_t SegmentNumber(const std::string& name, const std::string& stem) {
    if (name.size() < stem.size() + 4 || name[stem.size()] != '.' ||
        UpperAscii(name[stem.size() + 1]) != 'Z') {
        return 0;
    }
    for (std::size_t i = 0; i < stem.size(); ++i) {
        if (UpperAscii(name[i]) != UpperAscii(stem[i])) {
            return 0;
        }
    }
    std::uint64_t number = 0;
    for (std::size_t i = stem.size() + 2; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || number > 0xFFFFFFFFu) {
            return 0;
        }
        number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
    }
    return number <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(number) : 0;
}

// The segments name.z01 ... of the split set whose last file is path, in their order; one
// missing is left out. Only the names beside it are kept, whatever disk number the end
// record claims.
std::vector<ZipSegment> EarlierSegments(const std::string& path, std::uint32_t lastDisk) {
    const std::string directory = platform::DirectoryPart(path);
    const std::string name = platform::NamePart(path);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    std::vector<platform::DirEntry> entries;
    std::vector<std::pair<std::uint32_t, ZipSegment>> numbered;
    if (platform::ListDirectory(directory, entries)) {
        for (const auto& entry : entries) {
            const std::uint32_t number = entry.IsDirectory ? 0 : SegmentNumber(entry.Name, stem);
            if (number >= 1 && number <= lastDisk) {
                numbered.push_back({number, {directory + entry.Name, entry.Size}});
            }
        }
    }
    // Entries come in byte order of their names; of two names of one number the first counts.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ZipSegment> segments;
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        if (i == 0 || numbered[i].first != numbered[i - 1].first) {
            segments.push_back(std::move(numbered[i].second));
        }
    }
    return segments;
}

// The last file of a split set: packed counts every segment, unpacked comes from the central
// directory (or stays the walk's total when that cannot be read).
InspectResult InspectSplitSet(BlockReader& file, const std::string& path, const ZipEnd& end,
                              const LocalWalk& walk) {
    InspectResult result;
    result.Split = true;
    std::vector<ZipSegment> earlier = EarlierSegments(path, end.Disk);
    result.Packed = file.Size();
    for (const auto& segment : earlier) {
        result.Packed = AddClamped(result.Packed, static_cast<std::uint64_t>(segment.Size));
    }
    ZipSegments zip(file, std::move(earlier));
    std::int64_t total = 0;
    result.Unpacked = SumZipDirectory(zip, end, 0, 0, total) ? total : walk.Total;
    return result;
}

}  // namespace

InspectResult InspectZipOpen(BlockReader& file, const std::string& path, std::int64_t start) {
    InspectResult result;
    const LocalWalk walk = WalkLocalHeaders(file, start);
    ZipEnd end;
    if (!walk.Recognised) {
        // The last file of a split set need not begin with a local header.
        if (FindZipEnd(file, start, end) && end.Disk != 0) {
            return InspectSplitSet(file, path, end, walk);
        }
        return result;
    }
    result.Packed = file.Size();
    result.Unpacked = walk.Total;
    const bool needsDirectory = walk.SizesAfterData || !walk.ReachedDirectory;
    if (needsDirectory ? !FindZipEnd(file, start, end) : !ZipEndAtFileEnd(file, start, end)) {
        return result;
    }
    if (end.Disk != 0) {
        return InspectSplitSet(file, path, end, walk);
    }
    ZipSegments zip(file);
    std::int64_t total = 0;
    // A directory of fewer entries than the walk read is damaged; after an entry whose sizes
    // follow its data the walk may have counted headers inside that data.
    const std::uint64_t minimum = walk.SizesAfterData ? 1 : walk.Entries;
    if (needsDirectory && SumZipDirectory(zip, end, start, minimum, total)) {
        result.Unpacked = total;
    }
    return result;
}

InspectResult InspectZip(const std::string& path, std::int64_t start) {
    return OpenAndInspect(path,
                          [&](BlockReader& file) { return InspectZipOpen(file, path, start); });
}

}  // namespace archive
