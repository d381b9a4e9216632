// Helpers shared by the table store's source files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "table/dbf.h"

namespace dbf_internal {

inline std::uint16_t Get16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

inline std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(Get16(bytes, at)) |
           (static_cast<std::uint32_t>(Get16(bytes, at + 2)) << 16);
}

inline void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// The name argument of the field operations: its first 10 bytes.
inline std::string CutName(const std::string& name) {
    return name.substr(0, kDbfNameBytes);
}

// DbfStatus for a read or write of wanted bytes that transferred got bytes.
std::int16_t ReadStatus(const platform::File& file, std::int64_t got, std::size_t wanted);
std::int16_t WriteStatus(const platform::File& file, std::int64_t got, std::size_t wanted);

// File position of record n's deletion flag.
inline std::int64_t RecordPosition(const DbfTable& table, std::int32_t n) {
    return static_cast<std::int64_t>(table.DataStart) - 1 +
           static_cast<std::int64_t>(n - 1) * table.RecordSize;
}

// Reads record n (field bytes and the byte after them) into the buffer; returns the status.
std::int16_t ReadRecord(DbfTable& table, std::int32_t n);

// Rewrites the header's date (today, local clock) and record count; returns the status.
std::int16_t RewriteHeader(DbfTable& table);

// Writes the table's record count into the header (offset 4, four bytes) and nothing else, so
// that a reader opening the file meanwhile counts every record it holds; returns the status.
std::int16_t WriteRecordCount(DbfTable& table);

// The text DbfPutTyped writes for value in field (before it is cut or padded).
std::string TypedText(const DbfField& field, const DbfValue& value);

// Appends record bytes (deletion flag and field bytes, record-size bytes) followed by the
// end byte, in one write, then the header's record count; on success the record is current
// and counted, on failure the file is put back and the count stays. Returns the status.
std::int16_t AppendRecordBytes(DbfTable& table, std::string bytes);

// Today's date as the header holds it: year - 1900, month, day.
void Today(std::uint8_t& year, std::uint8_t& month, std::uint8_t& day);

}  // namespace dbf_internal
