/*
 * Turns the text of the go-to box into a number with an optional sign, and that into a record
 * number within the catalog.
 */
#include "editor/commands/goto/goto_number.h"

#include <algorithm>

#include "text/text.h"

namespace editor {

std::optional<RecordNumberAnswer> ParseRecordNumber(std::string_view answer) {
    const std::string t = RemoveSpaces(answer);
    RecordNumberAnswer result;
    std::size_t i = 0;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        result.Sign = t[0];
        i = 1;
    }
    if (i == t.size()) return std::nullopt;
    std::uint64_t number = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        // Held at UINT32_MAX after each digit, so long input cannot overflow; GoToTarget then
        // brings it to the first or last record.
        number = std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(t[i] - '0'),
                                         UINT32_MAX);
    }
    if (number == 0) return std::nullopt;
    result.Number = static_cast<std::uint32_t>(number);
    return result;
}

std::uint32_t GoToTarget(const RecordNumberAnswer& answer, std::uint32_t current,
                         std::uint32_t count) {
    const std::uint64_t n = answer.Number;
    std::uint64_t target = n;
    if (answer.Sign == '+') {
        target = static_cast<std::uint64_t>(current) + n;
    } else if (answer.Sign == '-') {
        // Compared first because the subtraction is unsigned: from record 8, -10 gives 1 and -3
        // gives 5.
        target = n >= current ? 1 : current - n;
    }
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(target, 1, std::max(count, 1u)));
}

}  // namespace editor
