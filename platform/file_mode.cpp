#include "platform/file_mode.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

int TakeFileMode(const std::string& path, File& target) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno;
    while (::fchmod(target.Descriptor(), info.st_mode & 07777) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace platform
