#include "editor/commands/shared/catalog_rewrite.h"

#include <cerrno>

#include "platform/dir.h"
#include "platform/file.h"
#include "platform/file_mode.h"
#include "table/dbf.h"

namespace editor {

namespace {

// Removes the work file unless it was handed over by the final rename.
struct WorkFile {
    std::string Path;
    ~WorkFile() {
        if (!Path.empty()) {
            (void)platform::RemoveFile(Path);
        }
    }
};

}  // namespace

std::string RewriteWorkStem(const std::string& backupPath) {
    std::string stem = platform::NamePart(backupPath);
    stem.replace(stem.size() >= 3 ? stem.size() - 3 : 0, 3, "$$$");
    return stem;
}

int ReplaceCatalogThroughWorkFile(std::unique_ptr<DbfTable>& table, const std::string& catalogPath,
                                  const std::string& workStem, const CopyIntoWork& copy) {
    if (!table || !table->File.IsOpen()) {
        return kDbfNotOpen;
    }
    DbfTable& source = *table;

    int error = 0;
    WorkFile work{platform::CreateWorkFile(platform::DirectoryPart(catalogPath), workStem, &error)};
    if (work.Path.empty()) {
        return error != 0 ? error : EIO;
    }
    DbfTable rebuilt;
    rebuilt.FieldCount = source.FieldCount;
    rebuilt.Fields = source.Fields;
    DbfCreate(rebuilt, work.Path);
    if (DbfState().DbfStatus != 0) {
        return DbfState().DbfStatus;
    }
    if (rebuilt.RecordSize != source.RecordSize) {
        return kDbfBadHeader;
    }
    if (error = copy(source, rebuilt); error != 0) {
        return error;
    }
    // The new catalog keeps the old one's permission bits (a file system without modes keeps
    // the work file's).
    (void)platform::TakeFileMode(catalogPath, rebuilt.File);
    if (const int synced = rebuilt.File.Sync(); synced != 0) {
        return synced;
    }
    DbfClose(rebuilt);
    if (DbfState().DbfStatus != 0) {
        return DbfState().DbfStatus;
    }

    // The work file must read back as a table before it replaces the catalog. Its open
    // descriptor follows it through the rename.
    auto reopened = std::make_unique<DbfTable>();
    DbfOpen(*reopened, work.Path);
    if (DbfState().DbfStatus != 0) {
        return DbfState().DbfStatus;
    }
    if (const int renamed = platform::RenameFile(work.Path, catalogPath); renamed != 0) {
        return renamed;
    }
    work.Path.clear();

    // The old file is gone from the directory; closing it only ends its descriptor.
    DbfClose(source);
    table = std::move(reopened);
    DbfState().DbfStatus = 0;
    return 0;
}

}  // namespace editor
