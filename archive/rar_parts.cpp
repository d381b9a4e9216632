// Sets named by parts: game.part1.rar, game.part2.rar, ... (also part01, part001).
#include <algorithm>

#include "archive/rar_formats.h"
#include "platform/dir.h"

namespace archive {
namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Matches suffix against the characters of text that lie just before end, so a caller can test the
// middle of a name as well as its tail. Only text is lowered: suffix has to be given in lower
// case, since a capital in it would never match.
bool EndsWithNoCase(const std::string& text, std::size_t end, const std::string& suffix) {
    if (end < suffix.size()) {
        return false;
    }
    const std::size_t from = end - suffix.size();
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (LowerAscii(text[from + i]) != suffix[i]) {
            return false;
        }
    }
    return true;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

}  // namespace

bool ParsePartName(const std::string& name, std::string& stem, std::uint64_t& number) {
    static const std::string kRar = ".rar";
    static const std::string kPart = ".part";
    if (!EndsWithNoCase(name, name.size(), kRar)) {
        return false;
    }
    const std::size_t digitsEnd = name.size() - kRar.size();
    std::size_t digitsStart = digitsEnd;
    // Scans back from ".rar" over the digits. For "game.part012.rar" digitsEnd is 12 and
    // digitsStart stops at 9; ".part" fills 4 to 8, so the stem is "game" and the number 12.
    while (digitsStart > 0 && name[digitsStart - 1] >= '0' && name[digitsStart - 1] <= '9') {
        --digitsStart;
    }
    constexpr std::size_t kMaxDigits = 18;  // the number then fits in 64 bits
    // Leading zeros count towards the digit limit too.
    if (digitsStart == digitsEnd || digitsEnd - digitsStart > kMaxDigits ||
        !EndsWithNoCase(name, digitsStart, kPart)) {
        return false;
    }
    // The outputs are written only after every check has passed, so a name that is refused leaves
    // the caller's stem and number as they were.
    number = 0;
    for (std::size_t i = digitsStart; i < digitsEnd; ++i) {
        number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
    }
    stem = name.substr(0, digitsStart - kPart.size());
    return true;
}

// Sorting by value puts part2 before part10, which byte order would not. A directory that cannot
// be listed gives an empty list, just as one without parts does. Names such as part1 and part01
// share a number and are both kept.
std::vector<RarPart> ListParts(const std::string& directory, const std::string& stem) {
    std::vector<platform::DirEntry> entries;
    std::vector<RarPart> parts;
    if (!platform::ListDirectory(directory, entries)) {
        return parts;
    }
    for (const auto& entry : entries) {
        std::string partStem;
        std::uint64_t number = 0;
        // ParsePartName has to run before the comparison, because it fills partStem.
        if (!entry.IsDirectory && ParsePartName(entry.Name, partStem, number) &&
            SameNoCase(partStem, stem)) {
            parts.push_back({entry.Name, entry.Size, number});
        }
    }
    // Entries come in byte order of their names; a stable sort keeps it within one number.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const RarPart& a, const RarPart& b) { return a.Number < b.Number; });
    return parts;
}

}  // namespace archive
