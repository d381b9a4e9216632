#include "archive/block_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace archive {

int BlockReader::Open(const std::string& path) {
    blockLength_ = 0;
    blockStart_ = 0;
    position_ = 0;
    size_ = 0;
    if (int error = file_.Open(path, platform::OpenMode::kRead); error != 0) return error;
    size_ = file_.Size();
    if (size_ < 0) {
        int error = file_.Error() != 0 ? file_.Error() : EIO;
        file_.Close();
        size_ = 0;
        return error;
    }
    return 0;
}

bool BlockReader::Seek(std::int64_t position) {
    if (position < 0) return false;
    position_ = position;
    return true;
}

bool BlockReader::Fill(std::int64_t position) {
    if (block_.empty()) block_.resize(kBlockSize);
    blockStart_ = position;
    blockLength_ = 0;
    std::int64_t count = file_.ReadAt(position, block_.data(), block_.size());
    if (count <= 0) return false;
    blockLength_ = static_cast<std::size_t>(count);
    return true;
}

std::size_t BlockReader::Read(void* out, std::size_t size) {
    if (!file_.IsOpen() || size == 0 || position_ >= size_) return 0;
    const std::int64_t wanted =
        std::min<std::int64_t>(static_cast<std::int64_t>(size), size_ - position_);
    auto* target = static_cast<unsigned char*>(out);
    std::size_t delivered = 0;
    if (wanted > static_cast<std::int64_t>(kBlockSize)) {
        // Larger than a block: straight from the file, the buffer stays as it is.
        std::int64_t count = file_.ReadAt(position_, target, static_cast<std::size_t>(wanted));
        delivered = count > 0 ? static_cast<std::size_t>(count) : 0;
    } else {
        const std::int64_t end = position_ + wanted;
        const bool inside = blockLength_ > 0 && position_ >= blockStart_ &&
                            end <= blockStart_ + static_cast<std::int64_t>(blockLength_);
        if (inside || Fill(position_)) {
            const std::size_t offset = static_cast<std::size_t>(position_ - blockStart_);
            delivered = std::min(static_cast<std::size_t>(wanted), blockLength_ - offset);
            std::memcpy(target, block_.data() + offset, delivered);
        }
    }
    position_ += static_cast<std::int64_t>(delivered);
    return delivered;
}

}  // namespace archive
