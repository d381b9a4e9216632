// Runs the real makezot in a scratch directory with arguments and answers on standard input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"

namespace {

// Expected output carries this text in front except in the version test, because the runs are
// compared from their first byte.
const std::string kBanner =
    "\n MakeZOT v1.0b  /\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\\n";
// Printed both for a request for help, with exit code 0, and for refused arguments, with exit code
// 1, so only the code tells the two apart.
const std::string kUsage =
    "    USAGE:  MakeZOT [-options] <FileName[.dbf]> [Dirs] [Filenames]\n"
    "<Options> -r Recurse subdirectories              Default:No\n"
    "          -i<n> Number of Info fields (n=0..8)   Default:n=5\n"
    "          -j<n> Archives read at once (n=1..64)  Default:n=cores\n";
// The first "Done." ends the creation line and the second ends the run. Nothing stands between
// them because the work directory holds no archives.
const std::string kCreated = "=- Creating Dbf structure...Done.\nDone.\n";

// Makes one shell word of the text. Nothing is special inside single quotes except the quote
// itself, so that one closes the quoting, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'. Empty text gives '' and so still counts as an argument.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Binary mode keeps line ends and catalog bytes as they are on disk. A file that does not open
// reads as "".
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before a following command reads them.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test a new directory. The captured files in, out and rc lie in dir_, while makezot
// runs in work_ below it, so a listing of work_ shows only what the test or makezot put there.
class MakezotTest : public ::testing::Test {
  protected:
    struct Result {
        int Code = -1;
        std::string Output;
    };

    // A failed ASSERT here keeps the test body from running, so the tests can rely on both
    // directories.
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("makezot_test");
        ASSERT_FALSE(dir_.empty());
        work_ = dir_ + "/work";
        ASSERT_EQ(std::system(("mkdir " + Quote(work_)).c_str()), 0);
    }
    void TearDown() override { (void)std::system(("rm -rf " + Quote(dir_)).c_str()); }

    // Runs makezot in the work directory; input is its standard input.
    Result Run(const std::vector<std::string>& arguments, const std::string& input = "",
               const std::string& environment = "") {
        // Standard input is a file, so makezot meets end of input right after the last byte, or at
        // once when input is "", and never waits for a terminal.
        WriteBytes(dir_ + "/in", input);
        // The environment text goes unquoted before the program name, where the shell takes
        // NAME=value as a setting for that one command. When it is "", only a spare space is left.
        std::string command =
            "cd " + Quote(work_) + " && " + environment + " " + Quote(ZOT_BINARY_DIR "/makezot");
        for (const std::string& a : arguments)
            command += " " + Quote(a);
        // Both output streams go to one file. The exit code travels through rc because std::system
        // reports the status of the final echo, not that of makezot.
        command += " <" + Quote(dir_ + "/in") + " >" + Quote(dir_ + "/out") + " 2>&1; echo $? >" +
                   Quote(dir_ + "/rc");
        (void)std::system(command.c_str());
        Result result;
        // The file holds the number and a newline, such as "1\n", and atoi stops at the newline.
        result.Code = std::atoi(ReadBytes(dir_ + "/rc").c_str());
        result.Output = ReadBytes(dir_ + "/out");
        return result;
    }

    std::string Work(const std::string& name) const { return work_ + "/" + name; }

    // Field count of the table at path, or -1 when it does not open.
    static int FieldCount(const std::string& path, int* records = nullptr) {
        DbfTable table;
        DbfOpen(table, path);
        // This return leaves *records untouched, so a caller sees its own starting value when the
        // table does not open.
        if (DbfState().DbfStatus != 0) return -1;
        if (records != nullptr) *records = table.RecordCount;
        const int count = table.FieldCount;
        DbfClose(table);
        return count;
    }

    // A catalog with infoCount INFO fields and one record whose FILE is "kept".
    void MakeCatalog(const std::string& path, int infoCount) {
        DbfTable table;
        FillCatalogTable(table, infoCount);
        DbfCreate(table, path);
        DbfAppendBlank(table);
        DbfPutField(table, "FILE", "kept");
        DbfClose(table);
        // A failed ASSERT leaves only this helper. The calling test goes on.
        ASSERT_EQ(DbfState().DbfStatus, 0);
    }

    std::string dir_;
    std::string work_;
};

