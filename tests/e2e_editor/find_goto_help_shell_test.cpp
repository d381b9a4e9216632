// Find, go to, the help pages, the shell and the settings editor in the real editzot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/editor_session.h"

namespace {

using namespace e2eeditor;

// Drives a running editor as a user would, by sending keys and polling the screen until the
// awaited text, cursor or counter shows. A test writes its GAMES.DBF first and then calls Start,
// which puts dir_/bin at the head of PATH, so that files planted by Script stand in for the
// programs the editor runs. Answer and Message handle the boxes on row 13, and the help pages of
// both languages go through one shared check fed with the texts that differ. WaitText and RowFrom
// count rows and columns from 1, while RowText, CursorRow, CursorColumn and Cell count from 0, so
// RowText(12) is row 13.
class FindGoToHelpShellE2E : public EditorSession {
  protected:
    FindGoToHelpShellE2E() : EditorSession("find_e2e") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditorSession::SetUp());
        // The stream that Script opens does not create directories, so bin has to exist before a
        // test plants a program.
        std::error_code ec;
        std::filesystem::create_directories(dir_ + "bin", ec);
        ASSERT_FALSE(ec);
    }

    // records records: FILE "F<n>", NAME names[n - 1] when given, else "Name <n>".
    void MakeCatalog(int records, const std::vector<std::string>& names = {}) {
        WriteCatalog(dir_ + "GAMES.DBF", 5, records, [&](DbfTable& table, int n) {
            DbfPutField(table, "FILE", "F" + std::to_string(n));
            // Records count from 1 and names from 0: names[6] goes to record 7. A list shorter
            // than the catalog is allowed, the rest get the default name.
            const std::size_t i = static_cast<std::size_t>(n - 1);
            DbfPutField(table, "NAME", i < names.size() ? names[i] : "Name " + std::to_string(n));
            DbfPutField(table, "SPEC", "  2");
        });
    }
    // A shell script in dir_/bin.
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = dir_ + "bin/" + name;
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before it can be run.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        // Without the execute bit the script could not be started as a program.
        chmod(path.c_str(), 0755);
        return path;
    }
    std::string ReadText(const std::string& path) const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return in ? text.str() : "<none>";
    }

    void Start(std::vector<std::string> environment = {}, std::vector<std::string> args = {}) {
        // GAMES goes last, so options such as -sk stand before the catalog name.
        args.push_back("GAMES");
        std::vector<std::string> entries = {"NO_COLOR", "VISUAL", "EDITOR", "COMSPEC",
                                            "PATH=" + dir_ + "bin:/usr/bin:/bin"};
        // The caller's entries follow the defaults. The DosError test counts on this, as its
        // shorter PATH has to take effect over the one above.
        entries.insert(entries.end(), environment.begin(), environment.end());
        ASSERT_NO_FATAL_FAILURE(Launch(std::move(args), std::move(entries)));
        // Row 4 counted from 0 is the NAME line, one below the FILE line checked next. Both are
        // awaited so that no key is sent, and no screen remembered, before record 1 is shown.
        ASSERT_TRUE(T().WaitFor([&] { return T().CursorRow() == 4; })) << T().ScreenText();
        ASSERT_TRUE(WaitText(14, 4, "F1")) << T().ScreenText();
    }

    // Waits until row shows text from column (1-based) on.
    bool WaitText(int column, int row, const std::string& text) {
        // This is a prefix test, so "F1" is also met by "F12". Callers that need the exact value
        // add a trailing space.
        return T().WaitFor([&] { return RowFrom(row, column).rfind(text, 0) == 0; });
    }
    // Answers a one-line box: the box is awaited on row 13, then text and Enter are typed.
    void Answer(const char* command, const std::string& prompt, const std::string& text,
                bool clear = false) {
        T().Send(command);
        ASSERT_TRUE(T().WaitFor([&] { return T().RowText(12).find(prompt) != std::string::npos; }))
            << T().ScreenText();
        // The find box offers the last text again. Clearing it makes the typed text stand alone,
        // while an empty text without clearing accepts the offer with Enter.
        if (clear) T().Send(kCtrlDel);
        T().Send(text + "\r");
    }
    // Waits for a message box holding text, then dismisses it with a key.
    bool Message(const std::string& text) {
        // The result is kept before the key is sent, since the text is gone afterwards. The key
        // goes out even if the message never came.
        const bool shown =
            T().WaitFor([&] { return T().RowText(12).find(text) != std::string::npos; });
        T().Send(" ");
        // The next box is awaited on the same row, so the old message has to leave it first.
        T().WaitFor([&] { return T().RowText(12).find(text) == std::string::npos; });
        return shown;
    }
};

