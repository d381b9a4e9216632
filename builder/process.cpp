// Directory and file processing: the walk's items in order (builder/walk.h), archives picked
// by their extension, one catalog record per recognised archive (one per volume set named by
// parts, at its first part).
#include "builder/process.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "archive/archive.h"
#include "builder/console_lines.h"
#include "builder/walk.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dir.h"
#include "platform/file.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "text/text.h"

namespace builder {
namespace {

constexpr double kBytesPerMegabyte = 1048576.0;
// The builder rounds its sizes up by this much (the editor does not).
constexpr double kSizeAddition = 0.01;

// Progress lines are left to the stream's buffering (line by line on a terminal), so that a
// large tree costs no write per line; the question flushes them before it waits.
void Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}
void PrintLine(std::string_view text) {
    Print(text);
    std::fputc('\n', stdout);
}

bool CanOpen(const std::string& path) {
    platform::File file;
    return file.Open(path, platform::OpenMode::kRead) == 0;
}

// The unknown self-extracting program question; true to record it. End of input is No.
bool AskWriteUnknown(BuilderRun& run) {
    WriteLine("Unkown SFX !  Write anyway? [Yes|No|All]");
    for (;;) {
        const int key = platform::ReadAnswerKey();
        if (key < 0) {
            return false;
        }
        const std::string answer = UpperCase(std::string(1, static_cast<char>(key)));
        if (answer == "Y") {
            return true;
        }
        if (answer == "N") {
            return false;
        }
        if (answer == "A") {
            run.writeAllUnrecognised = true;
            return true;
        }
    }
}

double Megabytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / kBytesPerMegabyte + kSizeAddition;
}

// Appends the record; false when the catalog could not be written (a full disk). A field
// missing from an appended catalog of another structure is passed over. base is the name as
// the host spells it; FILE and NAME get it as code page 437 text, one byte per character, so
// that their field lengths count characters.
bool AppendRecord(DbfTable& catalog, const std::string& base, const archive::InspectResult& sizes,
                  int spec) {
    const double real = sizes.unpacked == 0 ? 0.0 : Megabytes(sizes.unpacked);
    const std::string text = platform::NameToCp437(base);
    DbfAppendTyped(catalog, {{"REAL_LNG", real},
                             {"FILE", text},
                             {"NAME", text},
                             {"PACKED_LNG", Megabytes(sizes.packed)},
                             {"SPEC", spec}});
    return DbfState().DbfStatus <= 0;
}

// The kind bit of SPEC for an archive of kind.
int KindSpec(archive::ArchiveKind kind) {
    switch (kind) {
        case archive::ArchiveKind::kZip:
            return SpecFlags::kZip;
        case archive::ArchiveKind::kRar:
            return SpecFlags::kRar;
        case archive::ArchiveKind::kArj:
            return SpecFlags::kArj;
        case archive::ArchiveKind::kExe:
            return SpecFlags::kExe;
        case archive::ArchiveKind::kNone:
            break;
    }
    return 0;
}

void ProcessFile(BuilderRun& run, const std::string& directory, const platform::DirEntry& entry) {
    const std::string path = directory + entry.name;
    Print("=- Processing file " + path + "...");
    archive::PathInspection found = archive::InspectPath(path);
    if (!found.firstPart.empty()) {
        // A later part of a set named by parts: the set's record is made at that part.
        PrintLine("Part of " + found.firstPart + ".");
        return;
    }
    archive::InspectResult& sizes = found.sizes;
    // A program that vanished or cannot be read is no candidate for the question.
    if (found.kind == archive::ArchiveKind::kExe && sizes.unpacked == -1 && CanOpen(path) &&
        (run.writeAllUnrecognised || AskWriteUnknown(run))) {
        sizes.unpacked = 0;
        sizes.packed = entry.size;
    }
    if (sizes.unpacked == -1) {
        PrintLine("Not supported file format!");
        return;
    }
    int spec = KindSpec(found.kind);
    if (sizes.split) {
        spec += SpecFlags::kSplit;
    }
    if (run.catalog == nullptr ||
        !AppendRecord(*run.catalog, LowerCase(found.baseName), sizes, spec)) {
        PrintLine("Error writing " + run.catalogName + " !");
        run.writeFailed = true;
        return;
    }
    PrintLine("Done.");
}

// One item of the walk: a directory's line, or a file processed when its extension makes it
// an archive.
void ProcessWalkItem(BuilderRun& run, const WalkItem& item) {
    switch (item.itemKind) {
        case WalkItem::Kind::kDirectory:
            PrintLine("=- Processing directory " + item.text + "...");
            return;
        case WalkItem::Kind::kRevisited:
            PrintLine("=- Processing directory " + item.text + "...Already processed.");
            return;
        case WalkItem::Kind::kFile:
            break;
    }
    if (archive::ArchiveKindOf(item.entry.name) != archive::ArchiveKind::kNone) {
        ProcessFile(run, item.text, item.entry);
    }
}

}  // namespace

void ProcessDirectory(BuilderRun& run, const std::string& directory) {
    WalkTree(directory, run.recurse, [&run](const WalkItem& item) { ProcessWalkItem(run, item); });
}

}  // namespace builder