TEST_F(MakezotTest, OptionTable) {
    struct {
        std::vector<std::string> Arguments;
        int Code;
        std::string Output;   // after the banner
        std::string Catalog;  // file expected in the work directory ("" for none)
        // Seven fields are fixed and the -i digit adds the INFO fields: -i0 gives 7, the default
        // of 5 gives 12 and -i8 gives 15. Only the first digit counts, so -i12 is read as 1 and
        // gives 8, and -i5x gives 12. The -j value is read whole instead: -j64 passes, while -j65
        // and -j4x are refused.
        int Fields;           // its field count
    } const cases[] = {
        {{}, 1, kUsage, "", 0},
        {{"cat"}, 0, kCreated, "cat.dbf", 12},
        {{"-i0", "cat"}, 0, kCreated, "cat.dbf", 7},
        {{"-i8", "cat"}, 0, kCreated, "cat.dbf", 15},
        {{"-I3", "-R", "cat"}, 0, kCreated, "cat.dbf", 10},
        {{"-i12", "cat"}, 0, kCreated, "cat.dbf", 8},
        {{"-i5x", "cat"}, 0, kCreated, "cat.dbf", 12},
        {{"-i9", "cat"}, 1, kUsage, "", 0},
        {{"-ix", "cat"}, 1, kUsage, "", 0},
        {{"-i", "cat"}, 1, kUsage, "", 0},
        {{"-rx", "cat"}, 1, kUsage, "", 0},
        {{"-x", "cat"}, 1, kUsage, "", 0},
        {{"-j1", "cat"}, 0, kCreated, "cat.dbf", 12},
        {{"-J64", "-r", "cat"}, 0, kCreated, "cat.dbf", 12},
        {{"-j0", "cat"}, 1, kUsage, "", 0},
        {{"-j65", "cat"}, 1, kUsage, "", 0},
        {{"-j", "cat"}, 1, kUsage, "", 0},
        {{"-j4x", "cat"}, 1, kUsage, "", 0},
        // Options end at the name: "-i0" after it is a directory.
        {{"-r", "cat", "-i0"},
         0,
         "=- Creating Dbf structure...Done.\n=- Processing directory -i0...\nDone.\n",
         "cat.dbf",
         12},
        {{"-r"}, 0, kCreated, ".dbf", 12},
        {{"Games.dBf"}, 0, kCreated, "Games.dBf", 12},
        {{"cat.dbf.old"}, 0, kCreated, "cat.dbf.old.dbf", 12},
        // Help asks for no catalog; a catalog of that name is given as a path.
        {{"--help"}, 0, kUsage, "", 0},
        {{"-h"}, 0, kUsage, "", 0},
        {{"-r", "-H", "cat"}, 0, kUsage, "", 0},
        {{"-x", "--help"}, 1, kUsage, "", 0},
        {{"./--help"}, 0, kCreated, "--help.dbf", 12},
        {{"missing/cat"},
         1,
         "=- Creating Dbf structure...Error creating missing/cat.dbf !\n",
         "",
         0},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const auto& a : c.Arguments)
            label += a + " ";
        (void)std::system(("rm -rf " + Quote(work_) + "/* " + Quote(work_) + "/.dbf").c_str());
        const Result result = Run(c.Arguments);
        EXPECT_EQ(result.Code, c.Code) << label;
        EXPECT_EQ(result.Output, kBanner + c.Output) << label;
        std::vector<platform::DirEntry> entries;
        ASSERT_TRUE(platform::ListDirectory(work_, entries));
        // Refused arguments, help and a failed creation must leave nothing behind.
        if (c.Catalog.empty()) {
            EXPECT_TRUE(entries.empty()) << label;
        } else {
            // An ASSERT, since the next line reads entries[0].
            ASSERT_EQ(entries.size(), 1u) << label;
            EXPECT_EQ(entries[0].Name, c.Catalog) << label;
            EXPECT_EQ(FieldCount(Work(c.Catalog)), c.Fields) << label;
        }
    }
}

// The version line comes without the banner, and it wins even when another option stands before it
// and a name follows.
TEST_F(MakezotTest, VersionIsOneLineAndNoCatalog) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"},
          std::vector<std::string>{"-r", "--version", "x"}}) {
        const Result result = Run(arguments);
        EXPECT_EQ(result.Code, 0);
        EXPECT_EQ(result.Output, "makezot 1.0b\n");
    }
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(work_, entries));
    EXPECT_TRUE(entries.empty());
}

