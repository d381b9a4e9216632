// Two editors on one catalog: the second refuses, before it makes any start-up copy, and
// the lock follows the open catalog through the commands that put a new file in its place.
#include <gtest/gtest.h>

#include <cerrno>

#include "fault_fixture.h"
#include "platform/file_lock.h"

namespace {

using namespace faults;

TEST(FileLock, OneHolderPerFileAndTheLockStaysWithTheFile) {
    const std::string dir = platform::CreatePrivateTempDirectory("file_lock_test");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/A.DBF";
    WriteFile(path, "one");
    WriteFile(dir + "/B.DBF", "two");

    platform::FileLock first;
    platform::FileLock second;
    ASSERT_EQ(first.Lock(path), 0);
    EXPECT_TRUE(first.Covers(path));
    EXPECT_EQ(first.Lock(path), 0);  // held already
    EXPECT_EQ(second.Lock(path), EWOULDBLOCK);
    EXPECT_FALSE(second.IsLocked());

    // Another file renamed over the name is not locked; the holder moves to it.
    ASSERT_EQ(platform::RenameFile(dir + "/B.DBF", path), 0);
    EXPECT_FALSE(first.Covers(path));
    ASSERT_EQ(first.Lock(path), 0);
    EXPECT_EQ(second.Lock(path), EWOULDBLOCK);
    first.Unlock();
    EXPECT_EQ(second.Lock(path), 0);
    EXPECT_EQ(first.Lock(dir + "/missing"), ENOENT);

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

class SingleEditor : public FaultE2E {
  protected:
    // A second editzot on name: it must refuse with exit code 1 and leave every file alone.
    void ExpectSecondRefused(const std::string& name, const std::string& shownPath) {
        const std::string catalog = ReadFile(shownPath);
        const std::string backup = ReadFile(dir_ + "GAMES.bak");
        e2e::Terminal second;
        e2e::StartOptions options;
        options.Directory = dir_;
        ASSERT_TRUE(second.Start({EDITZOT, name}, options));
        EXPECT_EQ(second.WaitForExit(), 1) << second.ScreenText();
        EXPECT_NE(second.ScreenText().find("Error opening " + shownPath + " !"), std::string::npos)
            << second.ScreenText();
        EXPECT_NE(second.ScreenText().find("The catalog is in use by another editor."),
                  std::string::npos);
        EXPECT_EQ(ReadFile(shownPath), catalog);
        EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), backup);
    }
    // Moves the picker's bar down until the info line names name.
    bool PickEntry(const std::string& name) {
        for (int i = 0; i < 10; ++i) {
            const std::string info = T().RowText(18);
            if (info.find(name) != std::string::npos) {
                return true;
            }
            T().Send(kDown);
            if (!T().WaitFor([&] { return T().RowText(18) != info; })) {
                return false;
            }
        }
        return false;
    }
};

TEST_F(SingleEditor, SecondEditorRefusesAndTheFirstKeepsItsCopies) {
    MakeCatalog(3);
    const std::string original = ReadFile(dir_ + "GAMES.DBF");
    Start();
    T().Send("X");
    ASSERT_TRUE(WaitAt(14, 5, "Xame 1"));
    T().Send(kPgDn);  // stores the edit in the catalog
    ASSERT_TRUE(WaitCounter(2, 3));
    ExpectSecondRefused("GAMES.DBF", dir_ + "GAMES.DBF");
    ExpectSecondRefused("GAMES", dir_ + "GAMES.DBF");

    // The first editor's quit still finds its own start-up copy.
    Quit();
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), original);
}

TEST_F(SingleEditor, LockFollowsTheCatalogThroughDeleteSaveAsAndUndo) {
    MakeCatalog(3);
    Start();
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(WaitCounter(1, 2));
    ExpectSecondRefused("GAMES.DBF", dir_ + "GAMES.DBF");

    T().Send(kCtrlU);
    ASSERT_TRUE(T().WaitForText("Undo all changes?")) << T().ScreenText();
    T().Send("y");
    ASSERT_TRUE(WaitCounter(1, 3));
    ExpectSecondRefused("GAMES.DBF", dir_ + "GAMES.DBF");

    SaveAs("NEW.DBF");
    ASSERT_TRUE(T().WaitFor([&] { return T().RowText(1).find("NEW.DBF") != std::string::npos; }))
        << T().ScreenText();
    ExpectSecondRefused("NEW.DBF", dir_ + "NEW.DBF");
    // The catalog left behind is free again.
    e2e::Terminal other;
    e2e::StartOptions options;
    options.Directory = dir_;
    ASSERT_TRUE(other.Start({EDITZOT, "GAMES"}, options));
    ASSERT_TRUE(other.WaitForText("\u2514")) << other.ScreenText();
    other.Send(kF10);
    ASSERT_TRUE(other.WaitForText("Exit?"));
    other.Send("y");
    EXPECT_EQ(other.WaitForExit(), 0);
    Quit();
}

TEST_F(SingleEditor, LoadOfACatalogInUseIsRefused) {
    MakeCatalog(3);
    MakeCatalog(2, "OTHER.DBF");
    e2e::Terminal first;
    e2e::StartOptions options;
    options.Directory = dir_;
    ASSERT_TRUE(first.Start({EDITZOT, "OTHER"}, options));
    ASSERT_TRUE(first.WaitForText("\u2514")) << first.ScreenText();
    ASSERT_TRUE(platform::PathExists(dir_ + "OTHER.bak"));

    Start();
    T().Send(kF3);
    ASSERT_TRUE(T().WaitForText("OTHER.DBF")) << T().ScreenText();
    const std::string before = ReadFile(dir_ + "OTHER.bak");
    ASSERT_TRUE(PickEntry("OTHER.DBF")) << T().ScreenText();
    T().Send(kEnter);
    Dismiss("The catalog is in use by another editor.");
    EXPECT_NE(T().RowText(1).find("GAMES.DBF"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ + "OTHER.bak"), before);
    Quit();
    first.Send(kF10);
    ASSERT_TRUE(first.WaitForText("Exit?"));
    first.Send("y");
    EXPECT_EQ(first.WaitForExit(), 0);
}

}  // namespace
