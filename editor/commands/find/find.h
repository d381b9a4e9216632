// Finding a record by a text in its first two fields (FILE and NAME).
#pragma once

#include <cstdint>
#include <string_view>

namespace editor {

// Whether search (already in upper case) occurs in the upper-case form of text.
bool HoldsText(std::string_view text, std::string_view search);

// Searches the records after CurrentRecord, then from record 1, for SearchText in the first
// or the second field; the current record is examined only when it is the last one. Returns
// the number of the first match, or 0 (the table is then on CurrentRecord again). The table
// is moved by the search.
std::uint32_t SearchForward();

}  // namespace editor
