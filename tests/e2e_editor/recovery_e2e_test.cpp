// The editor killed with unsaved edits, then started again: it asks whether to keep them
// before the start-up copies replace the saved state.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/support/editor_session.h"

namespace {

using namespace e2eeditor;

constexpr const char* kQuestion = "The last session ended without saving. Keep its changes?";
constexpr const char* kSlovakQuestion =
    "Posledne sedenie skoncilo bez ulozenia. Ponechat jeho zmeny?";
// Record 1 carries the Directory mark without an entry: storing it adds one.
constexpr const char* kSettings = "[General]\r\nSrcDir=/src/\r\n";

class RecoveryE2E : public EditorSession {
  protected:
    RecoveryE2E() : EditorSession("recovery_e2e") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditorSession::SetUp());
        WriteCatalog(dir_ + "GAMES.DBF", 5, 3, [](DbfTable& table, int n) {
            DbfPutField(table, "FILE", "F" + std::to_string(n));
            DbfPutField(table, "NAME", "Name " + std::to_string(n));
            // Record 1 is the one EditAndKill changes. With 16 in SPEC, storing it alters the
            // settings as well, so both files have something to recover.
            DbfPutField(table, "SPEC", n == 1 ? " 16" : "  2");
        });
        WriteFile(dir_ + "GAMES.ini", kSettings);
        savedCatalog_ = ReadFile(dir_ + "GAMES.DBF");
    }

    void Start(std::vector<std::string> args = {}) {
        args.push_back("GAMES");
        // Each start gets a new terminal, so text left from the killed run cannot satisfy a wait
        // meant for the new one.
        term_ = std::make_unique<e2e::Terminal>();
        ASSERT_NO_FATAL_FAILURE(Launch(std::move(args)));
    }
    bool WaitForEditScreen() {
        // The corner is looked for on row 25 counted from 1, the cursor on row 4 counted from 0,
        // which is the NAME line.
        return WaitRow(25, 1, "\u2514") && T().WaitFor([&] { return T().CursorRow() == 4; });
    }
    // Types into NAME of record 1, stores it with PgDn and kills the editor.
    void EditAndKill() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(WaitForEditScreen()) << T().ScreenText();
        T().Send("X");
        ASSERT_TRUE(WaitAt(14, 5, "Xame 1"));
        T().Send(kPgDn);
        ASSERT_TRUE(WaitCounter(2, 3));
        // The settings are a second file, so the counter alone does not prove they were written. A
        // kill before that would leave only the catalog changed.
        ASSERT_TRUE(T().WaitFor([&] { return ReadFile(dir_ + "GAMES.ini") != kSettings; }));
        // SIGKILL cannot be caught, so the editor gets no chance to restore files or remove its
        // copies.
        T().Signal(SIGKILL);
        // A death by signal is reported as 128 plus its number, here 128 + 9 = 137.
        ASSERT_EQ(T().WaitForExit(), 128 + SIGKILL);
        ASSERT_TRUE(platform::PathExists(dir_ + "GAMES.bak"));
        ASSERT_TRUE(platform::PathExists(dir_ + "GAMES.in$"));
    }
    // Knows the English question only; the Slovak case below has to quit by its own steps.
    void Quit() {
        T().Send(kF10);
        ASSERT_TRUE(T().WaitForText("Exit?")) << T().ScreenText();
        T().Send("y");
        ASSERT_EQ(T().WaitForExit(), 0);
        EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak"));
        EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.in$"));
    }

    std::string savedCatalog_;
};

