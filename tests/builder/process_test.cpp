// Directory and file processing, through the real makezot run in a scratch tree.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dir.h"
#include "table/dbf.h"
#include "tests/archive/fixture_writer.h"
#include "tests/archive/temp_dir.h"
#include "tests/support/deep_tree.h"

namespace {

using fixture::Bytes;

// Makes one shell word of the text, so that blanks in a path do not split it. A quote inside
// closes the quoting, is added escaped and opens it again: a'b becomes 'a'\''b'.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Reads the captured output, the exit code and whole catalogs, in binary so that catalogs can be
// compared byte for byte. A file that does not open gives "".
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A ZIP of one entry of unpacked bytes whose file is exactly fileSize bytes long.
std::string ZipOfSize(std::uint32_t unpacked, std::size_t fileSize) {
    const std::string name = "GAME.DAT";
    // A ZIP local header has 30 fixed bytes plus the name, and the end record has 22, so the
    // overhead is 30 + 8 + 22 = 60. A file of 1,200,000 bytes thus gets 1,199,940 bytes of data.
    // fileSize must be at least 60, or the unsigned subtraction below wraps around.
    const std::size_t overhead = 30 + name.size() + 22;
    const auto data = static_cast<std::uint32_t>(fileSize - overhead);
    return fixture::ZipLocal(name, data, unpacked) + Bytes(data) + fixture::ZipEnd();
}

// Two entries with 5,100 unpacked bytes together, which is little enough to show as 0.01 in
// REAL_LNG.
std::string PlainRar() {
    return fixture::Rar({{"A", 10, 100}, {"C", 20, 5000}});
}

// The file is 30 + 1 + 10 + 22 = 63 bytes long. Tests that cut it at 20 bytes therefore end inside
// the local header.
std::string PlainZip() {
    return fixture::ZipLocal("A", 10, 100) + Bytes(10) + fixture::ZipEnd();
}

// A program followed by 100 zero bytes, which form no archive, so makezot has to ask whether to
// record it.
std::string UnknownProgram() {
    return fixture::MzProgram(1024) + Bytes(100, '\0');
}

// A test fills the tree with Put, calls Run, then compares the captured output and what Records
// reads from the catalog. Run deletes the previous catalog first, so Records must be called before
// the next Run.
class ProcessTest : public ::testing::Test {
  protected:
    struct Result {
        int Code = -1;
        std::string Output;  // after the banner and the creation line
    };

    // Without a temporary directory Path() is "" and the paths built from it would be relative to
    // the current directory, so the test stops here.
    void SetUp() override { ASSERT_FALSE(root_.Path().empty()); }

    // Writes bytes at the relative path under the tree, making its directories.
    void Put(const std::string& relative, const std::string& bytes) {
        std::error_code error;
        // The error is not looked at here, because a directory that could not be made shows up as
        // a failed write just below.
        std::filesystem::create_directories(std::filesystem::path(Tree() + relative).parent_path(),
                                            error);
        ASSERT_TRUE(fixture::WriteFile(Tree() + relative, bytes)) << relative;
    }
    // The catalog and the files in, out and rc lie beside the tree and not in it, so a walk of the
    // tree does not meet them.
    std::string Tree() const { return root_.Path() + "tree/"; }
    std::string Catalog() const { return root_.Path() + "cat.dbf"; }

    // Runs makezot in the tree as "makezot options catalog directories"; input is its
    // standard input.
    Result Run(const std::string& options, const std::string& directories,
               const std::string& input = "", const std::string& environment = "") {
        std::error_code error;
        // Lets a test call Run before it has put anything in the tree, since the command starts
        // with a cd into it.
        std::filesystem::create_directories(Tree(), error);
        EXPECT_TRUE(fixture::WriteFile(root_.Path() + "in", input));
        std::filesystem::remove(Catalog(), error);  // no overwrite question
        // Options and directories stay unquoted so that the shell splits them: "-r -j8" is two
        // arguments and "zip zlink zip" three. The catalog is an absolute path and so holds after
        // the cd. With directories "" makezot gets no directory argument and walks the current
        // one, showing bare names and no line for the directory itself.
        const std::string command = "cd " + ShellQuote(Tree()) + " && " + environment + " " +
                                    ShellQuote(ZOT_BINARY_DIR "/makezot") + " " + options + " " +
                                    ShellQuote(Catalog()) + " " + directories + " < " +
                                    ShellQuote(root_.Path() + "in") + " > " +
                                    ShellQuote(root_.Path() + "out") + " 2>&1; echo $? > " +
                                    ShellQuote(root_.Path() + "rc");
        (void)std::system(command.c_str());
        Result result;
        result.Code = std::atoi(Slurp(root_.Path() + "rc").c_str());
        result.Output = Slurp(root_.Path() + "out");
        const std::string created = "=- Creating Dbf structure...Done.\n";
        const std::size_t at = result.Output.find(created);
        // When creation failed, the line is missing and the output stays whole, banner included,
        // so that a test can still search it for "Error creating".
        if (at != std::string::npos) result.Output.erase(0, at + created.size());
        return result;
    }

