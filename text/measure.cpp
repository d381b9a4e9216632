/*
 * Byte-wise size and order helpers that read the views in place and allocate nothing.
 */
#include "text/text.h"

int HalfLength(std::string_view text) {
    return static_cast<int>(text.size() / 2);
}

bool TextLess(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Plain char may be signed, which would sort bytes from 0x80 up before ASCII.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) {
            return x < y;
        }
    }
    return a.size() < b.size();
}
