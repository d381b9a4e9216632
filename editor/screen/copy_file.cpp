#include <algorithm>
#include <memory>
#include <new>

#include "editor/screen/files.h"
#include "platform/dir.h"
#include "platform/file.h"
#include "platform/file_mode.h"

namespace screen {
namespace {

constexpr std::size_t kBlockSize = 65536;
constexpr std::uint8_t kBarEmpty = 0xB0;
constexpr std::uint8_t kBarFull = 0xDB;

struct ProgressBar {
    bool Shown;
    int Column;
    int Row;
    int Width;
    int Fg;
    int Bg;

    void Draw(int count, std::uint8_t character) const {
        if (Shown) DrawCharRun(Column, Row, Fg, Bg, std::clamp(count, 0, Width), character);
    }
};

// Removes the work file unless it was handed over by the final rename.
struct WorkFile {
    std::string Path;
    ~WorkFile() {
        if (!Path.empty()) (void)platform::RemoveFile(Path);
    }
};

// A destination that exists but is no regular file (a directory, a device, a FIFO, a dangling
// link) is never replaced.
bool ReplaceableTarget(const std::string& dest) {
    if (!platform::PathExists(dest)) return true;
    const auto entry = platform::StatEntry(dest);
    return entry && !entry->IsDirectory;
}

}  // namespace

int CopyFile(bool showBar, int barLeft, int barRight, int barRow, int fg, int bg,
             const std::string& source, const std::string& dest) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kBlockSize]);
    if (!buffer) return kCopyNoMemory;
    if (platform::SameFile(source, dest)) return kCopySameFile;

    platform::File input;
    if (input.Open(source, platform::OpenMode::kRead) != 0) return kCopySourceFailed;

    if (!ReplaceableTarget(dest)) return kCopyDestFailed;
    WorkFile work{
        platform::CreateWorkFile(platform::DirectoryPart(dest), platform::NamePart(dest))};
    if (work.Path.empty()) return kCopyDestFailed;
    platform::File output;
    if (output.Open(work.Path, platform::OpenMode::kReadWrite) != 0) return kCopyDestFailed;

    const ProgressBar bar{showBar, barLeft + 2, barRow, std::max(barRight - barLeft - 3, 0),
                          fg,      bg};
    bar.Draw(bar.Width, kBarEmpty);

    const std::int64_t size = std::max<std::int64_t>(input.Size(), 0);
    std::int64_t copied = 0;
    bool shortWrite = false;
    bool readFailed = false;
    for (;;) {
        const std::int64_t read = input.ReadAt(copied, buffer.get(), kBlockSize);
        if (read < 0) {
            readFailed = true;
            break;
        }
        const std::int64_t before = copied;
        copied += read;
        const double fraction =
            size == 0 ? 1.0 : std::min(static_cast<double>(copied) / size, 1.0);  // may grow
        bar.Draw(static_cast<int>(fraction * bar.Width), kBarFull);
        if (read == 0) break;
        const std::int64_t written =
            output.WriteAt(before, buffer.get(), static_cast<std::size_t>(read));
        if (written != read) {
            shortWrite = true;
            break;
        }
    }
    bar.Draw(bar.Width, kBarFull);

    if (readFailed) return kCopySourceFailed;
    if (shortWrite) return kCopyShortWrite;
    // A copy that keeps the work file's private mode is still a good copy.
    (void)platform::GiveCopyMode(source, output);
    // Data that cannot be brought to the disk counts as a write that fell short.
    if (output.Sync() != 0 || output.Close() != 0) return kCopyShortWrite;
    if (platform::RenameFile(work.Path, dest) != 0) return kCopyDestFailed;
    work.Path.clear();
    return kCopyDone;
}

}  // namespace screen
