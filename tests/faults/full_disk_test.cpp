// A full disk at every write of save, save as, delete, undo, sort and the builder's run: the n-th
// write fails with ENOSPC (ZOT_FAIL_WRITE_AFTER=n), for every n up to past the last write of
// the session. Afterwards the catalog is a whole table in one of the states the command may
// leave, the settings file is untouched, no work file is left, and any state short of the
// full result was reported in a message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "fault_fixture.h"
#include "platform/dir.h"

namespace {

using namespace faults;

constexpr const char* kSettings = "[General]\r\nSrcDir=/src/\r\n[Directories]\r\nZ9=nine/\r\n";
// Texts of the boxes and lines that report a failed write.
constexpr const char* kFailureTexts[] = {"failed", "cannot", "Error", "could not"};
constexpr int kMaxWrite = 60;

using Names = std::vector<std::string>;

struct Scenario {
    const char* Name;
    std::function<void(class FullDiskScan&)> Steps;  // from the edit screen to the exit
    std::set<Names> Allowed;                         // names of GAMES.DBF afterwards
    Names Full;                                      // the state when every write went well
};

class FullDiskScan : public FaultE2E {
  public:
    using CatalogRewriteSession::SaveAs;
    using CatalogRewriteSession::T;
    using FaultE2E::ScreenHas;

    // Waits for done, closing every failure box that shows up on the way (and noting it).
    bool Until(const std::function<bool()>& done) {
        return T().WaitFor([&] {
            const std::string screen = T().ScreenText();
            for (const char* text : kFailureTexts) {
                if (screen.find(text) != std::string::npos && T().AlternateScreen()) {
                    Reported = true;
                    T().Send(kEnter);
                    (void)T().WaitFor(
                        [&] { return T().ScreenText().find(text) == std::string::npos; });
                    return false;
                }
            }
            return done();
        });
    }
    bool EditScreen() { return T().CursorRow() == 4 && T().CursorVisible(); }
    void Keys(const std::string& keys, const std::string& shows) {
        T().Send(keys);
        ASSERT_TRUE(Until([&] { return ScreenHas(shows); })) << T().ScreenText();
    }
    void Edit() {
        T().Send("X");
        ASSERT_TRUE(Until([&] { return At(14, 5, 6) == "Xame 1"; })) << T().ScreenText();
    }
    void Store() {
        T().Send(kPgDn);
        ASSERT_TRUE(Until([&] { return At(14, 5, 6) == "Name 2"; })) << T().ScreenText();
    }
    void PlainSave() {
        Keys(kF2, "Save file");
        Keys(kEnter, "Overwrite GAMES.DBF?");
        T().Send("y");
        ASSERT_TRUE(Until([&] {
            return !ScreenHas("Overwrite") && !ScreenHas("Saving") && EditScreen();
        })) << T().ScreenText();
    }
    void QuitNow() {
        Keys(kF10, "Exit?");
        T().Send("y");
        ASSERT_EQ(T().WaitForExit(), 0) << T().ScreenText();
    }

