#include <gtest/gtest.h>

#include "editing_fixture.h"

namespace {

using editingtest::EditingTest;
using editingtest::kDirectoryRow;
using editor::Editor;

class TextLinesTest : public EditingTest {
  protected:
    // The directory line of record 1 holding dir, entered by Tab.
    void ShowLine(const std::string& dir) {
        Show(1);
        editor::NextZone();
        Editor().RecordDir = dir;
        editor::NextZone();
    }
    static std::string Line() { return Row(kDirectoryRow, 20, 78); }
};

TEST_F(TextLinesTest, EmptyLineKeepsTheCursorAtColumn20AndAlwaysInserts) {
    ShowLine("");
    ExpectCursor(20, kDirectoryRow);
    editor::LineHome();
    editor::LineEnd();
    editor::LineLeft();
    editor::LineRight();
    ExpectCursor(20, kDirectoryRow);
    ASSERT_FALSE(Editor().InsertMode);
    Type("ac");
    editor::LineLeft();
    Type("b");
    EXPECT_EQ(Editor().RecordDir, "abc");
    EXPECT_EQ(Line(), "abc" + std::string(56, ' '));
    ExpectCursor(22, kDirectoryRow);
}

TEST_F(TextLinesTest, ErasingKeys) {
    ShowLine("abcd");
    ExpectCursor(24, kDirectoryRow);
    editor::LineBackspace();
    EXPECT_EQ(Editor().RecordDir, "abc");
    editor::LineHome();
    editor::LineBackspace();  // nothing at column 20
    editor::LineDelete();
    EXPECT_EQ(Editor().RecordDir, "bc");
    EXPECT_EQ(Line(), "bc" + std::string(57, ' '));
    ExpectCursor(20, kDirectoryRow);
    editor::LineEnd();
    editor::LineClear();
    EXPECT_EQ(Editor().RecordDir, "");
    EXPECT_EQ(Line(), std::string(59, ' '));
    ExpectCursor(20, kDirectoryRow);
}

TEST_F(TextLinesTest, LongTextsScrollSideways) {
    std::string dir = "/";
    for (int i = 0; dir.size() < 100; ++i) {
        dir += "dir" + std::to_string(i) + "/";
    }
    ShowLine(dir);
    // The cursor just after the text at column 78, the line showing the text's end.
    ExpectCursor(78, kDirectoryRow);
    EXPECT_EQ(Line(), dir.substr(dir.size() - 58) + " ");
    editor::LineHome();
    ExpectCursor(20, kDirectoryRow);
    EXPECT_EQ(Line(), dir.substr(0, 59));
    for (int i = 0; i < 60; ++i) {
        editor::LineRight();
    }
    ExpectCursor(78, kDirectoryRow);
    EXPECT_EQ(Line(), dir.substr(2, 59));
    Type("X");
    EXPECT_EQ(Editor().RecordDir, dir.substr(0, 60) + "X" + dir.substr(60));
    EXPECT_EQ(Line(), Editor().RecordDir.substr(3, 59));

    // Typing stops at 255 characters.
    Editor().RecordDir = std::string(254, 'a');
    editor::LineEnd();
    Type("bc");
    EXPECT_EQ(Editor().RecordDir, std::string(254, 'a') + "b");

    // Leaving the line shows it from its start again.
    editor::NextZone();
    EXPECT_EQ(Line(), std::string(59, 'a'));
}

TEST_F(TextLinesTest, AShortenedTextShowsAsMuchAsFits) {
    std::string dir;
    for (char c = 'a'; dir.size() < 71; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) {
        dir += c;
    }
    ShowLine(dir);
    EXPECT_EQ(Line(), dir.substr(13) + " ");  // scrolled: the end and the cursor show
    struct Step {
        int Backspaces;
        std::size_t First;  // first character shown
        int Cursor;
    } steps[] = {
        {5, 8, 78},   // 66 characters: still too long, no blank beyond the cursor
        {15, 0, 71},  // 51 characters fit: from the start
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.Backspaces; ++i) {
            editor::LineBackspace();
        }
        const std::string& text = Editor().RecordDir;
        EXPECT_EQ(Line(), (text.substr(step.First) + std::string(59, ' ')).substr(0, 59))
            << text.size();
        ExpectCursor(step.Cursor, kDirectoryRow);
    }
    EXPECT_EQ(Editor().RecordDir, dir.substr(0, 51));
}

}  // namespace
