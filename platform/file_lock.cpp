#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock::~FileLock() {
    Unlock();
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(other.fd_), device_(other.device_), inode_(other.inode_) {
    other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Unlock();
        fd_ = other.fd_;
        device_ = other.device_;
        inode_ = other.inode_;
        other.fd_ = -1;
    }
    return *this;
}

int FileLock::Lock(const std::string& path) {
    if (Covers(path)) {
        return 0;
    }
    // Read only, so that a read-only catalog can be locked too; O_NONBLOCK keeps a FIFO
    // from hanging the open; O_CLOEXEC keeps the lock out of child programs.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno == EAGAIN ? EWOULDBLOCK : errno;
        ::close(fd);
        return error;
    }
    Unlock();
    fd_ = fd;
    device_ = static_cast<std::uint64_t>(info.st_dev);
    inode_ = static_cast<std::uint64_t>(info.st_ino);
    return 0;
}

void FileLock::Unlock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor of the open file ends the lock
        fd_ = -1;
    }
}

bool FileLock::Covers(const std::string& path) const {
    if (fd_ < 0) {
        return false;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_dev) == device_ &&
           static_cast<std::uint64_t>(info.st_ino) == inode_;
}

}  // namespace platform
