/*
 * Runs handlers for set key flags. Flags are tested row by row as the table is walked, so a
 * handler or a clearing row affects later rows, and one call may run several handlers.
 */
#include "editor/keys/key_table.h"

namespace keys {

bool AnyKeySet(std::span<const KeyRow> table) {
    for (const KeyRow& row : table) {
        if (KeySet(row.First) || KeySet(row.Second)) {
            return true;
        }
    }
    return false;
}

void RunKeyTable(std::span<const KeyRow> table) {
    for (const KeyRow& row : table) {
        if (!KeySet(row.First) && !KeySet(row.Second)) {
            continue;
        }
        row.Handler();
        if (row.Then == After::kClearFlags) {
            ClearKey(row.First);
            ClearKey(row.Second);
        } else if (row.Then == After::kClearAllKeys) {
            ClearAllKeys();
        }
    }
}

}  // namespace keys
