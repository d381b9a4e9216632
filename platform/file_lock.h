// An advisory lock on a file (flock), held while the object lives: one process at a time
// may hold it. The lock belongs to the file, not its name: a file renamed over the locked
// one is a new, unlocked file.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks the file at path without waiting; a lock held before is given up only once the
    // new one is taken. Returns 0, EWOULDBLOCK when another process holds the file's lock,
    // or the errno value of the open.
    [[nodiscard]] int Lock(const std::string& path);
    void Unlock();
    bool IsLocked() const { return fd_ >= 0; }
    // True when the lock is held on the very file now at path.
    bool Covers(const std::string& path) const;

  private:
    int fd_ = -1;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

}  // namespace platform
