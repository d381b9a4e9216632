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

namespace platform {
namespace {

DirEntry EntryFromStat(const std::string& name, const struct stat& info) {
    DirEntry entry;
    entry.name = name;
    entry.isDirectory = S_ISDIR(info.st_mode);
    entry.size = entry.isDirectory ? 0 : info.st_size;
    entry.modified = info.st_mtime;
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    return entry;
}

bool IsListable(const struct stat& info) {
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace

bool ListDirectory(const std::string& path, std::vector<DirEntry>& entries, int* error,
                   ListDetail detail) {
    entries.clear();
    const std::string directory = path.empty() ? "." : path;
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        if (error != nullptr) *error = errno;
        return false;
    }
    DIR* stream = ::fdopendir(dirFd);
    if (stream == nullptr) {
        if (error != nullptr) *error = errno;
        ::close(dirFd);
        return false;
    }
    while (const struct dirent* item = ::readdir(stream)) {
        const char* name = item->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (detail == ListDetail::kTypes && item->d_type == DT_REG) {
            DirEntry entry;
            entry.name = name;
            entry.size = -1;
            entries.push_back(std::move(entry));
            continue;
        }
        if (detail == ListDetail::kTypes && item->d_type != DT_DIR && item->d_type != DT_LNK &&
            item->d_type != DT_UNKNOWN) {
            continue;  // a FIFO, device or socket
        }
        struct stat info {};
        if (::fstatat(dirFd, name, &info, 0) != 0 || !IsListable(info)) continue;
        entries.push_back(EntryFromStat(name, info));
    }
    ::closedir(stream);
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    if (error != nullptr) *error = 0;
    return true;
}

std::optional<DirEntry> StatEntry(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !IsListable(info)) return std::nullopt;
    return EntryFromStat(NamePart(path), info);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string CurrentDirectory() {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

int ChangeDirectory(const std::string& path) {
    return ::chdir(path.c_str()) == 0 ? 0 : errno;
}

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
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithExtension(const std::string& stem, const std::string& extension) {
    std::string wanted = stem + extension;
    if (PathExists(wanted)) return wanted;
    const std::string directory = DirectoryPart(stem);
    const std::string base = NamePart(stem);
    std::vector<DirEntry> entries;
    if (ListDirectory(directory, entries)) {
        for (const auto& entry : entries) {
            if (entry.name.size() == base.size() + extension.size() &&
                entry.name.compare(0, base.size(), base) == 0 &&
                EqualNoCase(entry.name.substr(base.size()), extension)) {
                return directory + entry.name;
            }
        }
    }
    return wanted;
}

int RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int RemoveDirectory(const std::string& path) {
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

std::string CreateWorkFile(const std::string& directory, const std::string& stem, int* error) {
    std::string pattern = directory + stem + ".XXXXXX";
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
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
}

std::uint64_t AvailableMemoryKb() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    while (meminfo >> key >> value >> unit) {
        if (key == "MemAvailable:") return value;
    }
    long pages = ::sysconf(_SC_AVPHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize / 1024 : 0;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace platform
