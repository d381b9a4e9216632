/*
 * Checks the archive readers' totals: packed size, unpacked size and whether the archive is split.
 * One group of tests runs on archives from real tools, written once into a shared directory or
 * kept with the sources; the other builds small archives byte by byte from header helpers. Most of
 * these go through tables of cases, each written to a temporary file, inspected and compared. The
 * rest cover volume sets, a member over 4 GiB and random damage. An expected -1 for both sizes
 * means that the reader did not recognise the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "platform/dir.h"
#include "tests/archive/fixture_writer.h"
#include "tests/archive/temp_dir.h"

namespace {

using archive::InspectResult;
using fixture::Bytes;
using fixture::RarEntry;

// Differs from -1, which the tables need for a file that is not recognised.
constexpr std::int64_t kFileSize = -2;  // expected packed: the fixture file's own size
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Lets a table row name its reader as plain data; Inspect turns the value into the call.
enum class Reader { kZip, kArj, kRar, kLha, kSfx };

InspectResult Inspect(Reader reader, const std::string& path) {
    switch (reader) {
        case Reader::kZip:
            return archive::InspectZip(path);
        case Reader::kArj:
            return archive::InspectArj(path);
        case Reader::kRar:
            return archive::InspectRar(path);
        case Reader::kLha:
            return archive::InspectLha(path);
        case Reader::kSfx:
            return archive::InspectSfx(path);
    }
    // Reached by no enumerator; it gives the function a result on every path.
    return {};
}

// A missing file gives -1 in place of an exception.
std::int64_t SizeOf(const std::string& path) {
    auto entry = platform::StatEntry(path);
    return entry ? entry->Size : -1;
}

// EXPECT rather than ASSERT, so that one wrong total does not hide the other two; the caller's
// SCOPED_TRACE tells which case failed.
void ExpectResult(const InspectResult& result, std::int64_t packed, std::int64_t unpacked,
                  bool split) {
    EXPECT_EQ(result.Packed, packed);
    EXPECT_EQ(result.Unpacked, unpacked);
    EXPECT_EQ(result.Split, split);
}

// ---- Archives written by the real tools (zip, arj) ----

class ToolFixtures : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, because the script starts outside tools. The
    // tests share what it writes, so a test that has to rename or remove a file works on copies in
    // its own directory.
    static void SetUpTestSuite() {
        directory_ = std::make_unique<fixture::TempDir>();
        const std::string command = std::string("sh '") + ZOT_SOURCE_DIR +
                                    "/tests/archive/make_fixtures.sh' '" + directory_->Path() + "'";
        // Any exit code but 0 fails here, with the command in the message so that it can be run by
        // hand.
        ASSERT_EQ(std::system(command.c_str()), 0)
            << "needs zip, arj, python3 and loadlin: " << command;
    }
    static void TearDownTestSuite() { directory_.reset(); }
    // Joins without a separator, so the directory's path has to end in one.
    static std::string Path(const std::string& name) { return directory_->Path() + name; }

    // Static because GoogleTest makes a new fixture object for every test, while the archives have
    // to outlast them all.
    static std::unique_ptr<fixture::TempDir> directory_;
};
std::unique_ptr<fixture::TempDir> ToolFixtures::directory_;

TEST_F(ToolFixtures, ReadersGiveTheDeclaredTotals) {
    struct Case {
        const char* Name;
        ::Reader Reader;
        std::int64_t Packed;
        std::int64_t Unpacked;
    };
    // Besides the good archives, the rows give each format to the other format's reader and name
    // files that do not exist; all of these expect -1, not a total of 0.
    const Case cases[] = {
        {"three.zip", Reader::kZip, kFileSize, 5100},
        {"zip64.zip", Reader::kZip, kFileSize, 5100},  // sizes in the ZIP64 extra field
        // Sizes after the data: the walk adds 0 and ends, the central directory has the size.
        {"descriptor.zip", Reader::kZip, kFileSize, 24},
        {"empty.zip", Reader::kZip, -1, -1},  // no local header at all
        {"plain.arj", Reader::kArj, kFileSize, 5100},
        {"three.zip", Reader::kArj, -1, -1},
        {"plain.arj", Reader::kZip, -1, -1},
        {"missing.zip", Reader::kZip, -1, -1},
        {"missing.arj", Reader::kArj, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Path(c.Name);
        // The packed total of a single archive is the size of the whole file, headers included,
        // and not the sum of its members' packed sizes.
        ExpectResult(Inspect(c.Reader, path), c.Packed == kFileSize ? SizeOf(path) : c.Packed,
                     c.Unpacked, false);
    }
}

TEST_F(ToolFixtures, CommittedToolArchivesGiveTheirTotals) {
    // Made by make_committed_fixtures.sh (jar, bsdtar, jlha); every one holds 5,100 bytes.
    const std::string fixtures = std::string(ZOT_SOURCE_DIR) + "/tests/archive/fixtures/";
    // Three zip files from two other tools, so that the reader is not tied to the way one program
    // lays out its headers.
    for (const char* name : {"jar.zip", "bsdtar.zip", "bsdtar-store.zip"}) {
        SCOPED_TRACE(name);
        ExpectResult(archive::InspectZip(fixtures + name), SizeOf(fixtures + name), 5100, false);
    }
    ExpectResult(archive::InspectLha(fixtures + "level2.lzh"), SizeOf(fixtures + "level2.lzh"),
                 5100, false);
}

TEST_F(ToolFixtures, SplitZipSetIsReadAtItsLastSegment) {
    // The packed total covers both segments although just the last one is named in the call.
    const std::int64_t packed = SizeOf(Path("split.z01")) + SizeOf(Path("split.zip"));
    ExpectResult(archive::InspectZip(Path("split.zip")), packed, 125100, true);
    const archive::PathInspection found = archive::InspectPath(Path("split.zip"));
    EXPECT_EQ(found.Kind, archive::ArchiveKind::kZip);
    EXPECT_EQ(found.BaseName, "split");
    EXPECT_TRUE(found.FirstPart.empty());
    // The segments are found without regard to case; a missing one leaves the record's
    // unpacked size to what the last segment still shows.
    fixture::TempDir directory;
    const std::string d = directory.Path();
    // Both names change case, and differently, so an exact match on the name would not find the
    // first segment.
    std::filesystem::copy_file(Path("split.z01"), d + "SPLIT.Z01");
    std::filesystem::copy_file(Path("split.zip"), d + "Split.Zip");
    ExpectResult(archive::InspectZip(d + "Split.Zip"), packed, 125100, true);
    // With the first segment gone the set still counts as split, but the packed total shrinks to
    // the one file that is left.
    std::filesystem::remove(d + "SPLIT.Z01");
    EXPECT_TRUE(archive::InspectZip(d + "Split.Zip").Split);
    EXPECT_EQ(archive::InspectZip(d + "Split.Zip").Packed, SizeOf(d + "Split.Zip"));
}

// GAME.TXT is no volume, yet its size belongs to the packed total: files are gathered by base
// name, whatever their extension.
TEST_F(ToolFixtures, ArjVolumeSetCountsEveryFileOfTheBaseName) {
    const std::int64_t packed = SizeOf(Path("GAME.ARJ")) + SizeOf(Path("GAME.A01")) +
                                SizeOf(Path("GAME.A02")) + SizeOf(Path("GAME.TXT"));
    // The stored pieces of the one file add up to its 120,000 bytes, one piece per volume.
    ExpectResult(archive::InspectArj(Path("GAME.ARJ")), packed, 120000, true);
}

TEST_F(ToolFixtures, SfxHandsTheToolArchivesToTheirReaders) {
    fixture::TempDir directory;
    for (const char* name : {"three.zip", "plain.arj"}) {
        SCOPED_TRACE(name);
        std::ifstream in(Path(name), std::ios::binary);
        // The empty braces are the end iterator, so this takes the whole file; binary mode keeps
        // the bytes as they are.
        const std::string archive((std::istreambuf_iterator<char>(in)), {});
        const std::string path = directory.Path() + "game.exe";
        // Both rounds write to the same path, so the second also shows that nothing is remembered
        // from the first archive under that name.
        ASSERT_TRUE(fixture::WriteFile(path, fixture::MzProgram(28672) + archive));
        ExpectResult(archive::InspectSfx(path), SizeOf(path), 5100, false);
        // The next inspection of another file starts at its own position 0.
        EXPECT_EQ(archive::InspectZip(Path("three.zip")).Unpacked, 5100);
    }
}

// ---- Archives built from the header layouts ----

struct Case {
    // One row for RunCases: the file's bytes, the reader to try and the totals to expect. Split is
    // not part of a row, as RunCases expects false for every one.
    const char* Name;
    ::Reader Reader;
    std::string Bytes;
    std::int64_t Packed;  // kFileSize for the fixture's own size
    std::int64_t Unpacked;
};

// The signature and the two counts take 6 bytes, so imageSize must be at least 6, or the
// subtraction wraps to a huge length. The counts are not checked against imageSize: some cases
// need a header that disagrees with the bytes that follow it.
std::string Mz(std::uint16_t lastPage, std::uint16_t pages, std::size_t imageSize) {
    return "MZ" + fixture::Le16(lastPage) + fixture::Le16(pages) + Bytes(imageSize - 6, '\0');
}

// Two members that declare 100 and 5000 bytes, 5100 in all, as in the other Plain helpers. The
// data is filler of the declared packed length, so a reader can find the totals from the headers
// alone, without unpacking. Text in extended goes to the main header, which the walk then has to
// step over.
std::string PlainArj(const std::string& extended = "") {
    return fixture::ArjHeader(2, 0, 0, 0, "GAME.ARJ", extended) +
           fixture::ArjHeader(0, 0, 10, 100, "A") + Bytes(10) +
           fixture::ArjHeader(0, 0, 20, 5000, "C") + Bytes(20) + fixture::ArjEnd();
}

// The empty member adds nothing to the total but is one more header to walk over.
std::string PlainRar() {
    return fixture::Rar({{"A", 10, 100}, {"EMPTY", 0, 0}, {"C", 20, 5000}});
}

std::string PlainZip() {
    return fixture::ZipLocal("A", 10, 100) + Bytes(10) + fixture::ZipLocal("C", 20, 5000) +
           Bytes(20) + fixture::ZipEnd();
}

// The two members name different methods, so the reader has to accept more than one.
std::string PlainLha() {
    return fixture::Lha({{"A", 10, 100, "-lh5-"}, {"C", 20, 5000, "-lz4-"}});
}

// Writes each case over the same file, so a reader that kept anything from the case before would
// show it in the totals. A file that cannot be written ends the whole table.
void RunCases(const std::vector<Case>& cases) {
    fixture::TempDir directory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = directory.Path() + "fixture";
        ASSERT_TRUE(fixture::WriteFile(path, c.Bytes));
        // Worked out here because the size is known once the file is written.
        const std::int64_t packed = c.Packed == kFileSize ? SizeOf(path) : c.Packed;
        ExpectResult(Inspect(c.Reader, path), packed, c.Unpacked, false);
    }
}

// Layouts a reader has to accept, with a few it has to refuse. Sizes over 32 bits have to add up
// in full: 5,000,000,000 + 7 in the rar case and 5,000,000,000 + 5000 in the zip64 one. In the arj
// case with trailing data, the member of 999 bytes comes after the end header and must not be
// counted.
TEST(Readers, WellFormedArchives) {
    RunCases({
        {"rar", Reader::kRar, PlainRar(), kFileSize, 5100},
        {"rar without end block", Reader::kRar,
         fixture::RarMarker() + fixture::RarArchiveHeader() + fixture::RarFile({"A", 3, 7}),
         kFileSize, 7},
        {"rar of the newer format", Reader::kRar,
         fixture::Rar5Marker() + fixture::RarArchiveHeader() + fixture::RarFile({"A", 3, 7}), -1,
         -1},
        {"rar, blocks other than files", Reader::kRar,
         fixture::RarMarker() + fixture::RarArchiveHeader() + fixture::RarBlock(0x75, 0, Bytes(9)) +
             fixture::RarFile({"A", 3, 7}) + fixture::RarEnd(),
         kFileSize, 7},
        {"rar, a comment block with data before the files", Reader::kRar,
         fixture::RarMarker() + fixture::RarArchiveHeader() +
             fixture::RarBlock(0x7A, fixture::kRarLongBlock, fixture::Le32(40) + Bytes(4)) +
             Bytes(40) + fixture::RarFile({"A", 3, 7}) + fixture::RarEnd(),
         kFileSize, 7},
        {"rar with a file of 4 GiB", Reader::kRar,
         fixture::RarMarker() + fixture::RarArchiveHeader() +
             fixture::RarFile({"BIG", 10, 5'000'000'000}) + fixture::RarFile({"A", 3, 7}) +
             fixture::RarEnd(),
         kFileSize, 5'000'000'007},
        {"not a rar", Reader::kRar, PlainZip(), -1, -1},
        {"rar marker without archive header", Reader::kRar,
         fixture::RarMarker() + fixture::RarBlock(0x74, 0, Bytes(6)), -1, -1},
        {"arj with an extended main header", Reader::kArj, PlainArj("EXTENDED"), kFileSize, 5100},
        {"arj followed by other data", Reader::kArj,
         PlainArj() + fixture::ArjHeader(0, 0, 0, 999, "JUNK") + Bytes(30), kFileSize, 5100},
        {"zip, header across the block boundary", Reader::kZip,
         fixture::ZipLocal("A", 65520, 100) + Bytes(65520) + fixture::ZipLocal("C", 20, 5000) +
             Bytes(20) + fixture::ZipEnd(),
         kFileSize, 5100},
        {"zip64 local header", Reader::kZip,
         fixture::ZipLocal("A", 0xFFFFFFFF, 0xFFFFFFFF, fixture::Zip64Extra(5'000'000'000, 10)) +
             Bytes(10) + fixture::ZipLocal("C", 20, 5000) + Bytes(20) + fixture::ZipEnd(),
         kFileSize, 5'000'005'000},
        {"lha", Reader::kLha, PlainLha(), kFileSize, 5100},
        {"lha without the end byte", Reader::kLha,
         fixture::Lha({{"A", 10, 100, "-lh5-"}}, false) + fixture::Lha({{"C", 20, 5000}}, false),
         kFileSize, 5100},
    });
}

// The reader has to take the start of the archive from the page counts. Two pages put it at 1024,
// so a zip placed at 1000 is missed. Counts of 100 and 0 pages give -512 + 100 = -412, before the
// file, and 200 pages give 102,400, far past a file of 64 bytes; both must end in -1.
TEST(Readers, SelfExtractingPrograms) {
    RunCases({
        // 56 pages, last-page count 0: the image ends at 28,672.
        {"zip after 56 full pages", Reader::kSfx, Mz(0, 56, 28672) + PlainZip(), kFileSize, 5100},
        // 56 pages, last-page count 100: the image ends at 55 * 512 + 100 = 28,260.
        {"rar after a last page of 100", Reader::kSfx, Mz(100, 56, 28260) + PlainRar(), kFileSize,
         5100},
        {"arj at the end of the image", Reader::kSfx, Mz(0, 2, 1024) + PlainArj(), kFileSize, 5100},
        {"arj two bytes later", Reader::kSfx, Mz(0, 2, 1024) + "\r\n" + PlainArj(), kFileSize,
         5100},
        {"lha", Reader::kSfx, Mz(0, 2, 1024) + PlainLha(), kFileSize, 5100},
        {"nothing appended", Reader::kSfx, Mz(0, 2, 1024), -1, -1},
        {"fewer than 4 bytes appended", Reader::kSfx, Mz(0, 2, 1024) + "PK\x03", -1, -1},
        {"something else appended", Reader::kSfx, Mz(0, 2, 1024) + Bytes(100), -1, -1},
        {"zip searched at the wrong place", Reader::kSfx, Mz(0, 2, 1000) + PlainZip(), -1, -1},
        {"not a DOS program", Reader::kSfx, PlainZip(), -1, -1},
        {"image end before the file start", Reader::kSfx, Mz(100, 0, 64) + PlainZip(), -1, -1},
        {"image end past the file end", Reader::kSfx, Mz(0, 200, 64), -1, -1},
        {"truncated program header", Reader::kSfx, "MZ\x00", -1, -1},
    });
}

// Damaged archives end with the totals gathered before the damage; none may hang.
TEST(Readers, DamagedArchivesEndWithTheTotalsSoFar) {
    // The cases share this pattern: an intact member of 100 bytes, then the damage. A total of 100
    // therefore shows that the walk counted the good member and nothing after it.
    const std::string zipA = fixture::ZipLocal("A", 10, 100) + Bytes(10);
    const std::string arjMain = fixture::ArjHeader(2, 0, 0, 0, "GAME.ARJ");
    const std::string arjA = fixture::ArjHeader(0, 0, 10, 100, "A") + Bytes(10);
    const std::string rarStart = fixture::RarMarker() + fixture::RarArchiveHeader();
    const std::string rarA = fixture::RarFile({"A", 10, 100});
    // Written without the end byte, so that more members or damage can follow directly.
    const std::string lhaA = fixture::Lha({{"A", 10, 100}}, false);
    // Once the start is recognised, the packed total stays the file's size, whatever comes later.
    // A huge packed size sends the walk past the end of the file, so the intact member after it is
    // not counted. Without a usable zip64 field, 0xFFFFFFFF counts as an ordinary size, and 64-bit
    // sizes that do not fit stop at kMax. The two cut arj headers differ in whether the sizes
    // survive: 30 bytes still give 5100, 20 bytes give 100.
    RunCases({
        {"zip truncated header", Reader::kZip,
         zipA + fixture::ZipLocal("C", 20, 5000).substr(0, 20), kFileSize, 100},
        {"zip truncated first header", Reader::kZip, fixture::ZipLocal("A", 0, 0).substr(0, 29), -1,
         -1},
        {"zip huge compressed size", Reader::kZip,
         fixture::ZipLocal("A", 0xFFFFFFF0, 100) + Bytes(10) + zipA + fixture::ZipEnd(), kFileSize,
         100},
        {"zip64 marker without the extra field", Reader::kZip,
         fixture::ZipLocal("A", 0xFFFFFFFF, 0xFFFFFFFF) + Bytes(10) + zipA + fixture::ZipEnd(),
         kFileSize, 0xFFFFFFFF},
        {"zip64 huge sizes", Reader::kZip,
         fixture::ZipLocal("A", 0xFFFFFFFF, 0xFFFFFFFF,
                           fixture::Zip64Extra(0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFF0)) +
             zipA + fixture::ZipEnd(),
         kFileSize, kMax},
        {"zip64 extra field cut short", Reader::kZip,
         fixture::ZipLocal("A", 0xFFFFFFFF, 0xFFFFFFFF, fixture::Zip64Extra(7, 0).substr(0, 10)) +
             zipA + fixture::ZipEnd(),
         kFileSize, 0xFFFFFFFF},
        {"arj file header cut after its sizes", Reader::kArj,
         arjMain + arjA + fixture::ArjHeader(0, 0, 20, 5000, "C").substr(0, 30), kFileSize, 5100},
        {"arj file header cut before its sizes", Reader::kArj,
         arjMain + arjA + fixture::ArjHeader(0, 0, 20, 5000, "C").substr(0, 20), kFileSize, 100},
        {"arj truncated main header", Reader::kArj, arjMain.substr(0, 20), -1, -1},
        {"arj huge compressed size", Reader::kArj,
         arjMain + fixture::ArjHeader(0, 0, 0xFFFFFFFF, 100, "A") + arjA + fixture::ArjEnd(),
         kFileSize, 100},
        {"arj huge extended header size", Reader::kArj,
         arjMain + fixture::ArjHeader(0, 0, 10, 100, "A", Bytes(0xFFFF)).substr(0, 60) + arjA,
         kFileSize, 100},
        {"arj 24 bytes of junk between headers", Reader::kArj,
         arjMain + arjA + Bytes(24) + arjA + fixture::ArjEnd(), kFileSize, 200},
        {"rar header size below 7", Reader::kRar,
         rarStart + rarA + fixture::Le16(0) + "\x74" + fixture::Le16(0) + fixture::Le16(3) + rarA,
         kFileSize, 100},
        {"rar header size 0 in the archive header", Reader::kRar,
         fixture::RarMarker() + fixture::Le16(0) + "\x73" + fixture::Le16(0) + fixture::Le16(0) +
             rarA,
         kFileSize, 0},
        {"rar truncated file header", Reader::kRar,
         rarStart + rarA + fixture::RarFile({"C", 20, 5000}).substr(0, 12), kFileSize, 100},
        {"rar huge packed size", Reader::kRar,
         rarStart + rarA + fixture::RarFile({"C", 0xFFFFFFFF, 5000}, 0) + rarA, kFileSize, 5100},
        {"rar huge 64-bit packed size", Reader::kRar,
         rarStart + rarA + fixture::RarFile({"C", 0xFFFFFFFFFFFFFFFF, 5000}, 0) + rarA, kFileSize,
         5100},
        // Anything but member headers before the end makes an LHA archive unrecognised.
        {"lha huge compressed size", Reader::kLha,
         lhaA + fixture::LhaHeader({"C", 0xFFFFFFFF, 5000}) + lhaA, -1, -1},
        {"lha junk after a member", Reader::kLha, lhaA + Bytes(30) + std::string(1, '\0'), -1, -1},
        // A short last header ends at the end of the file, as the end byte does.
        {"lha truncated header", Reader::kLha,
         lhaA + fixture::LhaHeader({"C", 20, 5000}).substr(0, 15), kFileSize, 100},
    });
}

// ---- Volume sets ----

TEST(Readers, RarVolumeSetCountsEachFileOnceWhereItBegins) {
    fixture::TempDir directory;
    const std::string d = directory.Path();
    // The two volume flags go into the archive header; the two below mark a file whose data comes
    // from the volume before or runs on into the next.
    const std::uint16_t first = fixture::kRarVolume | fixture::kRarFirstVolume;
    const std::uint16_t from = fixture::kRarFromPrevious;
    const std::uint16_t to = fixture::kRarToNext;
    // BIG declares its full 3000 bytes in all three volumes. It has to be counted here, where it
    // lacks the from flag, and skipped in the other two: 100 + 3000 + 0 + 7 = 3107.
    ASSERT_TRUE(fixture::WriteFile(d + "GAME.RAR",
                                   fixture::Rar({{"A", 10, 100}, {"BIG", 50, 3000, to}}, first)));
    ASSERT_TRUE(fixture::WriteFile(
        d + "GAME.R00", fixture::Rar({{"BIG", 50, 3000, from | to}}, fixture::kRarVolume)));
    ASSERT_TRUE(fixture::WriteFile(
        d + "GAME.R01", fixture::Rar({{"BIG", 40, 3000, from}, {"EMPTY", 0, 0}, {"C", 7, 7}},
                                     fixture::kRarVolume)));
    ASSERT_TRUE(fixture::WriteFile(d + "game.nfo", "not an archive"));  // same name, any case
    // Shares the first letters of the base name, so a search by prefix would wrongly add its size
    // and members.
    ASSERT_TRUE(fixture::WriteFile(d + "GAMES.RAR", PlainRar()));       // another name
    // game.nfo adds to the packed total but not to the unpacked one, as it holds no archive.
    const std::int64_t packed = SizeOf(d + "GAME.RAR") + SizeOf(d + "GAME.R00") +
                                SizeOf(d + "GAME.R01") + SizeOf(d + "game.nfo");
    ExpectResult(archive::InspectRar(d + "GAME.RAR"), packed, 3107, true);
    // A later volume on its own counts what begins in the whole set, and its own position.
    ExpectResult(archive::InspectRar(d + "GAME.R01"), packed, 3107, true);
}

TEST(Readers, SfxWithAVolumeStartsTheNamedFileAtItsImageEnd) {
    fixture::TempDir directory;
    const std::string d = directory.Path();
    // In the named file the archive begins at 1024, after the program; the next volume has no
    // program and begins at 0. Using one start for both would lose a member of the expected 100 +
    // 5000.
    ASSERT_TRUE(fixture::WriteFile(
        d + "GAME.EXE", Mz(0, 2, 1024) + fixture::Rar({{"A", 10, 100}}, fixture::kRarVolume)));
    ASSERT_TRUE(
        fixture::WriteFile(d + "GAME.R00", fixture::Rar({{"C", 10, 5000}}, fixture::kRarVolume)));
    ExpectResult(archive::InspectSfx(d + "GAME.EXE"),
                 SizeOf(d + "GAME.EXE") + SizeOf(d + "GAME.R00"), 5100, true);
}

TEST(Readers, RarPackedSizeOf4GiBFindsTheNextBlock) {
    fixture::TempDir directory;
    const std::string path = directory.Path() + "big.rar";
    // The low 32 bits are just 16, so a reader that dropped the high part would land inside the
    // hole and never reach the member after it.
    const std::uint64_t packed = 0x100000010ull;  // 4 GiB + 16, a sparse hole
    const std::string head = fixture::RarMarker() + fixture::RarArchiveHeader() +
                             fixture::RarFile({"BIG", packed, packed}, 0);
    {
        // The block ends the stream's life, so everything is flushed and the file closed before it
        // is inspected.
        std::ofstream out(path, std::ios::binary);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        // Moves past the end without writing, so the second member starts exactly packed bytes
        // after the first header. The gap reads as zeros and takes little disk space where the
        // file system supports holes.
        out.seekp(static_cast<std::streamoff>(head.size() + packed));
        const std::string tail = fixture::RarFile({"A", 3, 7}) + fixture::RarEnd();
        out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
        ASSERT_TRUE(out) << "cannot write a sparse file of 4 GiB here";
    }
    // 4,294,967,312 for the large member and 7 for the one after it.
    ExpectResult(archive::InspectRar(path), SizeOf(path), static_cast<std::int64_t>(packed) + 7,
                 false);
}

}  // namespace

namespace {

// Random damage (bytes overwritten, the file cut anywhere) never makes a reader crash, loop or
// report something other than -1 or a total; the sanitizer build checks the reads.
TEST(Readers, RandomDamageEndsEveryWalk) {
    fixture::TempDir directory;
    const std::string path = directory.Path() + "damaged";
    // Small intact archives of every format, with two program files so that the search for an
    // appended archive meets damage as well.
    const struct {
        ::Reader Reader;
        std::string Bytes;
    } bases[] = {
        {Reader::kZip, PlainZip()},
        {Reader::kArj, PlainArj("EXT")},
        {Reader::kRar, PlainRar()},
        {Reader::kLha, PlainLha()},
        {Reader::kSfx, Mz(0, 1, 512) + PlainArj()},
        {Reader::kSfx, Mz(0, 1, 512) + PlainRar()},
    };
    // A fixed seed gives the same damage in every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. Its lowest bits repeat
    // after a few steps, so the shift drops them before the remainders below are taken.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (const auto& base : bases) {
        // 300 rounds for each of the 6 bases make 1800 damaged files.
        for (int round = 0; round < 300; ++round) {
            std::string bytes = base.Bytes;
            // Overwrites one to four bytes; the same place may be hit twice.
            for (int hits = 1 + next() % 4; hits > 0; --hits) {
                bytes[next() % bytes.size()] = static_cast<char>(next() & 0xFF);
            }
            // About every third file is also cut, to a length from 0 up to one byte less than
            // before, so an empty file can occur too.
            if (next() % 3 == 0) bytes.resize(next() % bytes.size());
            ASSERT_TRUE(fixture::WriteFile(path, bytes));
            const InspectResult result = Inspect(base.Reader, path);
            // The exact totals depend on the damage, so just their form is checked: nothing below
            // -1, and either both sizes are -1 or neither is.
            EXPECT_GE(result.Unpacked, -1);
            EXPECT_EQ(result.Packed == -1, result.Unpacked == -1);
        }
    }
}

}  // namespace
