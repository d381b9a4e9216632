// Directories and names of the host: searches, entry information, the current directory,
// and the few path operations both programs need. Nothing here throws.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DirEntry {
    std::string Name;  // as the file system spells it
    bool IsDirectory = false;
    std::int64_t Size = 0;     // bytes, for regular files; -1 when not known (kTypes)
    std::time_t Modified = 0;  // modification time
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
};

// What a listing tells of its entries. kFull: everything (one lookup per entry). kTypes:
// where the file system reports the type in the directory entry, a regular file or a
// directory is known by it and not looked up, so its size is -1 (a file) and its time,
// device and inode are 0; entries of unreported type and links are looked up as with kFull.
enum class ListDetail { kFull, kTypes };

// An open directory, the handle walks go down by: each subdirectory is opened relative to
// its parent, so that a walk's depth is not bounded by the host's longest path. Move-only;
// closed by its destructor. Listing does not change the handle, so one handle can be listed
// again, also from several threads.
class Directory {
  public:
    Directory() = default;
    ~Directory();
    Directory(Directory&& other) noexcept;
    Directory& operator=(Directory&& other) noexcept;
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    // Opens path ("" is the current directory), links followed; returns 0 or errno.
    [[nodiscard]] int Open(const std::string& path);
    // Opens the entry name of parent, links followed; returns 0 or errno.
    [[nodiscard]] int OpenChild(const Directory& parent, const std::string& name);
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // Identity of the open directory (device and inode).
    std::uint64_t Device() const { return device_; }
    std::uint64_t Inode() const { return inode_; }

    // Entries as ListDirectory gives them.
    [[nodiscard]] bool List(std::vector<DirEntry>& entries, int* error = nullptr,
                            ListDetail detail = ListDetail::kFull) const;

  private:
    int Adopt(int fd);

    int fd_ = -1;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

// Entries of directory path ("" is the current directory), "." and ".." excluded, regular
// files and directories only (symbolic links are followed; FIFOs, devices, sockets and
// dangling links are left out), in byte order of their names. Returns false with errno in
// *error when the directory cannot be read. Paths of any length are taken (also those and
// the paths of StatEntry, PathExists and File::Open).
bool ListDirectory(const std::string& path, std::vector<DirEntry>& entries, int* error = nullptr,
                   ListDetail detail = ListDetail::kFull);

// Information on one path (links followed); nullopt when it does not exist or is neither a
// regular file nor a directory.
std::optional<DirEntry> StatEntry(const std::string& path);

// True when any entry of that name exists, of any kind (a dangling link counts).
bool PathExists(const std::string& path);

// True when both paths name the same existing file (device and inode).
bool SameFile(const std::string& a, const std::string& b);

// Current directory, absolute, without a trailing "/" unless it is "/". Empty on failure.
std::string CurrentDirectory();
// Changes the current directory; returns 0 or errno.
int ChangeDirectory(const std::string& path);

// The absolute form of path: the current directory put in front of a relative path, "."
// and ".." resolved lexically, repeated "/" removed. Case is kept.
std::string AbsolutePath(const std::string& path);

// Directory part of path, up to and including its last "/" ("" when there is none).
std::string DirectoryPart(const std::string& path);
// File name part of path, after its last "/".
std::string NamePart(const std::string& path);

// If a file named stem + an extension differing from extension only in letter case exists
// beside stem, returns that name; otherwise stem + extension. ("games" + ".DBF" finds an
// existing "games.dbf".)
std::string WithExtension(const std::string& stem, const std::string& extension);

// Renames from over to (atomic replacement); returns 0 or errno.
int RenameFile(const std::string& from, const std::string& to);
// Removes a file; returns 0 or errno.
int RemoveFile(const std::string& path);
// Removes an empty directory; returns 0 or errno.
int RemoveDirectory(const std::string& path);

// Creates a new, empty file exclusively in directory (ending in "/" or ""), named stem + "."
// + a unique suffix, mode 0600; returns its path, or "" with errno in *error. A work file
// that will replace another file should take that file's mode (fchmod) before the rename.
std::string CreateWorkFile(const std::string& directory, const std::string& stem,
                           int* error = nullptr);
// Creates a private directory under the system's temporary directory; "" on failure.
std::string CreatePrivateTempDirectory(const std::string& stem);

// Memory the system reports as available, in KB (0 when unknown).
std::uint64_t AvailableMemoryKb();

// Text of an errno value.
std::string ErrorText(int error);

}  // namespace platform
