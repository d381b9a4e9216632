// The catalog structure test.
#pragma once

#include <string>

namespace editor {

// True when path is an existing dBASE table whose first six fields are FILE, NAME,
// PACKED_LNG, REAL_LNG, REQUIRE, SUPPORT and whose last field is SPEC, with at most 15
// fields. Opens its own table and changes nothing on disk.
bool IsCatalogFile(const std::string& path);

}  // namespace editor