TEST_F(RecoveryE2E, AfterAKillTheQuestionDecidesWhichStateStays) {
    struct Case {
        const char* What;
        std::vector<std::string> Args;
        const char* Question;
        const char* Answer;
        bool Kept;
    } cases[] = {
        {"No", {}, kQuestion, "n", false},
        {"Enter on the preselected No", {}, kQuestion, kEnter, false},
        {"Esc", {}, kQuestion, kEsc, false},
        {"Yes", {}, kQuestion, "y", true},
        {"Slovak Ano", {"-sk"}, kSlovakQuestion, "a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A case answered with yes leaves the edited files behind, so both are reset. The copies
        // need no reset, since the quit at the end of each case removed them.
        WriteFile(dir_ + "GAMES.DBF", savedCatalog_);
        WriteFile(dir_ + "GAMES.ini", kSettings);
        ASSERT_NO_FATAL_FAILURE(EditAndKill());
        // Read after the kill, when nothing writes to the files any more, so these bytes are
        // exactly what a yes has to keep.
        const std::string edited = ReadFile(dir_ + "GAMES.DBF");
        const std::string editedSettings = ReadFile(dir_ + "GAMES.ini");

        ASSERT_NO_FATAL_FAILURE(Start(c.Args));
        ASSERT_TRUE(T().WaitForText(c.Question)) << T().ScreenText();
        // Nothing is copied before the answer.
        EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), savedCatalog_);
        EXPECT_EQ(ReadFile(dir_ + "GAMES.in$"), kSettings);
        T().Send(c.Answer);
        ASSERT_TRUE(WaitForEditScreen()) << T().ScreenText();
        EXPECT_TRUE(WaitAt(14, 5, c.Kept ? "Xame 1" : "Name 1")) << T().ScreenText();
        EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), c.Kept ? edited : savedCatalog_);
        EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), c.Kept ? editedSettings : kSettings);
        // The start-up copies are made as always: a quit keeps the state chosen.
        EXPECT_TRUE(T().WaitFor(
            [&] { return ReadFile(dir_ + "GAMES.bak") == ReadFile(dir_ + "GAMES.DBF"); }));
        T().Send(kF10);
        ASSERT_TRUE(T().WaitForText(c.Args.empty() ? "Exit?" : "Koniec?")) << T().ScreenText();
        T().Send(c.Args.empty() ? "y" : "a");
        ASSERT_EQ(T().WaitForExit(), 0);
        // Compared again after the quit, which puts the start-up copy back: had that copy been
        // made from the wrong state, it would show here.
        EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), c.Kept ? edited : savedCatalog_);
        EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak"));
        EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.in$"));
    }
}

TEST_F(RecoveryE2E, ASecondEditorIsRefusedWithoutTheQuestion) {
    // The copies left by the kill make the next editor stop at the question, so it is still
    // waiting there when the second one starts.
    ASSERT_NO_FATAL_FAILURE(EditAndKill());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(T().WaitForText(kQuestion)) << T().ScreenText();
    // A separate terminal is needed because Start would replace term_, and with it the first
    // editor.
    e2e::Terminal second;
    e2e::StartOptions options;
    options.Directory = dir_;
    ASSERT_TRUE(second.Start({EDITZOT, "GAMES"}, options));
    EXPECT_EQ(second.WaitForExit(), 1) << second.ScreenText();
    EXPECT_NE(second.ScreenText().find("in use by another editor"), std::string::npos);
    EXPECT_EQ(second.ScreenText().find("Keep its changes"), std::string::npos);
    // The refused editor must not have made start-up copies, as they would overwrite the saved
    // state the first one is still asking about.
    EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), savedCatalog_);
    T().Send("n");
    ASSERT_TRUE(WaitForEditScreen()) << T().ScreenText();
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
}

// Killed before anything was stored: the copies hold what the files hold, so there is nothing
// to decide and no question.
TEST_F(RecoveryE2E, AKillWithoutChangesAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitForEditScreen()) << T().ScreenText();
    // The kill has to come after the start-up copies are made; without this wait there might be
    // none to compare at the next start.
    ASSERT_TRUE(T().WaitFor([&] { return ReadFile(dir_ + "GAMES.in$") == kSettings; }));
    T().Signal(SIGKILL);
    ASSERT_EQ(T().WaitForExit(), 128 + SIGKILL);
    ASSERT_TRUE(platform::PathExists(dir_ + "GAMES.bak"));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitForEditScreen()) << T().ScreenText();
    // The absence counts only because the edit screen was awaited first, and the question would
    // have come before it.
    EXPECT_EQ(T().ScreenText().find("Keep its changes"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
}

// A table of another structure under the backup's name is no copy of this catalog: no
// question, and it is not put back.
TEST_F(RecoveryE2E, ABackupOfAnotherStructureIsNotPutBack) {
    // Only the catalog's backup is planted, with 3 in place of the 5 used in SetUp, which gives
    // the table another structure.
    WriteCatalog(dir_ + "GAMES.bak", 3, 1,
                 [](DbfTable& table, int) { DbfPutField(table, "NAME", "Other table"); });
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitForEditScreen()) << T().ScreenText();
    EXPECT_TRUE(WaitAt(14, 5, "Name 1"));
    EXPECT_EQ(T().ScreenText().find("Keep its changes"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
    ASSERT_NO_FATAL_FAILURE(Quit());
    // Checked a second time because a quit puts the backup back: the planted table must have been
    // replaced by a copy of the catalog at start.
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), savedCatalog_);
}

}  // namespace
