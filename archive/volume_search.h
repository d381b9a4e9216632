// The volume search shared by the ARJ and RAR readers.
#pragma once

#include <cstdint>
#include <string>

#include "archive/archive.h"
#include "archive/block_reader.h"

namespace archive {

// Adds up what the headers of one open volume declare, reading from start; returns the sum.
using VolumeWalk = std::int64_t (*)(BlockReader& volume, std::int64_t start);

// Treats path as one volume of a set: split becomes true; every entry beside it whose name,
// without regard to case, is the same base name followed by a dot and anything (GAME.ARJ,
// GAME.A01, game.txt for GAME.ARJ) adds its directory size to packed, whatever it holds;
// then walk runs on that entry (path itself from start, the others from 0) and adds to
// unpacked. Entries are taken in byte order of their names.
void SearchVolumes(const std::string& path, std::int64_t start, VolumeWalk walk,
                   InspectResult& result);

}  // namespace archive
