#include "platform/file_mode.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

namespace {

// The mode of the file at path (links followed) in mode; false when it cannot be examined.
bool ReadMode(const std::string& path, mode_t& mode) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    mode = info.st_mode;
    return true;
}

// Sets the permission bits of target; returns 0 or the errno value.
int ChangeMode(File& target, mode_t bits) {
    while (::fchmod(target.Descriptor(), bits) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace

int TakeFileMode(const std::string& path, File& target) {
    mode_t mode = 0;
    if (!ReadMode(path, mode)) return errno;
    return ChangeMode(target, mode & 07777);
}

int GiveCopyMode(const std::string& original, File& target) {
    // umask can only be read by setting it; the program is single-threaded.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0;
    const mode_t bits = ReadMode(original, mode) ? mode & 0777 : 0666;
    return ChangeMode(target, bits & ~mask);
}

}  // namespace platform
