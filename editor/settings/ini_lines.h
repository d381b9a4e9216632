// The settings file's text as lines, and the search for sections and keys in it. Pure
// functions on bytes, shared by the lookups and the rewrites of ini_file.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct IniTextLine {
    std::string Text;  // the line without its end
    std::string End;   // "\r\n", "\n", or "" for a last line without an end
};

// Splits bytes into lines at each LF; a CR before the LF belongs to the end. Joining the
// lines' texts and ends gives the bytes back exactly.
std::vector<IniTextLine> SplitIniLines(std::string_view bytes);
std::string JoinIniLines(const std::vector<IniTextLine>& lines);

// Line end of every line the settings file adds.
inline constexpr std::string_view kIniLineEnd = "\r\n";

// Normal form of an entry: leading and trailing spaces removed, and the spaces directly
// before and after the first "=". Letter case is kept.
std::string NormalIniEntry(std::string_view line);

struct IniSearch {
    std::uint32_t Line = 0;    // line number from 1, 0 when absent
    std::uint32_t Header = 0;  // line number of the section's header, 0 for the section ""
    bool SectionFound = false;
    std::string LineText;  // the found line: the trimmed header, or the entry's normal form
};

// Finds the section's header (key empty) or the key's line in the section. The first of
// repeated sections and keys counts; a section's entries end before the next line that
// begins with "[" after its leading spaces.
IniSearch FindIniLine(const std::vector<IniTextLine>& lines, std::string_view section,
                      std::string_view key);
