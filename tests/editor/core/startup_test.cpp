/*
 * Covers what the editor settles about a catalog before using it: its full path, the settings and
 * backup paths beside it, the source directory and whether the table has the shape of a catalog.
 * The steps build on each other through the shared state: CatalogPath is set, FormCompanionPaths
 * derives the other paths from it, and ReadSourceDir then reads the settings file found there.
 * CheckCatalogFile returns a finding that CatalogProblemTextIn turns into a sentence in either
 * language, empty when nothing is wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/core/catalog_file.h"
#include "editor/core/messages.h"
#include "editor/core/startup.h"
#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "tests/support/in_process_editor.h"

namespace {

using editor::Editor;
using inprocess::InProcessEditor;
using inprocess::WriteFile;

class StartupTest : public InProcessEditor {
  protected:
    // Creates a table without records whose fields all have type C and length 3, then closes it so
    // that the check opens a finished file. Field names and their order are all that varies, so a
    // finding comes from them. A failing ASSERT_EQ leaves this function, not the test that called
    // it, and requires it to return void.
    void MakeTable(const std::string& name, std::vector<std::string> fieldNames) {
        DbfTable table;
        table.FieldCount = static_cast<std::uint16_t>(fieldNames.size());
        for (std::size_t i = 0; i < fieldNames.size(); ++i) {
            table.Fields[i].Name = fieldNames[i];
            table.Fields[i].Type = 'C';
            table.Fields[i].Length = 3;
        }
        DbfCreate(table, dir_ + name);
        ASSERT_EQ(DbfState().DbfStatus, 0);
        DbfClose(table);
    }
};

TEST_F(StartupTest, CatalogPathGetsDbfAndFindsItsCase) {
    // The working directory belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const std::string cwd = platform::CurrentDirectory();
    ASSERT_EQ(platform::ChangeDirectory(dir_), 0);
    // Asked of the system again, because it may spell the directory differently from dir_, for
    // example when a link leads there.
    const std::string here = platform::CurrentDirectory() + "/";
    // The ending is added unless the name already has it in some case, so GAMES.TXT gets a second
    // one. The part sub/.. is folded away although no such directory was made, and -sk is taken as
    // a plain name.
    EXPECT_EQ(editor::CatalogPathFor("GAMES"), here + "GAMES.dbf");
    EXPECT_EQ(editor::CatalogPathFor("GAMES.TXT"), here + "GAMES.TXT.dbf");
    EXPECT_EQ(editor::CatalogPathFor("sub/../games.dbf"), here + "games.dbf");
    EXPECT_EQ(editor::CatalogPathFor("-sk"), here + "-sk.dbf");
    WriteFile(dir_ + "games.dbf", "x");
    EXPECT_EQ(editor::CatalogPathFor("games"), here + "games.dbf");
    // A name typed with its ending keeps its own spelling, even though games.dbf now exists.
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
    // An existing settings file is found whatever its case, and its spelling carries over to its
    // backup, where the last letter of the ending becomes a dollar sign.
    EXPECT_EQ(Editor().SettingsPath, dir_ + "GAMES.INI");
    EXPECT_EQ(Editor().SettingsBackupPath, dir_ + "GAMES.IN$");
}

TEST_F(StartupTest, SourceDirFromTheSettingsFile) {
    struct Case {
        const char* Settings;  // nullptr: no file
        const char* Expected;
    };
    // Without a [General] section the result is the catalog's base name as a relative directory.
    // Section and key match in any case, blanks around the equals sign do not count, and the value
    // gets forward slashes and a closing slash.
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
        if (c.Settings != nullptr) {
            WriteSettings(c.Settings);
        }
        Editor().CatalogPath = dir_ + "GAMES.DBF";
        // The settings path depends on which file exists, so the paths are formed after the file
        // is written and before SourceDir is read.
        editor::FormCompanionPaths();
        editor::ReadSourceDir();
        EXPECT_EQ(Editor().SourceDir, c.Expected) << (c.Settings ? c.Settings : "none");
    }
}

TEST_F(StartupTest, CatalogCheckNamesWhatIsWrong) {
    const std::vector<std::string> catalog = {"FILE",    "NAME",    "PACKED_LNG", "REAL_LNG",
                                              "REQUIRE", "SUPPORT", "SPEC"};
    auto with = [&](std::size_t at, const char* name) {
        auto names = catalog;
        names[at] = name;
        return names;
    };
    auto wide = catalog;
    // Nine more fields before SPEC make 7 + 9 = 16 and leave SPEC last, so the count is the one
    // thing wrong.
    wide.insert(wide.begin() + 6, 9, "INFO");  // 16 fields
    auto swapped = catalog;
    std::swap(swapped[0], swapped[1]);
    auto specFirst = catalog;
    // SPEC goes in as field 7 and the old last field is renamed, which leaves a single SPEC with
    // INFO1 behind it.
    specFirst.insert(specFirst.begin() + 6, "SPEC");
    specFirst.back() = "INFO1";
    struct Case {
        const char* File;
        std::vector<std::string> Names;  // empty: the file is written as text
        const char* English;             // empty: a catalog
        const char* Slovak;
    };
    const Case cases[] = {
        {"ok.dbf", catalog, "", ""},
        {"longer.dbf", with(0, "FILENAME"), "", ""},  // only the start of a name counts
        {"lower.dbf", with(0, "file"), "The field FILE is missing.", "Chyba pole FILE."},
        {"nospec.dbf", with(6, "INFO1"), "The field SPEC is missing.", "Chyba pole SPEC."},
        {"short.dbf",
         {"FILE", "NAME", "PACKED_LNG", "REAL_LNG", "REQUIRE", "SUPPORT"},
         "The field SPEC is missing.",
         "Chyba pole SPEC."},
        {"swapped.dbf", swapped, "The field FILE must be field 1.", "Pole FILE musi byt 1. pole."},
        {"specfirst.dbf", specFirst, "The field SPEC must be the last field.",
         "Pole SPEC musi byt posledne pole."},
        {"wide.dbf", wide, "The table has 16 fields; a catalog has at most 15.",
         "Tabulka ma 16 poli; katalog ma najviac 15."},
        {"text.dbf", {}, "The file is not a dBASE table.", "Subor nie je tabulka dBASE."},
        {"missing.dbf", {}, "The file does not exist.", "Subor neexistuje."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // Two cases have no field names: text.dbf gets a plain text file, while missing.dbf is not
        // created at all.
        if (!c.Names.empty()) {
            MakeTable(c.File, c.Names);
        } else if (std::string(c.File) == "text.dbf") {
            WriteFile(dir_ + c.File, "not a table at all\r\n");
        }
        const editor::CatalogCheck check = editor::CheckCatalogFile(dir_ + c.File);
        EXPECT_EQ(editor::IsCatalogFile(dir_ + c.File), std::string(c.English).empty());
        EXPECT_EQ(editor::CatalogProblemTextIn(1, check), c.English);
        EXPECT_EQ(editor::CatalogProblemTextIn(2, check), c.Slovak);
    }
    // Checking must not alter a file that turns out to be something else.
    EXPECT_EQ(inprocess::ReadFile(dir_ + "text.dbf"), "not a table at all\r\n");
    // A directory exists but cannot be opened as a file, which gives a finding of its own.
    EXPECT_EQ(editor::CatalogProblemTextIn(1, editor::CheckCatalogFile(dir_)),
              "The file cannot be opened for reading and writing.");
}

TEST_F(StartupTest, TooManyRecordsIsNotACatalog) {
    DbfTable table;
    FillCatalogTable(table, 0);
    DbfCreate(table, dir_ + "big.dbf");
    ASSERT_EQ(DbfState().DbfStatus, 0);
    // No records are added; the count is raised by hand, one over the limit, and Modified makes
    // DbfClose write it to the header that the check reads.
    table.RecordCount = 100000;
    table.Modified = true;
    DbfClose(table);
    EXPECT_FALSE(editor::IsCatalogFile(dir_ + "big.dbf"));
    EXPECT_EQ(editor::CatalogProblemTextIn(1, editor::CheckCatalogFile(dir_ + "big.dbf")),
              "The table has 100000 records, over 99999.");
}

}  // namespace
