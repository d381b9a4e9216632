// editzot as a user meets it: start-up, the two screens, list browsing, the questions and
// quitting, read back from a real terminal emulator.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/editor_session.h"

namespace {

using namespace e2eeditor;

// ANSI palette indexes of the PC colours.
constexpr int kBlue = 4;
constexpr int kLightGrey = 7;
// PC and ANSI numbering swap the red and blue bits: PC yellow 14 (8 + 4 + 2) becomes 11 (8 + 1 +
// 2), while light grey has all three bits and stays 7.
constexpr int kYellow = 11;
constexpr int kRed = 1;

// Mind the argument order in the tests below: WaitRow takes the row first, At, Fg and Bg the
// column first, all counted from 1. CursorColumn and CursorRow count from 0, so a CursorRow of 4
// is screen row 5.
class EditorE2E : public EditorSession {
  protected:
    // A catalog of records records: FILE "F<n>", NAME "Name <n>", SPEC 2 (Zip).
    void MakeCatalog(int infoCount, int records, const std::string& name = "GAMES.DBF") {
        WriteCatalog(dir_ + name, infoCount, records, [](DbfTable& table, int n) {
            DbfPutField(table, "FILE", "F" + std::to_string(n));
            DbfPutField(table, "NAME", "Name " + std::to_string(n));
            // Numbers are given at full field width, right-aligned, because the screen tests
            // compare them with their leading spaces.
            DbfPutField(table, "PACKED_LNG", "    1.50");
            DbfPutField(table, "SPEC", "  2");
        });
    }

    // Starts editzot on args, without waiting for anything.
    void Start(std::vector<std::string> args) { Launch(std::move(args)); }
    // Starts on GAMES and waits for the edit screen.
    void StartOnCatalog(std::vector<std::string> args = {"GAMES"}) {
        // A fatal failure inside a helper only leaves that helper; this wrapper keeps the waits
        // below from running after a failed launch.
        ASSERT_NO_FATAL_FAILURE(Start(std::move(args)));
        // Output arrives in pieces, so both the frame's bottom left corner and the cursor on the
        // NAME row are awaited before a test sends keys.
        ASSERT_TRUE(WaitRow(25, 1, "\u2514")) << T().ScreenText();
        ASSERT_TRUE(T().WaitFor([&] { return T().CursorRow() == 4; })) << T().ScreenText();
    }
};

TEST_F(EditorE2E, BannerAndUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"-sk"}}) {
        // Each argument list needs a process of its own, so a local terminal is used instead of
        // the fixture's. A lone -sk names no catalog and gets the same usage text as no arguments,
        // with exit code 1.
        e2e::Terminal term;
        std::vector<std::string> argv = {EDITZOT};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_TRUE(term.Start(argv));
        EXPECT_EQ(term.WaitForExit(), 1);
        EXPECT_EQ(term.RowText(0).substr(0, 18), "-= EditZOT v1.0b=-");
        EXPECT_EQ(term.RowText(1).substr(0, 41), " USAGE:  editzot.exe [-sk] filename[.dbf]");
        EXPECT_EQ(term.RowText(2).substr(0, 42), "                       ^-slovenska verzia ");
    }
}

