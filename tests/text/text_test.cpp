/*
 * Runs the text helpers over tables of inputs and expected results. The cases sit at the edges:
 * characters next to the letter ranges, bytes from 80h up, empty text, and line ends in different
 * orders. A failing case is named by its description or its inputs.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

// Helper is a std::function so that one table can hold cases for different helpers with the same
// signature.
struct TextCase {
    const char* What;
    std::function<std::string(std::string_view)> Helper;
    std::string Input;
    std::string Expected;
};

TEST(TextHelpers, TransformCases) {
    // Only A to Z and a to z change case. TrimText takes off at most one LF with a CR on either
    // side of it, then the spaces, so "abc \r\n\r" gives "abc" but "abc\n\n" keeps one LF; tabs
    // stay.
    const TextCase cases[] = {
        {"upper letters", UpperCase, "abc xyZ09", "ABC XYZ09"},
        {"upper keeps national letters", UpperCase, "\x81\x82\xA0z{`@", "\x81\x82\xA0Z{`@"},
        {"lower letters", LowerCase, "ABC xyZ@[", "abc xyz@["},
        {"lower keeps national letters", LowerCase, "\x8E\x99\x9A", "\x8E\x99\x9A"},
        {"trim both sides", TrimText, "  abc  ", "abc"},
        {"trim spaces only", TrimText, "    ", ""},
        {"trim empty", TrimText, "", ""},
        {"trim CR LF", TrimText, "abc\r\n", "abc"},
        {"trim LF CR", TrimText, "abc\n\r", "abc"},
        {"trim CR LF CR", TrimText, "abc \r\n\r", "abc"},
        {"trim one line end only", TrimText, "abc\n\n", "abc\n"},
        {"trim keeps tabs", TrimText, "\tabc\t ", "\tabc\t"},
        {"trim inner spaces kept", TrimText, " a  b ", "a  b"},
        {"remove spaces", RemoveSpaces, " 1 2.5  0 ", "12.50"},
        {"remove spaces keeps tabs", RemoveSpaces, "a\tb", "a\tb"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.Helper(c.Input), c.Expected) << c.What;
    }
}

TEST(TextHelpers, NumberToText) {
    // INT32_MIN is included because its magnitude, 2147483648, does not fit in a positive 32-bit
    // number.
    const std::pair<std::int32_t, std::string> cases[] = {
        {-5, "-5"}, {0, "0"}, {99999, "99999"}, {INT32_MIN, "-2147483648"}};
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(NumberToText(number), expected);
}

TEST(TextHelpers, HalfLength) {
    EXPECT_EQ(HalfLength(""), 0);
    EXPECT_EQ(HalfLength("a"), 0);
    // Odd lengths round down: 7 / 2 = 3.
    EXPECT_EQ(HalfLength("Sort by"), 3);
    EXPECT_EQ(HalfLength("Sorting..."), 5);
}

TEST(TextHelpers, TextLess) {
    // Bytes compare as unsigned values, so "a" (61h) comes before 80h and "Z" (5Ah) before "a".
    // When one text begins the other, the shorter is less, and equal texts are not less either
    // way.
    struct {
        std::string A, B;
        bool Less;
    } const cases[] = {
        {"AB", "ABC", true},
        {"ABC", "AB", false},
        {"ABC", "ABC", false},
        {"", "A", true},
        {"A", "", false},
        {"", "", false},
        {"Zebra", "apple", true},
        {"ABC ", "ABCD", true},
        {"a", "\x80", true},
        {"\xFF", "\x7F", false},
        {std::string("a\0b", 3), "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextLess(c.A, c.B), c.Less) << c.A << " < " << c.B;
}

}  // namespace
