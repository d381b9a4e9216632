// Find, go to, the help pages, the shell and the settings editor in the real editzot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "tests/e2e/harness.h"

namespace {

constexpr const char* kCtrlF = "\x06";
constexpr const char* kAltF7 = "\x1b[18;3~";
constexpr const char* kCtrlG = "\x07";
constexpr const char* kCtrlDel = "\x1b[3;5~";
constexpr const char* kCtrlI = "\x1b[105;5u";
constexpr const char* kF1 = "\x1bOP";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kF5 = "\x1b[15~";
constexpr const char* kEsc = "\x1b";

class FindGoToHelpShellE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("find_e2e");
        ASSERT_FALSE(dir_.empty());
        dir_ += '/';
        std::error_code ec;
        std::filesystem::create_directories(dir_ + "bin", ec);
        ASSERT_FALSE(ec);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // records records: FILE "F<n>", NAME names[n - 1] when given, else "Name <n>".
    void MakeCatalog(int records, const std::vector<std::string>& names = {}) {
        DbfTable table;
        FillCatalogTable(table, 5);
        DbfCreate(table, dir_ + "GAMES.DBF");
        ASSERT_EQ(DbfState().DbfStatus, 0);
        for (int n = 1; n <= records; ++n) {
            DbfAppendBlank(table);
            DbfPutField(table, "FILE", "F" + std::to_string(n));
            const std::size_t i = static_cast<std::size_t>(n - 1);
            DbfPutField(table, "NAME", i < names.size() ? names[i] : "Name " + std::to_string(n));
            DbfPutField(table, "SPEC", "  2");
        }
        DbfClose(table);
    }
    // A shell script in dir_/bin.
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = dir_ + "bin/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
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
        args.insert(args.begin(), EDITZOT);
        args.push_back("GAMES");
        e2e::StartOptions options;
        options.directory = dir_;
        options.environment = {"NO_COLOR", "VISUAL", "EDITOR", "COMSPEC",
                               "PATH=" + dir_ + "bin:/usr/bin:/bin"};
        options.environment.insert(options.environment.end(), environment.begin(),
                                   environment.end());
        ASSERT_TRUE(term_.Start(args, options));
        ASSERT_TRUE(term_.WaitFor([&] { return term_.CursorRow() == 4; })) << term_.ScreenText();
        ASSERT_TRUE(WaitText(14, 4, "F1")) << term_.ScreenText();
    }

    // Text of row (1-based) from column (1-based) on, by cells.
    std::string From(int column, int row) const {
        std::string text;
        for (int c = column; c <= 80; ++c) {
            text += e2e::Utf8(term_.Cell(c - 1, row - 1).character);
        }
        return text;
    }
    bool WaitText(int column, int row, const std::string& text) {
        return term_.WaitFor([&] { return From(column, row).rfind(text, 0) == 0; });
    }
    bool WaitRecord(int record, int count) {
        std::string number = std::to_string(record);
        number.insert(0, 5 - number.size(), ' ');
        return WaitText(68, 2, number + "/" + std::to_string(count));
    }
    // Answers a one-line box: the box is awaited on row 13, then text and Enter are typed.
    void Answer(const char* command, const std::string& prompt, const std::string& text,
                bool clear = false) {
        term_.Send(command);
        ASSERT_TRUE(term_.WaitFor([&] {
            return term_.RowText(12).find(prompt) != std::string::npos;
        })) << term_.ScreenText();
        if (clear) term_.Send(kCtrlDel);
        term_.Send(text + "\r");
    }
    // Waits for a message box holding text, then dismisses it with a key.
    bool Message(const std::string& text) {
        const bool shown =
            term_.WaitFor([&] { return term_.RowText(12).find(text) != std::string::npos; });
        term_.Send(" ");
        term_.WaitFor([&] { return term_.RowText(12).find(text) == std::string::npos; });
        return shown;
    }

    std::string dir_;
    e2e::Terminal term_;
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
    Answer(kCtrlG, "Go to record", "4");
    ASSERT_TRUE(WaitRecord(4, 10)) << term_.ScreenText();
    Answer(kCtrlF, "Text to find", "TOOL");
    ASSERT_TRUE(WaitRecord(7, 10)) << term_.ScreenText();
    EXPECT_TRUE(WaitText(14, 5, "More tools"));
    EXPECT_EQ(term_.CursorColumn(), 13);
    EXPECT_EQ(term_.CursorRow(), 4);
    Answer(kAltF7, "Text to find", "");  // the last text is offered again
    ASSERT_TRUE(WaitRecord(2, 10)) << term_.ScreenText();
    Answer(kCtrlF, "Text to find", "");
    ASSERT_TRUE(WaitRecord(7, 10)) << term_.ScreenText();

    // A text only in the current record.
    Answer(kCtrlF, "Text to find", "game 7x", true);
    EXPECT_TRUE(Message("No match found")) << term_.ScreenText();
    Answer(kCtrlG, "Go to record", "5");
    ASSERT_TRUE(WaitRecord(5, 10));
    Answer(kCtrlF, "Text to find", "game 5", true);
    EXPECT_TRUE(Message("No match found")) << term_.ScreenText();
    EXPECT_TRUE(WaitRecord(5, 10));
    EXPECT_TRUE(WaitText(14, 5, "Game 5"));
}