    // Sets named by parts, split ZIP sets, RAR 5 and sizes that only the central directory
    // has, in directory (relative, "" or ending in "/").
    void PutSets(const std::string& directory) {
        // The volumes named partN carry the 0x0010 bit. The sets named .RAR and .R00 in other
        // tests are built without it.
        const std::uint16_t parts = fixture::kRarVolume | 0x0010;
        // BIG runs over both parts, and each part states its full 2 MB. Counted once, the set
        // holds 1 + 2 = 3 MB. Counted per part, it would be 5 MB.
        Put(directory + "game.part1.rar",
            fixture::Rar({{"A", 10, 1'048'576}, {"BIG", 30, 2'097'152, fixture::kRarToNext}},
                         parts | fixture::kRarFirstVolume));
        Put(directory + "game.part2.rar",
            fixture::Rar({{"BIG", 30, 2'097'152, fixture::kRarFromPrevious}}, parts));
        // One archive that is no volume, with two entries of 1 MB, so 2 MB of contents.
        Put(directory + "new.rar", fixture::Rar5({{"A", 10, 1'048'576}, {"C", 20, 1'048'576}}));
        Put(directory + "v5.part1.rar",
            fixture::Rar5({{"A", 10, 1'048'576}}, fixture::kRar5Volume, 0, true));
        // The second part carries its volume number, 1. Its entry C and the first part's A make 2
        // MB for the set.
        Put(directory + "v5.part2.rar",
            fixture::Rar5({{"C", 20, 1'048'576}}, fixture::kRar5Volume | fixture::kRar5VolumeNumber,
                          1));
        // With descriptors the sizes come after an entry's data instead of in its local header.
        // The expected total of 3 MB therefore depends on reading the central directory.
        fixture::ZipLayout descriptors;
        descriptors.Descriptors = true;
        Put(directory + "stream.zip",
            fixture::Zip({{"A", 10, 1'048'576}, {"C", 20, 2'097'152}}, descriptors));
        fixture::ZipLayout last;
        last.Disk = 1;
        // Built as one archive and then cut at the first central directory header, which
        // "PK\x01\x02" marks. The entry goes into split.z01, behind the marker of a split archive,
        // and the central directory with the end record becomes split.zip. Neither file is enough
        // alone: the size of 3 MB is listed in split.zip and the data lies in split.z01.
        const std::string whole = fixture::Zip({{"A", 10, 3'145'728}}, last);
        const std::size_t directoryAt = whole.find("PK\x01\x02");
        Put(directory + "split.z01", "PK\x07\x08" + whole.substr(0, directoryAt));
        Put(directory + "split.zip", whole.substr(directoryAt));
    }

    // The catalog's records as "FILE|NAME|PACKED_LNG|REAL_LNG|SPEC", field bytes as stored.
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        DbfTable table;
        DbfOpen(table, Catalog());
        if (DbfState().DbfStatus != 0) return records;
        // Record numbers start at 1, so RecordCount itself is the last valid one.
        for (std::int32_t n = 1; n <= table.RecordCount; ++n) {
            DbfGoTo(table, n);
            std::string record;
            for (const char* name : {"FILE", "NAME", "PACKED_LNG", "REAL_LNG", "SPEC"}) {
                std::string value = DbfGetField(table, name);
                // NAME is 60 characters wide and is trimmed to keep the expected rows short. The
                // other fields keep their padding, so their widths are checked too. For a blank
                // NAME find_last_not_of returns npos, and npos + 1 wraps to 0, which gives "".
                if (std::string(name) == "NAME")
                    value = value.substr(0, value.find_last_not_of(' ') + 1);
                // The separator is left out only before FILE. A blank FILE is still eight spaces,
                // so a record without a base name starts with "        ||".
                record += (record.empty() ? "" : "|") + value;
            }
            records.push_back(record);
        }
        DbfClose(table);
        return records;
    }

