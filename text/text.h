// Byte-string helpers shared by both programs. Texts are bytes in the DOS code page; case
// conversion touches the ASCII letters only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text with a..z turned into A..Z; every other byte unchanged.
std::string UpperCase(std::string_view text);
// The text with A..Z turned into a..z; every other byte unchanged.
std::string LowerCase(std::string_view text);
// Leading spaces removed; then one trailing CR, one trailing LF and one trailing CR again
// (so CR LF and LF CR both go); then trailing spaces removed. Tabs are kept.
std::string TrimText(std::string_view text);
// The text with every space removed.
std::string RemoveSpaces(std::string_view text);
// Decimal text of number, "-" in front when negative, no padding.
std::string NumberToText(std::int32_t number);
// Length div 2, for centring: a text of length L centred on column c starts at
// c - HalfLength(text).
int HalfLength(std::string_view text);
// True when a comes before b in byte order (bytes compared unsigned, a proper prefix is
// less, equal texts are not less). No case folding.
bool TextLess(std::string_view a, std::string_view b);
