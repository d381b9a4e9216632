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

void ProcessFile(BuilderRun& run, const std::string& directory, const platform::DirEntry& entry,
                 const std::string& extension) {
    const std::string path = directory + entry.name;
    std::string line = "=- Processing file " + path + "...";
    int spec = 0;
    archive::InspectResult sizes;
    if (extension == "EXE") {
        sizes = archive::InspectSfx(path);
        // A program that vanished or cannot be read is no candidate for the question.
        const std::int64_t size = sizes.unpacked == -1 ? OpenableSize(path) : -1;
        if (size >= 0) {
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
                sizes.packed = size;
            }
        }
        if (sizes.unpacked != -1) {
            spec += SpecFlags::kExe;
        }
    } else if (extension == "ZIP") {
        sizes = archive::InspectZip(path);
        if (sizes.unpacked != -1) {
            spec += SpecFlags::kZip;
        }
    } else if (extension == "RAR") {
        sizes = archive::InspectRar(path);
        if (sizes.unpacked != -1) {
            spec += SpecFlags::kRar;
        }
    } else if (extension == "ARJ") {
        sizes = archive::InspectArj(path);
        if (sizes.unpacked != -1) {
            spec += SpecFlags::kArj;
        }
    }
    if (sizes.unpacked == -1) {
        run.output->Text(line + "Not supported file format!\n");
        return;
    }
    if (sizes.split) {
        spec += SpecFlags::kSplit;
    }
    run.output->Record(line, RecordValues(LowerCase(BaseName(entry.name)), sizes, spec));
}

void WalkDirectory(BuilderRun& run, std::string directory, WalkStack& walk) {
    if (!directory.empty()) {
        run.output->Text("=- Processing directory " + directory + "...\n");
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
    for (const auto& entry : entries) {
        if (run.interrupted || platform::NotedTerminationSignal() != 0) {
            run.interrupted = true;
            break;
        }
        if (entry.isDirectory) {
            if (run.recurse && entry.name[0] != '.' && !IsOnWalk(walk, entry)) {
                WalkDirectory(run, directory + entry.name, walk);
            }
            continue;
        }
        const std::string extension = UpperCase(Extension(entry.name));
        if (extension == "EXE" || extension == "ZIP" || extension == "RAR" || extension == "ARJ") {
            ProcessFile(run, directory, entry, extension);
        }
    }
    if (self) {
        walk.pop_back();
    }
}

}  // namespace

void ProcessDirectory(BuilderRun& run, const std::string& directory) {
    WalkStack walk;
    WalkDirectory(run, directory, walk);
}

}  // namespace builder
