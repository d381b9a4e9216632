// The builder interrupted at the unknown-program question (SIGINT, SIGTERM, Ctrl+C typed):
// the records written so far stay, counted by the header, and a later Append adds to them.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "fault_fixture.h"
#include "tests/archive/fixture_writer.h"
#include "tests/archive/temp_dir.h"
#include "tests/e2e/harness.h"

namespace {

using namespace faults;

// One archive entry: the 10 given to ZipLocal matches the 10 data bytes that follow it, and ZipEnd
// closes the archive.
std::string PlainZip() {
    return fixture::ZipLocal("A", 10, 100) + fixture::Bytes(10) + fixture::ZipEnd();
}

class BuilderInterrupt : public ::testing::Test {
  protected:
    // With an empty path the tests would build their trees relative to the working directory, so
    // they stop here.
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }
    std::string Dir() const { return dir_.Path(); }
    fixture::TempDir dir_;
};

TEST_F(BuilderInterrupt, RecordsBeforeTheInterruptStayCounted) {
    struct Case {
        const char* Name;
        int Signal;       // sent to the process, or 0
        const char* Key;  // typed, when no signal is sent
    };
    const Case cases[] = {{"SIGINT", SIGINT, ""}, {"SIGTERM", SIGTERM, ""}, {"Ctrl+C", 0, "\x03"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has its own tree, so no catalog from an earlier case brings up the overwrite
        // question.
        const std::string tree = Dir() + c.Name + "/";
        std::filesystem::create_directories(tree);
        ASSERT_TRUE(fixture::WriteFile(tree + "A.ZIP", PlainZip()));
        ASSERT_TRUE(fixture::WriteFile(tree + "B.ZIP", PlainZip()));
        // The program that raises the question sits between B.ZIP and D.ZIP, so two records come
        // before the interrupt and one archive is still to come.
        ASSERT_TRUE(fixture::WriteFile(tree + "C.EXE",
                                       fixture::MzProgram(1024) + fixture::Bytes(100, '\0')));
        ASSERT_TRUE(fixture::WriteFile(tree + "D.ZIP", PlainZip()));
        const std::string catalog = tree + "CAT.Dbf";

        e2e::Terminal term;
        ASSERT_TRUE(term.Start({MAKEZOT, catalog, tree}));
        // Interrupting before this text shows could stop the builder before A and B are recorded.
        // The spelling has to match the builder's output exactly.
        ASSERT_TRUE(term.WaitForText("Unkown SFX !")) << term.ScreenText();
        if (c.Signal != 0) {
            term.Signal(c.Signal);
        } else {
            term.Send(c.Key);
        }
        // The builder ends by itself: death by SIGINT would show as 128 + 2 = 130.
        EXPECT_EQ(term.WaitForExit(), 1);
        const std::string screen = term.ScreenText();
        EXPECT_NE(screen.find("A.ZIP...Done."), std::string::npos) << screen;
        EXPECT_NE(screen.find("\nInterrupted."), std::string::npos) << screen;
        EXPECT_EQ(screen.find("D.ZIP"), std::string::npos) << screen;
        EXPECT_EQ(DbfreadNames(catalog), "a\nb\n");

        // Append: the new records follow the two, none is written over them.
        int status = -1;
        // The a answers the overwrite question with Append and the n declines C.EXE, so the second
        // run adds a, b and d: 2 + 3 = 5 names.
        const std::string output = RunCommand(
            "printf an | " + std::string(MAKEZOT) + " '" + catalog + "' '" + tree + "'", &status);
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(DbfreadNames(catalog), "a\nb\na\nb\nd\n");
    }
}

TEST_F(BuilderInterrupt, InterruptAtTheOverwriteQuestionLeavesTheCatalogAlone) {
    const std::string catalog = Dir() + "CAT.dbf";
    // The first run creates the catalog that the second one must ask about.
    int status = -1;
    (void)RunCommand(std::string(MAKEZOT) + " '" + catalog + "' '" + Dir() + "' < /dev/null",
                     &status);
    ASSERT_EQ(status, 0);
    const std::string before = ReadFile(catalog);

    e2e::Terminal term;
    ASSERT_TRUE(term.Start({MAKEZOT, catalog, Dir()}));
    ASSERT_TRUE(term.WaitForText("[Yes|No|Append]")) << term.ScreenText();
    term.Signal(SIGTERM);
    EXPECT_EQ(term.WaitForExit(), 1);
    EXPECT_NE(term.ScreenText().find("\nInterrupted."), std::string::npos) << term.ScreenText();
    // The whole file is compared, so even a rewritten header would show.
    EXPECT_EQ(ReadFile(catalog), before);
}

}  // namespace
