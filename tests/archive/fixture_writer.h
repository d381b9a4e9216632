// Archive fixtures for the formats no installable tool writes (RAR 1.5 to 4.x, LHA, DOS
// self-extracting programs) and hand-made or damaged ZIP and ARJ headers, built byte by byte
// from the header layouts noted at the top of each reader in archive/.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace fixture {

inline std::string Le16(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string Le32(std::uint32_t value) {
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}
inline std::string Le64(std::uint64_t value) {
    return Le32(static_cast<std::uint32_t>(value)) + Le32(static_cast<std::uint32_t>(value >> 32));
}
inline std::string Bytes(std::size_t count, char fill = 'x') {
    return std::string(count, fill);
}

inline bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// ---- RAR 1.5 to 4.x ----

constexpr std::uint16_t kRarVolume = 0x0001;        // archive header: one volume of a set
constexpr std::uint16_t kRarFirstVolume = 0x0100;   // archive header: the first volume
constexpr std::uint16_t kRarFromPrevious = 0x0001;  // file header: continued from before
constexpr std::uint16_t kRarToNext = 0x0002;        // file header: continued in the next
constexpr std::uint16_t kRarLargeFile = 0x0100;     // file header: high size fields follow
constexpr std::uint16_t kRarLongBlock = 0x8000;

inline std::string RarMarker() {
    return std::string("Rar!\x1A\x07\x00", 7);
}
inline std::string Rar5Marker() {
    return std::string("Rar!\x1A\x07\x01\x00", 8);
}

inline std::string RarBlock(std::uint8_t type, std::uint16_t flags, const std::string& rest) {
    return Le16(0x1234) + std::string(1, static_cast<char>(type)) + Le16(flags) +
           Le16(static_cast<std::uint32_t>(7 + rest.size())) + rest;
}
inline std::string RarArchiveHeader(std::uint16_t flags = 0) {
    return RarBlock(0x73, flags, Le16(0) + Le32(0));
}
inline std::string RarEnd() {
    return RarBlock(0x7B, 0x4000, "");
}

struct RarEntry {
    std::string name;
    std::uint64_t packed = 0;  // bytes of data written after the header (all of them)
    std::uint64_t unpacked = 0;
    std::uint16_t flags = 0;
};

// A file header and its data. Sizes of 4 GiB or more set the large-file flag; their data is
// not written (dataBytes limits what follows the header).
inline std::string RarFile(const RarEntry& entry, std::uint64_t dataBytes) {
    std::uint16_t flags = entry.flags | kRarLongBlock;
    const bool large = entry.packed > 0xFFFFFFFFu || entry.unpacked > 0xFFFFFFFFu;
    if (large) flags |= kRarLargeFile;
    std::string rest = Le32(static_cast<std::uint32_t>(entry.packed)) +
                       Le32(static_cast<std::uint32_t>(entry.unpacked)) +
                       std::string(1, '\x00') +  // host OS: DOS
                       Le32(0) + Le32(0) +       // file check value, date and time
                       std::string(1, '\x14') + std::string(1, '\x30') +  // version, method
                       Le16(static_cast<std::uint32_t>(entry.name.size())) + Le32(0x20);
    if (large) {
        rest += Le32(static_cast<std::uint32_t>(entry.packed >> 32)) +
                Le32(static_cast<std::uint32_t>(entry.unpacked >> 32));
    }
    rest += entry.name;
    return RarBlock(0x74, flags, rest) + Bytes(static_cast<std::size_t>(dataBytes));
}
inline std::string RarFile(const RarEntry& entry) {
    return RarFile(entry, entry.packed);
}

inline std::string Rar(const std::vector<RarEntry>& entries, std::uint16_t archiveFlags = 0) {
    std::string bytes = RarMarker() + RarArchiveHeader(archiveFlags);
    for (const auto& entry : entries)
        bytes += RarFile(entry);
    return bytes + RarEnd();
}

// ---- LHA (level 0 member headers) ----

struct LhaMember {
    std::string name;
    std::uint32_t compressed = 0;
    std::uint32_t uncompressed = 0;
    std::string method = "-lh5-";
};

inline std::string LhaHeader(const LhaMember& member) {
    std::string body = member.method + Le32(member.compressed) + Le32(member.uncompressed) +
                       Le32(0) +                                          // time and date
                       std::string(1, '\x20') + std::string(1, '\x00') +  // attribute, level 0
                       std::string(1, static_cast<char>(member.name.size())) + member.name +
                       Le16(0);  // check value of the data
    // Header size counts from offset 2; offset 1 is the header's check sum.
    return std::string(1, static_cast<char>(body.size())) + std::string(1, '\x00') + body;
}
inline std::string Lha(const std::vector<LhaMember>& members, bool endByte = true) {
    std::string bytes;
    for (const auto& member : members)
        bytes += LhaHeader(member) + Bytes(member.compressed);
    return endByte ? bytes + std::string(1, '\x00') : bytes;
}

// ---- ZIP (hand-made local headers) ----

inline std::string ZipLocal(const std::string& name, std::uint32_t compressed,
                            std::uint32_t uncompressed, const std::string& extra = "",
                            std::uint16_t flags = 0) {
    return std::string("PK\x03\x04", 4) + Le16(20) + Le16(flags) + Le16(0) + Le32(0) + Le32(0) +
           Le32(compressed) + Le32(uncompressed) + Le16(static_cast<std::uint32_t>(name.size())) +
           Le16(static_cast<std::uint32_t>(extra.size())) + name + extra;
}
// An end-of-central-directory record of an archive of no entries.
inline std::string ZipEnd() {
    return std::string("PK\x05\x06", 4) + Bytes(18, '\0');
}
inline std::string Zip64Extra(std::uint64_t uncompressed, std::uint64_t compressed) {
    return Le16(1) + Le16(16) + Le64(uncompressed) + Le64(compressed);
}

// ---- ARJ (hand-made headers) ----

// A header: basic header of the fixed fields and name, check value, then the extended header
// size and, when extended is not empty, the extended header and its check value.
inline std::string ArjHeader(std::uint8_t fileType, std::uint8_t flags, std::uint32_t compressed,
                             std::uint32_t uncompressed, const std::string& name,
                             const std::string& extended = "") {
    std::string basic = std::string(1, '\x1E') + std::string(1, '\x0B') + std::string(1, '\x01') +
                        std::string(1, '\x00') +  // sizes, versions, OS
                        std::string(1, static_cast<char>(flags)) + std::string(1, '\x00') +
                        std::string(1, static_cast<char>(fileType)) + std::string(1, '\x00') +
                        Le32(0) + Le32(compressed) + Le32(uncompressed) + Le32(0) + Le16(0) +
                        Le16(0x20) + Le16(0) + name + std::string(2, '\0');
    std::string bytes = Le16(0xEA60) + Le16(static_cast<std::uint32_t>(basic.size())) + basic +
                        Le32(0) + Le16(static_cast<std::uint32_t>(extended.size()));
    if (!extended.empty()) bytes += extended + Le32(0);
    return bytes;
}
inline std::string ArjEnd() {
    return Le16(0xEA60) + Le16(0);
}

// ---- DOS programs ----

// An MZ program of imageSize bytes whose header gives that size as pages and last-page count.
inline std::string MzProgram(std::uint32_t imageSize) {
    const std::uint32_t lastPage = imageSize % 512;
    const std::uint32_t pages = imageSize / 512 + (lastPage != 0 ? 1 : 0);
    std::string bytes = "MZ" + Le16(lastPage) + Le16(pages);
    bytes += Bytes(imageSize - bytes.size(), '\0');
    return bytes;
}

}  // namespace fixture