// The requests of a POSIX command: plain lines on standard output, exit code 0, nothing
// opened or created.
TEST_F(EditorE2E, HelpAndVersion) {
    const std::string help =
        "-= EditZOT v1.0b=-\n USAGE:  editzot.exe [-sk] filename[.dbf]\n"
        "                       ^-slovenska verzia \n";
    struct {
        const char* Arguments;
        std::string Output;
    } const cases[] = {
        {"--help", help},
        {"-h", help},
        {"-sk --help", help},
        {"--version", "editzot 1.0b\n"},
        {"-sk games --version", "editzot 1.0b\n"},
    };
    for (const auto& c : cases) {
        // The shell splits the arguments, and cd makes the private directory the one where a stray
        // file would appear. Input is /dev/null and output a pipe, so the requests must work
        // without a terminal.
        const std::string command =
            "cd '" + dir_ + "' && " EDITZOT " " + c.Arguments + " </dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        // pclose gives a wait status, not an exit code, hence the macros below. The loop above
        // reads to the end of output first, so the command cannot block on a full pipe.
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.Arguments;
        EXPECT_EQ(output, c.Output) << c.Arguments;
    }
    // Checked after all the cases: even "-sk games --version", which names a catalog, must not
    // create it.
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(dir_, entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(EditorE2E, ACatalogNamedLikeAnOptionOpensAsAPath) {
    MakeCatalog(5, 2, "--help.DBF");
    // The leading ./ keeps the argument from being read as the help request; the extension is
    // still added, which finds --help.DBF.
    StartOnCatalog({"./--help"});
    EXPECT_TRUE(platform::PathExists(dir_ + "--help.bak"));
    T().Send(kF10);
    T().Send("y");
    EXPECT_EQ(T().WaitForExit(), 0);
}

TEST_F(EditorE2E, CreateQuestionNoTouchesNothing) {
    Start({"GAMES"});
    ASSERT_TRUE(T().WaitForText("Create? [Y|N]"));
    EXPECT_NE(T().ScreenText().find("Error opening " + platform::CurrentDirectory()), 0u);
    EXPECT_NE(T().RowText(1).find("GAMES.dbf !  Create? [Y|N]"), std::string::npos);
    // x is no answer, so the question must stay open for the n that follows.
    T().Send("x");
    T().Send("n");
    EXPECT_EQ(T().WaitForExit(), 0);
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(dir_, entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(EditorE2E, CreateQuestionYesMakesTwelveFieldsAndAsksToAdd) {
    Start({"-sk", "games"});
    ASSERT_TRUE(T().WaitForText("Vytvorit? [Y|N]"));
    EXPECT_NE(T().RowText(1).find("Chyba pri otvarani "), std::string::npos);
    T().Send("Y");
    ASSERT_TRUE(WaitRow(13, 32, "Pridat novy zaznam?")) << T().ScreenText();
    // The box spans columns 29 to 52, and the 19 characters of the question fill columns 32 to 50.
    EXPECT_EQ(At(29, 12, 1), "\u250C");
    EXPECT_EQ(At(52, 12, 1), "\u2510");
    EXPECT_EQ(At(35, 14, 12), "[Nie]  [Ano]");
    // Esc counts as No. Declining to add a record to the empty catalog ends the editor, but the
    // file just created stays, as the checks below show.
    T().Send("\x1b");
    EXPECT_EQ(T().WaitForExit(), 0);
    DbfTable table;
    DbfOpen(table, dir_ + "games.dbf");
    ASSERT_EQ(DbfState().DbfStatus, 0);
    // Seven fixed fields plus five INFO fields.
    EXPECT_EQ(table.FieldCount, 12);
    EXPECT_EQ(table.RecordCount, 0);
    DbfClose(table);
}

// A file that exists but cannot be read as a table must end in an error, never in the offer to
// create one, which would put its contents at risk. The missing GAMES.bak shows that no startup
// copy was left either.
TEST_F(EditorE2E, AnExistingFileThatIsNoCatalogIsRefusedUntouched) {
    const std::string text = "just some text, not a table\r\n";
    WriteFile(dir_ + "GAMES.DBF", text);
    Start({"GAMES"});
    EXPECT_EQ(T().WaitForExit(), 1);
    EXPECT_NE(T().ScreenText().find("Error opening "), std::string::npos);
    EXPECT_NE(T().ScreenText().find("GAMES.DBF !"), std::string::npos);
    EXPECT_NE(T().ScreenText().find("The file is not a dBASE table."), std::string::npos);
    EXPECT_EQ(T().ScreenText().find("Create?"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), text);
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak"));
}

TEST_F(EditorE2E, EditScreenOfFiveAndEightInfoFields) {
    struct Case {
        int Info, SpecialRow, DirRow;
    };
    // Field n stands on row 3 + n and SPEC is the last one. Five INFO fields make 12 fields, SPEC
    // on row 15 and the special values on 17; eight make 15 fields, SPEC on row 18 and the special
    // values on 20.
    for (const Case c : {Case{5, 17, 18}, Case{8, 20, 21}}) {
        MakeCatalog(c.Info, 3);
        // The editor of the previous pass has exited, so each layout gets a new terminal.
        term_ = std::make_unique<e2e::Terminal>();
        StartOnCatalog();
        const int fc = 7 + c.Info;
        EXPECT_EQ(At(3, 4, 4), "FILE");
        EXPECT_EQ(At(14, 4, 2), "F1");
        EXPECT_EQ(At(3, fc + 3, 4), "SPEC");
        EXPECT_EQ(At(14, fc + 3, 3), "  2");
        EXPECT_EQ(At(14, 6, 8), "    1.50");
        EXPECT_EQ(At(3, c.SpecialRow, 14), "Rar( ) Zip(*) ");
        EXPECT_EQ(At(3, c.DirRow, 16), "Source directory");
        EXPECT_EQ(At(20, c.DirRow, 6), "GAMES/");
        EXPECT_EQ(At(61, 2, 14), "Record:    1/3");
        // Colours: yellow on blue, fields blue on light grey.
        EXPECT_EQ(Fg(3, 4), kYellow);
        EXPECT_EQ(Bg(3, 4), kBlue);
        EXPECT_EQ(Fg(14, 4), kBlue);
        EXPECT_EQ(Bg(14, 4), kLightGrey);
        // FILE is 8 characters wide from column 14, so column 21 is its last grey cell and 22 is
        // background again.
        EXPECT_EQ(Bg(21, 4), kLightGrey);
        EXPECT_EQ(Bg(22, 4), kBlue);
        EXPECT_EQ(Bg(78, c.DirRow), kLightGrey);
        EXPECT_EQ(Bg(79, c.DirRow), kBlue);
        EXPECT_EQ(T().CursorColumn(), 13);
        EXPECT_EQ(T().CursorRow(), 4);
        EXPECT_EQ(At(13, 24, 8), "F1 Help ");
        T().Send(kAltX);
        T().Send("y");
        EXPECT_EQ(T().WaitForExit(), 0);
    }
}

TEST_F(EditorE2E, SlovakScreen) {
    MakeCatalog(5, 1);
    StartOnCatalog({"-sk", "GAMES"});
    EXPECT_EQ(At(9, 24, 9), "F1 Pomoc ");
    EXPECT_EQ(At(3, 2, 17), "Databazovy subor:");
    EXPECT_EQ(At(3, 18, 16), "Zdrojovy adresar");
    T().Send(kF10);
    ASSERT_TRUE(WaitRow(13, 0, "Koniec?"));
    T().Send("y");  // not an answer in Slovak
    T().Send("A");
    EXPECT_EQ(T().WaitForExit(), 0);
}

TEST_F(EditorE2E, ListScreenAroundTheRecord) {
    MakeCatalog(5, 100);
    StartOnCatalog();
    struct Case {
        int Record, FirstShown, Row;
    };
    int at = 1;
    // The list shows 19 records on rows 4 to 22 and puts the current one tenth where it can: 50 -
    // 9 = 41 comes first and record 50 lands on row 4 + 9 = 13. Near the ends the page is clamped:
    // record 5 starts at 1, and record 95 starts at 82, since 82 + 18 = 100.
    for (const Case c : {Case{5, 1, 8}, Case{50, 41, 13}, Case{95, 82, 17}}) {
        // The editor keeps running between cases and returns to the same record, so only the
        // difference is paged, one record per PgDn in edit mode.
        while (at < c.Record) {
            T().Send(kPgDn);
            ++at;
        }
        ASSERT_TRUE(WaitCounter(c.Record, 100)) << T().ScreenText();
        T().Send(kF4);
        ASSERT_TRUE(WaitRow(24, 0, "F4 Edit"));
        ASSERT_TRUE(WaitRow(4, 3, "F" + std::to_string(c.FirstShown) + " "));
        // The trailing space matters: without it F1 would also match F10 to F19.
        const std::string last = "F" + std::to_string(c.FirstShown + 18) + " ";
        EXPECT_EQ(At(3, 22, last.size()), last);
        const std::string name = "Name " + std::to_string(c.Record) + " ";
        EXPECT_EQ(At(18, c.Row, name.size()), name);
        EXPECT_EQ(Bg(2, c.Row), kLightGrey);
        EXPECT_EQ(Bg(79, c.Row), kLightGrey);
        EXPECT_EQ(Bg(2, c.Row + 1), kBlue);
        EXPECT_FALSE(T().CursorVisible());
        T().Send("\r");  // back to edit mode on the same record
        ASSERT_TRUE(WaitRow(24, 0, "F4 List"));
        ASSERT_TRUE(WaitRow(4, 14, "F" + std::to_string(c.Record) + " "));
        EXPECT_EQ(T().CursorRow(), 4);
    }
    T().Send(kAltX);
    T().Send("y");
    EXPECT_EQ(T().WaitForExit(), 0);
}

TEST_F(EditorE2E, ListBrowsingPagingAndCheapSteps) {
    MakeCatalog(5, 100);
    StartOnCatalog();
    T().Send(kF4);
    ASSERT_TRUE(WaitRow(24, 0, "F4 Edit"));
    T().Send(kPgDn);
    // PgDn in the list moves by a page of 19, from record 1 to 20, and the page scrolls just far
    // enough to show it on the bottom row, so F2 comes first.
    ASSERT_TRUE(WaitCounter(20, 100));
    ASSERT_TRUE(WaitRow(22, 3, "F20 "));
    EXPECT_EQ(At(3, 4, 3), "F2 ");
    EXPECT_EQ(Bg(40, 22), kLightGrey);

    // Down on the bottom row scrolls one line.
    T().Pump(100);
    T().ResetByteCount();
    T().Send(kDown);
    ASSERT_TRUE(WaitRow(22, 3, "F21 "));
    ASSERT_TRUE(WaitCounter(21, 100));
    EXPECT_EQ(At(3, 4, 3), "F3 ");
    EXPECT_EQ(At(3, 21, 4), "F20 ");
    EXPECT_EQ(Bg(40, 21), kBlue);
    EXPECT_EQ(Bg(40, 22), kLightGrey);
    // Row 23 holds the frame's dividing line, which the scrolling of the list must leave in place.
    EXPECT_EQ(At(1, 23, 1), "\u251C");

    // A step inside the page sends only the two rows whose colours change and the counter:
    // a terminal cannot recolour cells without their characters, so that is about 190 bytes
    // (a repaint of the page would be several thousand).
    T().Pump(100);
    // The pump before this lets late output of the previous step arrive, so that only the bytes of
    // the next key are counted.
    T().ResetByteCount();
    T().Send(kUp);
    ASSERT_TRUE(WaitCounter(20, 100));
    ASSERT_TRUE(T().WaitFor([&] { return Bg(40, 21) == kLightGrey; }));
    T().Pump(100);
    EXPECT_LT(T().BytesReceived(), 256u) << T().Received();

    T().Send("\x1b[6;5~");  // Ctrl+PgDn
    ASSERT_TRUE(WaitCounter(100, 100));
    ASSERT_TRUE(WaitRow(22, 3, "F100"));
    T().Send("\x1b[5;5~");  // Ctrl+PgUp
    ASSERT_TRUE(WaitCounter(1, 100));
    ASSERT_TRUE(T().WaitFor([&] { return Bg(40, 4) == kLightGrey; }));
    T().Send(kF10);
    T().Send("y");
    EXPECT_EQ(T().WaitForExit(), 0);
}

TEST_F(EditorE2E, QuitQuestionAnswers) {
    MakeCatalog(5, 2);
    StartOnCatalog();
    // Enter is among the refusals because No is selected when the box opens; further down, Right
    // moves to Yes before Enter confirms.
    for (const char* no : {"n", "\x1b", "\r"}) {
        T().Send(kF10);
        ASSERT_TRUE(WaitRow(13, 39, "Exit?"));
        EXPECT_EQ(At(34, 12, 1), "\u250C");
        EXPECT_EQ(At(48, 12, 1), "\u2510");
        EXPECT_EQ(Bg(34, 12), kRed);
        T().Send(no);
        ASSERT_TRUE(T().WaitFor([&] { return At(39, 13, 5) != "Exit?"; }));
        // -1 means the editor is still running when the short wait ends.
        EXPECT_EQ(T().WaitForExit(200), -1);
    }
    T().Send(kAltX);
    ASSERT_TRUE(WaitRow(13, 39, "Exit?"));
    T().Send(kRight);
    T().Send("\r");
    EXPECT_EQ(T().WaitForExit(), 0);
    EXPECT_TRUE(T().CookedMode());
}

// Every pass works on the same two files, so each one also depends on the pass before having
// restored them.
TEST_F(EditorE2E, QuittingAndSignalsPutTheStartupCopiesBack) {
    MakeCatalog(5, 3);
    // Record 2 has the Directory mark but no entry yet: storing it adds one.
    const std::string settings = "[General]\r\nSrcDir=src\\\r\n[Directories]\r\nF1=SUB\\\r\n";
    WriteFile(dir_ + "GAMES.ini", settings);
    DbfTable table;
    DbfOpen(table, dir_ + "GAMES.DBF");
    DbfGoTo(table, 2);
    // 18 is 2 + 16: Zip plus the Directory mark.
    DbfPutField(table, "SPEC", " 18");
    DbfClose(table);
    // Read after the SPEC change, since this is the state the editor finds at startup and must
    // restore.
    const std::string catalog = ReadFile(dir_ + "GAMES.DBF");

    for (const char* way : {"quit", "term", "hup"}) {
        term_ = std::make_unique<e2e::Terminal>();
        StartOnCatalog();
        T().Send(kPgDn);
        ASSERT_TRUE(WaitCounter(2, 3));
        ASSERT_TRUE(WaitRow(18, 20, "src/"));
        T().Send(kF4);  // stores record 2: its entry is added
        ASSERT_TRUE(WaitRow(24, 0, "F4 Edit"));
        // Without this wait the quit or signal could come before the entry is written, and the
        // comparisons below would pass with nothing to restore.
        ASSERT_TRUE(T().WaitFor([&] { return ReadFile(dir_ + "GAMES.ini") != settings; }));
        if (std::string(way) == "quit") {
            T().Send(kF10);
            T().Send("y");
        } else {
            T().Signal(std::string(way) == "term" ? SIGTERM : SIGHUP);
        }
        // Exit code 0 is expected for SIGTERM and SIGHUP too: the editor has to catch them and
        // leave in order, not be killed by them.
        EXPECT_EQ(T().WaitForExit(), 0) << way;
        EXPECT_TRUE(T().CookedMode()) << way;
        EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), settings) << way;
        EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), catalog) << way;
        EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak")) << way;
        EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.in$")) << way;
    }
}

}  // namespace
