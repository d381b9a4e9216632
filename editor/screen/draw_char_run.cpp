/*
 * Draws a run of one character through the console, leaving its colours set afterwards.
 */
#include <algorithm>
#include <string>

#include "editor/screen/files.h"
#include "platform/console.h"

namespace screen {

void DrawCharRun(int column, int row, int fg, int bg, int count, std::uint8_t character) {
    platform::ConSetTextAttr(static_cast<std::uint8_t>((bg * 16 + fg) & 0xFF));
    platform::ConGotoXY(column, row);
    // A negative count would turn into a huge length in the cast.
    if (count > 0) {
        platform::ConWrite(
            std::string(static_cast<std::size_t>(count), static_cast<char>(character)));
    }
}

}  // namespace screen
