/*
 * Serves reads from one in-memory block and goes to the file only when the requested range is not
 * wholly inside it. Read clips each request to the size taken at Open, then copies from the block,
 * reads directly into the caller's memory, or has Fill reload the block. The end of each read is
 * kept so that the next Fill can judge the gap.
 */
#include "archive/block_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace archive {

// Resets all state but the allocated block, so one reader can open volume after volume.
int BlockReader::Open(const std::string& path) {
    blockLength_ = 0;
    blockStart_ = 0;
    position_ = 0;
    size_ = 0;
    window_ = kBlockSize;
    readEnd_ = -1;
    if (int error = file_.Open(path, platform::OpenMode::kRead); error != 0) {
        return error;
    }
    size_ = file_.SizeAtOpen();
    return 0;
}

bool BlockReader::Seek(std::int64_t position) {
    if (position < 0) {
        return false;
    }
    position_ = position;
    return true;
}

// Read calls this with position below size_ and wanted from 1 to kBlockSize, so length is positive
// and fits the block.
bool BlockReader::Fill(std::int64_t position, std::size_t wanted) {
    if (!block_) {
        block_.reset(new unsigned char[kBlockSize]);
    }
    if (readEnd_ >= 0) {
        // After a read ending at 1000 with a window of 64, 24 bytes at 1010 skip 10 and double it
        // to 128; at 5000 they skip 4000 and it drops to 64. A step backwards is negative and also
        // gives 64.
        const std::int64_t skipped = position - readEnd_;
        window_ = skipped >= 0 && skipped <= static_cast<std::int64_t>(wanted)
                      ? std::min(window_ * 2, kBlockSize)
                      : kHeaderWindow;
    }
    blockStart_ = position;
    // Cleared before the read, so a failed one leaves no stale bytes counted as valid.
    blockLength_ = 0;
    // Never past the end, so that the read of a small file is one call.
    const auto length = static_cast<std::size_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(std::max(window_, wanted)), size_ - position));
    const std::int64_t count = file_.ReadAt(position, block_.get(), length);
    if (count <= 0) {
        return false;
    }
    blockLength_ = static_cast<std::size_t>(count);
    return true;
}

std::size_t BlockReader::Read(void* out, std::size_t size) {
    if (!file_.IsOpen() || size == 0 || position_ >= size_) {
        return 0;
    }
    const auto wanted = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(size), size_ - position_));
    auto* target = static_cast<unsigned char*>(out);
    const std::int64_t end = position_ + static_cast<std::int64_t>(wanted);
    // A range only partly in the block counts as outside and is loaded again from position_.
    const bool inside = blockLength_ > 0 && position_ >= blockStart_ &&
                        end <= blockStart_ + static_cast<std::int64_t>(blockLength_);
    std::size_t delivered = 0;
    if (inside) {
        delivered = wanted;
        std::memcpy(target, block_.get() + (position_ - blockStart_), wanted);
    } else if (wanted > kBlockSize) {
        // Larger than a block: straight from the file, the buffer stays as it is.
        const std::int64_t count = file_.ReadAt(position_, target, wanted);
        delivered = count > 0 ? static_cast<std::size_t>(count) : 0;
    } else if (Fill(position_, wanted)) {
        delivered = std::min(wanted, blockLength_);
        std::memcpy(target, block_.get(), delivered);
    }
    position_ += static_cast<std::int64_t>(delivered);
    readEnd_ = position_;
    return delivered;
}

}  // namespace archive
