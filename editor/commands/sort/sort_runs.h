// The run files of a sort larger than one run, in a private work directory.
//
// A run file holds, per record, two lines: the key, then the record number in decimal, in
// ascending key order. Every key of one sort has the same length, so a key line is read by
// its length and may hold any byte. Level 0 holds the runs 1.qmx, 2.qmx, ...; each level
// adds one leading underscore (_1.qmx, then __1.qmx).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/commands/sort/sort_order.h"

namespace editor {

// workDir + level underscores + number + ".qmx" (workDir ends in "/").
std::string RunFileName(const std::string& workDir, int level, std::uint32_t number);

// Writes nodes as run file path (created exclusively). Returns 0 or errno.
[[nodiscard]] int WriteRunFile(const std::string& path, const std::vector<SortNode>& nodes);

// Merges runs a and b into a new run file out: the smaller key first, on equal keys the
// record of b. Returns 0 or errno (EIO for a malformed run).
[[nodiscard]] int MergeRunFiles(const std::string& a, const std::string& b, const std::string& out,
                                std::size_t keyLength);

// One merge pass over the runs 1..runs of level: runs 1 and 2 give run 1 of level + 1,
// runs 3 and 4 run 2, and so on; an odd last run is renamed to the next free number of
// level + 1; the runs of level are removed. outputRuns gets the number of runs of
// level + 1. progress (may be null) runs before the pass and after each merge.
[[nodiscard]] int MergePass(const std::string& workDir, int level, std::uint32_t runs,
                            std::size_t keyLength, void (*progress)(), std::uint32_t& outputRuns);

// The record numbers of run file path, in order. Returns 0 or errno.
[[nodiscard]] int ReadRunOrder(const std::string& path, std::size_t keyLength,
                               std::vector<std::uint32_t>& order);

}  // namespace editor
