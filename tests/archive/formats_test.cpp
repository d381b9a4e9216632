// The central directory of ZIP, RAR 5.0, LHA level 2 and the sets named by parts, on
// archives built from the published layouts (fixture_writer.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "platform/dir.h"
#include "tests/archive/fixture_writer.h"
#include "tests/archive/temp_dir.h"

namespace {

using archive::InspectResult;
using fixture::Bytes;
using fixture::Rar5Entry;
using fixture::ZipEntry;
using fixture::ZipLayout;

constexpr std::int64_t kFileSize = -2;  // expected packed: the fixture file's own size

// A file that cannot be examined gives -1, the same figure the inspections use for a size they
// could not read.
std::int64_t SizeOf(const std::string& path) {
    auto entry = platform::StatEntry(path);
    return entry ? entry->Size : -1;
}

struct Case {
    const char* Name;
    std::string Bytes;
    std::int64_t Unpacked;  // packed is the file's size, or -1 with unpacked -1
};

// Each case through the reader of its file name's extension.
void RunCases(const char* fileName, const std::vector<Case>& cases) {
    fixture::TempDir directory;
    const std::string path = directory.Path() + fileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(fixture::WriteFile(path, c.Bytes));
        const InspectResult result = archive::InspectPath(path).Sizes;
        EXPECT_EQ(result.Unpacked, c.Unpacked);
        EXPECT_EQ(result.Packed, c.Unpacked == -1 ? -1 : SizeOf(path));
        EXPECT_FALSE(result.Split);
    }
}

// The unpacked sizes add up to 100 + 0 + 5000 = 5100. The empty member in the middle must not end
// the count early. Without descriptors the local part takes 41 + 31 + 51 = 123 bytes, since each
// local header is 30 bytes plus a one-letter name, and the directory takes 3 * 47 = 141.
const std::vector<ZipEntry> kThree = {{"A", 10, 100}, {"B", 0, 0}, {"C", 20, 5000}};

