// The editor killed in the middle of typing, and hung up or terminated in the middle of a
// command: the catalog stays a table that dBASE readers open, the settings file is whole,
// and (for the signals it can catch) the terminal is restored and no work file is left.
#include <gtest/gtest.h>

#include <csignal>

#include "fault_fixture.h"

namespace {

using namespace faults;

constexpr const char* kSettings = "[General]\r\nSrcDir=/src/\r\n[Directories]\r\nZ9=nine/\r\n";

class SignalFaults : public FaultE2E {
  protected:
    // Names of the entries of dir_ other than the catalog and its settings file.
    std::vector<std::string> Others() {
        std::vector<platform::DirEntry> entries;
        EXPECT_TRUE(platform::ListDirectory(dir_, entries));
        std::vector<std::string> names;
        for (const auto& entry : entries) {
            if (entry.Name != "." && entry.Name != ".." && entry.Name != "GAMES.DBF" &&
                entry.Name != "GAMES.ini") {
                names.push_back(entry.Name);
            }
        }
        return names;
    }
};

TEST_F(SignalFaults, KilledWhileTypingLeavesAReadableCatalog) {
    MakeCatalog(3);
    WriteFile(dir_ + "GAMES.ini", kSettings);
    Start();
    T().Send("X");
    ASSERT_TRUE(WaitAt(14, 5, "Xame 1"));
    T().Send(kPgDn);  // stores record 1
    ASSERT_TRUE(WaitCounter(2, 3));
    T().Send(kPgDn);
    T().Send(kPgDn);
    ASSERT_TRUE(T().WaitForText("Add new record?")) << T().ScreenText();
    T().Send("y");  // appended: the header counts it only at the next close
    ASSERT_TRUE(WaitCounter(4, 4));
    T().Send("HALF");
    ASSERT_TRUE(WaitAt(14, T().CursorRow() + 1, "HALF")) << T().ScreenText();
    T().Signal(SIGKILL);
    EXPECT_EQ(T().WaitForExit(), 128 + SIGKILL);

    // The records the header counts are intact (one more may follow them).
    const std::string names = DbfreadNames(dir_ + "GAMES.DBF");
    EXPECT_EQ(names.substr(0, 21), "Xame 1\nName 2\nName 3\n") << names;
    EXPECT_EQ(names.find("Traceback"), std::string::npos) << names;
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), kSettings);
}

TEST_F(SignalFaults, HangupOrTerminationDuringADeleteLeavesTheSavedState) {
    // Large enough that the rewrite is still running when the signal arrives, most times;
    // either way the outcome must be that of a quit.
    MakeCatalog(20000);
    WriteFile(dir_ + "GAMES.ini", kSettings);
    const std::string catalog = ReadFile(dir_ + "GAMES.DBF");
    for (const int signal : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signal);
        term_ = std::make_unique<e2e::Terminal>();
        Start();
        T().Send(kCtrlD);
        ASSERT_TRUE(T().WaitForText("Delete record?")) << T().ScreenText();
        T().Send("y");
        ASSERT_TRUE(T().WaitFor(
            [&] { return T().ScreenText().find("Delete record?") == std::string::npos; }));
        T().Signal(signal);
        EXPECT_EQ(T().WaitForExit(), 0);
        EXPECT_TRUE(T().CookedMode());
        EXPECT_FALSE(T().AlternateScreen());
        EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), catalog);
        EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), kSettings);
        EXPECT_TRUE(Others().empty()) << ::testing::PrintToString(Others());
    }
}

}  // namespace
