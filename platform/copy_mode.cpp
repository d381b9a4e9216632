#include "platform/copy_mode.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

int GiveCopyMode(const std::string& original, File& target) {
    // umask can only be read by setting it; the program is single-threaded.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    mode_t bits = 0666;
    if (::stat(original.c_str(), &info) == 0) bits = info.st_mode & 0777;
    bits &= ~mask;
    while (::fchmod(target.Descriptor(), bits) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace platform
