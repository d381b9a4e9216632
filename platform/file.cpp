/*
 * Wraps one descriptor of a regular file and moves bytes at explicit offsets, so no read or write
 * depends on a file position. Open turns a path into a directory descriptor and a remaining name
 * and passes both to OpenAt, which opens the file and checks its type. An fd_ of -1 means closed,
 * and failures leave their errno value in error_. The write countdown is shared by all File
 * objects of the process.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/path_anchor.h"

namespace platform {
namespace {

// Stays 0, which is off, when the variable is unset or does not start with a number.
long failWriteCountdown = [] {
    const char* value = std::getenv("ZOT_FAIL_WRITE_AFTER");
    return value != nullptr ? std::strtol(value, nullptr, 10) : 0L;
}();

}  // namespace

void FailWriteAfter(long count) {
    failWriteCountdown = count;
}

File::~File() {
    Close();
}

File::File(File&& other) noexcept
    : fd_(other.fd_), error_(other.error_), sizeAtOpen_(other.sizeAtOpen_) {
    // Ownership moves with the descriptor; without this both destructors would close the same
    // number.
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    // A self-move without this test would close the descriptor and end with fd_ at -1.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        error_ = other.error_;
        sizeAtOpen_ = other.sizeAtOpen_;
        other.fd_ = -1;
    }
    return *this;
}

int File::Open(const std::string& path, OpenMode mode) {
    Close();
    PathAnchor anchor;
    if (const int error = anchor.Anchor(path); error != 0) {
        error_ = error;
        return error_;
    }
    return OpenAt(anchor.Directory(), anchor.Rest(), mode);
}

int File::OpenAt(int directoryDescriptor, const std::string& name, OpenMode mode) {
    Close();
    // O_CLOEXEC keeps the descriptor out of programs started later; O_NOCTTY stops a terminal at
    // this name from becoming the controlling one before the type check refuses it.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (mode) {
        case OpenMode::kRead:
            flags |= O_RDONLY;
            break;
        case OpenMode::kReadWrite:
            flags |= O_RDWR;
            break;
        case OpenMode::kCreate:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        case OpenMode::kCreateExclusive:
            flags |= O_RDWR | O_CREAT | O_EXCL;
            break;
    }
    int fd;
    do {
        fd = ::openat(directoryDescriptor, name.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error_ = errno;
        return error_;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        return error_;
    }
    // O_NONBLOCK guarded the open itself against FIFOs; reads and writes of regular files
    // ignore it, so it stays set.
    fd_ = fd;
    error_ = 0;
    sizeAtOpen_ = info.st_size;
    return 0;
}

int File::Close() {
    if (fd_ < 0) return 0;
    int result = ::close(fd_);
    // Cleared whatever close returned: on Linux the number is free even after EINTR, and a second
    // close could hit a descriptor opened since by another thread.
    fd_ = -1;
    if (result != 0 && errno != EINTR) {
        error_ = errno;
        return error_;
    }
    return 0;
}

std::int64_t File::ReadAt(std::int64_t offset, void* buffer, std::size_t size) {
    if (fd_ < 0) {
        error_ = EBADF;
        return -1;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    // Goes round again only after EINTR.
    while (done < size) {
        ssize_t n = ::pread(fd_, out + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            // Bytes already read take precedence over the error, so the caller gets a short count
            // and finds the cause in Error().
            return done > 0 ? static_cast<std::int64_t>(done) : -1;
        }
        done += static_cast<std::size_t>(n);
        // Only regular files are opened, and for them a short read means the end of the
        // file: asking again would cost a system call to learn nothing.
        if (n == 0 || done < size) break;
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t File::WriteAt(std::int64_t offset, const void* buffer, std::size_t size) {
    if (fd_ < 0) {
        error_ = EBADF;
        return -1;
    }
    // With a count of 3, two calls write normally and the third returns 0; the counter then rests
    // at 0 and later writes proceed.
    if (failWriteCountdown > 0 && --failWriteCountdown == 0) {
        error_ = ENOSPC;
        return 0;
    }
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    // A short write is continued, unlike a short read: after 3000 of 8192 bytes the next call asks
    // for 5192 at offset + 3000. Callers must compare the result with size, since an error here
    // ends in a short count, possibly 0.
    while (done < size) {
        ssize_t n = ::pwrite(fd_, in + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            break;
        }
        // Without this a write that makes no progress would loop forever.
        if (n == 0) {
            error_ = ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t File::Size() {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        error_ = fd_ < 0 ? EBADF : errno;
        return -1;
    }
    return info.st_size;
}

int File::Truncate(std::int64_t size) {
    int result;
    do {
        result = ::ftruncate(fd_, size);
    } while (result != 0 && errno == EINTR);
    if (result != 0) error_ = errno;
    return result != 0 ? errno : 0;
}

int File::Sync() {
    if (::fsync(fd_) != 0) {
        error_ = errno;
        return error_;
    }
    return 0;
}

}  // namespace platform
