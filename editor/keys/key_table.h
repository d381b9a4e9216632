// Keys bound to handlers in tables: a mode or zone lists its keys in their fixed order, and
// moving a key means editing one row.
#pragma once

#include <span>

#include "editor/keys/key_flags.h"

namespace keys {

// What a row does with the key flags after its handler has run. The command keys are not
// cleared at the start of a turn, so their rows clear them.
enum class After {
    kKeep,
    kClearFlags,    // the row's flags
    kClearAllKeys,  // every flag
};

// One row of a key table: the handler runs when the key's flag (or the second key's) is set.
struct KeyRow {
    constexpr KeyRow(KeyIndex key, void (*run)(), After then = After::kKeep)
        : First(key), Second(key), Handler(run), Then(then) {}
    constexpr KeyRow(KeyIndex key, KeyIndex orKey, void (*run)(), After then = After::kKeep)
        : First(key), Second(orKey), Handler(run), Then(then) {}

    KeyIndex First;
    KeyIndex Second;
    void (*Handler)();
    After Then;
};

// Whether the flag of any row is set.
bool AnyKeySet(std::span<const KeyRow> table);

// Every row whose flag is set runs its handler, top to bottom, and sees the flags as the rows
// above left them.
void RunKeyTable(std::span<const KeyRow> table);

}  // namespace keys
