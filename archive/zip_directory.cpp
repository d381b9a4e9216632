/*
 * Finds the end record of a ZIP archive and adds up the uncompressed sizes its central directory
 * declares. The end search fills a ZipEnd, taking the numbers from the ZIP64 end record when one
 * is found, and that ZipEnd then tells the summing step where the directory stops and how long it
 * is. The directory is read through ZipSegments, which joins the files of a split set into one run
 * of byte positions. A total is handed out only when the whole directory agrees with its end
 * record.
 */
#include "archive/zip_directory.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "archive/little_endian.h"
#include "archive/readers.h"

namespace archive {
namespace {

constexpr std::size_t kEndSize = 22;
constexpr std::size_t kMaxComment = 65535;
constexpr std::size_t kEndDiskAt = 4;
constexpr std::size_t kEndEntriesAt = 10;
constexpr std::size_t kEndDirectorySizeAt = 12;
constexpr std::size_t kEndCommentLengthAt = 20;
constexpr std::size_t kLocatorSize = 20;
constexpr std::size_t kLocatorRecordAt = 8;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kZip64DiskAt = 16;
constexpr std::size_t kZip64EntriesAt = 32;
constexpr std::size_t kZip64DirectorySizeAt = 40;
constexpr std::size_t kHeaderSize = 46;
constexpr std::size_t kUncompressedSizeAt = 24;
constexpr std::size_t kNameLengthAt = 28;
constexpr std::size_t kExtraLengthAt = 30;
constexpr std::size_t kCommentLengthAt = 32;
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFFu;
constexpr std::uint16_t kZip64Tag = 0x0001;
constexpr std::uint32_t kNoDiskNumber = 0xFFFF;

constexpr unsigned char kEndSignature[4] = {0x50, 0x4B, 0x05, 0x06};
constexpr unsigned char kLocatorSignature[4] = {0x50, 0x4B, 0x06, 0x07};
constexpr unsigned char kZip64EndSignature[4] = {0x50, 0x4B, 0x06, 0x06};
constexpr unsigned char kHeaderSignature[4] = {0x50, 0x4B, 0x01, 0x02};

bool HasSignature(const unsigned char* bytes, const unsigned char* signature) {
    return std::memcmp(bytes, signature, 4) == 0;
}

bool ReadAt(BlockReader& file, std::int64_t position, unsigned char* out, std::size_t size) {
    return file.Seek(position) && file.Read(out, size) == size;
}

// The ZIP64 end record that the locator before position names; the record normally lies just
// before the locator, else where the locator says (counted from start or from 0). False when
// there is none.
bool ApplyZip64End(BlockReader& file, std::int64_t start, ZipEnd& end) {
    // On entry end.Position is where the ordinary end record begins; the locator has to lie
    // directly before it.
    const std::int64_t locatorAt = end.Position - static_cast<std::int64_t>(kLocatorSize);
    unsigned char locator[kLocatorSize];
    if (locatorAt < start || !ReadAt(file, locatorAt, locator, sizeof locator) ||
        !HasSignature(locator, kLocatorSignature)) {
        return false;
    }
    // Held at the largest signed value, so an absurd offset stays positive and the range check
    // below rejects it.
    const std::int64_t declared = AddClamped(0, Le64(locator + kLocatorRecordAt));
    // Tried in this order. With the locator at 1000 the first candidate is 944. A longer record
    // begins earlier than that, and only the declared offset can find it.
    const std::int64_t candidates[] = {locatorAt - static_cast<std::int64_t>(kZip64EndSize),
                                       declared, AddClamped(declared, start)};
    for (const std::int64_t at : candidates) {
        unsigned char record[kZip64EndSize];
        // The record has to lie wholly between start and the locator.
        if (at >= start && at <= locatorAt - static_cast<std::int64_t>(kZip64EndSize) &&
            ReadAt(file, at, record, sizeof record) && HasSignature(record, kZip64EndSignature)) {
            // Position moves to the ZIP64 record because the directory ends there, not at the
            // ordinary end record; SumZipDirectory counts back from this position.
            end.Position = at;
            end.Disk = Le32(record + kZip64DiskAt);
            end.Entries = Le64(record + kZip64EntriesAt);
            end.DirectorySize = Le64(record + kZip64DirectorySizeAt);
            return true;
        }
    }
    return false;
}

void TakeEnd(BlockReader& file, std::int64_t start, std::int64_t position,
             const unsigned char* record, ZipEnd& end) {
    // Has to be set before ApplyZip64End runs, which looks for the locator relative to it. The
    // fields read here stand unless a ZIP64 record replaces them.
    end.Position = position;
    end.Disk = Le16(record + kEndDiskAt);
    end.Entries = Le16(record + kEndEntriesAt);
    end.DirectorySize = Le32(record + kEndDirectorySizeAt);
    // FFFFh says the ZIP64 end record holds the number; without that record it tells nothing.
    if (!ApplyZip64End(file, start, end) && end.Disk == kNoDiskNumber) {
        end.Disk = 0;
    }
}

// The ZIP64 extra field's uncompressed size, when the extra field has one.
bool Zip64Uncompressed(const unsigned char* extra, std::size_t length, std::uint64_t& size) {
    std::size_t at = 0;
    while (at + 4 <= length) {
        const std::uint16_t tag = Le16(extra + at);
        const std::uint16_t dataSize = Le16(extra + at + 2);
        // A block that claims more bytes than are left ends the search, which also keeps the reads
        // below inside the buffer.
        if (at + 4 + dataSize > length) {
            return false;
        }
        if (tag == kZip64Tag) {
            if (dataSize < 8) {
                return false;
            }
            // The uncompressed size is the first value in the block whenever its 32-bit field
            // holds the marker, and the caller asks only in that case.
            size = Le64(extra + at + 4);
            return true;
        }
        at += 4 + dataSize;
    }
    return false;
}

}  // namespace

bool FindZipEnd(BlockReader& file, std::int64_t start, ZipEnd& end) {
    const std::int64_t available = file.Size() - start;
    if (available < static_cast<std::int64_t>(kEndSize)) {
        return false;
    }
    // The comment length is a 16-bit field, so a record whose comment reaches the end begins at
    // most 22 + 65535 = 65557 bytes before it.
    const auto length = static_cast<std::size_t>(
        std::min<std::int64_t>(available, static_cast<std::int64_t>(kEndSize + kMaxComment)));
    const std::int64_t tailStart = file.Size() - static_cast<std::int64_t>(length);
    std::vector<unsigned char> tail(length);
    if (!ReadAt(file, tailStart, tail.data(), length)) {
        return false;
    }
    // The record nearest the end whose comment reaches the end exactly; else the nearest whose
    // comment fits (some writers leave bytes after it).
    std::int64_t fitting = -1;
    // The test runs before the decrement, so the unsigned index visits 0 and does not wrap inside
    // the body. A tail of 100 bytes is searched from 78 down to 0.
    for (std::size_t at = length - kEndSize + 1; at-- > 0;) {
        if (!HasSignature(tail.data() + at, kEndSignature)) {
            continue;
        }
        const std::size_t comment = Le16(tail.data() + at + kEndCommentLengthAt);
        // In a tail of 100 bytes, a record at 68 with a 10-byte comment ends at exactly 100 and is
        // taken at once; with a 5-byte comment it ends at 95 and is only remembered, while the
        // search goes on for an exact one.
        if (at + kEndSize + comment == length) {
            TakeEnd(file, start, tailStart + static_cast<std::int64_t>(at), tail.data() + at, end);
            return true;
        }
        if (fitting < 0 && at + kEndSize + comment <= length) {
            fitting = static_cast<std::int64_t>(at);
        }
    }
    if (fitting < 0) {
        return false;
    }
    const auto at = static_cast<std::size_t>(fitting);
    TakeEnd(file, start, tailStart + fitting, tail.data() + at, end);
    return true;
}

// Reads just the last 22 bytes, so it finds only a record without a comment. When it returns
// false, end is unchanged.
bool ZipEndAtFileEnd(BlockReader& file, std::int64_t start, ZipEnd& end) {
    const std::int64_t position = file.Size() - static_cast<std::int64_t>(kEndSize);
    unsigned char record[kEndSize];
    if (position < start || !ReadAt(file, position, record, sizeof record) ||
        !HasSignature(record, kEndSignature) || Le16(record + kEndCommentLengthAt) != 0) {
        return false;
    }
    TakeEnd(file, start, position, record, end);
    return true;
}

ZipSegments::ZipSegments(BlockReader& last, std::vector<ZipSegment> earlier)
    : last_(last), earlier_(std::move(earlier)) {
    // The last segment begins where the earlier ones end: sizes of 100 and 50 put it at position
    // 150.
    for (const auto& segment : earlier_) {
        lastStart_ = AddClamped(lastStart_, static_cast<std::uint64_t>(segment.Size));
    }
}

// Position counts through all segments as if they were one file, and a read may cross their
// borders. With segments of 100 and 50 bytes, 30 bytes from position 90 are 10 from the first and
// 20 from the second. A result below size means that the rest could not be read.
std::size_t ZipSegments::ReadAt(std::int64_t position, unsigned char* out, std::size_t size) {
    std::size_t delivered = 0;
    std::int64_t segmentStart = 0;
    for (std::size_t index = 0; index < earlier_.size() && delivered < size; ++index) {
        const std::int64_t segmentEnd = segmentStart + earlier_[index].Size;
        if (position < segmentEnd) {
            // openSegment_ is the index plus one, with 0 for none open. It keeps a segment open
            // between calls, so reading header after header does not reopen the file; after a
            // failed open the next call tries again.
            if (openSegment_ != index + 1) {
                openSegment_ = segment_.Open(earlier_[index].Path) == 0 ? index + 1 : 0;
            }
            const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(
                static_cast<std::int64_t>(size - delivered), segmentEnd - position));
            if (openSegment_ == 0 || !segment_.Seek(position - segmentStart) ||
                segment_.Read(out + delivered, wanted) != wanted) {
                // Stops here instead of going on to the next segment, so the bytes delivered have
                // no gap.
                return delivered;
            }
            delivered += wanted;
            position += static_cast<std::int64_t>(wanted);
        }
        segmentStart = segmentEnd;
    }
    if (delivered < size && position >= lastStart_ && last_.Seek(position - lastStart_)) {
        delivered += last_.Read(out + delivered, size - delivered);
    }
    return delivered;
}