    // One session with the n-th write failing; checks the files afterwards.
    void Run(const Scenario& scenario, int n) {
        SCOPED_TRACE(std::string(scenario.Name) + ", write " + std::to_string(n) + " fails");
        MakeCatalog(3);
        WriteFile(dir_ + "GAMES.ini", kSettings);
        Reported = false;
        term_ = std::make_unique<e2e::Terminal>();
        ASSERT_NO_FATAL_FAILURE(
            Launch({"GAMES"}, {"NO_COLOR", "ZOT_FAIL_WRITE_AFTER=" + std::to_string(n)}));
        ASSERT_TRUE(Until([&] { return ScreenHas("\u2514") && EditScreen(); })) << T().ScreenText();
        scenario.Steps(*this);
        if (HasFatalFailure()) {
            return;
        }
        const Names names = StoredNames(dir_ + "GAMES.DBF");
        EXPECT_TRUE(scenario.Allowed.count(names) == 1) << ::testing::PrintToString(names);
        std::string expected;
        for (const std::string& name : names) {
            expected += name + "\n";
        }
        EXPECT_EQ(DbfreadNames(dir_ + "GAMES.DBF"), expected);
        EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), kSettings);
        if (names != scenario.Full) {
            EXPECT_TRUE(Reported) << "a failed write went unreported";
        }
        std::vector<platform::DirEntry> entries;
        ASSERT_TRUE(platform::ListDirectory(dir_, entries));
        for (const auto& entry : entries) {
            // A start-up copy that could not be renewed stays as it was, and was reported.
            const bool oldCopy =
                Reported && (entry.Name == "GAMES.bak" || entry.Name == "GAMES.in$");
            if (entry.Name != "." && entry.Name != ".." && entry.Name != "GAMES.DBF" &&
                entry.Name != "GAMES.ini" && entry.Name != "NEW.DBF" && entry.Name != "NEW.ini" &&
                !oldCopy) {
                ADD_FAILURE() << "left behind: " << entry.Name;
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directory(dir_, ec);
    }

    bool Reported = false;
};

const Names kOriginal = {"Name 1", "Name 2", "Name 3"};
const Names kEdited = {"Xame 1", "Name 2", "Name 3"};
const Names kDeleted = {"Name 2", "Name 3"};
const Names kSorted = {"Name 2", "Name 3", "Xame 1"};

TEST_F(FullDiskScan, EditorCommandsKeepTheCatalogWhole) {
    const Scenario scenarios[] = {
        {"save",
         [](FullDiskScan& s) {
             s.Edit();
             s.PlainSave();
             s.QuitNow();
         },
         {kOriginal, kEdited},
         kEdited},
        {"save as",
         [](FullDiskScan& s) {
             s.Edit();
             s.SaveAs("NEW.DBF");
             ASSERT_TRUE(s.Until([&] { return !s.ScreenHas("Saving") && s.EditScreen(); }));
             s.QuitNow();
         },
         // The old catalog goes back to its start-up state (edited only when the start-up
         // copy failed).
         {kOriginal, kEdited},
         kOriginal},
        {"delete",
         [](FullDiskScan& s) {
             s.Keys(kCtrlD, "Delete record?");
             s.T().Send("y");
             ASSERT_TRUE(s.Until([&] { return !s.ScreenHas("Delete") && s.EditScreen(); }));
             s.PlainSave();
             s.QuitNow();
         },
         {kOriginal, kDeleted},
         kDeleted},
        {"undo",
         [](FullDiskScan& s) {
             s.Edit();
             s.Store();
             s.Keys(kCtrlU, "Undo all changes?");
             s.T().Send("y");
             ASSERT_TRUE(s.Until([&] { return !s.ScreenHas("Undo") && s.EditScreen(); }));
             s.PlainSave();
             s.QuitNow();
         },
         {kOriginal, kEdited},
         kOriginal},
        {"sort",
         [](FullDiskScan& s) {
             s.Edit();
             s.Keys("\x13", "[NAME]");  // Ctrl+S
             s.T().Send("n");
             ASSERT_TRUE(s.Until([&] { return !s.ScreenHas("Sort") && s.EditScreen(); }));
             s.PlainSave();
             s.QuitNow();
         },
         {kOriginal, kEdited, kSorted},
         kSorted},
    };
    for (const Scenario& scenario : scenarios) {
        for (int n = 1; n <= kMaxWrite && !HasFatalFailure(); ++n) {
            Run(scenario, n);
        }
        // The scan went past the session's last write.
        EXPECT_FALSE(Reported) << scenario.Name;
    }
}

// The builder on a full disk: the catalog it leaves is a table that dBASE readers open,
// holding the records it reported, and the failure is on its console.
TEST_F(FullDiskScan, BuilderLeavesAReadableCatalog) {
    const std::string source = dir_ + "src/";
    std::error_code ec;
    std::filesystem::create_directory(source, ec);
    for (int i = 1; i <= 5; ++i) {
        WriteFile(source + "a" + std::to_string(i) + ".txt", "text");
        const std::string zip = "cd '" + source + "' && zip -q a" + std::to_string(i) + ".zip a" +
                                std::to_string(i) + ".txt";
        ASSERT_EQ(std::system(zip.c_str()), 0);
    }
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("write " + std::to_string(n) + " fails");
        (void)platform::RemoveFile(dir_ + "CAT.dbf");
        int status = -1;
        const std::string output =
            RunCommand("cd '" + dir_ + "' && ZOT_FAIL_WRITE_AFTER=" + std::to_string(n) + " " +
                           MAKEZOT + " CAT '" + source + "' < /dev/null",
                       &status);
        // A catalog that could not even be created is reported with exit code 1, and the
        // unfinished file is not left behind.
        if (output.find("Error creating CAT.dbf !") != std::string::npos) {
            EXPECT_EQ(status, 1) << output;
            EXPECT_FALSE(platform::PathExists(dir_ + "CAT.dbf"));
            continue;
        }
        const std::string names = DbfreadNames(dir_ + "CAT.dbf");
        EXPECT_EQ(names.find("Traceback"), std::string::npos) << names;
        const auto records = std::count(names.begin(), names.end(), '\n');
        // A file short of the full catalog was reported on the console.
        // A failed record write is no success.
        if (output.find("Error writing CAT.dbf !") != std::string::npos) {
            EXPECT_EQ(status, 1) << output;
        }
        if (records < 5) {
            EXPECT_NE(output.find("Error writing CAT.dbf !"), std::string::npos) << output;
        }
    }
}

}  // namespace
