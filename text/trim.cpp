/*
 * Trimming narrows a view and copies only the final slice; space removal builds a new string byte
 * by byte.
 */
#include "text/text.h"

namespace {

void DropLast(std::string_view& text, char c) {
    if (!text.empty() && text.back() == c) {
        text.remove_suffix(1);
    }
}

}  // namespace

std::string TrimText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    text.remove_prefix(first);
    // Works only on the very end: "A \r\n" becomes "A", but "A\r\n " keeps its CR LF because a
    // space comes last.
    DropLast(text, '\r');
    DropLast(text, '\n');
    DropLast(text, '\r');
    // Finds nothing when only line ends followed the leading spaces, as in " \r\n".
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view{}
                                                      : text.substr(0, last + 1));
}

std::string RemoveSpaces(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != ' ') {
            result.push_back(c);
        }
    }
    return result;
}