TEST_F(FindGoToHelpShellE2E, GoToNumbersAndRefusals) {
    MakeCatalog(12);
    Start();
    struct Step {
        const char* answer;
        int expected;  // 0: refused
    } steps[] = {{"99", 12}, {"4", 4},   {"+3", 7}, {"-10", 1}, {"1 2", 12}, {"+5", 12},
                 {"-3", 9},  {"12a", 0}, {"+0", 0}, {"+", 0},   {"-0", 0}};
    int current = 1;
    for (const Step& step : steps) {
        Answer(kCtrlG, "Go to record", step.answer);
        if (step.expected == 0) {
            EXPECT_TRUE(Message("Invalid record number")) << step.answer;
        } else {
            current = step.expected;
        }
        ASSERT_TRUE(WaitRecord(current, 12)) << step.answer << "\n" << term_.ScreenText();
        EXPECT_TRUE(WaitText(14, 4, "F" + std::to_string(current) + " ")) << step.answer;
    }
    term_.Send(kCtrlG);
    ASSERT_TRUE(term_.WaitForText("Go to record"));
    term_.Send(kEsc);
    EXPECT_TRUE(Message("Invalid record number"));
    EXPECT_TRUE(WaitRecord(9, 12));
    EXPECT_TRUE(term_.WaitFor([&] { return term_.CursorRow() == 4; }));
}

TEST_F(FindGoToHelpShellE2E, ListModeRelativeGoToMovesTheHighlight) {
    MakeCatalog(30);
    Start();
    term_.Send(kF4);
    ASSERT_TRUE(WaitText(18, 5, "Name 2"));
    term_.Send("\x1b[B");  // Down to record 2
    ASSERT_TRUE(WaitRecord(2, 30));
    Answer(kCtrlG, "Go to record", "+3");
    ASSERT_TRUE(WaitRecord(5, 30));
    EXPECT_TRUE(term_.WaitFor([&] { return term_.Cell(3, 7).bg == 7; }));
    EXPECT_EQ(term_.Cell(3, 4).bg, 4);
    Answer(kCtrlG, "Go to record", "-10");
    ASSERT_TRUE(WaitRecord(1, 30));
    EXPECT_TRUE(term_.WaitFor([&] { return term_.Cell(3, 3).bg == 7; }));
    EXPECT_EQ(term_.Cell(3, 7).bg, 4);
    EXPECT_FALSE(term_.CursorVisible());
}

// What differs between the help pages of the two languages.
struct HelpCase {
    std::vector<std::string> args;
    std::string press, menu, page2Row10, page2Heading;
    int pressColumn, menuColumn, headingColumn;
};