    // A ZIP made by Info-ZIP zip, of one 6-byte file.
    std::string ToolZip() {
        // hello.txt and tool.zip are made beside the tree, so only the copies that a test puts
        // into the tree are walked.
        const std::string command = "cd " + ShellQuote(root_.Path()) +
                                    " && printf 'hello\\n' > hello.txt && zip -q -X tool.zip "
                                    "hello.txt";
        EXPECT_EQ(std::system(command.c_str()), 0) << "needs zip";
        return Slurp(root_.Path() + "tool.zip");
    }

    // Made anew for each test and destroyed after it, which removes the tree. Symbolic links in it
    // are removed as links, without following them.
    fixture::TempDir root_;
};

TEST_F(ProcessTest, WorkedExamplesGiveTheirRecords) {
    // The expected sizes fit this rule: bytes divided by 1,048,576, plus 0.01, shown with two
    // decimals. The file gives 1.144 + 0.01, shown as 1.15, and the contents give 2.861 + 0.01,
    // shown as 2.87. Exactly 1 MB becomes 1.01, but a size of zero stays 0.00.
    Put("GAME.ZIP", ZipOfSize(3'000'000, 1'200'000));
    Put("MB.ZIP", ZipOfSize(0, 1'048'576));  // exactly 1 MB of archive, empty contents
    Put("ZIP", PlainZip());                  // the whole name is the extension; no base name
    Put("lower.zip", PlainZip());
    Put("NOTES.TXT", "not looked at");
    // ZIP data under a RAR name is refused, so the extension decides which format is looked for.
    Put("WRONG.RAR", PlainZip());
    Put("PLAIN.RAR", PlainRar());
    // The file has 28,672 + 63 = 28,735 bytes, which is 0.027 MB and with the added 0.01 shows as
    // 0.04. The stub counts towards PACKED_LNG.
    Put("SFX.EXE", fixture::MzProgram(28672) + PlainZip());
    // Only the last extension is dropped. FILE then takes the first eight characters, "my.long.",
    // while NAME keeps "my.long.name". The contents are 1.907 + 0.01 MB, shown as 1.92.
    Put("my.long.name.arj", fixture::ArjHeader(2, 0, 0, 0, "X") +
                                fixture::ArjHeader(0, 0, 3, 2'000'000, "A") + Bytes(3) +
                                fixture::ArjEnd());
    const Result result = Run("", ".");
    EXPECT_EQ(result.Code, 0);
    // Names come in byte order, capitals before small letters, so ZIP stands before lower.zip. The
    // argument "." gets a line of its own and puts "./" before the names. NOTES.TXT gets no line,
    // and the refused WRONG.RAR does not change the exit code.
    EXPECT_EQ(result.Output,
              "=- Processing directory ....\n"
              "=- Processing file ./GAME.ZIP...Done.\n"
              "=- Processing file ./MB.ZIP...Done.\n"
              "=- Processing file ./PLAIN.RAR...Done.\n"
              "=- Processing file ./SFX.EXE...Done.\n"
              "=- Processing file ./WRONG.RAR...Not supported file format!\n"
              "=- Processing file ./ZIP...Done.\n"
              "=- Processing file ./lower.zip...Done.\n"
              "=- Processing file ./my.long.name.arj...Done.\n"
              "Done.\n");
    // In these rows SPEC is 1 for RAR, 2 for ZIP, 4 for ARJ and 8 for a program. Letters A-Z are
    // stored small.
    EXPECT_EQ(Records(), (std::vector<std::string>{
                             "game    |game|    1.15|    2.87|  2",
                             "mb      |mb|    1.01|    0.00|  2",
                             "plain   |plain|    0.01|    0.01|  1",
                             "sfx     |sfx|    0.04|    0.01|  8",
                             "        ||    0.01|    0.01|  2",
                             "lower   |lower|    0.01|    0.01|  2",
                             "my.long.|my.long.name|    0.01|    1.92|  4",
                         }));
}

