// Files the editor may not or cannot use: a read-only catalog, a catalog in a read-only
// directory, a settings file that is a directory, a catalog replaced while the editor runs.
// Each gets a message or a refusal and no file is damaged. Permission bits mean nothing to
// root, so these cases run the editor as nobody (skipped without setpriv or root).
#include <gtest/gtest.h>

#include <filesystem>

#include "fault_fixture.h"

namespace {

using namespace faults;
namespace fs = std::filesystem;

class FileAccess : public FaultE2E {
  protected:
    void SetUp() override {
        FaultE2E::SetUp();
        if (!platform::PathExists("/usr/bin/setpriv") || RunCommand("id -u") != "0\n") {
            GTEST_SKIP() << "needs root and setpriv";
        }
        // nobody may not reach the build tree (a checkout under /root): run a copy of the
        // editor from a directory anyone can enter.
        bin_ = platform::CreatePrivateTempDirectory("editzot_bin");
        ASSERT_FALSE(bin_.empty());
        std::error_code ec;
        fs::copy_file(EDITZOT, bin_ + "/editzot", ec);
        ASSERT_FALSE(ec) << EDITZOT;
        Permit(bin_, fs::perms(0755));
        Permit(bin_ + "/editzot", fs::perms(0755));
    }
    void TearDown() override {
        if (!bin_.empty()) {
            std::error_code ec;
            fs::remove_all(bin_, ec);
        }
        FaultE2E::TearDown();
    }
    void Permit(const std::string& path, fs::perms perms) {
        std::error_code ec;
        fs::permissions(path, perms, ec);
        ASSERT_FALSE(ec) << path;
    }
    // Starts editzot on GAMES as nobody in dir_.
    void StartAsNobody() {
        e2e::StartOptions options;
        options.Directory = dir_;
        options.Environment = {"NO_COLOR"};
        ASSERT_TRUE(T().Start({"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup",
                               "--clear-groups", bin_ + "/editzot", "GAMES"},
                              options));
    }
    bool EditScreen() { return ScreenHas("\u2514") && T().CursorRow() == 4; }

    std::string bin_;
};

TEST_F(FileAccess, ReadOnlyCatalogIsRefused) {
    MakeCatalog(3);
    const std::string catalog = ReadFile(dir_ + "GAMES.DBF");
    Permit(dir_, fs::perms(0777));
    Permit(dir_ + "GAMES.DBF", fs::perms(0444));
    StartAsNobody();
    EXPECT_EQ(T().WaitForExit(), 1) << T().ScreenText();
    EXPECT_NE(T().ScreenText().find("Error opening " + dir_ + "GAMES.DBF !"), std::string::npos)
        << T().ScreenText();
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), catalog);
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak"));
}

TEST_F(FileAccess, ReadOnlyDirectorySaysTheBackupFailedAndKeepsTheFiles) {
    MakeCatalog(3);
    WriteFile(dir_ + "GAMES.ini", "[General]\r\nSrcDir=/src/\r\n");
    Permit(dir_ + "GAMES.DBF", fs::perms(0666));
    Permit(dir_ + "GAMES.ini", fs::perms(0666));
    Permit(dir_, fs::perms(0555));
    StartAsNobody();
    Dismiss("The backup copy failed: changes cannot be undone!");
    ASSERT_TRUE(T().WaitFor([&] { return EditScreen(); })) << T().ScreenText();
    // Deleting needs a work file beside the catalog: refused, nothing changed.
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    Dismiss("Delete failed: the catalog is unchanged!");
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF").size(), 3u);
    Quit();
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF").size(), 3u);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini"), "[General]\r\nSrcDir=/src/\r\n");
    Permit(dir_, fs::perms(0700));
}

TEST_F(FileAccess, SettingsFileThatIsADirectoryIsLeftAlone) {
    MakeCatalog(3);
    std::error_code ec;
    fs::create_directory(dir_ + "GAMES.ini", ec);
    WriteFile(dir_ + "GAMES.ini/keep", "x");
    Start();
    T().Send(kPgDn);  // stores record 1 with its settings entries
    ASSERT_TRUE(WaitCounter(2, 3));
    Quit();
    EXPECT_TRUE(fs::is_directory(dir_ + "GAMES.ini", ec));
    EXPECT_EQ(ReadFile(dir_ + "GAMES.ini/keep"), "x");
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.in$"));
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF").size(), 3u);
}

TEST_F(FileAccess, CatalogReplacedWhileTheEditorRunsSurvivesTheQuit) {
    MakeCatalog(3);
    MakeCatalog(1, "OTHER.DBF");
    const std::string other = ReadFile(dir_ + "OTHER.DBF");
    Start();
    T().Send("X");
    ASSERT_TRUE(WaitAt(14, 5, "Xame 1"));
    ASSERT_EQ(platform::RenameFile(dir_ + "OTHER.DBF", dir_ + "GAMES.DBF"), 0);
    T().Send(kPgDn);
    ASSERT_TRUE(WaitCounter(2, 3));
    Quit();
    // The file put there by someone else is not the editor's to overwrite.
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), other);
}

}  // namespace
