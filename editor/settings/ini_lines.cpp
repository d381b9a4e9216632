/*
 * Turns the settings text into lines and back, and looks up a section or key among those lines.
 * Each line keeps its own end beside its text, so a caller can change one element and join the
 * rest unchanged. The search makes one forward pass: first to the section's header, then through
 * the entries up to the next header. Comparison ignores case and outer spaces, while the stored
 * lines stay as they are.
 */
#include "editor/settings/ini_lines.h"

#include "text/text.h"

std::vector<IniTextLine> SplitIniLines(std::string_view bytes) {
    std::vector<IniTextLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        IniTextLine line;
        if (lf == std::string_view::npos) {
            line.Text = bytes.substr(start);
            // A lone CR at the very end of the text goes into End, so it stays out of the value
            // and joining still gives it back.
            if (!line.Text.empty() && line.Text.back() == '\r') {
                line.Text.pop_back();
                line.End = "\r";
            }
            start = bytes.size();
        } else {
            // The test lf > start keeps an empty line from looking at a byte before its own start.
            // For "a=1\r\n", lf is 4 and textEnd 3, so Text is "a=1" and End is "\r\n".
            std::size_t textEnd = lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf;
            line.Text = bytes.substr(start, textEnd - start);
            line.End = bytes.substr(textEnd, lf + 1 - textEnd);
            start = lf + 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string JoinIniLines(const std::vector<IniTextLine>& lines) {
    std::string bytes;
    for (const IniTextLine& line : lines) {
        bytes += line.Text;
        bytes += line.End;
    }
    return bytes;
}

namespace {

std::string_view TrimLeft(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimRight(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Text before the first "=", empty when there is none.
std::string_view KeyPart(std::string_view line) {
    std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view{} : line.substr(0, equals);
}

}  // namespace

// Only the first "=" separates, so " Key = a = b " becomes "Key=a = b". Tabs are not trimmed.
std::string NormalIniEntry(std::string_view line) {
    std::string_view trimmed = TrimRight(TrimLeft(line));
    std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::string(trimmed);
    std::string normal(TrimRight(trimmed.substr(0, equals)));
    normal += '=';
    normal += TrimLeft(trimmed.substr(equals + 1));
    return normal;
}

IniSearch FindIniLine(const std::vector<IniTextLine>& lines, std::string_view section,
                      std::string_view key) {
    IniSearch found;
    std::size_t next = 0;  // index of the next line to read
    if (!section.empty()) {
        const std::string header = "[" + UpperCase(section) + "]";
        for (; next < lines.size(); ++next) {
            std::string_view trimmed = TrimRight(TrimLeft(lines[next].Text));
            if (UpperCase(trimmed) == header) {
                // The 1-based header number is also the 0-based index of the line after it, which
                // IniWriteValue uses as its insertion point.
                found.Header = static_cast<std::uint32_t>(next + 1);
                found.SectionFound = true;
                found.LineText = std::string(trimmed);
                ++next;
                break;
            }
        }
        if (!found.SectionFound) return found;
    } else {
        found.SectionFound = true;
    }
    if (key.empty()) {
        found.Line = found.Header;
        return found;
    }
    const std::string wanted = UpperCase(key);
    for (; next < lines.size(); ++next) {
        std::string_view text = TrimLeft(lines[next].Text);
        // A line starting with ";" keeps its semicolon in the key part, so ";Color=1" does not
        // answer to "Color".
        std::string current = text.find('=') == std::string_view::npos || text.front() == ';'
                                  ? std::string(text)
                                  : NormalIniEntry(text);
        if (!current.empty() && UpperCase(KeyPart(current)) == wanted) {
            found.Line = static_cast<std::uint32_t>(next + 1);
            found.LineText = std::move(current);
            return found;
        }
        if (!current.empty() && current.front() == '[') break;
    }
    return found;
}