TEST_F(ProcessTest, VolumeSetsAreRecordedOncePerFileOfTheirKind) {
    const std::uint16_t volume = fixture::kRarVolume;
    // BIG is split between GAME.RAR and GAME.R00, and both headers state its 2 MB. The record
    // shows 2.01, so it was counted once. Twice would show 4.01.
    Put("GAME.RAR", fixture::Rar({{"A", 10, 100}, {"BIG", 30, 2'097'152, fixture::kRarToNext}},
                                 volume | fixture::kRarFirstVolume));
    Put("GAME.R00", fixture::Rar({{"BIG", 30, 2'097'152, fixture::kRarFromPrevious}}, volume));
    Put("GAME.R01", fixture::Rar({{"C", 10, 5000}}, volume));
    Put("DISK.EXE", fixture::MzProgram(1024) + fixture::Rar({{"A", 10, 100}}, volume));
    Put("DISK.R00", fixture::Rar({{"C", 10, 5000}}, volume));
    const Result result = Run("", "");
    // The .R00 and .R01 volumes get neither a line nor a record of their own.
    EXPECT_EQ(result.Output,
              "=- Processing file DISK.EXE...Done.\n"
              "=- Processing file GAME.RAR...Done.\n"
              "Done.\n");
    // A set adds 64 to SPEC: 64 + 8 = 72 for the one that starts with a program and 64 + 1 = 65
    // for the RAR set.
    EXPECT_EQ(Records(), (std::vector<std::string>{
                             "disk    |disk|    0.01|    0.01| 72",
                             "game    |game|    0.01|    2.01| 65",
                         }));
}

// Sets named by parts, split ZIP sets, RAR 5 and sizes that only the central directory has:
// one record per set, at the part that stands for it.
TEST_F(ProcessTest, ArchivesOfTodaysToolsGiveOneRecordPerSet) {
    PutSets("");
    const Result result = Run("", "");
    // A later partN file gets a line that names its first part, but no record. split.z01 gets no
    // line at all, and its set is reported at split.zip.
    EXPECT_EQ(result.Output,
              "=- Processing file game.part1.rar...Done.\n"
              "=- Processing file game.part2.rar...Part of game.part1.rar.\n"
              "=- Processing file new.rar...Done.\n"
              "=- Processing file split.zip...Done.\n"
              "=- Processing file stream.zip...Done.\n"
              "=- Processing file v5.part1.rar...Done.\n"
              "=- Processing file v5.part2.rar...Part of v5.part1.rar.\n"
              "Done.\n");
    // The sums behind REAL_LNG are 1 + 2 MB for game and stream, 1 + 1 MB for new and v5, and 3 MB
    // for split, each plus 0.01. SPEC is 66 = 64 + 2 for the split ZIP set, while new.rar is a
    // single archive and keeps 1.
    EXPECT_EQ(Records(), (std::vector<std::string>{
                             "game    |game|    0.01|    3.01| 65",
                             "new     |new|    0.01|    2.01|  1",
                             "split   |split|    0.01|    3.01| 66",
                             "stream  |stream|    0.01|    3.01|  2",
                             "v5      |v5|    0.01|    2.01| 65",
                         }));
}

TEST_F(ProcessTest, UnknownSfxQuestionTakesYesNoAndAll) {
    // Four programs of the same bytes, so differences between their lines and records come from
    // the answers alone.
    for (const char* name : {"A.EXE", "B.EXE", "C.EXE", "D.EXE"})
        Put(name, UnknownProgram());
    const std::string question = "Unkown SFX !  Write anyway? [Yes|No|All]\n";
    // x is ignored; Y records A, N refuses B, A records C and, without a question, D.
    const Result result = Run("", "", "xyNa");
    EXPECT_EQ(result.Output,
              "=- Processing file A.EXE..." + question + "Done.\n" + "=- Processing file B.EXE..." +
                  question + "Not supported file format!\n" + "=- Processing file C.EXE..." +
                  question + "Done.\n" + "=- Processing file D.EXE...Done.\n" + "Done.\n");
    // Recorded with the program's own size (1,124 bytes) and no contents.
    const std::string record = "|    0.01|    0.00|  8";
    EXPECT_EQ(Records(), (std::vector<std::string>{"a       |a" + record, "c       |c" + record,
                                                   "d       |d" + record}));
}

// With no answer to read the program is refused, and the run still goes on to its closing "Done.".
TEST_F(ProcessTest, EndOfInputAnswersNo) {
    Put("A.EXE", UnknownProgram());
    const Result result = Run("", "", "");
    EXPECT_EQ(result.Output,
              "=- Processing file A.EXE...Unkown SFX !  Write anyway? [Yes|No|All]\n"
              "Not supported file format!\nDone.\n");
    EXPECT_TRUE(Records().empty());
}

