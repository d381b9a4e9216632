#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437Test, NamesBecomeOneByteForEachCharacter) {
    const struct {
        const char* Name;
        const char* Text;
    } cases[] = {
        {"GAME.zip 1-2_x", "GAME.zip 1-2_x"},  // ASCII as it is
        {"\xC3\x9C"
         "ber",
         "\x9A"
         "ber"},  // U+00DC Ü
        {"Spiel \xC3\x84rger",
         "Spiel \x8E"
         "rger"},                                                      // U+00C4 Ä
        {"caf\xC3\xA9", "caf\x82"},                                    // U+00E9 é
        {"\xC3\x9F\xCF\x80\xE2\x96\x91\xC2\xA0", "\xE1\xE3\xB0\xFF"},  // ß π ░ no-break space
        {"\xE2\x82\xAC"
         "uro",
         "_uro"},                            // U+20AC € is not in CP437
        {"\xE4\xB8\xAD\xE6\x96\x87", "__"},  // 中文: one "_" per character
        {"\xF0\x9F\x8E\xAE"
         "x",
         "_x"},                              // a four-byte character
        {"\xE2\x99\xAA\xE2\x98\xBA", "__"},  // ♪ ☺: control-code glyphs
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::NameToCp437(c.Name), c.Text) << c.Name;
    }
}

// A FILE text names a host directory again: every byte from 80h on as the UTF-8 of its glyph,
// so that each name the table above converts comes back (but for the "_" of a lost one).
TEST(Cp437Test, TextBecomesAHostNameAgain) {
    const char* const names[] = {"GAME.zip 1-2_x",
                                 "\xC3\x9C"
                                 "ber",
                                 "Spiel \xC3\x84rger",
                                 "caf\xC3\xA9",
                                 "\xC3\x9F\xCF\x80\xE2\x96\x91\xC2\xA0",
                                 ""};
    for (const char* name : names) {
        EXPECT_EQ(platform::Cp437ToName(platform::NameToCp437(name)), name) << name;
    }
}

TEST(Cp437Test, NamesThatAreNotUtf8StayByteForByte) {
    const char* const cases[] = {
        "\x9A"
        "ber",  // already CP437 (a name brought over from DOS)
        "\xC3\x9C"
        "ber\xFF",           // valid at first, a stray byte later
        "aaaaaaa\xC3",       // cut inside a character
        "\xC3\x28",          // a lead byte without its continuation
        "\xC0\xAF",          // overlong "/"
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
    };
    for (const char* name : cases) {
        EXPECT_EQ(platform::NameToCp437(name), name) << name;
    }
}

// The catalog's fields cut the text by bytes: after the conversion that is by characters,
// so an eight-character cut never falls inside one.
TEST(Cp437Test, EightCharactersAreEightBytes) {
    const std::string name =
        "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84";
    const std::string text = platform::NameToCp437(name);
    EXPECT_EQ(text, std::string(9, '\x8E'));
    EXPECT_EQ(text.substr(0, 8), std::string(8, '\x8E'));
}

}  // namespace