TEST_F(FindGoToHelpShellE2E, FindMovesOnWrapsAndReportsNoMatch) {
    std::vector<std::string> names(10);
    names[1] = "Disk Tools";
    names[6] = "More tools";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) names[i] = "Game " + std::to_string(i + 1);
    }
    MakeCatalog(10, names);
    Start();
    // Starting at record 4 puts one match ahead (7) and one behind (2). The three finds then go 4
    // to 7, wrap from 7 to 2, and go on from 2 to 7; "TOOL" matches "tools" and "Tools", so case
    // is ignored.
    Answer(kCtrlG, "Go to record", "4");
    ASSERT_TRUE(WaitCounter(4, 10)) << T().ScreenText();
    Answer(kCtrlF, "Text to find", "TOOL");
    ASSERT_TRUE(WaitCounter(7, 10)) << T().ScreenText();
    EXPECT_TRUE(WaitText(14, 5, "More tools"));
    EXPECT_EQ(T().CursorColumn(), 13);
    EXPECT_EQ(T().CursorRow(), 4);
    Answer(kAltF7, "Text to find", "");  // the last text is offered again
    ASSERT_TRUE(WaitCounter(2, 10)) << T().ScreenText();
    Answer(kCtrlF, "Text to find", "");
    ASSERT_TRUE(WaitCounter(7, 10)) << T().ScreenText();

    // A text only in the current record.
    Answer(kCtrlF, "Text to find", "game 7x", true);
    EXPECT_TRUE(Message("No match found")) << T().ScreenText();
    Answer(kCtrlG, "Go to record", "5");
    ASSERT_TRUE(WaitCounter(5, 10));
    // Record 5 itself holds "Game 5", so the refusal shows that the search ends without counting
    // the record it started from.
    Answer(kCtrlF, "Text to find", "game 5", true);
    EXPECT_TRUE(Message("No match found")) << T().ScreenText();
    EXPECT_TRUE(WaitCounter(5, 10));
    EXPECT_TRUE(WaitText(14, 5, "Game 5"));
}

TEST_F(FindGoToHelpShellE2E, GoToNumbersAndRefusals) {
    MakeCatalog(12);
    Start();
    // The steps build on each other, so their order matters. 99 stops at the last record, 12; 4 is
    // absolute; +3 gives 7; -10 stops at 1; "1 2" is read as 12; +5 stays at 12; -3 gives 9. The
    // four refused entries after that leave record 9 in place.
    struct Step {
        const char* Answer;
        int Expected;  // 0: refused
    } steps[] = {{"99", 12}, {"4", 4},   {"+3", 7}, {"-10", 1}, {"1 2", 12}, {"+5", 12},
                 {"-3", 9},  {"12a", 0}, {"+0", 0}, {"+", 0},   {"-0", 0}};
    int current = 1;
    for (const Step& step : steps) {
        Answer(kCtrlG, "Go to record", step.Answer);
        if (step.Expected == 0) {
            EXPECT_TRUE(Message("Invalid record number")) << step.Answer;
        } else {
            current = step.Expected;
        }
        // Checked after a refusal too, where the counter has to show the record of the last
        // accepted step.
        ASSERT_TRUE(WaitCounter(current, 12)) << step.Answer << "\n" << T().ScreenText();
        EXPECT_TRUE(WaitText(14, 4, "F" + std::to_string(current) + " ")) << step.Answer;
    }
    T().Send(kCtrlG);
    ASSERT_TRUE(T().WaitForText("Go to record"));
    // Leaving the box with Esc is answered like an invalid number and also stays on record 9.
    T().Send(kEsc);
    EXPECT_TRUE(Message("Invalid record number"));
    EXPECT_TRUE(WaitCounter(9, 12));
    EXPECT_TRUE(T().WaitFor([&] { return T().CursorRow() == 4; }));
}

