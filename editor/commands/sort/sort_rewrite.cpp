/*
 * Reads the records and sort keys of an open catalog, keeps the new order in a text file and
 * writes the catalog anew in that order. The image filled by LoadRecordImage serves both
 * ReadSortKeys and CopyInOrder, which use it only when its sizes match the table and otherwise
 * read each record from the file. WriteOrderFile and ReadOrderFile are two ends of one format, and
 * RewriteInOrder takes the order from that file, so it must be written first. Record numbers count
 * from 1 throughout, and a nonzero result means failure.
 */
#include "editor/commands/sort/sort_rewrite.h"

#include <cerrno>
#include <new>

#include "editor/commands/shared/catalog_rewrite.h"
#include "platform/file.h"
#include "table/dbf.h"

namespace editor {

namespace {

constexpr std::uint32_t kProgressEvery = 200;
// Records are gathered into blocks of about this size before they are written.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
// Longest line of the order file: ten digits.
constexpr std::size_t kNumberDigits = 10;

// A write that stopped short without a negative result is reported as a full disk, and so is a
// failure that left no error code; the result is therefore never 0.
int WriteError(platform::File& file, std::int64_t written) {
    return written < 0 && file.Error() != 0 ? file.Error() : ENOSPC;
}

// Reads all size bytes at offset; 0, the errno value, or kDbfShortRead.
int ReadExactly(platform::File& file, std::int64_t offset, char* buffer, std::size_t size) {
    std::size_t done = 0;
    // One read may give fewer bytes than asked for, so reading goes on from where the last one
    // stopped. A size of 0 succeeds without touching the file.
    while (done < size) {
        const std::int64_t got =
            file.ReadAt(offset + static_cast<std::int64_t>(done), buffer + done, size - done);
        if (got < 0) {
            return file.Error() != 0 ? file.Error() : EIO;
        }
        // The file ended before size bytes were read; without this return the loop would never
        // finish.
        if (got == 0) {
            return kDbfShortRead;
        }
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

// File offset of the deletion flag of record n, which must be at least 1. DataStart counts bytes
// from 1, hence the - 1: with DataStart 225 and RecordSize 50, record 3 starts at 224 + 2 * 50 =
// 324.
std::int64_t RecordStart(const DbfTable& table, std::uint32_t n) {
    return static_cast<std::int64_t>(table.DataStart) - 1 +
           static_cast<std::int64_t>(n - 1) * table.RecordSize;
}

// A negative count is taken as 0, since the plain cast would turn it into billions of records.
std::uint32_t CountOf(const DbfTable& table) {
    return table.RecordCount > 0 ? static_cast<std::uint32_t>(table.RecordCount) : 0;
}

// The record numbers of the order file; each of 1..count exactly once.
int ReadOrderFile(const std::string& path, std::uint32_t count, std::vector<std::uint32_t>& order) {
    platform::File file;
    if (const int error = file.Open(path, platform::OpenMode::kRead); error != 0) {
        return error;
    }
    const std::int64_t size = file.Size();
    if (size < 0) {
        return file.Error() != 0 ? file.Error() : EIO;
    }
    // Refuses an oversized file before memory is taken for it: for 3 records, at most 3 * 11 = 33
    // bytes can be valid.
    if (static_cast<std::uint64_t>(size) > std::uint64_t{count} * (kNumberDigits + 1)) {
        return EIO;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (const int error = ReadExactly(file, 0, text.data(), text.size()); error != 0) {
        return error;
    }
    order.clear();
    order.reserve(count);
    // Indexed by the record number itself, so slot 0 stays unused.
    std::vector<bool> seen(std::size_t{count} + 1, false);
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (char c : text) {
        // Ten digits always fit in 64 bits, so value cannot overflow before it is compared with
        // count. An eleventh digit falls through to the refusal below.
        if (c >= '0' && c <= '9' && digits < kNumberDigits) {
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
        } else if (c == '\n' && digits > 0 && value >= 1 && value <= count && !seen[value]) {
            seen[value] = true;
            order.push_back(static_cast<std::uint32_t>(value));
            value = 0;
            digits = 0;
        } else {
            return EIO;
        }
    }
    // Leftover digits mean the last line has no line end. As every number taken is in range and
    // new, reaching count numbers proves that none is missing: for count 3, "3\n1\n2\n" passes and
    // "3\n1\n" does not.
    return digits == 0 && order.size() == count ? 0 : EIO;
}

// Appends the records of order to work, each with its deletion flag as found, then the end
// byte.
int CopyInOrder(DbfTable& source, const RecordImage& image, const std::vector<std::uint32_t>& order,
                DbfTable& work, void (*progress)()) {
    const std::size_t recordSize = source.RecordSize;
    // An image left empty because of its size or a failed read does not pass this test unless the
    // catalog has no records. Only sizes are compared, so the image must have been loaded from
    // this same table state.
    const bool whole = image.Count == CountOf(source) && image.RecordSize == recordSize &&
                       image.Bytes.size() == std::size_t{image.Count} * recordSize;
    std::int64_t position = static_cast<std::int64_t>(work.DataStart) - 1;
    std::string block;
    // The block is flushed once it reaches kBlockBytes, so it can run over by less than one
    // record.
    block.reserve(kBlockBytes + recordSize);
    auto flush = [&]() -> int {
        const std::int64_t written = work.File.WriteAt(position, block.data(), block.size());
        if (written != static_cast<std::int64_t>(block.size())) {
            return WriteError(work.File, written);
        }
        position += written;
        block.clear();
        return 0;
    };

    std::uint32_t written = 0;
    for (std::uint32_t n : order) {
        const std::size_t at = block.size();
        if (whole) {
            block.append(image.Bytes, std::size_t{n - 1} * recordSize, recordSize);
        } else {
            block.resize(at + recordSize);
            if (const int error =
                    ReadExactly(source.File, RecordStart(source, n), block.data() + at, recordSize);
                error != 0) {
                return error;
            }
        }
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
    // The end byte goes out with the last block, so this flush has something to write even for an
    // empty order.
    block += '\x1A';
    if (const int error = flush(); error != 0) {
        return error;
    }
    // Set only after all records and the end byte are written; an earlier return leaves the count
    // of work as it was.
    work.RecordCount = static_cast<std::int32_t>(written);
    work.Modified = true;
    return 0;
}

}  // namespace

int LoadRecordImage(DbfTable& table, std::size_t limit, RecordImage& image) {
    image.Bytes.clear();
    image.Count = CountOf(table);
    image.RecordSize = table.RecordSize;
    if (!table.File.IsOpen()) {
        return kDbfNotOpen;
    }
    const std::uint64_t size = std::uint64_t{image.Count} * image.RecordSize;
    // Being too large is no failure: the result is 0 with empty Bytes, while Count and RecordSize
    // stay set. The callers notice the difference in size and read from the file.
    if (size > limit) {
        return 0;
    }
    try {
        image.Bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        image.Bytes = std::string();
        return 0;  // read record by record instead
    }
    if (size == 0) {
        return 0;
    }
    const int error =
        ReadExactly(table.File, RecordStart(table, 1), image.Bytes.data(), image.Bytes.size());
    // A partly read image must not remain, as its buffer already has the full size and would be
    // taken as whole.
    if (error != 0) {
        image.Bytes.clear();
    }
    return error;
}

// Old keys are dropped first. After a read error the new ones are only partly filled, so they may
// be used only when the result is 0.
int ReadSortKeys(DbfTable& table, const RecordImage& image, int field, SortKeys& keys) {
    keys = SortKeys();
    if (!table.File.IsOpen()) {
        return kDbfNotOpen;
    }
    if (field < 1 || field > table.FieldCount) {
        return -2;
    }
    const DbfField& descriptor = table.Fields[static_cast<std::size_t>(field - 1)];
    const std::size_t length = std::min<std::size_t>(descriptor.Length, kSortKeyLength);
    const std::uint32_t count = CountOf(table);
    if (length == 0) {
        return 0;  // a field without bytes: every key is empty, the order stays
    }
    keys.KeyLength = length;
    keys.Bytes.resize(std::size_t{count} * length);
    // The field follows the deletion flag.
    const std::size_t offset = std::size_t{1} + descriptor.Offset;
    const bool whole = image.Count == count && image.RecordSize == table.RecordSize &&
                       image.Bytes.size() == std::size_t{count} * table.RecordSize;
    for (std::uint32_t n = 1; n <= count; ++n) {
        char* key = keys.Bytes.data() + std::size_t{n - 1} * length;
        if (whole) {
            // With RecordSize 50, length 10 and field offset 4, record 3 copies image bytes 105 to
            // 114 to key bytes 20 to 29.
            image.Bytes.copy(key, length, std::size_t{n - 1} * table.RecordSize + offset);
        } else if (const int error = ReadExactly(
                       table.File, RecordStart(table, n) + static_cast<std::int64_t>(offset), key,
                       length);
                   error != 0) {
            return error;
        }
    }
    return 0;
}

int WriteOrderFile(const std::string& path, const std::vector<std::uint32_t>& order) {
    platform::File file;
    if (const int error = file.Open(path, platform::OpenMode::kCreateExclusive); error != 0) {
        return error;
    }
    std::string text;
    // Seven bytes hold a number up to 999999 and its line end; longer numbers just make the string
    // grow.
    text.reserve(order.size() * 7);
    for (std::uint32_t n : order) {
        text += std::to_string(n);
        text += '\n';
    }
    const std::int64_t written = file.WriteAt(0, text.data(), text.size());
    if (written != static_cast<std::int64_t>(text.size())) {
        return WriteError(file, written);
    }
    // A failure to close counts as a failure to write the file.
    return file.Close();
}

int RewriteInOrder(std::unique_ptr<DbfTable>& table, const RecordImage& image,
                   const std::string& catalogPath, const std::string& workStem,
                   const std::string& orderPath, void (*progress)()) {
    if (!table || !table->File.IsOpen()) {
        return kDbfNotOpen;
    }
    std::vector<std::uint32_t> order;
    // The order is checked in full before the replacement starts, so a bad order file ends the
    // call with no work file made.
    if (const int error = ReadOrderFile(orderPath, CountOf(*table), order); error != 0) {
        return error;
    }
    return ReplaceCatalogThroughWorkFile(
        table, catalogPath, workStem, [&](DbfTable& source, DbfTable& work) {
            return CopyInOrder(source, image, order, work, progress);
        });
}

}  // namespace editor