TEST_F(ProcessTest, RecursionEntersSubdirectoriesAtOnceInNameOrder) {
    Put("A.ZIP", PlainZip());
    Put("B/C.ZIP", PlainZip());
    Put("B/D/E.ZIP", PlainZip());
    Put("F.ZIP", PlainZip());
    Put(".hidden/G.ZIP", PlainZip());
    Put(".H.ZIP", PlainZip());
    std::error_code error;
    // A link back to a directory of the walk is not entered again, and its line says so.
    std::filesystem::create_directory_symlink("..", Tree() + "B/D/loop", error);
    ASSERT_FALSE(error);

    const Result flat = Run("", "");
    // The dot sorts before the letters, so .H.ZIP comes first. Files whose names begin with a dot
    // are recorded like others, and without -r the subdirectories get no line.
    EXPECT_EQ(flat.Output,
              "=- Processing file .H.ZIP...Done.\n"
              "=- Processing file A.ZIP...Done.\n"
              "=- Processing file F.ZIP...Done.\n"
              "Done.\n");

    const Result deep = Run("-r", "");
    // Files and directories share one order, so B is walked to its end between A.ZIP and F.ZIP.
    // The directory .hidden is not entered, although the file .H.ZIP is processed. The link
    // B/D/loop leads to B, which the walk is already in.
    EXPECT_EQ(deep.Output,
              "=- Processing file .H.ZIP...Done.\n"
              "=- Processing file A.ZIP...Done.\n"
              "=- Processing directory B...\n"
              "=- Processing file B/C.ZIP...Done.\n"
              "=- Processing directory B/D...\n"
              "=- Processing file B/D/E.ZIP...Done.\n"
              "=- Processing directory B/D/loop...Already processed.\n"
              "=- Processing file F.ZIP...Done.\n"
              "Done.\n");

    const Result named = Run("-r", "B/ B/ missing");
    // The slash given with "B/" is not doubled in the paths below it. The second "B/" is walked in
    // full again, so directories already seen are remembered only within one named directory. A
    // directory that does not exist gets its line and nothing more, and the run goes on.
    EXPECT_EQ(named.Output,
              "=- Processing directory B/...\n"
              "=- Processing file B/C.ZIP...Done.\n"
              "=- Processing directory B/D...\n"
              "=- Processing file B/D/E.ZIP...Done.\n"
              "=- Processing directory B/D/loop...Already processed.\n"
              "=- Processing directory B/...\n"
              "=- Processing file B/C.ZIP...Done.\n"
              "=- Processing directory B/D...\n"
              "=- Processing file B/D/E.ZIP...Done.\n"
              "=- Processing directory B/D/loop...Already processed.\n"
              "=- Processing directory missing...\n"
              "Done.\n");
}

// Host names are UTF-8; FILE and NAME hold them in code page 437, cut by characters.
TEST_F(ProcessTest, NonAsciiNamesAreRecordedInCodePage437) {
    const std::string zip = ToolZip();
    // The literal for the first name is split because b and e are hex digits, and "\x9Cber" would
    // read them as part of the escape.
    const char* const names[] = {
        "\xC3\x9C"
        "ber.zip",                 // Über
        "Spiel \xC3\x84rger.zip",  // Spiel Ärger
        "CAF\xC3\x89.ZIP",         // CAFÉ: only A-Z change case
        "\xE2\x82\xAC"
        "uro \xE4\xB8\xAD.zip",  // € and 中 are not in the code page
        "\xFF\xC3 raw.zip",      // not UTF-8: byte for byte
    };
    for (const char* name : names)
        Put(name, zip);
    const Result result = Run("", "");
    // The order is by the bytes of the host name: C, S, then names starting with \xC3, \xE2 and
    // \xFF. The console shows the names unconverted.
    EXPECT_EQ(result.Output,
              "=- Processing file CAF\xC3\x89.ZIP...Done.\n"
              "=- Processing file Spiel \xC3\x84rger.zip...Done.\n"
              "=- Processing file \xC3\x9C"
              "ber.zip...Done.\n"
              "=- Processing file \xE2\x82\xAC"
              "uro \xE4\xB8\xAD.zip...Done.\n"
              "=- Processing file \xFF\xC3 raw.zip...Done.\n"
              "Done.\n");
    const std::string sizes = "|    0.01|    0.01|  2";
    // Conversion comes before the cut to eight characters. The two bytes of Ä become the single
    // \x8E, so "spiel \x8Er" fills FILE exactly. Ä, Ü and É keep their capital form, and a
    // character that the code page lacks becomes one "_".
    EXPECT_EQ(Records(), (std::vector<std::string>{
                             "caf\x90    |caf\x90" + sizes,
                             "spiel \x8Er|spiel \x8Erger" + sizes,
                             "\x9A"
                             "ber    |\x9A"
                             "ber" +
                                 sizes,
                             "_uro _  |_uro _" + sizes,
                             "\xFF\xC3 raw  |\xFF\xC3 raw" + sizes,
                         }));
}

