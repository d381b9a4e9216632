// The answer of the go-to box: an absolute record number or a move relative to the
// current record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace editor {

struct RecordNumberAnswer {
    char Sign = 0;             // '+', '-' or 0 for an absolute number
    std::uint32_t Number = 0;  // at least 1
};

// Spaces removed, then an optional sign followed by decimal digits and nothing else, not
// zero. nullopt for any other text (empty, "+", "12a", "1-2", "0", "-0").
std::optional<RecordNumberAnswer> ParseRecordNumber(std::string_view answer);

// The record an edit-mode go-to reaches from current in a catalog of count records
// (count >= 1): absolute numbers and relative moves stop at 1 and count.
std::uint32_t GoToTarget(const RecordNumberAnswer& answer, std::uint32_t current,
                         std::uint32_t count);

}  // namespace editor
