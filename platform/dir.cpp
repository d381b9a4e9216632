/*
 * Wraps the directory and file calls of the system for the rest of the program, mostly turning
 * failures into errno values, empty strings or false. A Directory owns one open descriptor, and
 * its listing and the opening of children work relative to that descriptor rather than to a path.
 * The path functions go through PathAnchor where they open or examine something, while renaming,
 * removing and changing directory hand the path straight to the system. Listings hold only regular
 * files and directories, with links followed, sorted by name.
 */
#include "platform/dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/path_anchor.h"

namespace platform {
namespace {

DirEntry EntryFromStat(const std::string& name, const struct stat& info) {
    DirEntry entry;
    entry.Name = name;
    entry.IsDirectory = S_ISDIR(info.st_mode);
    // A directory's st_size says nothing about its contents, so it is reported as 0.
    entry.Size = entry.IsDirectory ? 0 : info.st_size;
    entry.Modified = info.st_mtime;
    entry.Device = info.st_dev;
    entry.Inode = info.st_ino;
    return entry;
}

bool IsListable(const struct stat& info) {
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

char LowerAscii(char c) {
    // Only A..Z change ('A' 65 + 32 = 'a' 97); bytes of UTF-8 characters stay as they are,
    // whatever the locale.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// A new descriptor of the directory name relative to directory; -1 with errno on failure.
int OpenDirectoryAt(int directory, const char* name) {
    int fd = -1;
    do {
        // O_DIRECTORY makes anything but a directory fail at the open, and O_CLOEXEC keeps the
        // descriptor out of programs started by exec. An open interrupted by a signal is tried
        // again.
        fd = ::openat(directory, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// stat (flags 0) or lstat (AT_SYMLINK_NOFOLLOW) of a path of any length.
bool StatPath(const std::string& path, struct stat& info, int flags = 0) {
    PathAnchor anchor;
    return anchor.Anchor(path) == 0 &&
           ::fstatat(anchor.Directory(), anchor.Rest(), &info, flags) == 0;
}

}  // namespace

Directory::~Directory() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Directory::Directory(Directory&& other) noexcept
    : fd_(other.fd_), device_(other.device_), inode_(other.inode_) {
    // Ownership moves: without this both objects would close the same descriptor number, which by
    // then might belong to another file.
    other.fd_ = -1;
}

Directory& Directory::operator=(Directory&& other) noexcept {
    // Moving an object onto itself would otherwise close its descriptor and then lose it.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        device_ = other.device_;
        inode_ = other.inode_;
        other.fd_ = -1;
    }
    return *this;
}

// Takes ownership of fd in every case: it is kept, or closed when fstat fails. The descriptor held
// before is closed first, so after a failure here the object holds none.
int Directory::Adopt(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved before close, which may set errno itself.
        const int error = errno;
        ::close(fd);
        return error;
    }
    fd_ = fd;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return 0;
}

int Directory::Open(const std::string& path) {
    PathAnchor anchor;
    // An empty path means the current directory, which lets WithExtension pass on the empty
    // DirectoryPart of a bare name.
    if (const int error = anchor.Anchor(path.empty() ? "." : path); error != 0) {
        return error;
    }
    return Adopt(OpenDirectoryAt(anchor.Directory(), anchor.Rest()));
}

int Directory::OpenChild(const Directory& parent, const std::string& name) {
    // The child is opened before Adopt closes anything, so parent may be this same object, for
    // stepping down one level. The lookup starts from the open descriptor, so it still works after
    // the parent has been renamed.
    return Adopt(OpenDirectoryAt(parent.fd_, name.c_str()));
}

bool Directory::List(std::vector<DirEntry>& entries, int* error, ListDetail detail) const {
    entries.clear();
    // A descriptor of its own for the listing: closedir closes it, and its read position is
    // not shared with other listings of this directory.
    const int listFd = OpenDirectoryAt(fd_, ".");
    DIR* stream = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (stream == nullptr) {
        // errno has to be read before the close below. The descriptor is still ours here, because
        // fdopendir takes it over only on success.
        if (error != nullptr) *error = errno;
        if (listFd >= 0) ::close(listFd);
        return false;
    }
    while (const struct dirent* item = ::readdir(stream)) {
        const char* name = item->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        // The quick way: the type comes from the directory record, without a stat for each file.
        // Size -1 marks a file size that was not looked up, and time, device and inode are not
        // filled in.
        if (detail == ListDetail::kTypes && (item->d_type == DT_REG || item->d_type == DT_DIR)) {
            DirEntry entry;
            entry.Name = name;
            entry.IsDirectory = item->d_type == DT_DIR;
            entry.Size = entry.IsDirectory ? 0 : -1;
            entries.push_back(std::move(entry));
            continue;
        }
        // Links, and entries whose type the file system does not report, go on to the stat below,
        // since only that tells what they are.
        if (detail == ListDetail::kTypes && item->d_type != DT_LNK && item->d_type != DT_UNKNOWN) {
            continue;  // a FIFO, device or socket
        }
        struct stat info {};
        // Flags 0 follows links, so a link is listed under its own name with its target's type and
        // size. A dangling link, or a file removed since it was read, is left out without failing
        // the listing.
        if (::fstatat(listFd, name, &info, 0) != 0 || !IsListable(info)) continue;
        entries.push_back(EntryFromStat(name, info));
    }
    ::closedir(stream);
    // readdir promises no order; sorting by byte value gives the same list every time, with "B"
    // before "a".
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.Name < b.Name; });
    if (error != nullptr) *error = 0;
    return true;
}

bool ListDirectory(const std::string& path, std::vector<DirEntry>& entries, int* error,
                   ListDetail detail) {
    Directory directory;
    if (const int failure = directory.Open(path); failure != 0) {
        // Emptied here too, so a failed open never leaves the caller with an earlier listing.
        entries.clear();
        if (error != nullptr) *error = failure;
        return false;
    }
    return directory.List(entries, error, detail);
}

std::optional<DirEntry> StatEntry(const std::string& path) {
    struct stat info {};
    if (!StatPath(path, info) || !IsListable(info)) return std::nullopt;
    return EntryFromStat(NamePart(path), info);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    // The link itself is examined, so a dangling link counts as existing: its name is taken.
    return StatPath(path, info, AT_SYMLINK_NOFOLLOW);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (!StatPath(a, first) || !StatPath(b, second)) return false;
    // An inode number is unique only within its device, so both must match. Links are followed,
    // and two hard links to one file are the same file.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string CurrentDirectory() {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means only that the buffer is too small, so it doubles (4096, 8192, ...); any
        // other error, such as a current directory that was removed, gives "".
        if (errno != ERANGE) return "";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

int ChangeDirectory(const std::string& path) {
    return ::chdir(path.c_str()) == 0 ? 0 : errno;
}

// Works on the text alone: nothing has to exist, and links are not resolved, so ".." drops the
// part before it even if that is a link. "/a/./b/../c/" becomes "/a/c", and ".." at the root is
// ignored.
std::string AbsolutePath(const std::string& path) {
    std::string full = (!path.empty() && path[0] == '/') ? path : CurrentDirectory() + "/" + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const auto& part : parts)
        result += "/" + part;
    return result.empty() ? "/" : result;
}

std::string DirectoryPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    // Keeps the slash, so that DirectoryPart + NamePart is the path again: "a/b.c" splits into
    // "a/" and "b.c".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithExtension(const std::string& stem, const std::string& extension) {
    std::string wanted = stem + extension;
    // The exact spelling wins and saves the listing.
    if (PathExists(wanted)) return wanted;
    const std::string directory = DirectoryPart(stem);
    const std::string base = NamePart(stem);
    std::vector<DirEntry> entries;
    if (ListDirectory(directory, entries)) {
        for (const auto& entry : entries) {
            // The base must match exactly and only the extension may differ in case: for "Main"
            // and ".pas", "Main.PAS" fits and "MAIN.PAS" does not. Of several matches the first in
            // byte order is taken.
            if (entry.Name.size() == base.size() + extension.size() &&
                entry.Name.compare(0, base.size(), base) == 0 &&
                EqualNoCase(entry.Name.substr(base.size()), extension)) {
                return directory + entry.Name;
            }
        }
    }
    // Still the wanted name when nothing matches, so the caller can create it or report it; the
    // result need not exist.
    return wanted;
}

int RenameFile(const std::string& from, const std::string& to) {
    // An existing file at the target is replaced in one step. A target on another file system
    // fails with EXDEV; nothing is copied.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int RemoveDirectory(const std::string& path) {
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

std::string CreateWorkFile(const std::string& directory, const std::string& stem, int* error) {
    // The directory goes in front as it stands, so it must be empty or end in "/", as
    // DirectoryPart returns it.
    std::string pattern = directory + stem + ".XXXXXX";
    // mkstemp writes the chosen letters over the X's and creates the file, so the name is already
    // taken on return. The empty file stays, and the caller has to rename or remove it.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        if (error != nullptr) *error = errno;
        return "";
    }
    ::close(fd);
    if (error != nullptr) *error = 0;
    return pattern;
}

std::string CreatePrivateTempDirectory(const std::string& stem) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + stem + ".XXXXXX";
    // mkdtemp creates the directory with access for its owner only; removing it is up to the
    // caller.
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
}

std::uint64_t AvailableMemoryKb() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    while (meminfo >> key >> value >> unit) {
        // The value is already in kB. The loop also ends at the first line that does not fit the
        // name, number, unit pattern, and then the page count below is used.
        if (key == "MemAvailable:") return value;
    }
    long pages = ::sysconf(_SC_AVPHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // 1000 free pages of 4096 bytes give 4000. 0 means that the amount is unknown.
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize / 1024 : 0;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace platform