// 22 levels of 200-character names: no path of the deepest files can be opened whole, yet
// they are walked, inspected (a volume set with the volumes beside it) and shown.
TEST_F(ProcessTest, ArchivesBelowTheLongestPathAreCatalogued) {
    const std::uint16_t volume = fixture::kRarVolume;
    Run("", "");  // makes the tree
    // deep is the path below the tree, and it ends in "/", as the names appended to it further
    // down need.
    const std::string deep = testfiles::MakeDeepTree(
        Tree(), 22, 200,
        {{"GAME.ZIP", ToolZip()},
         {"SET.RAR", fixture::Rar({{"A", 10, 1'048'576, fixture::kRarToNext}},
                                  volume | fixture::kRarFirstVolume)},
         {"SET.R00", fixture::Rar({{"A", 10, 1'048'576, fixture::kRarFromPrevious}}, volume)}});
    ASSERT_FALSE(deep.empty());
    // 22 levels of 200 characters and a slash make 4,422, more than the PATH_MAX of 4,096 on
    // Linux. Were the limit larger, the test would prove nothing, so it stops here.
    ASSERT_GT(Tree().size() + deep.size(), static_cast<std::size_t>(PATH_MAX));
    const Result result = Run("-r", "");
    std::string expected;
    // Each slash ends one level, so the prefixes up to them give a line for every directory from
    // the top down.
    for (std::size_t end = deep.find('/'); end != std::string::npos; end = deep.find('/', end + 1))
        expected += "=- Processing directory " + deep.substr(0, end) + "...\n";
    expected += "=- Processing file " + deep + "GAME.ZIP...Done.\n";
    expected += "=- Processing file " + deep + "SET.RAR...Done.\n";
    EXPECT_EQ(result.Output, expected + "Done.\n");
    // Both volumes of SET state the 1 MB of A, and the record shows 1.01. Counting it in each
    // volume would show 2.01.
    EXPECT_EQ(Records(), (std::vector<std::string>{"game    |game|    0.01|    0.01|  2",
                                                   "set     |set|    0.01|    1.01| 65"}));
}

// A directory reached again through a link is walked once, at its first reach, and its
// line says so; named on the command line, a directory is walked as named, every time.
TEST_F(ProcessTest, LinkedDirectoriesAreWalkedOnceNamedOnesEveryTime) {
    const std::string zip = ToolZip();
    Put("zip/A.ZIP", zip);
    Put("zip/B.ZIP", zip);
    std::error_code error;
    std::filesystem::create_directories(Tree() + "games", error);
    // The target is relative to the directory that holds the link, so "../zip" from games leads to
    // the tree's zip.
    std::filesystem::create_directory_symlink("../zip", Tree() + "games/link", error);
    ASSERT_FALSE(error);
    std::filesystem::create_directory_symlink("zip", Tree() + "zlink", error);
    ASSERT_FALSE(error);

    const Result walked = Run("-r", "");
    // games sorts before zip, so the link is the first way to the archives and they are listed
    // under games/link. The real directory comes later and is the one reported as already
    // processed.
    EXPECT_EQ(walked.Output,
              "=- Processing directory games...\n"
              "=- Processing directory games/link...\n"
              "=- Processing file games/link/A.ZIP...Done.\n"
              "=- Processing file games/link/B.ZIP...Done.\n"
              "=- Processing directory zip...Already processed.\n"
              "=- Processing directory zlink...Already processed.\n"
              "Done.\n");
    const std::string a = "a       |a|    0.01|    0.01|  2";
    const std::string b = "b       |b|    0.01|    0.01|  2";
    EXPECT_EQ(Records(), (std::vector<std::string>{a, b}));

    const Result named = Run("-r", "zip zlink zip");
    EXPECT_EQ(named.Output,
              "=- Processing directory zip...\n"
              "=- Processing file zip/A.ZIP...Done.\n"
              "=- Processing file zip/B.ZIP...Done.\n"
              "=- Processing directory zlink...\n"
              "=- Processing file zlink/A.ZIP...Done.\n"
              "=- Processing file zlink/B.ZIP...Done.\n"
              "=- Processing directory zip...\n"
              "=- Processing file zip/A.ZIP...Done.\n"
              "=- Processing file zip/B.ZIP...Done.\n"
              "Done.\n");
    // Two archives under three named directories give six records. Archives that were already
    // recorded are not left out.
    EXPECT_EQ(Records(), (std::vector<std::string>{a, b, a, b, a, b}));
}

