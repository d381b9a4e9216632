// A private temporary directory for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "platform/dir.h"

namespace fixture {

class TempDir {
  public:
    TempDir() : path_(platform::CreatePrivateTempDirectory("zot_test")) {}
    ~TempDir() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory's path ending in "/", or "" when it could not be made.
    std::string Path() const { return path_.empty() ? "" : path_ + "/"; }

  private:
    std::string path_;
};

}  // namespace fixture
