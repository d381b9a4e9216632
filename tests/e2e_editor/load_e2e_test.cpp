// Ctrl+L and F3 in the real editor: the picker, the values read from an archive, the
// program question, and switching catalogs without losing a saved state.
#include <filesystem>
#include <string>

#include "editing_session.h"
#include "tests/archive/fixture_writer.h"

namespace {

using namespace e2eeditor;

class LoadE2eTest : public e2eediting::EditingSession {
  protected:
    // Opens the picker with key and waits for its title.
    void OpenPicker(const char* key, const std::string& title) {
        Send(key);
        ASSERT_TRUE(T().WaitForText(title)) << T().ScreenText();
    }
    // A catalog of records records: FILE "O<n>", NAME "Other <n>", SPEC 0.
    void MakeCatalog(const std::string& path, int records) {
        WriteCatalog(path, 5, records, [](DbfTable& table, int n) {
            DbfPutField(table, "FILE", "O" + std::to_string(n));
            DbfPutField(table, "NAME", "Other " + std::to_string(n));
            DbfPutField(table, "SPEC", "0");
        });
    }
};

TEST_F(LoadE2eTest, ZipFillsTheRecordOnScreen) {
    Start(2);
    const std::string name = "GAME.EXE";
    const std::size_t data = 1500000 - 30 - name.size() - 22;
    ASSERT_TRUE(fixture::WriteFile(
        dir_ + "game.zip", fixture::ZipLocal(name, static_cast<std::uint32_t>(data), 3145728) +
                               fixture::Bytes(data) + fixture::ZipEnd()));
    OpenPicker(kCtrlL, "Process file:");
    Send(kEnd);
    Send(kEnter);
    Expect(4, 14, "game    ", 14, 5);
    Expect(6, 14, "    1.43", 14, 5);
    Expect(7, 14, "    3.00", 14, 5);
    Expect(e2eediting::kSpecRow, 14, "  2", 14, 5);
    Expect(e2eediting::kSpecialRow, 10, "Zip(*)", 14, 5);
    // Stored when the record is left.
    Send(kPgDn);
    ASSERT_TRUE(WaitForText(2, 68, "    2/2"));
    EXPECT_EQ(Stored(1, 1), "game    ");
    EXPECT_EQ(Stored(1, 3), "    1.43");
}

TEST_F(LoadE2eTest, ProgramWithoutArchiveAnsweredInstall) {
    Start(1);
    std::filesystem::create_directories(dir_ + "TOOLS");
    ASSERT_TRUE(fixture::WriteFile(dir_ + "TOOLS/SETUP.EXE", fixture::MzProgram(2097152)));
    OpenPicker(kCtrlL, "Process file:");
    Send(kDown);  // the directory TOOLS, after ".."
    Send(kEnter);
    ASSERT_TRUE(T().WaitForText("TOOLS/"));
    Send(kEnd);
    Send(kEnter);
    ASSERT_TRUE(T().WaitForText("Save as:"));
    ASSERT_TRUE(T().WaitForText("Sfx  Install"));
    Send("x");  // ignored
    Send("i");
    Expect(4, 14, "TOOLS   ", 14, 5);
    Expect(6, 14, "    2.00", 14, 5);
    Expect(e2eediting::kSpecRow, 14, "128", 14, 5);
    Expect(e2eediting::kInstallRow, 20, "SETUP.EXE", 14, 5);
    Expect(e2eediting::kDirectoryRow, 20, dir_.substr(0, 40), 14, 5);
    EXPECT_EQ(T().ScreenText().find("Save as:"), std::string::npos);
}

TEST_F(LoadE2eTest, F3GivesUpUnsavedEditsAndComesBackToTheSavedState) {
    Start(2);
    std::filesystem::create_directories(dir_ + "other");
    MakeCatalog(dir_ + "other/OTHER.DBF", 3);
    Send("X");  // over the N of "Name 1"
    Send(kPgDn);
    ASSERT_TRUE(WaitForText(2, 68, "    2/2"));
    ASSERT_EQ(Stored(1, 2).substr(0, 6), "Xame 1");

    OpenPicker(kF3, "Load file");
    Send(kDown);  // the directory other, after ".."
    Send(kEnter);
    ASSERT_TRUE(T().WaitForText("other/"));
    Send(kEnd);
    Send(kEnter);
    Expect(2, 68, "    1/3", 14, 5);
    Expect(4, 14, "O1", 14, 5);
    EXPECT_EQ(Stored(1, 2).substr(0, 6), "Name 1");
    EXPECT_TRUE(platform::PathExists(dir_ + "other/OTHER.bak"));
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.bak"));  // a clean ending
    EXPECT_FALSE(platform::PathExists(dir_ + "GAMES.in$"));

    // The picker opens in the current directory again, where GAMES.DBF lies.
    OpenPicker(kF3, "Load file");
    ASSERT_TRUE(T().WaitForText("GAMES.DBF"));
    Send(kEnd);
    Send(kEnter);
    Expect(2, 68, "    1/2", 14, 5);
    Expect(5, 14, "Name 1", 14, 5);
}

TEST_F(LoadE2eTest, F3OnATableThatIsNoCatalogChangesNothing) {
    Start(2);
    {
        DbfTable table;
        FillCatalogTable(table, 5);
        table.Fields[1].Name = "TITLE";
        DbfCreate(table, dir_ + "plain.dbf");
        DbfClose(table);
    }
    Send("X");
    OpenPicker(kF3, "Load file");
    Send(kEnd);  // GAMES.DBF, then plain.dbf
    Send(kEnter);
    ASSERT_TRUE(T().WaitForText("Error opening file"));
    Send(kEnter);
    Expect(5, 14, "Xame 1", 15, 5);
    Expect(2, 68, "    1/2", 15, 5);
    EXPECT_EQ(T().ScreenText().find("Error opening file"), std::string::npos);
}

}  // namespace
