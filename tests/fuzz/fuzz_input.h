// A scratch directory of the fuzz process and the file that holds the current input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dir.h"
#include "platform/file.h"

namespace fuzz {

class ScratchDirectory {
  public:
    ScratchDirectory() : path_(platform::CreatePrivateTempDirectory("zot_fuzz")) {
        if (path_.empty()) {
            std::abort();  // nothing can be fuzzed without a place for the input file
        }
        if (path_.back() != '/') {
            path_ += '/';
        }
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

inline const ScratchDirectory& Scratch() {
    static const ScratchDirectory directory;
    return directory;
}

// Writes bytes into the scratch file name (replacing what was there); returns its path.
inline std::string WriteInput(const std::string& name, const void* bytes, std::size_t size) {
    const std::string path = Scratch().Path() + name;
    platform::File file;
    if (file.Open(path, platform::OpenMode::kCreate) != 0 ||
        file.WriteAt(0, bytes, size) != static_cast<std::int64_t>(size)) {
        std::abort();
    }
    return path;
}

// Whole contents of a file ("" when it cannot be read).
inline std::string ReadWhole(const std::string& path) {
    platform::File file;
    if (file.Open(path, platform::OpenMode::kRead) != 0) {
        return {};
    }
    const std::int64_t size = file.Size();
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    const std::int64_t got = file.ReadAt(0, bytes.data(), bytes.size());
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

// Stops the run as a finding: the fuzzer reports it with the input that caused it.
[[noreturn]] inline void Fail() {
    __builtin_trap();
}

}  // namespace fuzz
