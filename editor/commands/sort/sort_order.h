// The order of a sort: keys of the records, the exchange sort, and the sort of a whole
// catalog in memory (up to 2000 records) or through run files merged pairwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// Records sorted in memory at once: the whole catalog, or one run of a larger one.
inline constexpr std::uint32_t kSortRunLength = 2000;
// Longest sort key: the first 60 bytes of the field as stored.
inline constexpr std::size_t kSortKeyLength = 60;

// The keys of records 1..Count(), all of KeyLength bytes, stored one after another.
struct SortKeys {
    std::size_t KeyLength = 0;
    std::string Bytes;

    std::uint32_t Count() const {
        return KeyLength == 0 ? 0 : static_cast<std::uint32_t>(Bytes.size() / KeyLength);
    }
    // Key of record n (1-based).
    std::string_view Key(std::uint32_t n) const {
        return std::string_view(Bytes).substr((n - 1) * KeyLength, KeyLength);
    }
};

// A key and the number of the record it came from.
struct SortNode {
    std::string Key;
    std::uint32_t Record = 0;
};

// The exchange sort: for each i and each j after it, nodes i and j are swapped (key and
// record together) unless key i is less than key j (TextLess). The result is ascending;
// equal keys end in the order this procedure gives, which is part of the result.
void ExchangeSort(std::vector<SortNode>& nodes);

// The record numbers of keys in the new order. Up to kSortRunLength keys are sorted in
// memory. More go into runs of kSortRunLength records in workDir (1.qmx, 2.qmx, ...), which
// are merged pairwise, level by level, until one run is left (see sort_runs.h); the run
// files are removed. progress (may be null) runs at each step of the work.
// Returns 0 or the errno value of a failed file operation.
[[nodiscard]] int SortOrder(const SortKeys& keys, const std::string& workDir,
                            std::vector<std::uint32_t>& order, void (*progress)());

}  // namespace editor
