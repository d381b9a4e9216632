// Whole-file helpers shared by the tests, over platform::File: a file's bytes (or
// "<missing>" / "<unreadable>"), and a file created with bytes (a failed write fails the
// test). Header-only; included from the source root as "tests/support/test_files.h".
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file.h"

namespace testfiles {

inline std::string ReadFile(const std::string& path) {
    platform::File file;
    if (file.Open(path, platform::OpenMode::kRead) != 0) {
        return "<missing>";
    }
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    if (file.ReadAt(0, bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size())) {
        return "<unreadable>";
    }
    return bytes;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    platform::File file;
    ASSERT_EQ(file.Open(path, platform::OpenMode::kCreate), 0);
    ASSERT_EQ(file.WriteAt(0, bytes.data(), bytes.size()), static_cast<std::int64_t>(bytes.size()));
}

}  // namespace testfiles
