// Paths of any length: the host refuses a path longer than its longest path (PATH_MAX) as a
// whole, but takes it in stretches, each opened relative to the directory before it.
#pragma once

#include <fcntl.h>

#include <string>

namespace platform {

// A directory descriptor and the rest of a path relative to it. A path the host takes as it
// is stays whole, relative to the current directory (AT_FDCWD); a longer one is anchored at
// the directory reached by its leading stretches, so that every *at call on (directory,
// rest) reaches what the whole path names.
class PathAnchor {
  public:
    PathAnchor() = default;
    ~PathAnchor();
    PathAnchor(const PathAnchor&) = delete;
    PathAnchor& operator=(const PathAnchor&) = delete;

    // Anchors path; returns 0 or the errno value of opening a leading stretch.
    [[nodiscard]] int Anchor(const std::string& path);
    int Directory() const { return directory_; }
    const char* Rest() const { return rest_.c_str(); }

  private:
    int directory_ = AT_FDCWD;
    bool owned_ = false;
    std::string rest_;
};

}  // namespace platform
