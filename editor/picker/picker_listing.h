// The picker's listing of one directory: its subdirectories, then the files that match the
// masks, each group in byte order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace picker {

// The masks of a list separated by ";"; an empty list (or one of empty masks) is "*.*".
std::vector<std::string> SplitMasks(std::string_view masks);

// Wildcard match without regard to case: "*" any run of bytes, "?" any one byte. "*.*"
// matches every name, with or without a dot.
bool MaskMatches(std::string_view mask, std::string_view name);

struct Listing {
    std::vector<std::string> Entries;  // directories first, then files
    std::size_t DirectoryCount = 0;
};

// Lists directory (absolute, ending with "/"): ".." (except at "/") and the directories whose
// names do not begin with "."; then, mask by mask, the files that match, hidden ones too (a
// file matching two masks is listed twice). A directory that cannot be read lists only "..".
Listing ListEntries(const std::string& directory, const std::vector<std::string>& masks);

}  // namespace picker
