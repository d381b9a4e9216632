// Files of the host: an owned descriptor with positioned reads and writes.
// Every call retries on EINTR and reports failure as an errno value, never by throwing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class OpenMode {
    kRead,            // existing file, read only
    kReadWrite,       // existing file, read and write
    kCreate,          // create or truncate, read and write
    kCreateExclusive  // create a new file; fails with EEXIST if any entry of that name exists
};

class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens path; returns 0 or the errno value. Regular files only: a directory, FIFO or
    // device is refused (EISDIR / ENXIO) so that opening it can never hang.
    // Paths of any length are taken (see PathAnchor).
    [[nodiscard]] int Open(const std::string& path, OpenMode mode);
    // Opens name relative to the open directory directoryDescriptor (Directory::Descriptor),
    // as Open does; the way to entries a walk found below a path longer than the host takes.
    [[nodiscard]] int OpenAt(int directoryDescriptor, const std::string& name, OpenMode mode);
    // Closes; returns 0 or the errno value of close().
    int Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Reads up to size bytes at offset; returns the count read (short at end of file) or -1
    // with Error() set.
    [[nodiscard]] std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t size);
    // Writes all size bytes at offset; returns the count written (short on a full disk) or -1.
    [[nodiscard]] std::int64_t WriteAt(std::int64_t offset, const void* buffer, std::size_t size);
    // Size of the open file, or -1.
    [[nodiscard]] std::int64_t Size();
    // Size the file had when it was opened (known without another system call).
    std::int64_t SizeAtOpen() const { return sizeAtOpen_; }
    [[nodiscard]] int Truncate(std::int64_t size);
    [[nodiscard]] int Sync();
    // errno of the last failed call on this file.
    int Error() const { return error_; }
    int Descriptor() const { return fd_; }

  private:
    int fd_ = -1;
    int error_ = 0;
    std::int64_t sizeAtOpen_ = 0;
};

// Test hook: when set to n > 0, the n-th WriteAt from now on (counting every File) writes
// nothing and fails with ENOSPC, as on a full disk; 0 turns it off. The environment
// variable ZOT_FAIL_WRITE_AFTER=n sets it at start-up, for end-to-end fault tests.
void FailWriteAfter(long count);

}  // namespace platform