bool SumZipDirectory(ZipSegments& zip, const ZipEnd& end, std::int64_t lowest,
                     std::uint64_t minimumEntries, std::int64_t& total) {
    // The directory is taken to end where the end record begins, and its start is found from its
    // size: an end at 1000 and a size of 200 give 800. The offset declared in the end record is
    // not used.
    const std::int64_t directoryEnd = zip.LastStart() + end.Position;
    // The first test has to come first: a negative difference would turn into a huge unsigned
    // number and let any size pass.
    if (directoryEnd < lowest ||
        end.DirectorySize > static_cast<std::uint64_t>(directoryEnd - lowest) ||
        end.Entries < minimumEntries) {
        return false;
    }
    std::int64_t at = directoryEnd - static_cast<std::int64_t>(end.DirectorySize);
    std::uint64_t entries = 0;
    std::int64_t sum = 0;
    std::vector<unsigned char> extra;
    while (at < directoryEnd) {
        unsigned char header[kHeaderSize];
        if (zip.ReadAt(at, header, sizeof header) != sizeof header ||
            !HasSignature(header, kHeaderSignature)) {
            return false;
        }
        const std::size_t nameLength = Le16(header + kNameLengthAt);
        const std::size_t extraLength = Le16(header + kExtraLengthAt);
        std::uint64_t uncompressed = Le32(header + kUncompressedSizeAt);
        // The real size is in the extra field, which is read only for such entries. Without it the
        // sum would be wrong, so the whole directory is refused.
        if (uncompressed == kZip64Marker) {
            extra.resize(extraLength);
            const std::int64_t extraAt = at + static_cast<std::int64_t>(kHeaderSize + nameLength);
            if (zip.ReadAt(extraAt, extra.data(), extraLength) != extraLength ||
                !Zip64Uncompressed(extra.data(), extraLength, uncompressed)) {
                return false;
            }
        }
        sum = AddClamped(sum, uncompressed);
        ++entries;
        // Moves on by at least 46 bytes, so the loop ends even when all three lengths are zero.
        at += static_cast<std::int64_t>(kHeaderSize + nameLength + extraLength +
                                        Le16(header + kCommentLengthAt));
    }
    // A last header whose variable parts run past the end leaves at beyond directoryEnd and fails
    // here, as does a differing entry count. The caller's total is then untouched. An empty
    // directory with a count of zero succeeds with a total of 0.
    if (at != directoryEnd || entries != end.Entries) {
        return false;
    }
    total = sum;
    return true;
}

}  // namespace archive
