// Directory and file processing: every entry of a directory in byte order of its name,
// subdirectories at once when recursing, archives picked by their extension, one catalog
// record per recognised archive.
#include "builder/process.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/archive.h"
#include "builder/console_lines.h"
#include "builder/ordered_pool.h"
#include "builder/run_output.h"
#include "platform/console.h"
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

// Identities (device, inode) of the directories on the current walk, outermost first.
using WalkStack = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// The text after the last dot of name; a name without a dot is its own extension.
std::string Extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// name before its last dot; empty for a name without a dot.
std::string BaseName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

bool IsOnWalk(const WalkStack& walk, const platform::DirEntry& entry) {
    for (const auto& [device, inode] : walk) {
        if (device == entry.device && inode == entry.inode) {
            return true;
        }
    }
    return false;
}

// Size of the file at path, or -1 when it cannot be opened (it vanished or is unreadable).
std::int64_t OpenableSize(const std::string& path) {
    platform::File file;
    return file.Open(path, platform::OpenMode::kRead) == 0 ? file.SizeAtOpen() : -1;
}

// The unknown self-extracting program question, after the start of the file's line; true to
// record it. End of input is No; an interrupt ends the run.
bool AskWriteUnknown(BuilderRun& run, const std::string& lineStart) {
    run.output->Text(lineStart);
    run.output->Flush();
    WriteLine("Unkown SFX !  Write anyway? [Yes|No|All]");
    for (;;) {
        const int key = platform::ReadAnswerKey();
        if (key == platform::kAnswerInterrupted) {
            run.interrupted = true;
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
            run.writeAllUnrecognised = true;
            return true;
        }
    }
}

double Megabytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / kBytesPerMegabyte + kSizeAddition;
}

// The record of a recognised archive.
std::vector<DbfNamedValue> RecordValues(const std::string& base,
                                        const archive::InspectResult& sizes, int spec) {
    const double real = sizes.unpacked == 0 ? 0.0 : Megabytes(sizes.unpacked);
    return {{"REAL_LNG", real},
            {"FILE", base},
            {"NAME", base},
            {"PACKED_LNG", Megabytes(sizes.packed)},
            {"SPEC", spec}};
}

// One step of the run in the walk's order: a directory's line, or a file to inspect. The
// pool's threads compute the inspection; everything else happens on the run's own thread,
// when the step is taken in order.
struct Step {
    std::string text;  // a directory's line; for a file, its directory ("" or ending in "/")
    platform::DirEntry entry;  // a file
    std::string extension;     // a file: its extension, upper-cased ("" for a line)
    archive::InspectResult sizes;
    std::int64_t openableSize = -1;  // an unrecognised program: its size when it opens
};

// The work of a pool thread: reading the archive's headers.
void Inspect(Step& step) {
    const std::string path = step.text + step.entry.name;
    if (step.extension == "EXE") {
        step.sizes = archive::InspectSfx(path);
        // A program that vanished or cannot be read is no candidate for the question.
        if (step.sizes.unpacked == -1) {
            step.openableSize = OpenableSize(path);
        }
    } else if (step.extension == "ZIP") {
        step.sizes = archive::InspectZip(path);
    } else if (step.extension == "RAR") {
        step.sizes = archive::InspectRar(path);
    } else if (step.extension == "ARJ") {
        step.sizes = archive::InspectArj(path);
    }
}

int KindSpec(const std::string& extension) {
    if (extension == "EXE") return SpecFlags::kExe;
    if (extension == "ZIP") return SpecFlags::kZip;
    if (extension == "RAR") return SpecFlags::kRar;
    if (extension == "ARJ") return SpecFlags::kArj;
    return 0;
}

// An inspected file, in the walk's order: the question, the record and the console line.
void RecordFile(BuilderRun& run, Step& step) {
    std::string line = "=- Processing file " + step.text + step.entry.name + "...";
    archive::InspectResult& sizes = step.sizes;
    if (step.openableSize >= 0) {
        bool write = run.writeAllUnrecognised;
        if (!write) {
            write = AskWriteUnknown(run, line);
            line.clear();  // written with the question
            if (run.interrupted) {
                return;
            }
        }
        if (write) {
            sizes.unpacked = 0;
            sizes.packed = step.openableSize;
        }
    }
    if (sizes.unpacked == -1) {
        run.output->Text(line + "Not supported file format!\n");
        return;
    }
    int spec = KindSpec(step.extension);
    if (sizes.split) {
        spec += SpecFlags::kSplit;
    }
    run.output->Record(line, RecordValues(LowerCase(BaseName(step.entry.name)), sizes, spec));
}

using Pool = OrderedPool<Step>;

bool Interrupted(BuilderRun& run) {
    if (platform::NotedTerminationSignal() != 0) {
        run.interrupted = true;
    }
    return run.interrupted;
}

// Takes the oldest step and carries it out (nothing more once the run is interrupted).
void TakeStep(BuilderRun& run, Pool& pool) {
    Step step = pool.Take();
    if (Interrupted(run)) {
        return;
    }
    if (step.extension.empty()) {
        run.output->Text(step.text);
    } else {
        RecordFile(run, step);
    }
}

// Hands a step to the pool, taking the steps that are done (and, when the pool is full, the
// oldest) first.
void Hand(BuilderRun& run, Pool& pool, Step step) {
    while (pool.Room() == 0 || pool.OldestDone()) {
        TakeStep(run, pool);
    }
    const bool compute = !step.extension.empty();
    pool.Submit(std::move(step), compute);
}

void WalkDirectory(BuilderRun& run, Pool& pool, std::string directory, WalkStack& walk) {
    if (!directory.empty()) {
        Step line;
        line.text = "=- Processing directory " + directory + "...\n";
        Hand(run, pool, std::move(line));
        if (directory.back() != '/') {
            directory += '/';
        }
    }
    std::vector<platform::DirEntry> entries;
    if (!platform::ListDirectory(directory, entries, nullptr, platform::ListDetail::kTypes)) {
        return;
    }
    const auto self = platform::StatEntry(directory.empty() ? "." : directory);
    if (self) {
        walk.emplace_back(self->device, self->inode);
    }
    for (auto& entry : entries) {
        if (Interrupted(run)) {
            break;
        }
        if (entry.isDirectory) {
            if (run.recurse && entry.name[0] != '.' && !IsOnWalk(walk, entry)) {
                pool.Publish();
                WalkDirectory(run, pool, directory + entry.name, walk);
            }
            continue;
        }
        std::string extension = UpperCase(Extension(entry.name));
        if (extension == "EXE" || extension == "ZIP" || extension == "RAR" || extension == "ARJ") {
            Step file;
            file.text = directory;
            file.entry = std::move(entry);
            file.extension = std::move(extension);
            Hand(run, pool, std::move(file));
        }
    }
    pool.Publish();
    if (self) {
        walk.pop_back();
    }
}

}  // namespace

void ProcessDirectories(BuilderRun& run, const std::vector<std::string>& directories) {
    Pool pool(run.threads, Inspect);
    for (const std::string& directory : directories) {
        if (Interrupted(run)) {
            break;
        }
        WalkStack walk;
        WalkDirectory(run, pool, directory, walk);
    }
    pool.Publish();
    while (pool.Pending() > 0) {
        TakeStep(run, pool);
    }
}

}  // namespace builder
