// Directory and file processing: the walk's items in order (builder/walk.h), archives picked
// by their extension and read on the pool's threads, one catalog record per recognised
// archive (one per volume set named by parts, at its first part). The walk, the question,
// the console and the catalog stay on the run's own thread, which takes the items back in the
// walk's order: a run on many threads gives the bytes of a run on one.
#include "builder/process.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive.h"
#include "builder/console_lines.h"
#include "builder/ordered_pool.h"
#include "builder/run_output.h"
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
// The walk lets the threads see its files after this many at the latest.
constexpr std::size_t kPublishEvery = 16;

// Size of the file at path, or -1 when it cannot be opened (it vanished or is unreadable).
std::int64_t OpenableSize(const std::string& path) {
    platform::File file;
    return file.Open(path, platform::OpenMode::kRead) == 0 ? file.SizeAtOpen() : -1;
}

// The unknown self-extracting program question, after the start of the file's line; true to
// record it. End of input is No; an interrupt ends the run.
bool AskWriteUnknown(BuilderRun& run, const std::string& lineStart) {
    run.Output->Text(lineStart);
    run.Output->Flush();
    WriteLine("Unkown SFX !  Write anyway? [Yes|No|All]");
    for (;;) {
        const int key = platform::ReadAnswerKey();
        if (key == platform::kAnswerInterrupted) {
            run.Interrupted = true;
            return false;
        }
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
            run.WriteAllUnrecognised = true;
            return true;
        }
    }
}

double Megabytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / kBytesPerMegabyte + kSizeAddition;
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

// The bytes of the record of a recognised archive (a field missing from an appended catalog
// of another structure is passed over). Its base name is as the host spells it; FILE and
// NAME get it lower-cased as code page 437 text, one byte per character, so that their field
// lengths count characters.
std::string RecordBytes(const DbfTable& catalog, const archive::PathInspection& found) {
    const archive::InspectResult& sizes = found.Sizes;
    int spec = KindSpec(found.Kind);
    if (sizes.Split) {
        spec += SpecFlags::kSplit;
    }
    const double real = sizes.Unpacked == 0 ? 0.0 : Megabytes(sizes.Unpacked);
    const std::string text = platform::NameToCp437(LowerCase(found.BaseName));
    return DbfTypedRecord(catalog, {{"REAL_LNG", real},
                                    {"FILE", text},
                                    {"NAME", text},
                                    {"PACKED_LNG", Megabytes(sizes.Packed)},
                                    {"SPEC", spec}});
}

// One item of the walk on its way through the pool: a line, or an archive to inspect.
struct Step {
    std::string Text;  // a line (ending in "\n"); for an archive, its directory's text
    bool IsArchive = false;
    std::string Name;                   // an archive: its file name
    const DbfTable* Catalog = nullptr;  // an archive: the catalog, for its record's layout
    // What the inspection gives:
    archive::PathInspection Found;
    std::int64_t OpenableSize = -1;  // an unrecognised program: its size when it opens
    std::string Line;                // the start of the archive's console line
    std::string Record;              // a recognised archive's record
};

std::string PathOf(const Step& step) {
    return step.Text + step.Name;
}

// The work of a pool thread: the archive's headers read, its line and record made ready.
// Nothing is written and nothing shared is changed.
void Inspect(Step& step) {
    const std::string path = PathOf(step);
    step.Line = "=- Processing file " + path + "...";
    step.Found = archive::InspectPath(path);
    if (step.Found.Sizes.Unpacked != -1 && step.Found.FirstPart.empty()) {
        step.Record = RecordBytes(*step.Catalog, step.Found);
    } else if (step.Found.Kind == archive::ArchiveKind::kExe && step.Found.FirstPart.empty()) {
        // A program that vanished or cannot be read is no candidate for the question.
        step.OpenableSize = OpenableSize(path);
    }
}

// An inspected archive, in the walk's order: the question, the record and the console line.
void RecordArchive(BuilderRun& run, Step& step) {
    archive::PathInspection& found = step.Found;
    if (!found.FirstPart.empty()) {
        // A later part of a set named by parts: the set's record is made at that part.
        run.Output->Text(step.Line + "Part of " + found.FirstPart + ".\n");
        return;
    }
    if (step.OpenableSize >= 0) {
        bool write = run.WriteAllUnrecognised;
        if (!write) {
            write = AskWriteUnknown(run, step.Line);
            step.Line.clear();  // written with the question
            if (run.Interrupted) {
                return;
            }
        }
        if (write) {
            found.Sizes.Unpacked = 0;
            found.Sizes.Packed = step.OpenableSize;
            step.Record = RecordBytes(*run.Catalog, found);
        }
    }
    if (found.Sizes.Unpacked == -1) {
        run.Output->Text(step.Line + "Not supported file format!\n");
        return;
    }
    run.Output->Record(std::move(step.Line), step.Record);
}

using Pool = OrderedPool<Step>;

bool Interrupted(BuilderRun& run) {
    if (platform::NotedTerminationSignal() != 0) {
        run.Interrupted = true;
    }
    return run.Interrupted;
}

// Takes the oldest step back and carries it out (nothing more once the run is interrupted).
void TakeStep(BuilderRun& run, Pool& pool) {
    Step step = pool.Take();
    if (Interrupted(run)) {
        return;
    }
    if (step.IsArchive) {
        RecordArchive(run, step);
    } else {
        run.Output->Text(std::move(step.Text));
    }
}

// Hands a step to the pool, first taking back the steps that are done (and the oldest one
// while the pool is full).
void Hand(BuilderRun& run, Pool& pool, Step step) {
    while (pool.Room() == 0 || pool.OldestDone()) {
        TakeStep(run, pool);
    }
    const bool isArchive = step.IsArchive;
    pool.Submit(std::move(step), isArchive);
    if (!isArchive || pool.Pending() % kPublishEvery == 0) {
        pool.Publish();
    }
}

// One item of the walk: a directory's line, or a file handed on when its extension makes it
// an archive. False once the run is interrupted, which ends the walk.
bool HandWalkItem(BuilderRun& run, Pool& pool, const WalkItem& item) {
    if (Interrupted(run)) {
        return false;
    }
    Step step;
    switch (item.ItemKind) {
        case WalkItem::Kind::kDirectory:
            step.Text = "=- Processing directory " + item.Text + "...\n";
            break;
        case WalkItem::Kind::kRevisited:
            step.Text = "=- Processing directory " + item.Text + "...Already processed.\n";
            break;
        case WalkItem::Kind::kFile:
            if (archive::ArchiveKindOf(item.Entry.Name) == archive::ArchiveKind::kNone) {
                return true;
            }
            step.IsArchive = true;
            step.Text = item.Text;
            step.Name = item.Entry.Name;
            step.Catalog = run.Catalog;
            break;
    }
    Hand(run, pool, std::move(step));
    return true;
}

}  // namespace

void ProcessDirectories(BuilderRun& run, const std::vector<std::string>& directories) {
    Pool pool(run.Threads, Inspect);
    for (const std::string& directory : directories) {
        if (Interrupted(run)) {
            break;
        }
        WalkTree(directory, run.Recurse,
                 [&run, &pool](const WalkItem& item) { return HandWalkItem(run, pool, item); });
    }
    pool.Publish();
    while (pool.Pending() > 0 && !Interrupted(run)) {
        TakeStep(run, pool);
    }
}

}  // namespace builder
