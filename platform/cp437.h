// Code page 437 glyphs as Unicode, and the UTF-8 helpers the terminal layer needs.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The glyph the PC text screen shows for byte: control codes as their symbols (01h is a
// smiling face, 1Ah a right arrow), 7Fh the house, 0x00 a space.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The CP437 byte that shows code_point, or -1 when the code page has none.
int UnicodeToCp437(char32_t code_point);
void AppendUtf8(std::string& out, char32_t code_point);
void AppendCp437AsUtf8(std::string& out, std::uint8_t byte);

}  // namespace platform
