// The two RAR block formats (1.5 to 4.x, and 5.0) and the volume naming they share, as the
// RAR reader (rar.cpp) puts them together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/block_reader.h"

namespace archive {

constexpr std::size_t kRar4MarkerSize = 7;
constexpr std::size_t kRar5MarkerSize = 8;

// What the start of a RAR archive says.
struct RarStart {
    bool Volume = false;      // one volume of a set
    bool PartNaming = false;  // its volumes may be named name.partN.rar
};

// RAR 1.5 to 4.x: the marker and archive header at start. False when they are not there.
bool ReadRar4Start(BlockReader& file, std::int64_t start, RarStart& info);
// Sum of the unpacked sizes of the files that begin in one RAR 1.5 to 4.x file from start.
std::int64_t WalkRar4(BlockReader& file, std::int64_t start);

// RAR 5.0: the marker and main archive header at start. False when they are not there, their
// check value is wrong, or the headers are encrypted (sizes cannot be read then).
bool ReadRar5Start(BlockReader& file, std::int64_t start, RarStart& info);
// Sum of the unpacked sizes of the files that begin in one RAR 5.0 file from start.
std::int64_t WalkRar5(BlockReader& file, std::int64_t start);

// Either walk, by the marker at start; 0 for anything else.
std::int64_t WalkAnyRar(BlockReader& file, std::int64_t start);

// A part of a set named by parts: stem + ".part" + digits + ".rar", without regard to case.
// True with the stem and the number when name has that form.
bool ParsePartName(const std::string& name, std::string& stem, std::uint64_t& number);

struct RarPart {
    std::string Name;
    std::int64_t Size = 0;
    std::uint64_t Number = 0;
};
// The parts of stem in directory, by number (names of the same number in byte order).
std::vector<RarPart> ListParts(const std::string& directory, const std::string& stem);

}  // namespace archive
