// The sort exactly as documented, step by step, for comparison with the editor's sort: the
// exchange sort on the keys themselves, runs of 2000 and the pairwise merge in memory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "text/text.h"

namespace sorttest {

using Node = std::pair<std::string, std::uint32_t>;
using Run = std::vector<Node>;

inline void ReferenceExchangeSort(Run& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (std::size_t j = i + 1; j < nodes.size(); ++j) {
            if (!TextLess(nodes[i].first, nodes[j].first)) {
                std::swap(nodes[i], nodes[j]);
            }
        }
    }
}

inline Run ReferenceMerge(const Run& a, const Run& b) {
    Run out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (TextLess(a[i].first, b[j].first)) {
            out.push_back(a[i++]);
        } else {
            out.push_back(b[j++]);
        }
    }
    out.insert(out.end(), a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
    out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(j), b.end());
    return out;
}

// Record numbers of keys (keys[k] belongs to record k + 1) in the documented order.
inline std::vector<std::uint32_t> ReferenceOrder(const std::vector<std::string>& keys) {
    std::vector<Run> runs;
    for (std::size_t first = 0; first < keys.size() || (first == 0 && keys.empty());
         first += 2000) {
        Run run;
        for (std::size_t k = first; k < keys.size() && k < first + 2000; ++k) {
            run.emplace_back(keys[k], static_cast<std::uint32_t>(k + 1));
        }
        ReferenceExchangeSort(run);
        runs.push_back(std::move(run));
        if (keys.empty()) {
            break;
        }
    }
    while (runs.size() > 1) {
        std::vector<Run> next;
        for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
            next.push_back(ReferenceMerge(runs[r], runs[r + 1]));
        }
        if (runs.size() % 2 == 1) {
            next.push_back(std::move(runs.back()));
        }
        runs = std::move(next);
    }
    std::vector<std::uint32_t> order;
    for (const Node& node : runs.front()) {
        order.push_back(node.second);
    }
    return order;
}

}  // namespace sorttest
