#include "platform/path_anchor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace platform {
namespace {

#ifdef O_PATH
constexpr int kStretchFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;  // needs search permission only
#else
constexpr int kStretchFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

}  // namespace

PathAnchor::~PathAnchor() {
    if (owned_) {
        ::close(directory_);
    }
}

int PathAnchor::Anchor(const std::string& path) {
    if (owned_) {
        ::close(directory_);
        owned_ = false;
    }
    directory_ = AT_FDCWD;
    std::size_t from = 0;
    // A stretch ends at a "/" and is shorter than PATH_MAX; "/a" and "a/b" are taken as the
    // host would take them, relative to the directory reached so far.
    while (path.size() - from >= PATH_MAX) {
        const std::size_t slash = path.rfind('/', from + PATH_MAX - 1);
        if (slash == std::string::npos || slash <= from) {
            return ENAMETOOLONG;  // one name longer than the longest path
        }
        const std::string stretch = path.substr(from, slash - from);
        int next = -1;
        do {
            next = ::openat(directory_, stretch.c_str(), kStretchFlags);
        } while (next < 0 && errno == EINTR);
        if (next < 0) {
            return errno;
        }
        if (owned_) {
            ::close(directory_);
        }
        directory_ = next;
        owned_ = true;
        from = slash + 1;
    }
    rest_ = from > 0 && from == path.size() ? "." : path.substr(from);
    return 0;
}

}  // namespace platform
