// Code page 437 glyphs as Unicode, the UTF-8 helpers the terminal layer needs, and host
// file names as code page 437 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The glyph the PC text screen shows for byte: control codes as their symbols (01h is a
// smiling face, 1Ah a right arrow), 7Fh the house, 0x00 a space.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The CP437 byte that shows code_point, or -1 when the code page has none.
int UnicodeToCp437(char32_t code_point);
void AppendUtf8(std::string& out, char32_t code_point);
// A host file name (UTF-8) as catalog text in code page 437, one byte per character: ASCII
// stays as it is, every other character becomes its CP437 byte (U+00DC "Ü" is 9Ah), or "_"
// where the code page has none or only a control-code glyph. A name that is not valid UTF-8
// is returned byte for byte.
std::string NameToCp437(std::string_view name);
// Catalog text as a host file name, the reverse of NameToCp437: ASCII stays as it is, every
// byte from 80h on becomes the UTF-8 of its glyph (9Ah is "Ü").
std::string Cp437ToName(std::string_view text);
void AppendCp437AsUtf8(std::string& out, std::uint8_t byte);

}  // namespace platform