TEST_F(ProcessTest, DamagedAndUnreadableFilesGiveNoRecord) {
    // The first 20 bytes end inside the 30-byte local header.
    Put("CUT.ZIP", PlainZip().substr(0, 20));
    Put("EMPTY.ARJ", "");
    // The last block is a file header that states a size of 0. A reader that moved on by that size
    // would stay at the same place for ever. The run has to end, and it records the archive with
    // no contents.
    Put("LOOP.RAR", fixture::RarMarker() + fixture::RarArchiveHeader() + fixture::Le16(0) + "\x74" +
                        fixture::Le16(0) + fixture::Le16(0));
    std::error_code error;
    // A link to nothing and a directory named like an archive are no files to read, and neither
    // gets a line.
    std::filesystem::create_symlink("nowhere", Tree() + "GONE.EXE", error);
    std::filesystem::create_directories(Tree() + "DIR.ZIP", error);
    const Result result = Run("", "");
    EXPECT_EQ(result.Code, 0);
    EXPECT_EQ(result.Output,
              "=- Processing file CUT.ZIP...Not supported file format!\n"
              "=- Processing file EMPTY.ARJ...Not supported file format!\n"
              "=- Processing file LOOP.RAR...Done.\n"
              "Done.\n");
    EXPECT_EQ(Records(), (std::vector<std::string>{"loop    |loop|    0.01|    0.00|  1"}));
}

// A write that fails on a full disk is never reported as a recorded file: each failing write
// in turn gives an error line, or the record is there as reported.
TEST_F(ProcessTest, FullDiskIsNeverReportedAsDone) {
    Put("GAME.ZIP", ZipOfSize(3'000'000, 1'200'000));
    bool sawWriteError = false;
    // Each round lets a later write fail, so the failure moves from creating the catalog on to
    // writing the record.
    for (int write = 1; write <= 30; ++write) {
        SCOPED_TRACE(write);
        const Result result = Run("", "", "", "ZOT_FAIL_WRITE_AFTER=" + std::to_string(write));
        // The run failed before any archive was processed, so there is no claim of a record to
        // check.
        if (result.Output.find("Error creating") != std::string::npos) continue;
        // The file counts as reported only when its line says "Done." and no error followed on
        // closing. Then the record must be there with its full values.
        if (result.Output.find("=- Processing file GAME.ZIP...Done.\n") != std::string::npos &&
            result.Output.find("Error closing") == std::string::npos) {
            EXPECT_EQ(Records(), std::vector<std::string>{"game    |game|    1.15|    2.87|  2"});
        } else {
            sawWriteError = sawWriteError ||
                            result.Output.find("=- Processing file GAME.ZIP...Error writing ") !=
                                std::string::npos;
        }
    }
    // Makes sure that the rounds really hit a failing record write. Otherwise the loop could pass
    // without testing that case.
    EXPECT_TRUE(sawWriteError);
}

