/*
 * Turns a directory and a list of masks into the entries the picker shows. SplitMasks prepares the
 * masks, and ListEntries reads the directory once, then filters that one result for subdirectories
 * and again for each mask through MaskMatches. Directories and files are sorted separately, so the
 * groups never mix.
 */
#include "editor/picker/picker_listing.h"

#include <algorithm>

#include "platform/dir.h"
#include "text/text.h"

namespace picker {

std::vector<std::string> SplitMasks(std::string_view masks) {
    std::vector<std::string> list;
    std::size_t start = 0;
    while (start <= masks.size()) {
        std::size_t end = masks.find(';', start);
        if (end == std::string_view::npos) end = masks.size();
        // Empty pieces are skipped, so "*.zip;;*.rar" gives two masks.
        if (end > start) list.emplace_back(masks.substr(start, end - start));
        start = end + 1;
    }
    if (list.empty()) list.emplace_back("*.*");
    return list;
}

bool MaskMatches(std::string_view mask, std::string_view name) {
    // Handled apart because the general match would demand a dot in the name.
    if (mask == "*.*") return true;
    const std::string pattern = UpperCase(mask);
    const std::string text = UpperCase(name);
    // Greedy match that backs up to the last "*" on a mismatch.
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starText = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            // Lets the last "*" take one more byte and tries again. For "*.ZIP" and "A.B.ZIP", the
            // first dot matches but "B" is not "Z", so the star grows until it covers "A.B".
            p = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the mask may only be stars, which match nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

Listing ListEntries(const std::string& directory, const std::vector<std::string>& masks) {
    Listing listing;
    if (directory != "/") listing.Entries.emplace_back("..");
    std::vector<platform::DirEntry> found;
    if (!platform::ListDirectory(directory, found)) found.clear();
    for (const platform::DirEntry& entry : found) {
        if (entry.IsDirectory && entry.Name.front() != '.') listing.Entries.push_back(entry.Name);
    }
    // The search gives byte order already; the sort keeps the order rule in one place.
    std::stable_sort(listing.Entries.begin(), listing.Entries.end(),
                     [](const std::string& a, const std::string& b) { return TextLess(a, b); });
    // Taken before files are added, so it counts ".." too and marks where the second sort begins.
    // Sorting from the start there would mix files into the directories.
    listing.DirectoryCount = listing.Entries.size();
    for (const std::string& mask : masks) {
        for (const platform::DirEntry& entry : found) {
            if (!entry.IsDirectory && MaskMatches(mask, entry.Name)) {
                listing.Entries.push_back(entry.Name);
            }
        }
    }
    std::stable_sort(listing.Entries.begin() + static_cast<std::ptrdiff_t>(listing.DirectoryCount),
                     listing.Entries.end(),
                     [](const std::string& a, const std::string& b) { return TextLess(a, b); });
    return listing;
}

}  // namespace picker
