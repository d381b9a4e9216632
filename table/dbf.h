// The table store: dBASE III table files with one current record in memory.
//
// File layout (little-endian):
//   header (32 bytes)  0 version (3), 1..3 date of last update (year - 1900, month, day),
//                      4 record count (32-bit), 8 header size (16-bit) = 32 * fields + 33,
//                      10 record size (16-bit) = 1 + sum of field lengths, 12..31 reserved
//   descriptors        32 bytes per field: 0 name (11 bytes, NUL-filled), 11 type letter,
//                      16 length, 17 decimals (type N only), the rest zero
//   0x0D               end of the descriptors (counted in the header size)
//   records            record n at header size + (n - 1) * record size: a deletion flag
//                      byte (a space, or "*" for a record marked deleted), then the field
//                      bytes in field order, padded with spaces
//   0x1A               end of file
//
// Every operation reports through the module state (DbfState()): DbfStatus 0 on success,
// -1 record number out of range, -2 field name not found, -3 no current record, positive
// for an input/output failure (the errno value, or one of the kDbf* codes below).
// Every write goes to the file at once, and an append also writes the header's record count,
// so that another program reading the file meanwhile sees every record; DbfClose writes only
// the header's date and count.
// All file access goes through platform::File.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"

constexpr int kDbfMaxFields = 50;
constexpr int kDbfHeaderBytes = 32;
constexpr int kDbfDescriptorBytes = 32;
constexpr int kDbfNameBytes = 10;

// Positive DbfStatus codes of the store itself (errno values are the others).
constexpr std::int16_t kDbfShortRead = 100;      // a read gave fewer bytes than asked
constexpr std::int16_t kDbfShortWrite = 101;     // a write gave fewer bytes than asked
constexpr std::int16_t kDbfNotOpen = 103;        // the table's file is not open
constexpr std::int16_t kDbfBadHeader = 110;      // the file is not a table of this shape
constexpr std::int16_t kDbfTooManyFields = 111;  // DbfCreate with more than 50 fields

// One field descriptor in memory.
struct DbfField {
    std::string Name;  // at most 10 bytes
    char Type = 'C';   // C text, N number, D date, L logical (others carried along)
    std::uint8_t Length = 0;
    std::uint8_t Decimals = 0;
    std::uint16_t Offset = 0;  // position of the field's first byte in the record buffer
};

// An open table. The fields are open to callers: the editor reads FieldCount, Fields and
// RecordCount, and its rewrites write whole records into File (from DataStart - 1 +
// RecordCount * RecordSize on), then set RecordCount and Modified and call DbfClose.
// The table owns its file and buffer: DbfClose closes it; destroying a table that is still
// open also rewrites the header when modified (without touching the module state).
struct DbfTable {
    std::uint16_t FieldCount = 0;
    std::array<DbfField, kDbfMaxFields> Fields;  // field i (from 1) is Fields[i - 1]
    platform::File File;
    std::uint8_t Year = 0;  // date of last update as found at open: year - 1900,
    std::uint8_t Month = 0;
    std::uint8_t Day = 0;
    std::int32_t RecordCount = 0;
    std::int32_t CurrentRecord = 0;  // 1 after open and create, also when empty
    std::uint32_t DataStart = 0;     // file position of record 1's first field byte
    std::uint16_t RecordSize = 0;    // including the deletion flag
    // RecordSize bytes: the current record's field bytes from position 0, then the byte that
    // follows the record in the file (next deletion flag, or 0x1A after the last record).
    std::string RecordBuffer;
    // The current record's deletion flag as the file holds it: '*' when a program marked
    // the record deleted, a space otherwise. The store never changes it in the file.
    char DeletionFlag = ' ';
    bool Modified = false;

    DbfTable() = default;
    ~DbfTable();
    DbfTable(DbfTable&&) noexcept = default;
    DbfTable& operator=(DbfTable&&) noexcept = default;
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;
};

// Module state, one for the whole store and shared by all tables.
struct DbfModuleState {
    std::int16_t DbfStatus = 0;
    bool DbfEof = false;    // the last positioning found no record to move to
    int DbfFieldIndex = 0;  // field found by the last DbfFindField (FieldCount + 1 if none)
};
DbfModuleState& DbfState();

// The text with every NUL byte removed.
std::string DbfStripNul(const std::string& text);

// Sets DbfFieldIndex to the first field whose name equals name (NULs removed from both,
// case-sensitive) and DbfStatus 0, or to FieldCount + 1 and DbfStatus -2.
void DbfFindField(const DbfTable& table, const std::string& name);

