#include <gtest/gtest.h>

#include <filesystem>

#include "core_fixture.h"
#include "editor/core/catalog_file.h"
#include "editor/core/startup.h"
#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"

namespace {

using coretest::CoreTest;
using coretest::WriteFile;
using editor::Editor;

class StartupTest : public CoreTest {
  protected:
    void MakeTable(const std::string& name, std::vector<std::string> fieldNames) {
        DbfTable table;
        table.fieldCount = static_cast<std::uint16_t>(fieldNames.size());
        for (std::size_t i = 0; i < fieldNames.size(); ++i) {
            table.fields[i].name = fieldNames[i];
            table.fields[i].type = 'C';
            table.fields[i].length = 3;
        }
        DbfCreate(table, dir_ + name);
        ASSERT_EQ(DbfState().DbfStatus, 0);
        DbfClose(table);
    }
};

TEST_F(StartupTest, CatalogPathGetsDbfAndFindsItsCase) {
    const std::string cwd = platform::CurrentDirectory();
    ASSERT_EQ(platform::ChangeDirectory(dir_), 0);
    const std::string here = platform::CurrentDirectory() + "/";
    EXPECT_EQ(editor::CatalogPathFor("GAMES"), here + "GAMES.DBF");
    EXPECT_EQ(editor::CatalogPathFor("GAMES.TXT"), here + "GAMES.TXT.DBF");
    EXPECT_EQ(editor::CatalogPathFor("sub/../games.dbf"), here + "games.dbf");
    EXPECT_EQ(editor::CatalogPathFor("-sk"), here + "-sk.DBF");
    WriteFile(dir_ + "games.dbf", "x");
    EXPECT_EQ(editor::CatalogPathFor("games"), here + "games.dbf");
    EXPECT_EQ(editor::CatalogPathFor("Games.Dbf"), here + "Games.Dbf");
    ASSERT_EQ(platform::ChangeDirectory(cwd), 0);
}

TEST_F(StartupTest, CompanionPathsLieBesideTheCatalog) {
    Editor().CatalogPath = dir_ + "GAMES.DBF";
    editor::FormCompanionPaths();
    EXPECT_EQ(Editor().SettingsPath, dir_ + "GAMES.ini");
    EXPECT_EQ(Editor().BackupPath, dir_ + "GAMES.bak");
    EXPECT_EQ(Editor().SettingsBackupPath, dir_ + "GAMES.in$");
    WriteFile(dir_ + "GAMES.INI", "");
    editor::FormCompanionPaths();
    EXPECT_EQ(Editor().SettingsPath, dir_ + "GAMES.INI");
    EXPECT_EQ(Editor().SettingsBackupPath, dir_ + "GAMES.IN$");
}

TEST_F(StartupTest, SourceDirFromTheSettingsFile) {
    struct Case {
        const char* settings;  // nullptr: no file
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "GAMES/"},
        {"[Other]\r\nSrcDir=x\r\n", "GAMES/"},
        {"[General]\r\nSrcDir=/src\r\n", "/src/"},
        {"[General]\nSrcDir=/Src/\n", "/Src/"},
        {"[general]\r\nsrcdir = C:\\SRC\r\n", "C:/SRC/"},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        std::filesystem::remove(dir_ + "GAMES.ini", ec);
        if (c.settings != nullptr) {
            WriteSettings(c.settings);
        }
        Editor().CatalogPath = dir_ + "GAMES.DBF";
        editor::FormCompanionPaths();
        editor::ReadSourceDir();
        EXPECT_EQ(Editor().SourceDir, c.expected) << (c.settings ? c.settings : "none");
    }
}

TEST_F(StartupTest, IsCatalogFileTestsTheFieldNames) {
    const std::vector<std::string> catalog = {"FILE",    "NAME",    "PACKED_LNG", "REAL_LNG",
                                              "REQUIRE", "SUPPORT", "SPEC"};
    MakeTable("ok.dbf", catalog);
    EXPECT_TRUE(editor::IsCatalogFile(dir_ + "ok.dbf"));

    auto longer = catalog;
    longer[0] = "FILENAME";
    MakeTable("longer.dbf", longer);
    EXPECT_TRUE(editor::IsCatalogFile(dir_ + "longer.dbf"));

    auto lower = catalog;
    lower[0] = "file";
    MakeTable("lower.dbf", lower);
    EXPECT_FALSE(editor::IsCatalogFile(dir_ + "lower.dbf"));

    MakeTable("short.dbf", {"FILE", "NAME", "PACKED_LNG", "REAL_LNG", "REQUIRE", "SUPPORT"});
    EXPECT_FALSE(editor::IsCatalogFile(dir_ + "short.dbf"));

    auto wide = catalog;
    wide.insert(wide.begin() + 6, 9, "INFO");  // 16 fields
    MakeTable("wide.dbf", wide);
    EXPECT_FALSE(editor::IsCatalogFile(dir_ + "wide.dbf"));

    WriteFile(dir_ + "text.dbf", "not a table at all\r\n");
    EXPECT_FALSE(editor::IsCatalogFile(dir_ + "text.dbf"));
    EXPECT_EQ(coretest::ReadFile(dir_ + "text.dbf"), "not a table at all\r\n");
    EXPECT_FALSE(editor::IsCatalogFile(dir_ + "missing.dbf"));
    EXPECT_FALSE(editor::IsCatalogFile(dir_));
}

TEST_F(StartupTest, TooManyRecordsIsNotACatalog) {
    DbfTable table;
    FillCatalogTable(table, 0);
    DbfCreate(table, dir_ + "big.dbf");
    ASSERT_EQ(DbfState().DbfStatus, 0);
    table.recordCount = 100000;
    table.modified = true;
    DbfClose(table);
    EXPECT_FALSE(editor::IsCatalogFile(dir_ + "big.dbf"));
}

}  // namespace
