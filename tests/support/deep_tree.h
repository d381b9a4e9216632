// A directory tree deeper than the host's longest path, made name by name relative to each
// directory handle (no whole path of it can be opened). Header-only; included from the
// source root as "tests/support/deep_tree.h".
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace testfiles {

// Makes levels nested directories under root, each named by nameLength copies of one letter
// ('a', 'b', ...), and writes each (name, bytes) of files into the deepest. Returns the
// path of the deepest relative to root, ending in "/", or "" on a failure.
inline std::string MakeDeepTree(const std::string& root, int levels, std::size_t nameLength,
                                const std::vector<std::pair<std::string, std::string>>& files) {
    int directory = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string relative;
    for (int level = 0; level < levels && directory >= 0; ++level) {
        const std::string name(nameLength, static_cast<char>('a' + level % 26));
        const bool made = ::mkdirat(directory, name.c_str(), 0755) == 0;
        const int next =
            made ? ::openat(directory, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(directory);
        directory = next;
        relative += name + "/";
    }
    if (directory < 0) {
        return "";
    }
    bool written = true;
    for (const auto& [name, bytes] : files) {
        const int file =
            ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        written = written && file >= 0 &&
                  ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (file >= 0) ::close(file);
    }
    ::close(directory);
    return written ? relative : "";
}

}  // namespace testfiles