class HelpE2E : public FindGoToHelpShellE2E {
  protected:
    void CheckHelp(const HelpCase& c) {
        MakeCatalog(3);
        Start({}, c.args);
        const std::string before = term_.ScreenText();
        term_.Send(kF1);
        ASSERT_TRUE(WaitText(c.pressColumn, 24, c.press)) << term_.ScreenText();
        EXPECT_TRUE(WaitText(34, 2, "EditZOT v1.0b"));
        EXPECT_TRUE(WaitText(75, 23, "1/2"));
        EXPECT_TRUE(WaitText(c.menuColumn, 9, c.menu));
        EXPECT_NE(From(3, 7).find(" KB"), std::string::npos);
        EXPECT_EQ(From(2, 4), std::string(78, ' ') + "\u2502");
        EXPECT_FALSE(term_.CursorVisible());
        term_.Send(kF1);  // turns the page only
        ASSERT_TRUE(WaitText(75, 23, "2/2")) << term_.ScreenText();
        EXPECT_TRUE(WaitText(3, 10, "\u2191 \u2193 \u2192 \u2190" + c.page2Row10));
        EXPECT_TRUE(WaitText(c.headingColumn, 9, c.page2Heading));
        EXPECT_TRUE(WaitText(3, 20, "\u2191 \u2193 PgUp, PgDn"));
        EXPECT_TRUE(WaitText(c.pressColumn, 24, c.press));
        term_.Send(kEsc);
        ASSERT_TRUE(term_.WaitFor([&] { return term_.ScreenText() == before; }))
            << term_.ScreenText();
        EXPECT_TRUE(term_.WaitFor([&] { return term_.CursorVisible(); }));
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
    Script("edit.exe", "printf '%s\\n' \"$@\" > '" + dir_ + "args'");
    Start();
    const std::string before = term_.ScreenText();
    term_.Send(kCtrlI);
    ASSERT_TRUE(term_.WaitFor([&] { return ReadText(dir_ + "args") != "<none>"; }));
    EXPECT_EQ(ReadText(dir_ + "args"), dir_ + "GAMES.ini\n");
    ASSERT_TRUE(term_.WaitFor([&] { return term_.AlternateScreen(); }));
    ASSERT_TRUE(term_.WaitFor([&] { return term_.ScreenText() == before; })) << term_.ScreenText();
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
    term_.Send(kCtrlI);
    ASSERT_TRUE(term_.WaitFor([&] { return ReadText(dir_ + "GAMES.ini") != "<none>"; }));
    ASSERT_TRUE(term_.WaitFor([&] { return term_.AlternateScreen(); }));
    term_.Send("\x1b[6~");  // PgDn
    ASSERT_TRUE(WaitRecord(2, 3));
    EXPECT_TRUE(WaitText(20, 18, "/elsewhere/")) << term_.ScreenText();
}

TEST_F(FindGoToHelpShellE2E, CtrlIWithNoEditorShowsDosErrorUntilAKey) {
    MakeCatalog(3);
    Start({"PATH=" + dir_ + "bin"});
    const std::string before = term_.ScreenText();
    term_.Send(kCtrlI);
    ASSERT_TRUE(WaitText(1, 1, "DosError #2 ")) << term_.ScreenText();
    term_.Send("x");
    ASSERT_TRUE(term_.WaitFor([&] { return term_.ScreenText() == before; })) << term_.ScreenText();
    // The key was taken by the message: nothing was typed into the field.
    EXPECT_TRUE(WaitText(14, 4, "F1 "));
}

TEST_F(FindGoToHelpShellE2E, F5RunsTheShellOnTheNormalScreenAndComesBack) {
    MakeCatalog(3);
    const std::string shell = Script(
        "myshell", "echo in-the-shell; read answer; echo \"$answer\" > '" + dir_ + "answer'");
    Start({"ComSpec=" + shell});
    const std::string before = term_.ScreenText();
    term_.Send(kF5);
    ASSERT_TRUE(term_.WaitForText("in-the-shell")) << term_.ScreenText();
    EXPECT_FALSE(term_.AlternateScreen());
    EXPECT_NE(term_.ScreenText().find("Type Exit to return..."), std::string::npos);
    EXPECT_TRUE(term_.CookedMode());
    term_.Send("exit\r");
    ASSERT_TRUE(term_.WaitFor([&] { return term_.ScreenText() == before; })) << term_.ScreenText();
    EXPECT_EQ(ReadText(dir_ + "answer"), "exit\n");
    EXPECT_TRUE(term_.AlternateScreen());
    EXPECT_EQ(term_.CursorRow(), 4);
    EXPECT_EQ(term_.CursorColumn(), 13);
}

}  // namespace
