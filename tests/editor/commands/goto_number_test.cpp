/*
 * Checks the two steps behind the go-to-record prompt without an editor or a catalog.
 * ParseRecordNumber turns the typed text into a sign and a number, or into nothing if it is
 * refused, and GoToTarget turns these into a record that exists.
 */
#include <gtest/gtest.h>

#include "editor/commands/goto/goto_number.h"

namespace {

using editor::ParseRecordNumber;
using editor::RecordNumberAnswer;

// Spaces are dropped wherever they stand, so "1 2" is 12. Sign 0 marks an absolute number.
TEST(ParseRecordNumber, AcceptsSignedAndPlainNumbersWithSpacesAnywhere) {
    struct Case {
        const char* Text;
        char Sign;
        std::uint32_t Number;
    } cases[] = {
        {"7", 0, 7},       {"+3", '+', 3},   {"-10", '-', 10},    {"1 2", 0, 12},
        {" + 4 ", '+', 4}, {"00012", 0, 12}, {"99999", 0, 99999},
    };
    for (const Case& c : cases) {
        const auto answer = ParseRecordNumber(c.Text);
        ASSERT_TRUE(answer.has_value()) << c.Text;
        EXPECT_EQ(answer->Sign, c.Sign) << c.Text;
        EXPECT_EQ(answer->Number, c.Number) << c.Text;
    }
}

// Zero is refused with a sign too, so an accepted answer has a number of at least 1.
TEST(ParseRecordNumber, RefusesTextsThatAreNoNumberAndZero) {
    for (const char* text :
         {"", "   ", "+", "-", "12a", "1-2", "+-1", "0", "+0", "-0", "a", "1.5"}) {
        EXPECT_FALSE(ParseRecordNumber(text).has_value()) << '"' << text << '"';
    }
}

// Targets outside the catalog stop at its ends: 4 + 3 in a catalog of 5 gives 5. The numbers are
// unsigned, so 4 - 10 must be caught before it wraps around to a huge record number.
TEST(GoToTarget, StopsAtTheFirstAndLastRecord) {
    struct Case {
        char Sign;
        std::uint32_t Number, Current, Count, Expected;
    } cases[] = {
        {0, 7, 4, 5, 5},    {'+', 3, 4, 5, 5},           {'-', 10, 4, 5, 1},
        {'-', 3, 4, 5, 1},  {'-', 2, 4, 5, 2},           {'+', 1, 2, 5, 3},
        {0, 12, 1, 12, 12}, {0, 40000, 1, 50000, 40000}, {'+', 99999, 99999, 99999, 99999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor::GoToTarget(RecordNumberAnswer{c.Sign, c.Number}, c.Current, c.Count),
                  c.Expected)
            << c.Sign << c.Number << " from " << c.Current << " of " << c.Count;
    }
}

}  // namespace
