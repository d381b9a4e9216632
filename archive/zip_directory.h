// The ZIP central directory: its end record, found from the end of the file, and the sum of
// the uncompressed sizes it lists.
//
// End of central directory record (little-endian, 22 bytes and a comment):
//   0 signature 50 4B 05 06        10 entries in the whole directory (16)
//   4 number of this disk (16)     12 directory size (32)
//   6 disk where the directory     16 directory offset (32)
//     starts (16)                  20 comment length (16), then the comment (up to 65,535)
//   8 entries on this disk (16)
// ZIP64 locator (20 bytes just before that record): 0 signature 50 4B 06 07, 8 position of the
// ZIP64 end record (64), 16 number of disks (32). ZIP64 end record: 0 signature 50 4B 06 06,
// 16 number of this disk (32), 32 entries in the whole directory (64), 40 directory size (64).
// Central directory header (46 bytes, then name, extra field and comment):
//   0 signature 50 4B 01 02   24 uncompressed size (32)   30 extra field length (16)
//  20 compressed size (32)    28 file name length (16)    32 comment length (16)
// An uncompressed size of FFFFFFFFh is the first field of the ZIP64 extra field (tag 0001h).
//
// The directory ends where the end records begin, so its start is found from its size alone:
// this holds whatever was put before the archive (a program) and over all segments of a
// split set taken one after another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/block_reader.h"

namespace archive {

struct ZipEnd {
    std::int64_t Position = 0;  // of the record that ends the directory, within the last file
    std::uint32_t Disk = 0;     // number of this disk: 0 unless the last segment of a split set
    std::uint64_t Entries = 0;
    std::uint64_t DirectorySize = 0;
};

// The end record found by scanning back from the end of file over a comment of up to 65,535
// bytes, never before start; the ZIP64 end record is honoured when its locator is there.
bool FindZipEnd(BlockReader& file, std::int64_t start, ZipEnd& end);
// The same, for an end record without a comment only (the last 22 bytes of the file): the
// cheap look taken after a walk that read every entry.
bool ZipEndAtFileEnd(BlockReader& file, std::int64_t start, ZipEnd& end);

// One segment of a split set before its last file.
struct ZipSegment {
    std::string Path;
    std::int64_t Size = 0;
};

// The segments of an archive read as one run of bytes: earlier segments, then the open last
// file. A plain archive is its last file alone.
class ZipSegments {
  public:
    explicit ZipSegments(BlockReader& last, std::vector<ZipSegment> earlier = {});
    // Where the last file's byte 0 lies in the run.
    std::int64_t LastStart() const { return lastStart_; }
    // Reads up to size bytes at position of the run; returns the count delivered.
    std::size_t ReadAt(std::int64_t position, unsigned char* out, std::size_t size);

  private:
    BlockReader& last_;
    std::vector<ZipSegment> earlier_;
    std::int64_t lastStart_ = 0;
    BlockReader segment_;
    std::size_t openSegment_ = 0;  // index + 1 of the segment open in segment_, 0 for none
};

// Sum of the uncompressed sizes of the directory that end closes, each entry counted once.
// False when the directory is damaged: a header without its signature, a size that leaves
// its bounds, another number of entries than the end record says, fewer than minimumEntries,
// or a start before lowest (a position of the run).
bool SumZipDirectory(ZipSegments& zip, const ZipEnd& end, std::int64_t lowest,
                     std::uint64_t minimumEntries, std::int64_t& total);

}  // namespace archive
