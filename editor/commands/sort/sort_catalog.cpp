/*
 * Sorts the open catalog in stages: load the records into an image, read the keys, compute the
 * order, write that order to a file and rewrite the catalog from it. SortCatalogFile checks the
 * table and owns the temporary directory, while SortIn runs the stages and stops at the first one
 * that returns nonzero. The table is passed by reference because the rewrite replaces it.
 */
#include "editor/commands/sort/sort_catalog.h"

#include <cerrno>
#include <new>
#include <vector>

#include "editor/commands/sort/sort_order.h"
#include "platform/dir.h"
#include "table/dbf.h"

namespace editor {

namespace {

// A private directory for the order and run files, removed with everything this sort put
// into it.
struct PrivateWorkDir {
    std::string Path;  // ends in "/", or empty when it could not be made
    PrivateWorkDir() {
        Path = platform::CreatePrivateTempDirectory("editzot-sort");
        if (!Path.empty() && Path.back() != '/') {
            Path += '/';
        }
    }
    // Runs on early returns and while bad_alloc unwinds. The files go first because a directory
    // must be empty to be removed; failures are ignored, as nothing can be reported from here.
    ~PrivateWorkDir() {
        if (Path.empty()) {
            return;
        }
        std::vector<platform::DirEntry> entries;
        if (platform::ListDirectory(Path, entries)) {
            for (const platform::DirEntry& entry : entries) {
                (void)platform::RemoveFile(Path + entry.Name);
            }
        }
        (void)platform::RemoveDirectory(Path);
    }
    // A copy would remove the same directory a second time, possibly while the other object still
    // uses it.
    PrivateWorkDir(const PrivateWorkDir&) = delete;
    PrivateWorkDir& operator=(const PrivateWorkDir&) = delete;
};

// An error of 0 becomes EIO so that a failure does not look like success; the record number is
// handed back as it came.
SortOutcome Failed(int error, std::uint32_t currentRecord) {
    return {SortResult::kFailed, error != 0 ? error : EIO, currentRecord};
}

SortOutcome SortIn(std::unique_ptr<DbfTable>& table, const std::string& workDir,
                   const std::string& catalogPath, const std::string& workStem, int keyField,
                   std::uint32_t currentRecord, void (*progress)(), std::size_t imageLimit) {
    RecordImage image;
    if (const int error = LoadRecordImage(*table, imageLimit, image); error != 0) {
        return Failed(error, currentRecord);
    }
    SortKeys keys;
    if (const int error = ReadSortKeys(*table, image, keyField, keys); error != 0) {
        return Failed(error, currentRecord);
    }
    std::vector<std::uint32_t> order;
    // One blank per record stands in for the missing keys: 5 records give five one-byte keys. Ties
    // swap in the exchange sort, so three records within one run come out as 3, 2, 1 and not in
    // their old order.
    if (keys.KeyLength == 0) {
        // No key bytes at all: every key is equal; the procedure still runs on empty keys.
        keys.KeyLength = 1;
        keys.Bytes.assign(std::size_t{image.Count}, ' ');
    }
    if (const int error = SortOrder(keys, workDir, order, progress); error != 0) {
        return Failed(error, currentRecord);
    }
    // Frees the key bytes before the rewrite, which needs only the image and the order file.
    keys = SortKeys();
    // Lies in workDir, so the directory's destructor removes it too.
    const std::string orderPath = workDir + "editzot.tmp";
    if (const int error = WriteOrderFile(orderPath, order); error != 0) {
        return Failed(error, currentRecord);
    }
    if (progress != nullptr) {
        progress();
    }
    if (const int error = RewriteInOrder(table, image, catalogPath, workStem, orderPath, progress);
        error != 0) {
        return Failed(error, currentRecord);
    }
    SortOutcome outcome{SortResult::kSorted, 0, currentRecord};
    // order[k] is the old number of the record now at k + 1. With order 3, 1, 2 and old record 1,
    // the match at k = 1 gives 2. A currentRecord of 0 matches nothing and stays 0, since record
    // numbers start at 1.
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (order[k] == currentRecord) {
            outcome.CurrentRecord = static_cast<std::uint32_t>(k + 1);
            break;
        }
    }
    return outcome;
}

}  // namespace

SortOutcome SortCatalogFile(std::unique_ptr<DbfTable>& table, const std::string& catalogPath,
                            const std::string& workStem, int keyField, std::uint32_t currentRecord,
                            void (*progress)(), std::size_t imageLimit) {
    if (!table || !table->File.IsOpen()) {
        return Failed(kDbfNotOpen, currentRecord);
    }
    try {
        // Declared inside the try block, so the directory is gone before the handler below
        // returns.
        PrivateWorkDir workDir;
        if (workDir.Path.empty()) {
            // errno is read at once, before another call can change it.
            return Failed(errno, currentRecord);
        }
        return SortIn(table, workDir.Path, catalogPath, workStem, keyField, currentRecord, progress,
                      imageLimit);
    } catch (const std::bad_alloc&) {
        return {SortResult::kNoMemory, ENOMEM, currentRecord};
    }
}

}  // namespace editor