// The old catalog has 2 INFO fields, so 9 in all, and one record, while the run asks for -i5. The
// outcome shows in the counts: 12 fields and 0 records mean a new table, 9 fields and 1 record
// mean that the old one was kept.
TEST_F(MakezotTest, OverwriteAnswers) {
    const std::string question = "Overwrite cat.dbf ? [Yes|No|Append]\n";
    struct {
        const char* What;
        std::string Input;
        int Code;
        std::string Output;
        int Records;  // afterwards; -1: the file is byte-identical
        int Fields;
    } const cases[] = {
        {"yes", "y", 0, question + kCreated, 0, 12},
        {"yes in capitals after ignored keys", "x\nY", 0, question + kCreated, 0, 12},
        {"no", "n", 1, question, -1, 9},
        {"No", "N", 1, question, -1, 9},
        {"end of input", "", 1, question, -1, 9},
        {"only other keys", "qwe\n", 1, question, -1, 9},
        {"append keeps records and structure", "a", 0, question + "Done.\n", 1, 9},
        {"Append", "zA", 0, question + "Done.\n", 1, 9},
    };
    for (const auto& c : cases) {
        // Made again for each row, because a "yes" row leaves an empty table of 12 fields behind.
        MakeCatalog(Work("cat.dbf"), 2);
        const std::string before = ReadBytes(Work("cat.dbf"));
        const Result result = Run({"-i5", "cat"}, c.Input);
        EXPECT_EQ(result.Code, c.Code) << c.What;
        EXPECT_EQ(result.Output, kBanner + c.Output) << c.What;
        int records = -1;
        EXPECT_EQ(FieldCount(Work("cat.dbf"), &records), c.Fields) << c.What;
        // A refusal is held to more than equal counts: no byte of the old file may change.
        if (c.Records < 0) {
            EXPECT_EQ(ReadBytes(Work("cat.dbf")), before) << c.What;
        } else {
            EXPECT_EQ(records, c.Records) << c.What;
        }
    }
}

// The name given has no extension, yet games.DBF is found and the question shows the spelling on
// disk, not games.dbf.
TEST_F(MakezotTest, ExistingNameInOtherCaseOfTheExtensionIsFound) {
    MakeCatalog(Work("games.DBF"), 5);
    const Result result = Run({"games"}, "n");
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(result.Output, kBanner + "Overwrite games.DBF ? [Yes|No|Append]\n");
}

// The answer "a" leads to opening the file as a table. When that fails the run ends with code 1,
// without the closing "Done." and with the file's bytes unchanged.
TEST_F(MakezotTest, AppendToAFileThatIsNoTableStopsBeforeProcessing) {
    WriteBytes(Work("cat.dbf"), "not a table");
    const Result result = Run({"cat"}, "a");
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(result.Output,
              kBanner + "Overwrite cat.dbf ? [Yes|No|Append]\nError opening cat.dbf !\n");
    EXPECT_EQ(ReadBytes(Work("cat.dbf")), "not a table");
}

// A directory of the catalog's name counts as existing, so the question comes first, and the
// failure shows only after "y", when the table is to be created.
TEST_F(MakezotTest, OverwritingADirectoryIsACreationError) {
    ASSERT_EQ(std::system(("mkdir " + Quote(Work("cat.dbf"))).c_str()), 0);
    const Result result = Run({"cat"}, "y");
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(result.Output, kBanner +
                                 "Overwrite cat.dbf ? [Yes|No|Append]\n=- Creating Dbf "
                                 "structure...Error creating cat.dbf !\n");
}

// With the value 1 the run fails while the structure is being created, and it gives the same error
// line as a missing directory does.
TEST_F(MakezotTest, FullDiskWhileCreatingIsAnError) {
    const Result result = Run({"cat"}, "", "ZOT_FAIL_WRITE_AFTER=1");
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(result.Output, kBanner + "=- Creating Dbf structure...Error creating cat.dbf !\n");
}

TEST_F(MakezotTest, DbfreadReadsTheCatalog) {
    // A machine without this interpreter skips the test. One that has it but lacks the dbfread
    // module fails at the script, and the message shows the captured error text.
    if (!platform::PathExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    ASSERT_EQ(Run({"cat"}).Code, 0);
    WriteBytes(dir_ + "/check.py",
               "import sys, dbfread\n"
               "t = dbfread.DBF(sys.argv[1])\n"
               "for f in t.fields: print(f.name, f.type, f.length, f.decimal_count)\n"
               "print(len(list(t)))\n");
    const std::string command = "/usr/bin/python3 " + Quote(dir_ + "/check.py") + " " +
                                Quote(Work("cat.dbf")) + " >" + Quote(dir_ + "/fields") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(dir_ + "/fields");
    // Twelve field lines, the seven fixed ones and five INFO fields with SPEC last, then the
    // record count, 0.
    EXPECT_EQ(ReadBytes(dir_ + "/fields"),
              "FILE C 8 0\nNAME C 60 0\nPACKED_LNG N 8 2\nREAL_LNG N 8 2\nREQUIRE C 30 0\n"
              "SUPPORT C 30 0\nINFO1 C 65 0\nINFO2 C 65 0\nINFO3 C 65 0\nINFO4 C 65 0\n"
              "INFO5 C 65 0\nSPEC N 3 0\n0\n");
}

}  // namespace