// The go-to and find lines never scroll: after Right past a full text and Backspace, the
// line shows the text from its first column, and Enter takes that text.
TEST_F(FindGoToHelpShellE2E, BoxLinesShowTheirTextFromTheFirstColumn) {
    // With 1300 records the 1234 left in the box is a real record, not a number cut down to the
    // last one.
    MakeCatalog(1300);
    Start();
    T().Send(kCtrlG);
    ASSERT_TRUE(T().WaitForText("Go to record"));
    T().Send(std::string("12345") + kRight + kBackspace);
    // The blank after the 4 shows that Backspace removed the 5, and the 1 in column 39 that the
    // line did not scroll.
    EXPECT_TRUE(WaitText(39, 14, "1234 ")) << T().ScreenText();
    T().Send(kEnter);
    EXPECT_TRUE(WaitCounter(1234, 1300)) << T().ScreenText();
    T().Send(kCtrlF);
    ASSERT_TRUE(T().WaitForText("Text to find"));
    T().Send(std::string("abcdefghijklmno") + kRight + kBackspace);
    EXPECT_TRUE(WaitText(34, 14, "abcdefghijklmn ")) << T().ScreenText();
    T().Send(kEsc);
}

TEST_F(FindGoToHelpShellE2E, ListModeRelativeGoToMovesTheHighlight) {
    MakeCatalog(30);
    Start();
    T().Send(kF4);
    // The list shows record n on row n + 3, which is Cell row n + 2 counted from 0: record 2 is
    // Cell(3, 4) and record 5 is Cell(3, 7).
    ASSERT_TRUE(WaitText(18, 5, "Name 2"));
    T().Send("\x1b[B");  // Down to record 2
    ASSERT_TRUE(WaitCounter(2, 30));
    Answer(kCtrlG, "Go to record", "+3");
    ASSERT_TRUE(WaitCounter(5, 30));
    EXPECT_TRUE(T().WaitFor([&] { return T().Cell(3, 7).Bg == 7; }));
    // Background 7 marks the highlighted row and 4 the others, so the row left behind must have
    // turned back to 4.
    EXPECT_EQ(T().Cell(3, 4).Bg, 4);
    // 5 - 10 falls below the first record and stops at 1, so the highlight goes to Cell row 3.
    Answer(kCtrlG, "Go to record", "-10");
    ASSERT_TRUE(WaitCounter(1, 30));
    EXPECT_TRUE(T().WaitFor([&] { return T().Cell(3, 3).Bg == 7; }));
    EXPECT_EQ(T().Cell(3, 7).Bg, 4);
    EXPECT_FALSE(T().CursorVisible());
}

// What differs between the help pages of the two languages.
struct HelpCase {
    std::vector<std::string> Args;
    // The cases are filled by position and neighbouring members share a type, so two swapped texts
    // or columns would still compile.
    std::string Press, Menu, Page2Row10, Page2Heading;
    // Columns depend on the text length: the 16 characters of the English prompt start at 34 and
    // the 26 of the Slovak one at 29, both around the same centre.
    int PressColumn, MenuColumn, HeadingColumn;
};

class HelpE2E : public FindGoToHelpShellE2E {
  protected:
    void CheckHelp(const HelpCase& c) {
        MakeCatalog(3);
        Start({}, c.Args);
        const std::string before = T().ScreenText();
        T().Send(kF1);
        ASSERT_TRUE(WaitText(c.PressColumn, 24, c.Press)) << T().ScreenText();
        EXPECT_TRUE(WaitText(34, 2, "EditZOT v1.0b"));
        EXPECT_TRUE(WaitText(75, 23, "1/2"));
        EXPECT_TRUE(WaitText(c.MenuColumn, 9, c.Menu));
        // Only the unit is compared, not the number in front of it.
        EXPECT_NE(RowFrom(7, 3).find(" KB"), std::string::npos);
        // Blanks fill columns 2 to 79 and the frame stands in column 80, so nothing of the edit
        // screen may show through here.
        EXPECT_EQ(RowFrom(4, 2), std::string(78, ' ') + "\u2502");
        EXPECT_FALSE(T().CursorVisible());
        T().Send(kF1);  // turns the page only
        ASSERT_TRUE(WaitText(75, 23, "2/2")) << T().ScreenText();
        EXPECT_TRUE(WaitText(3, 10, "\u2191 \u2193 \u2192 \u2190" + c.Page2Row10));
        EXPECT_TRUE(WaitText(c.HeadingColumn, 9, c.Page2Heading));
        EXPECT_TRUE(WaitText(3, 20, "\u2191 \u2193 PgUp, PgDn"));
        EXPECT_TRUE(WaitText(c.PressColumn, 24, c.Press));
        T().Send(kEsc);
        ASSERT_TRUE(T().WaitFor([&] { return T().ScreenText() == before; })) << T().ScreenText();
        // Visibility is not part of the compared text and needs its own wait.
        EXPECT_TRUE(T().WaitFor([&] { return T().CursorVisible(); }));
    }
};

TEST_F(HelpE2E, EnglishPages) {
    CheckHelp({{},
               "Press any key...",
               "Menu commands:",
               "    Move kursor across the edit zone",
               "Edit mode:",
               34,
               33,
               35});
}

