// Delete and save on a full file system (a small tmpfs; skipped where it cannot be mounted):
// the catalog stays intact and the editor says so.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/catalog_rewrite_session.h"

namespace {

using namespace rewritee2e;

class FullDiskE2E : public CatalogRewriteSession {
  protected:
    void SetUp() override {
        CatalogRewriteSession::SetUp();
        small_ = dir_ + "small/";
        std::error_code ec;
        std::filesystem::create_directory(small_, ec);
        const std::string mount = "mount -t tmpfs -o size=256k tmpfs '" + small_ + "' 2>/dev/null";
        if (std::system(mount.c_str()) != 0) {
            GTEST_SKIP() << "no tmpfs can be mounted here";
        }
        mounted_ = true;
        dir_ = small_;
    }
    void TearDown() override {
        term_.reset();
        if (mounted_) {
            const std::string umount = "umount '" + small_ + "'";
            EXPECT_EQ(std::system(umount.c_str()), 0);
        }
        dir_ = small_.substr(0, small_.size() - 6);
        CatalogRewriteSession::TearDown();
    }

    // Names in the directory that are neither the catalog nor its start-up copy.
    std::vector<std::string> StrayFiles() {
        std::vector<platform::DirEntry> entries;
        EXPECT_TRUE(platform::ListDirectory(dir_, entries));
        std::vector<std::string> names;
        for (const auto& entry : entries) {
            if (entry.Name != "GAMES.DBF" && entry.Name != "GAMES.bak") {
                names.push_back(entry.Name);
            }
        }
        return names;
    }

    std::string small_;
    bool mounted_ = false;
};

TEST_F(FullDiskE2E, DeleteAndSaveLeaveTheCatalogIntact) {
    // About 100 KB: the catalog and its start-up copy fit, a third copy does not.
    MakeCatalog(210);
    const std::string original = ReadFile(dir_ + "GAMES.DBF");
    Start();
    T().Send("X");
    ASSERT_TRUE(WaitAt(14, 5, "Xame 1"));

    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(T().WaitForText("Delete failed")) << T().ScreenText();
    T().Send(kEnter);
    ASSERT_TRUE(
        T().WaitFor([&] { return T().ScreenText().find("Delete failed") == std::string::npos; }));
    EXPECT_TRUE(WaitCounter(1, 210));
    EXPECT_TRUE(WaitAt(14, 5, "Xame 1"));  // the edit is still on screen
    EXPECT_EQ(ReadFile(dir_ + "GAMES.DBF"), original);
    EXPECT_TRUE(StrayFiles().empty());

    SaveAs("NEW.DBF");
    ASSERT_TRUE(T().WaitForText("Save failed")) << T().ScreenText();
    T().Send(kEnter);
    ASSERT_TRUE(
        T().WaitFor([&] { return T().ScreenText().find("Save failed") == std::string::npos; }));
    EXPECT_NE(T().RowText(1).find("GAMES.DBF"), std::string::npos);
    EXPECT_TRUE(StrayFiles().empty());
    EXPECT_EQ(StoredNames(dir_ + "GAMES.DBF").size(), 210u);
    EXPECT_EQ(ReadFile(dir_ + "GAMES.bak"), original);

    // A plain save keeps the edits, though the start-up copy cannot be renewed.
    T().Send(kF2);
    ASSERT_TRUE(T().WaitForText("Save file"));
    T().Send(kEnter);
    Answer("y", 31, "Overwrite GAMES.DBF?");
    ASSERT_TRUE(T().WaitForText("The backup copy failed")) << T().ScreenText();
    T().Send(kEnter);
    Quit();
    const std::vector<std::string> names = StoredNames(dir_ + "GAMES.DBF");
    ASSERT_EQ(names.size(), 210u);
    EXPECT_EQ(names[0], "Xame 1");
}

}  // namespace
