#include "editor/commands/delete_rewrite.h"

#include <cerrno>

#include "platform/dir.h"
#include "platform/file.h"
#include "platform/file_mode.h"
#include "table/dbf.h"

namespace editor {

namespace {

constexpr std::uint32_t kProgressEvery = 500;
// Records are gathered into blocks of about this size before they are written.
constexpr std::size_t kBlockBytes = 65536;

// Removes the work file unless it was handed over by the final rename.
struct WorkFile {
    std::string path;
    ~WorkFile() {
        if (!path.empty()) {
            (void)platform::RemoveFile(path);
        }
    }
};

int StatusOr(int fallback) {
    const int status = DbfState().DbfStatus;
    return status != 0 ? status : fallback;
}

// Appends the field bytes of the records of source except skip to work, with a space as
// each deletion flag, then the end byte. Returns 0 or the failure.
int CopyRecords(DbfTable& source, DbfTable& work, std::uint32_t skip, void (*progress)()) {
    const std::size_t recordSize = source.recordSize;
    const std::uint32_t count =
        source.recordCount > 0 ? static_cast<std::uint32_t>(source.recordCount) : 0;
    std::int64_t position = static_cast<std::int64_t>(work.dataStart) - 1;
    std::string block;
    block.reserve(kBlockBytes + recordSize);
    auto flush = [&]() -> int {
        if (block.empty()) {
            return 0;
        }
        const std::int64_t written = work.file.WriteAt(position, block.data(), block.size());
        if (written != static_cast<std::int64_t>(block.size())) {
            return written < 0 && work.file.Error() != 0 ? work.file.Error() : ENOSPC;
        }
        position += written;
        block.clear();
        return 0;
    };

    std::uint32_t written = 0;
    for (std::uint32_t i = 1; i <= count; ++i) {
        DbfGoTo(source, static_cast<std::int32_t>(i));
        if (DbfState().DbfStatus != 0 || source.recordBuffer.size() < recordSize) {
            return StatusOr(EIO);
        }
        if (i == skip) {
            continue;
        }
        block += ' ';
        block.append(source.recordBuffer, 0, recordSize - 1);
        ++written;
        if (block.size() >= kBlockBytes) {
            if (const int error = flush(); error != 0) {
                return error;
            }
        }
        if (written % kProgressEvery == 0 && progress != nullptr) {
            progress();
        }
    }
    block += '\x1A';
    if (const int error = flush(); error != 0) {
        return error;
    }
    work.recordCount = static_cast<std::int32_t>(written);
    work.modified = true;
    return 0;
}

}  // namespace

std::string DeleteWorkStem(const std::string& backupPath) {
    std::string stem = platform::NamePart(backupPath);
    stem.replace(stem.size() >= 3 ? stem.size() - 3 : 0, 3, "$$$");
    return stem;
}

int RewriteWithoutRecord(std::unique_ptr<DbfTable>& table, const std::string& catalogPath,
                         const std::string& workStem, std::uint32_t skip, void (*progress)()) {
    if (!table || !table->file.IsOpen()) {
        return kDbfNotOpen;
    }
    DbfTable& source = *table;

    int error = 0;
    WorkFile work{platform::CreateWorkFile(platform::DirectoryPart(catalogPath), workStem, &error)};
    if (work.path.empty()) {
        return error != 0 ? error : EIO;
    }

    DbfTable rebuilt;
    rebuilt.fieldCount = source.fieldCount;
    rebuilt.fields = source.fields;
    DbfCreate(rebuilt, work.path);
    if (DbfState().DbfStatus != 0) {
        return DbfState().DbfStatus;
    }
    if (rebuilt.recordSize != source.recordSize) {
        return kDbfBadHeader;
    }
    if (progress != nullptr) {
        progress();
    }
    if (error = CopyRecords(source, rebuilt, skip, progress); error != 0) {
        return error;
    }
    // The new catalog keeps the old one's permission bits (a file system without modes keeps
    // the work file's).
    (void)platform::TakeFileMode(catalogPath, rebuilt.file);
    if (const int synced = rebuilt.file.Sync(); synced != 0) {
        return synced;
    }
    DbfClose(rebuilt);
    if (DbfState().DbfStatus != 0) {
        return DbfState().DbfStatus;
    }

    // The work file must read back as a table before it replaces the catalog. Its open
    // descriptor follows it through the rename.
    auto reopened = std::make_unique<DbfTable>();
    DbfOpen(*reopened, work.path);
    if (DbfState().DbfStatus != 0) {
        return DbfState().DbfStatus;
    }
    if (const int renamed = platform::RenameFile(work.path, catalogPath); renamed != 0) {
        return renamed;
    }
    work.path.clear();

    // The old file is gone from the directory; closing it only ends its descriptor.
    DbfClose(source);
    table = std::move(reopened);
    DbfState().DbfStatus = 0;
    return 0;
}

}  // namespace editor
