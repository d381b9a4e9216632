// Ctrl+S: the key box, and the sort of the open catalog file by FILE or NAME.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/commands/sort/sort_rewrite.h"

struct DbfTable;

namespace editor {

// The box that asks for the key: 1 for FILE, 2 for NAME, 0 on Esc. Restores the screen.
int ChooseSortKey();

enum class SortResult {
    kSorted,    // the catalog is rewritten in the new order
    kNoMemory,  // too little memory; nothing changed
    kFailed,    // a file operation failed; the catalog is unchanged
};

struct SortOutcome {
    SortResult Result = SortResult::kSorted;
    int Error = 0;                    // errno or DbfStatus of the failure
    std::uint32_t CurrentRecord = 0;  // the new number of the record that was current
};

// Sorts the catalog open in table (at catalogPath) by field keyField (1 or 2), ascending in
// byte order. The order and run files live in a private temporary directory, removed
// afterwards; the rewrite target is workStem + a unique suffix beside the catalog.
// currentRecord is the number of the current record (0 when none): the outcome gives its new
// number. On kSorted table holds the new catalog; otherwise table stays open on the
// unchanged catalog.
SortOutcome SortCatalogFile(std::unique_ptr<DbfTable>& table, const std::string& catalogPath,
                            const std::string& workStem, int keyField, std::uint32_t currentRecord,
                            void (*progress)(), std::size_t imageLimit = kSortImageLimit);

}  // namespace editor