// Archives read on several threads give the catalog and the console of one thread, byte for
// byte: a tree of a few blocks' worth of archives, damaged ones, sets, subdirectories and
// unknown programs answered Y, N and A (the later ones then asked no more).
TEST_F(ProcessTest, ThreadsGiveTheCatalogAndConsoleOfOneThread) {
    for (int i = 0; i < 700; ++i) {
        // Starting at 1000 keeps the numbers four digits long, so order by name is also order by
        // number.
        const std::string number = std::to_string(1000 + i);
        // 150 numbers to a directory, so D0 to D3 get 150 each and D4 the last 100.
        const std::string directory = "D" + std::to_string(i / 150) + "/";
        switch (i % 7) {
            case 0:
                // Sizes grow with i so that records differ and a swapped pair would show. The
                // smallest file, 200 bytes, is above the 60 that ZipOfSize needs.
                Put(directory + "Z" + number + ".ZIP", ZipOfSize(i * 1000, 200 + i));
                break;
            case 1:
                Put(directory + "R" + number + ".RAR", PlainRar());
                break;
            case 2:
                Put(directory + "S" + number + "/CUT.ZIP", PlainZip().substr(0, 20));
                break;
            case 3:
                Put(directory + "U" + number + ".EXE", UnknownProgram() + Bytes(i));
                break;
            default:
                Put(directory + "z" + number + ".zip", PlainZip());
                break;
        }
    }
    Put("A.ZIP", PlainZip());
    PutSets("D2/SETS/");
    const Result one = Run("-r -j1", "", "xyNa");
    // Read now, because the next Run deletes the catalog.
    const std::string catalog = Slurp(Catalog());
    ASSERT_EQ(one.Code, 0) << one.Output;
    // Shows that the N answer was really used, so that the comparison below covers a refused
    // program.
    EXPECT_NE(one.Output.find("Write anyway? [Yes|No|All]\nNot supported file format!\n"),
              std::string::npos);
    EXPECT_NE(one.Output.find("game.part2.rar...Part of game.part1.rar.\n"), std::string::npos);
    // Each remainder of 7 occurs 100 times: 100 ZIP, 100 RAR, 300 small ZIP and 99 programs (one
    // is refused by N) make 599, and the cut files add none. A.ZIP and the five sets bring it to
    // 605.
    EXPECT_EQ(Records().size(), 605u);
    // Without -j the number of threads is that of the cores, so the first run also covers the
    // default.
    for (const char* threads : {"-r", "-r -j8", "-r -j64"}) {
        SCOPED_TRACE(threads);
        const Result many = Run(threads, "", "xyNa");
        EXPECT_EQ(many.Code, 0);
        EXPECT_EQ(many.Output, one.Output);
        // Equal bytes mean the same records in the same order, whichever thread finished first.
        EXPECT_EQ(Slurp(Catalog()), catalog);
    }
}

// The whole program on a tree of tool-made archives, read back by an independent reader.
TEST_F(ProcessTest, CatalogReadsBackWithDbfread) {
    const std::string make = "sh " + ShellQuote(ZOT_SOURCE_DIR "/tests/archive/make_fixtures.sh") +
                             " " + ShellQuote(Tree() + "sub");
    ASSERT_EQ(std::system(make.c_str()), 0) << "needs zip and arj";
    // Capitals sort before "sub", so this archive's record comes before those of the tool-made
    // ones.
    Put("GAME.ZIP", ZipOfSize(3'000'000, 1'200'000));
    const Result result = Run("-r -i2", "");
    EXPECT_EQ(result.Code, 0);

    // Prints the values as dbfread understands them, not the stored bytes that Records compares.
    const std::string script =
        "import dbfread, sys\n"
        "t = dbfread.DBF(sys.argv[1])\n"
        "print(','.join(f.name for f in t.fields))\n"
        "for r in t: print('%s|%s|%.2f|%.2f|%d' % (r['FILE'], r['NAME'], r['PACKED_LNG'], "
        "r['REAL_LNG'], r['SPEC']))\n";
    fixture::WriteFile(root_.Path() + "read.py", script);
    const std::string read = "/usr/bin/python3 " + ShellQuote(root_.Path() + "read.py") + " " +
                             ShellQuote(Catalog()) + " > " + ShellQuote(root_.Path() + "rows");
    // There is no skip here: a machine without python3 or dbfread fails the test.
    ASSERT_EQ(std::system(read.c_str()), 0) << "needs python3-dbfread";
    // With -i2 there are nine fields. The second game row is an ARJ set, 64 + 4 = 68, and split is
    // a ZIP set, 64 + 2 = 66.
    EXPECT_EQ(Slurp(root_.Path() + "rows"),
              "FILE,NAME,PACKED_LNG,REAL_LNG,REQUIRE,SUPPORT,INFO1,INFO2,SPEC\n"
              "game|game|1.15|2.87|2\n"
              "game|game|0.12|0.12|68\n"
              "descript|descriptor|0.01|0.01|2\n"
              "encrypte|encrypted|0.01|0.01|2\n"
              "level2|level2|0.05|0.01|8\n"
              "pipe|pipe|0.01|0.01|2\n"
              "plain|plain|0.01|0.01|4\n"
              "split|split|0.12|0.13|66\n"
              "stream|stream|0.01|0.01|2\n"
              "three|three|0.01|0.01|2\n"
              "zip64|zip64|0.01|0.01|2\n");
}

}  // namespace