TEST_F(HelpE2E, SlovakPages) {
    CheckHelp({{"-sk"},
               "Stlac lubovolnu klavesu...",
               "Prikazy menu:",
               "    Pohyb kurzora po editovacom poli",
               "Editovaci mod:",
               29,
               34,
               33});
}

TEST_F(FindGoToHelpShellE2E, CtrlIRunsTheEditorOnThePathWithTheSettingsFile) {
    MakeCatalog(3);
    // Each argument gets a line of its own, so the exact comparison below also proves that the
    // settings path is the only argument.
    Script("edit.exe", "printf '%s\\n' \"$@\" > '" + dir_ + "args'");
    Start();
    const std::string before = T().ScreenText();
    T().Send(kCtrlI);
    ASSERT_TRUE(T().WaitFor([&] { return ReadText(dir_ + "args") != "<none>"; }));
    EXPECT_EQ(ReadText(dir_ + "args"), dir_ + "GAMES.ini\n");
    ASSERT_TRUE(T().WaitFor([&] { return T().AlternateScreen(); }));
    ASSERT_TRUE(T().WaitFor([&] { return T().ScreenText() == before; })) << T().ScreenText();
}

TEST_F(FindGoToHelpShellE2E, EntriesWrittenInTheSettingsEditorShowOnRecordsShownLater) {
    MakeCatalog(3);
    {
        DbfTable table;
        DbfOpen(table, dir_ + "GAMES.DBF");
        DbfGoTo(table, 2);
        DbfPutField(table, "SPEC", " 18");  // Zip and Directory
        DbfClose(table);
    }
    // No settings file exists until the editor writes one.
    Script("edit.com", "printf '[Directories]\\r\\nF2=/elsewhere/\\r\\n' > \"$1\"");
    Start();
    T().Send(kCtrlI);
    ASSERT_TRUE(T().WaitFor([&] { return ReadText(dir_ + "GAMES.ini") != "<none>"; }));
    ASSERT_TRUE(T().WaitFor([&] { return T().AlternateScreen(); }));
    T().Send("\x1b[6~");  // PgDn
    ASSERT_TRUE(WaitCounter(2, 3));
    // The file did not exist at start and record 2 is first shown by this PgDn, so the path can
    // only come from settings read after the program ended.
    EXPECT_TRUE(WaitText(20, 18, "/elsewhere/")) << T().ScreenText();
}

TEST_F(FindGoToHelpShellE2E, CtrlIWithNoEditorShowsDosErrorUntilAKey) {
    MakeCatalog(3);
    // The bin directory is empty in this test, so a PATH with nothing else leads to no editor.
    Start({"PATH=" + dir_ + "bin"});
    const std::string before = T().ScreenText();
    T().Send(kCtrlI);
    ASSERT_TRUE(WaitText(1, 1, "DosError #2 ")) << T().ScreenText();
    T().Send("x");
    ASSERT_TRUE(T().WaitFor([&] { return T().ScreenText() == before; })) << T().ScreenText();
    // The key was taken by the message: nothing was typed into the field.
    EXPECT_TRUE(WaitText(14, 4, "F1 "));
}

TEST_F(FindGoToHelpShellE2E, F5RunsTheShellOnTheNormalScreenAndComesBack) {
    MakeCatalog(3);
    // The script stands in for a shell: read holds it open while the screen is checked, and the
    // line it got is stored for comparison.
    const std::string shell = Script(
        "myshell", "echo in-the-shell; read answer; echo \"$answer\" > '" + dir_ + "answer'");
    Start({"ComSpec=" + shell});
    const std::string before = T().ScreenText();
    T().Send(kF5);
    ASSERT_TRUE(T().WaitForText("in-the-shell")) << T().ScreenText();
    EXPECT_FALSE(T().AlternateScreen());
    EXPECT_NE(T().ScreenText().find("Type Exit to return..."), std::string::npos);
    EXPECT_TRUE(T().CookedMode());
    // In cooked mode the terminal turns the carriage return into the newline that read waits for.
    T().Send("exit\r");
    ASSERT_TRUE(T().WaitFor([&] { return T().ScreenText() == before; })) << T().ScreenText();
    EXPECT_EQ(ReadText(dir_ + "answer"), "exit\n");
    EXPECT_TRUE(T().AlternateScreen());
    EXPECT_EQ(T().CursorRow(), 4);
    EXPECT_EQ(T().CursorColumn(), 13);
}

}  // namespace