// Opens an existing table for reading and writing and reads record 1 when there is one.
// A file that is not a table of the layout above is refused with a positive DbfStatus and
// leaves the table closed.
void DbfOpen(DbfTable& table, const std::string& fileName);
// Creates (or truncates) fileName with the FieldCount descriptors the caller filled in
// (name, type, length, decimals); D fields get length 8, L fields length 1. Leaves the
// table open and empty: current record 1, DbfEof true.
void DbfCreate(DbfTable& table, const std::string& fileName);
// When modified, rewrites the header's date (local clock) and record count; closes the file
// and releases the buffer.
void DbfClose(DbfTable& table);

// Positioning. DbfGoTo sets DbfEof to (n > RecordCount); n outside 1..RecordCount gives -1
// and changes nothing. DbfFirst reads record 1 (DbfEof = empty table). DbfLast reads the last
// record. DbfNext on the last record sets DbfEof and stays. DbfPrev reads current - 1.
void DbfGoTo(DbfTable& table, std::int32_t n);
void DbfFirst(DbfTable& table);
void DbfLast(DbfTable& table);
void DbfNext(DbfTable& table);
void DbfPrev(DbfTable& table);

// The field's bytes of the current record exactly as stored (length = field length); the
// empty text when the current record lies past the end or the name is not found (-2).
// name is cut to 10 bytes.
std::string DbfGetField(DbfTable& table, const std::string& name);
// Writes value, cut or space-padded to the field length, at the field's position of the
// current record in the file (and in the record buffer). -3 when there is no current record.
void DbfPutField(DbfTable& table, const std::string& name, const std::string& value);
// Appends a blank record (all spaces) followed by 0x1A, makes it current and writes the new
// record count into the header. DbfEof is left as it was. On a failed write the file and the
// record count stay as they were.
void DbfAppendBlank(DbfTable& table);

// A value for DbfPutTyped: a text, a number or a logical.
struct DbfValue {
    enum class Kind { kText, kNumber, kLogical };
    Kind ValueKind = Kind::kText;
    std::string Text;
    double Number = 0;
    bool Logical = false;

    DbfValue(std::string value) : ValueKind(Kind::kText), Text(std::move(value)) {}
    DbfValue(const char* value) : ValueKind(Kind::kText), Text(value) {}
    DbfValue(double value) : ValueKind(Kind::kNumber), Number(value) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) DbfValue(I value)
        : ValueKind(Kind::kNumber), Number(static_cast<double>(value)) {}
    DbfValue(bool value) : ValueKind(Kind::kLogical), Logical(value) {}
};

// Writes value into the named field, formatted by the field's type: C the text unchanged;
// N the number fixed-point with the field's decimals, rounded, right-aligned (cut to its first
// characters when too long); D a text dd.mm.yyyy stored as yyyymmdd; L "T" or "F".
// A value of another kind than the field's type is written in its own text form.
void DbfPutTyped(DbfTable& table, const std::string& name, const DbfValue& value);

// One field value of DbfAppendTyped.
struct DbfNamedValue {
    std::string Name;
    DbfValue Value;
};
// Appends a record holding values (each formatted as DbfPutTyped would, the other fields
// blank) in one write: the file ends as after DbfAppendBlank and one DbfPutTyped per value.
// A name not in the table is passed over (DbfStatus -2 when nothing else failed); a failed
// write leaves the file and the record count as they were (positive DbfStatus).
void DbfAppendTyped(DbfTable& table, const std::vector<DbfNamedValue>& values);

// The bytes of a record holding values (deletion flag blank, each value formatted as
// DbfPutTyped would, the other fields blank), for DbfAppendBlock; a name not in the table is
// passed over (*allFound false). Nothing is written and the module state is not touched, so
// several threads may call it at once while no one changes the table's fields.
std::string DbfTypedRecord(const DbfTable& table, const std::vector<DbfNamedValue>& values,
                           bool* allFound = nullptr);
// Appends records (whole records of RecordSize bytes, one after another) and the end byte
// in one write, then writes the header's record count in one more (the date follows at the
// close), so that the file is a table at every moment; nothing of the file is read. The last
// record becomes current. When a write fails, the count stays as it was, the end byte is put back
// after the last counted record and the file keeps its old length (positive DbfStatus).
void DbfAppendBlock(DbfTable& table, const std::string& records);
