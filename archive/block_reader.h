// A read-only, buffered reader over one file, for walking archive headers.
//
// Reads go through a buffer of up to one block (64 KiB). A seek inside the buffer costs
// nothing; a read outside it refills the buffer from the new position, and the size of that
// read follows the distance between the headers: the first read takes a whole block (all of
// a small archive, in one read); a read that skipped more data than it asks for (headers far
// apart) takes just a window around the header; reads that skipped less (headers close
// together) double the window, up to a block. The position follows the DOS rules the readers rely
// on: a read at p that delivers k bytes leaves the position at p + k, also past the end of the file
// (where k is 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file.h"

namespace archive {

class BlockReader {
  public:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    // The read around one header far from the last: a header's fixed part and name.
    static constexpr std::size_t kHeaderWindow = 64;

    BlockReader() = default;
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    // Opens path for reading, position 0; returns 0 or the errno value.
    [[nodiscard]] int Open(const std::string& path);
    bool IsOpen() const { return file_.IsOpen(); }
    // Size of the file when it was opened.
    std::int64_t Size() const { return size_; }

    std::int64_t Position() const { return position_; }
    // Any position from 0 on; false (position unchanged) for a negative one.
    bool Seek(std::int64_t position);
    bool AtEnd() const { return position_ == Size(); }

    // Reads up to size bytes at the position into out and advances by the count delivered.
    std::size_t Read(void* out, std::size_t size);

  private:
    bool Fill(std::int64_t position, std::size_t wanted);

    platform::File file_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    std::unique_ptr<unsigned char[]> block_;  // allocated at the first read, not cleared
    std::int64_t blockStart_ = 0;             // file position of block_[0]
    std::size_t blockLength_ = 0;             // valid bytes in block_
    std::size_t window_ = kBlockSize;         // size of the next fill
    std::int64_t readEnd_ = -1;               // where the last read ended; -1 before any
};

}  // namespace archive
