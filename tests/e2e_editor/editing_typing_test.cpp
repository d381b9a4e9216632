// Typing, erasing, Home and End and the insert switch in the real editor, then the file.
#include "editing_session.h"

namespace {

using namespace e2eediting;

TEST_F(EditingSession, TypingAndErasing) {
    Start(2, {RecordValues{{{1, ""}, {2, std::string(60, 'n')}}}});

    // Overwrite: ABC into the empty FILE field; the ninth character replaces the eighth.
    Send(kUp);
    Expect(4, 14, "        ", 14, 4);
    Send("ABC");
    Expect(4, 14, "ABC     ", 17, 4);
    Send("DEFGHI");
    Expect(4, 14, "ABCDEFGI", 21, 4);

    // End on a full field: its last column. Insert into it is ignored.
    Send(kDown);
    Send(kEnd);
    Expect(5, 14, "nnnn", 73, 5);
    Send(kIns);
    Expect(3, 76, "Ins", 73, 5);
    Send(kHome);
    Send("q");
    Expect(5, 14, "nnnn", 14, 5);

    // Insert with one trailing space: the text shifts right, dropping the space.
    Send(kUp);
    Send(kDel);  // "ABCDEFGI" -> "BCDEFGI "
    Expect(4, 14, "BCDEFGI ", 14, 4);
    Send("x");
    Expect(4, 14, "xBCDEFGI", 15, 4);
    Send("y");
    Expect(4, 14, "xBCDEFGI", 15, 4);
    Send(kIns);
    Expect(3, 76, "???", 15, 4);  // the frame's line again

    // 1.5.2 on PACKED_LNG gives 1.52; a point on SPEC is refused.
    Send(kDown, 2);
    Send(kHome);
    Send("1.5.2");
    Expect(6, 14, "1.52    ", 18, 6);
    Send(kDown, 9);
    Send(kHome);
    Send(".7");
    Expect(kSpecRow, 14, "7 0", 15, kSpecRow);

    // Ctrl+Del on SPEC shows the special values' number; on NAME it blanks the field.
    Send(kCtrlDel);
    Expect(kSpecRow, 14, "  0", 14, kSpecRow);
    Send(kUp, 10);
    Send(kCtrlDel);
    Expect(5, 14, std::string(60, ' '), 14, 5);

    // End on abc; Backspace at column 14 goes to the end of the row above.
    Send("abc");
    Send(kHome);
    Send(kEnd);
    Expect(5, 14, "abc ", 17, 5);
    Send(kBackspace);
    Expect(5, 14, "ab  ", 16, 5);
    Send(kDown);
    Send(kBackspace);
    Expect(5, 14, "ab  ", 16, 5);

    Send(kPgDn);
    Expect(2, 68, "    2/2", 14, 5);
    EXPECT_EQ(Stored(1, 1), "xBCDEFGI");
    EXPECT_EQ(Stored(1, 2), "ab" + std::string(58, ' '));
    EXPECT_EQ(Stored(1, 3), "    1.52");
    EXPECT_EQ(Stored(1, 12), "  0");
}

// The directory line scrolls for a long text and shows it from its start once it fits.
TEST_F(EditingSession, DirectoryLineScrollsBackWhenTheTextFits) {
    Start(1);
    Send(kTab);
    Send(kTab);
    Expect(kDirectoryRow, 20, dir_ + "SRC/", 20 + static_cast<int>(dir_.size()) + 4, kDirectoryRow);
    Send(kCtrlDel);
    std::string text;
    for (char c = 'a'; text.size() < 71; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) {
        text += c;
    }
    Send(text);
    Expect(kDirectoryRow, 20, text.substr(13) + " ", 78, kDirectoryRow);
    Send(kBackspace, 20);
    Expect(kDirectoryRow, 20, text.substr(0, 51) + std::string(8, ' '), 71, kDirectoryRow);
}

}  // namespace