TEST(ZipCentralDirectory, TakenWhereTheWalkCannotGiveTheTotal) {
    // With descriptors the local headers hold zero for both sizes, so a walk over them has no way
    // to step over the data and no sizes to add. The layouts below are copies of this one, so a
    // total of 5100 from them can only come from the directory.
    ZipLayout descriptors;
    descriptors.Descriptors = true;
    ZipLayout longComment = descriptors;
    // This is the longest comment the 16-bit length field can state. It puts the 22-byte end
    // record 65,557 bytes before the end of the file, the farthest back that a search for it has
    // to go.
    longComment.Comment = Bytes(65535, 'c');
    ZipLayout zip64 = descriptors;
    zip64.Zip64End = true;
    ZipLayout wrongCount = descriptors;
    // The delta changes only the count in the end records: they claim 4 entries while the
    // directory still holds 3.
    wrongCount.EntriesDelta = 1;
    ZipLayout tooFew = descriptors;
    // Here 3 - 3 gives a count of 0 over a directory that still holds three headers.
    tooFew.EntriesDelta = -3;
    // The end record is written by hand for one entry: its directory is 47 bytes long (46 fixed
    // bytes and the name) and starts at 41, after the 31-byte local header and 10 bytes of data.
    // The directory is valid, so a result of 100 shows that it was not consulted, not that it
    // failed to parse.
    const std::string walkTotal =  // the walk reads 100; the directory says 999
        fixture::ZipLocal("A", 10, 100) + Bytes(10) + fixture::ZipCentral({"A", 10, 999}, 0, 0) +
        std::string("PK\x05\x06", 4) + fixture::Le16(0) + fixture::Le16(0) + fixture::Le16(1) +
        fixture::Le16(1) + fixture::Le32(47) + fixture::Le32(41) + fixture::Le16(0);
    // A locator naming a record at the largest position, its record gone (found by the
    // fuzzer): the end record's own counts are FFFFh, so the directory cannot be read.
    std::string farLocator = fixture::Zip(kThree, zip64);
    // The record's position lies 8 bytes into the locator, after the signature and a 32-bit disk
    // number. The largest signed 64-bit value is used because adding any length to it would
    // overflow.
    farLocator.replace(farLocator.find("PK\x06\x07") + 8, 8, fixture::Le64(0x7FFFFFFFFFFFFFFF));
    // Spoiling the signature also hides the real record, which still stands just before the
    // locator, from a reader that looks for it there.
    farLocator[farLocator.find("PK\x06\x06") + 3] = 'x';
    std::string cutDirectory = fixture::Zip(kThree, descriptors);
    // The end record has no comment and so takes the last 22 bytes. The cut begins 20 bytes before
    // it and removes bytes 27 to 36 of the last 47-byte header. The end record goes on claiming
    // 141 bytes of directory where 131 are left.
    cutDirectory.erase(cutDirectory.size() - 22 - 20, 10);  // ten bytes out of the last header
    // In the junk case the end record still gives offset 123, but the directory now starts at 81:
    // 41 bytes of member A and 40 of junk. The expected 5100 therefore needs the directory to be
    // found without trusting that offset. In the 5 GB case the central header holds FFFFFFFFh and
    // the real size stands in its ZIP64 extra field.
    RunCases("game.zip",
             {
                 {"sizes after the data", fixture::Zip(kThree, descriptors), 5100},
                 {"behind a comment of 65,535 bytes", fixture::Zip(kThree, longComment), 5100},
                 {"ZIP64 end record and locator", fixture::Zip(kThree, zip64), 5100},
                 {"ZIP64 entry of 5 GB", fixture::Zip({{"BIG", 10, 5'000'000'000}}, zip64),
                  5'000'000'000},
                 {"walk ended by junk before the directory",
                  fixture::ZipLocal("A", 10, 100) + Bytes(10) + Bytes(40, 'j') +
                      fixture::Zip(kThree).substr(fixture::Zip(kThree).find("PK\x01\x02")),
                  5100},
                 // A complete walk keeps its own total: the directory is not read.
                 {"complete walk", walkTotal, 100},
                 // A damaged directory leaves the walk's total (0 after sizes after the data).
                 {"entry count off by one", fixture::Zip(kThree, wrongCount), 0},
                 {"directory listing fewer entries than the walk read",
                  fixture::Zip(kThree).substr(0, fixture::Zip(kThree).find("PK\x01\x02")) +
                      fixture::ZipEnd(),
                  5100},
                 {"no entries in the directory", fixture::Zip(kThree, tooFew), 0},
                 {"header cut short", cutDirectory, 0},
                 {"ZIP64 locator pointing past the file", farLocator, 0},
                 {"end record without a directory",
                  fixture::ZipLocal("A", 0, 0, "", 8) + Bytes(10) + fixture::ZipEnd(), 0},
             });
    // Offsets inside the archive count from its own first byte, not from the start of the program.
    // The directory offset is stated as 171 (123 plus three 16-byte descriptors), while in the
    // file it lies at 1024 + 171 = 1195.
    RunCases("game.exe", {
                             {"behind a DOS program",
                              fixture::MzProgram(1024) + fixture::Zip(kThree, descriptors), 5100},
                         });
}

TEST(ZipCentralDirectory, SplitSetHandMade) {
    fixture::TempDir directory;
    const std::string d = directory.Path();
    // Disk 0 holds the entries, the last disk (1) the directory and its end.
    ZipLayout last;
    // Disk numbers start at 0, so a last disk of 1 means exactly one segment comes before the
    // .zip: disk.z01.
    last.Disk = 1;
    const std::string whole = fixture::Zip(kThree, last);
    const std::size_t directoryAt = whole.find("PK\x01\x02");
    // The first segment opens with the four-byte marker of a split archive, which is not part of
    // the offsets in the directory. The cut falls between the last member's data and the first
    // central header.
    ASSERT_TRUE(fixture::WriteFile(d + "disk.z01", "PK\x07\x08" + whole.substr(0, directoryAt)));
    ASSERT_TRUE(fixture::WriteFile(d + "disk.zip", whole.substr(directoryAt)));
    ASSERT_TRUE(fixture::WriteFile(d + "disk.z02", "a segment the end record does not count"));
    const archive::PathInspection found = archive::InspectPath(d + "disk.zip");
    // The sum is 4 + 123 bytes for disk.z01 and 141 + 22 for disk.zip, 290 in all. The disk.z02
    // file matches the naming but lies beyond the disk count, so it must not be added.
    EXPECT_EQ(found.Sizes.Packed, SizeOf(d + "disk.z01") + SizeOf(d + "disk.zip"));
    EXPECT_EQ(found.Sizes.Unpacked, 5100);
    EXPECT_TRUE(found.Sizes.Split);
    // A damaged disk number of four billion costs nothing: only the names beside count.
    ZipLayout huge;
    huge.Zip64End = true;
    // Only the 32-bit fields of the ZIP64 record and locator can carry this number; the end record
    // holds FFFFh in its place. The value stays below the maximum so that the locator's disk
    // total, one more, does not wrap to 0.
    huge.Disk = 0xFFFFFFF0u;
    const std::string hugeBytes = fixture::Zip(kThree, huge);
    ASSERT_TRUE(fixture::WriteFile(d + "huge.zip", hugeBytes));
    const InspectResult result = archive::InspectZip(d + "huge.zip");
    EXPECT_TRUE(result.Split);
    // No segment named after huge.zip exists, and the disk.z01 beside it belongs to another base
    // name, so the packed size is this one file.
    EXPECT_EQ(result.Packed, static_cast<std::int64_t>(hugeBytes.size()));
    EXPECT_EQ(result.Unpacked, 5100);
}

std::string PlainRar5() {
    return fixture::Rar5({{"A", 10, 100}, {"EMPTY", 0, 0}, {"C", 20, 5000}});
}

TEST(Rar5, BlockWalkWithCheckedHeaders) {
    const std::string start = fixture::Rar5Marker() + fixture::Rar5Main();
    const std::string fileA = fixture::Rar5File({"A", 10, 100});
    std::string badCrc = fixture::Rar5File({"C", 20, 5000});
    // The first four bytes of a block are its stored CRC-32. Flipping one bit there makes the
    // check fail while size, type and fields stay well formed.
    badCrc[0] = static_cast<char>(badCrc[0] ^ 1);
    std::string badMain = start;
    // The marker is 8 bytes long, so index 8 is the first CRC byte of the main header.
    badMain[8] = static_cast<char>(badMain[8] ^ 1);
    // A service block has the same fields as a file block. Its stated size of 3 must stay out of
    // the total, and its 40 data bytes must be skipped to reach the file after it: the case
    // expects 100, not 103.
    const std::string comment =
        fixture::Rar5Block(fixture::kRar5Service, 0,
                           fixture::Vint(0) + fixture::Vint(3) + fixture::Vint(0x20) +
                               fixture::Vint(0) + fixture::Vint(0) + fixture::Vint(3) + "CMT",
                           "", 40, 40);
    Rar5Entry directoryEntry{"DIR", 0, 0};
    // Replacing the default flags also drops the data CRC bit, so Rar5File writes no CRC field and
    // the fields after it move forward.
    directoryEntry.FileFlags = 0x0001;
    // The size field holds 777, but the flag set below declares it unknown, so it must not be
    // counted. The 5 data bytes still have to be stepped over.
    Rar5Entry unknownSize{"PIPE", 5, 777};
    unknownSize.FileFlags = 0x0008;
    Rar5Entry withTime{"T", 3, 30};
    // Flags 0006h write both a time and a CRC field before the name. The case expects 30 from this
    // file and 100 from A, with nothing from the directory or the unknown size.
    withTime.FileFlags = 0x0006;
    // The result 0 differs from -1: with 0 the main header was read but no file could be counted,
    // with -1 there was no usable main header at all. In the damaged header case the last copy of
    // A is intact but lies behind the failed check, so the total stays 100 and not 200. The data
    // size of 1 << 62 points far past the end of the file, and the file after it must not be
    // reached by a wrapped position.
    RunCases("game.rar",
             {
                 {"three files", PlainRar5(), 5100},
                 {"a comment with data before the files",
                  start + comment + fileA + fixture::Rar5End(), 100},
                 {"directory, unknown size, time field",
                  start + fixture::Rar5File(directoryEntry) + fixture::Rar5File(unknownSize) +
                      fixture::Rar5File(withTime) + fileA,
                  130},
                 {"a file of 5 GB", start + fixture::Rar5File({"BIG", 3, 5'000'000'000}) + fileA,
                  5'000'000'100},
                 {"without end block", start + fileA, 100},
                 {"damaged header ends the walk", start + fileA + badCrc + fileA, 100},
                 {"cut inside a header",
                  start + fileA + fixture::Rar5File({"C", 20, 5000}).substr(0, 9), 100},
                 {"huge data size",
                  start + fixture::Rar5Block(2, 0, fixture::Vint(0), "", 1ull << 62) + fileA, 0},
                 {"damaged main header", badMain + fileA, -1},
                 {"encrypted headers",
                  fixture::Rar5Marker() +
                      fixture::Rar5Block(
                          fixture::kRar5Encryption, 0,
                          fixture::Vint(0) + fixture::Vint(1) + std::string(1, 15) + Bytes(16)) +
                      Bytes(64),
                  -1},
                 {"marker alone", fixture::Rar5Marker(), -1},
             });
    RunCases("game.exe", {
                             {"behind a DOS program", fixture::MzProgram(1024) + PlainRar5(), 5100},
                         });
}

// RAR 1.5 to 4.x with encrypted headers (archive header flag 0080h): what follows the archive
// header is no block header, so the walk would add up noise.
TEST(Rar4, EncryptedHeadersAreNotRead) {
    // The fixture only sets the flag and leaves the file header readable, so the two cases differ
    // in nothing else. The -1 must come from the flag, not from a header that fails to parse.
    RunCases("game.rar", {
                             {"encrypted headers", fixture::Rar({{"A", 10, 100}}, 0x0080), -1},
                             {"the same archive in the clear", fixture::Rar({{"A", 10, 100}}), 100},
                         });
}

TEST(Lha, Level2HeadersBehindADosProgram) {
    const fixture::LhaMember a{"A", 10, 100};
    const fixture::LhaMember c{"LONGER.NAME", 20, 5000, "-lh0-"};
    const std::string level2 = fixture::Lha2Header(a) + Bytes(10) + fixture::Lha2Header(c) +
                               Bytes(20) + std::string(1, '\0');
    // The two levels count their size differently. For member A the level 0 header states 23 and
    // is 25 bytes long, because the count starts at offset 2, while the level 2 header states 30
    // and is 30 bytes long. Reading the second member correctly depends on choosing the rule for
    // each header, not once for the archive.
    const std::string mixed = fixture::LhaHeader(a) + Bytes(10) + fixture::Lha2Header(c) +
                              Bytes(20) + std::string(1, '\0');
    std::string tooSmall = fixture::Lha2Header(a);
    // These two bytes are the 16-bit header size, low byte first. A size of 4 would end inside the
    // method name, so the header is refused and, with no other member, nothing is read.
    tooSmall[0] = 4;
    tooSmall[1] = 0;
    RunCases("game.exe", {
                             {"level 2", fixture::MzProgram(1024) + level2, 5100},
                             {"levels 0 and 2 mixed", fixture::MzProgram(1024) + mixed, 5100},
                             {"level 2 header size below its fixed fields",
                              fixture::MzProgram(1024) + tooSmall + Bytes(10), -1},
                         });
}

// ---- Sets named by parts ----

std::vector<std::string> WriteRar4Parts(const std::string& d,
                                        const std::vector<std::string>& names) {
    const std::uint16_t volume = fixture::kRarVolume | 0x0010;  // named by parts
    // BIG is spread over all three volumes, and each piece repeats the full unpacked size of 3000.
    // Counting it once gives 100 + 3000 + 7 = 3107; adding every header would give 9107. Only the
    // first archive header has the first-volume flag.
    const std::vector<std::string> bytes = {
        fixture::Rar({{"A", 10, 100}, {"BIG", 50, 3000, fixture::kRarToNext}},
                     volume | fixture::kRarFirstVolume),
        fixture::Rar({{"BIG", 50, 3000, fixture::kRarFromPrevious | fixture::kRarToNext}}, volume),
        fixture::Rar({{"BIG", 40, 3000, fixture::kRarFromPrevious}, {"C", 7, 7}}, volume),
    };
    // There are three volumes, so names must not hold more than three entries; fewer writes only
    // the leading volumes. The check is an EXPECT because the ASSERT macros need a function that
    // returns void.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(fixture::WriteFile(d + names[i], bytes[i]));
    return names;
}

std::vector<std::string> WriteRar5Parts(const std::string& d,
                                        const std::vector<std::string>& names) {
    const std::uint64_t volume = fixture::kRar5Volume;
    const std::uint64_t numbered = volume | fixture::kRar5VolumeNumber;
    const std::uint64_t from = fixture::kRar5FromPrevious;
    const std::uint64_t to = fixture::kRar5ToNext;
    // The contents match the RAR 4 set, so the total is 3107 here too. The first volume has no
    // number field, the later ones carry 1 and 2, and the end blocks of all but the last announce
    // another volume.
    const std::vector<std::string> bytes = {
        fixture::Rar5({{"A", 10, 100}, {"BIG", 50, 3000, to}}, volume, 0, true),
        fixture::Rar5({{"BIG", 50, 3000, from | to}}, numbered, 1, true),
        fixture::Rar5({{"BIG", 40, 3000, from}, {"C", 7, 7}}, numbered, 2),
    };
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(fixture::WriteFile(d + names[i], bytes[i]));
    return names;
}

TEST(RarParts, OneResultAtTheFirstPartEveryFileOnce) {
    using Writer =
        std::vector<std::string> (*)(const std::string&, const std::vector<std::string>&);
    const struct {
        const char* Name;
        Writer Write;
        std::vector<std::string> Parts;
        const char* Base;
    } sets[] = {
        {"RAR 4", WriteRar4Parts, {"game.part1.rar", "game.part2.rar", "game.part3.rar"}, "game"},
        {"RAR 4, two digits, any case",
         WriteRar4Parts,
         {"Game.part01.rar", "GAME.PART02.RAR", "game.Part03.Rar"},
         "Game"},
        {"RAR 5", WriteRar5Parts, {"game.part1.rar", "game.part2.rar", "game.part3.rar"}, "game"},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.Name);
        fixture::TempDir directory;
        const std::string d = directory.Path();
        // Both writers share one signature, so the table can hold them as plain function pointers.
        // The returned names are not needed here.
        set.Write(d, set.Parts);
        ASSERT_TRUE(fixture::WriteFile(d + "game.nfo", "not part of the set"));
        ASSERT_TRUE(fixture::WriteFile(d + "game.part1.txt", "not part of the set"));
        // The base name "games" begins with "game", so a search that compared only the beginning
        // of names would add this file to the set.
        ASSERT_TRUE(fixture::WriteFile(d + "games.part1.rar", fixture::Rar({{"X", 1, 1}})));
        std::int64_t packed = 0;
        for (const auto& part : set.Parts)
            packed += SizeOf(d + part);
        const archive::PathInspection first = archive::InspectPath(d + set.Parts[0]);
        EXPECT_EQ(first.Kind, archive::ArchiveKind::kRar);
        EXPECT_EQ(first.Sizes.Packed, packed);
        EXPECT_EQ(first.Sizes.Unpacked, 3107);
        EXPECT_TRUE(first.Sizes.Split);
        EXPECT_EQ(first.BaseName, set.Base);
        EXPECT_TRUE(first.FirstPart.empty());
        for (std::size_t i = 1; i < set.Parts.size(); ++i) {
            const archive::PathInspection later = archive::InspectPath(d + set.Parts[i]);
            // The first part is reported as it is spelled on disk: in the second set
            // GAME.PART02.RAR must lead to Game.part01.rar.
            EXPECT_EQ(later.FirstPart, set.Parts[0]);
            // A later part gives no size of its own, so a caller that inspects every file of a
            // directory and adds up the results counts the set once.
            EXPECT_EQ(later.Sizes.Unpacked, -1);
        }
        // The reader on its own gives a later part the whole set, as for the old naming.
        EXPECT_EQ(archive::InspectRar(d + set.Parts[2]).Unpacked, 3107);
    }
}

TEST(RarParts, OtherNamingAndMissingParts) {
    fixture::TempDir directory;
    const std::string d = directory.Path();
    // Without its first part, the part of the lowest number stands for the set.
    WriteRar4Parts(d, {"lost.part1.rar", "lost.part2.rar", "lost.part3.rar"});
    std::filesystem::remove(d + "lost.part1.rar");
    const archive::PathInspection second = archive::InspectPath(d + "lost.part2.rar");
    EXPECT_TRUE(second.FirstPart.empty());
    EXPECT_EQ(second.Sizes.Packed, SizeOf(d + "lost.part2.rar") + SizeOf(d + "lost.part3.rar"));
    // Only C counts. A and the beginning of BIG went with the first part, and the pieces of BIG
    // that remain are marked as continued from before, so its 3000 is left out.
    EXPECT_EQ(second.Sizes.Unpacked, 7);
    // With part 1 gone, the last part must point to the lowest one present, not to a name worked
    // out from the pattern.
    EXPECT_EQ(archive::InspectPath(d + "lost.part3.rar").FirstPart, "lost.part2.rar");

    // RAR 5 with the old naming: the volume search over the base name.
    WriteRar5Parts(d, {"old.rar", "old.r00", "old.r01"});
    // The .rar file is the first volume, .r00 the second and .r01 the third, so the numbers in the
    // names run one behind the volume numbers 1 and 2 in the headers.
    const archive::PathInspection old = archive::InspectPath(d + "old.rar");
    EXPECT_EQ(old.Sizes.Packed,
              SizeOf(d + "old.rar") + SizeOf(d + "old.r00") + SizeOf(d + "old.r01"));
    EXPECT_EQ(old.Sizes.Unpacked, 3107);
    EXPECT_TRUE(old.Sizes.Split);
    EXPECT_EQ(old.BaseName, "old");

    // A RAR 4 volume named like a part but without the flag of that naming stays a volume of
    // the old naming, each file of its own base name.
    ASSERT_TRUE(fixture::WriteFile(d + "plain.part1.rar",
                                   fixture::Rar({{"A", 10, 100}}, fixture::kRarVolume)));
    ASSERT_TRUE(fixture::WriteFile(d + "plain.part2.rar",
                                   fixture::Rar({{"C", 10, 5000}}, fixture::kRarVolume)));
    const archive::PathInspection plain = archive::InspectPath(d + "plain.part2.rar");
    EXPECT_TRUE(plain.FirstPart.empty());
    // Only the extension is removed here; in a set named by parts the ".part2" would go as well.
    EXPECT_EQ(plain.BaseName, "plain.part2");
    // The total is this file's 5000 and not 5100: plain.part1.rar beside it is not joined to it.
    EXPECT_EQ(plain.Sizes.Unpacked, 5000);
}

TEST(InspectPath, ChoosesTheReaderByExtension) {
    fixture::TempDir directory;
    const std::string d = directory.Path();
    const std::string zip = fixture::Zip(kThree);
    // The same ZIP bytes go under several names, so the kind can only come from the extension. As
    // game.arj they give -1, because the ARJ reader finds no header of its own. A name without a
    // dot, "ZIP", counts as all extension and leaves an empty base name, while an unknown
    // extension is still cut from the base name.
    const struct {
        const char* Name;
        std::string Bytes;
        archive::ArchiveKind Kind;
        const char* Base;
        std::int64_t Unpacked;
    } cases[] = {
        {"Game.ZIP", zip, archive::ArchiveKind::kZip, "Game", 5100},
        {"game.rar", PlainRar5(), archive::ArchiveKind::kRar, "game", 5100},
        {"game.arj", zip, archive::ArchiveKind::kArj, "game", -1},
        {"setup.exe", fixture::MzProgram(512) + zip, archive::ArchiveKind::kExe, "setup", 5100},
        {"my.game.v2.zip", zip, archive::ArchiveKind::kZip, "my.game.v2", 5100},
        {"ZIP", zip, archive::ArchiveKind::kZip, "", 5100},
        {"readme.txt", zip, archive::ArchiveKind::kNone, "readme", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Files of earlier cases stay in the directory, so Game.ZIP, game.rar and game.arj lie
        // side by side and must not be taken for parts of one another.
        ASSERT_TRUE(fixture::WriteFile(d + c.Name, c.Bytes));
        const archive::PathInspection found = archive::InspectPath(d + c.Name);
        EXPECT_EQ(found.Kind, c.Kind);
        EXPECT_EQ(found.BaseName, c.Base);
        EXPECT_EQ(found.Sizes.Unpacked, c.Unpacked);
        EXPECT_TRUE(found.FirstPart.empty());
    }
    // A file that does not exist gives the same -1 as one that cannot be read as an archive.
    EXPECT_EQ(archive::InspectPath(d + "missing.zip").Sizes.Unpacked, -1);
}

}  // namespace
