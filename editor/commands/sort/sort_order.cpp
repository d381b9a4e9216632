#include "editor/commands/sort/sort_order.h"

#include <algorithm>
#include <numeric>

#include "editor/commands/sort/sort_runs.h"
#include "platform/dir.h"
#include "text/text.h"

namespace editor {

namespace {

void Step(void (*progress)()) {
    if (progress != nullptr) {
        progress();
    }
}

// The exchange sort on ranks: rank[k] < rank[l] exactly when key k is less than key l, so
// the swaps, and with them the order of equal keys, are those of the sort on the keys.
// Each pass i carries the smallest rank seen so far (the last of equal ones, since ties
// swap) and leaves every rank it replaced where the replacing rank stood.
// progress (may be null) runs after pass passOfNote.
void ExchangeSortRanks(std::vector<std::uint32_t>& rank, std::vector<std::uint32_t>& item,
                       void (*progress)(), std::size_t passOfNote) {
    const std::size_t m = rank.size();
    for (std::size_t i = 0; i < m; ++i) {
        std::uint32_t heldRank = rank[i];
        std::uint32_t heldItem = item[i];
        for (std::size_t j = i + 1; j < m; ++j) {
            if (rank[j] <= heldRank) {
                std::swap(rank[j], heldRank);
                std::swap(item[j], heldItem);
            }
        }
        rank[i] = heldRank;
        item[i] = heldItem;
        if (progress != nullptr && i + 1 == passOfNote) {
            progress();
        }
    }
}

// Ranks of keys(0..m-1): equal keys share a rank, a smaller key has a smaller rank.
template <typename KeyAt>
std::vector<std::uint32_t> RanksOf(std::size_t m, KeyAt keyAt) {
    std::vector<std::uint32_t> byKey(m);
    std::iota(byKey.begin(), byKey.end(), 0u);
    std::sort(byKey.begin(), byKey.end(),
              [&](std::uint32_t a, std::uint32_t b) { return TextLess(keyAt(a), keyAt(b)); });
    std::vector<std::uint32_t> rank(m);
    std::uint32_t current = 0;
    for (std::size_t k = 0; k < m; ++k) {
        if (k > 0 && TextLess(keyAt(byKey[k - 1]), keyAt(byKey[k]))) {
            ++current;
        }
        rank[byKey[k]] = current;
    }
    return rank;
}

// Sorts records first..first+m-1 of keys by the exchange sort; their numbers in the new
// order go to records. progress steps after the pass m / 3, as the run formation shows it.
void SortRun(const SortKeys& keys, std::uint32_t first, std::uint32_t m,
             std::vector<std::uint32_t>& records, void (*progress)()) {
    std::vector<std::uint32_t> rank =
        RanksOf(m, [&](std::uint32_t k) { return keys.Key(first + k); });
    records.resize(m);
    std::iota(records.begin(), records.end(), first);
    ExchangeSortRanks(rank, records, progress, m / 3);
}

}  // namespace

void ExchangeSort(std::vector<SortNode>& nodes) {
    std::vector<std::uint32_t> rank =
        RanksOf(nodes.size(), [&](std::uint32_t k) -> std::string_view { return nodes[k].Key; });
    std::vector<std::uint32_t> item(nodes.size());
    std::iota(item.begin(), item.end(), 0u);
    ExchangeSortRanks(rank, item, nullptr, 0);
    std::vector<SortNode> sorted;
    sorted.reserve(nodes.size());
    for (std::uint32_t k : item) {
        sorted.push_back(std::move(nodes[k]));
    }
    nodes = std::move(sorted);
}

int SortOrder(const SortKeys& keys, const std::string& workDir, std::vector<std::uint32_t>& order,
              void (*progress)()) {
    const std::uint32_t n = keys.Count();
    order.clear();
    if (n <= kSortRunLength) {
        Step(progress);
        SortRun(keys, 1, n, order, nullptr);
        Step(progress);
        return 0;
    }

    // Runs of level 0.
    std::uint32_t runs = 0;
    std::vector<std::uint32_t> records;
    std::vector<SortNode> nodes;
    for (std::uint32_t first = 1; first <= n; first += kSortRunLength) {
        ++runs;
        Step(progress);
        const std::uint32_t m = std::min(kSortRunLength, n - first + 1);
        SortRun(keys, first, m, records, progress);
        Step(progress);
        nodes.resize(m);
        for (std::uint32_t k = 0; k < m; ++k) {
            nodes[k].Key.assign(keys.Key(records[k]));
            nodes[k].Record = records[k];
        }
        if (const int error = WriteRunFile(RunFileName(workDir, 0, runs), nodes); error != 0) {
            return error;
        }
    }
    nodes = {};
    records = {};

    int level = 0;
    while (runs > 1) {
        std::uint32_t next = 0;
        if (const int error = MergePass(workDir, level, runs, keys.KeyLength, progress, next);
            error != 0) {
            return error;
        }
        ++level;
        runs = next;
    }
    const std::string last = RunFileName(workDir, level, 1);
    const int error = ReadRunOrder(last, keys.KeyLength, order);
    (void)platform::RemoveFile(last);
    Step(progress);
    return error;
}

}  // namespace editor
