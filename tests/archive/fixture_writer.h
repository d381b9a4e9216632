// Archive fixtures for the formats no installable tool writes (RAR 1.5 to 5.0, LHA, DOS
// self-extracting programs) and hand-made or damaged ZIP and ARJ headers, built byte by byte
// from the header layouts noted at the top of each reader in archive/.
#pragma once

#include <algorithm>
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
    std::string Name;
    std::uint64_t Packed = 0;  // bytes of data written after the header (all of them)
    std::uint64_t Unpacked = 0;
    std::uint16_t Flags = 0;
};

// A file header and its data. Sizes of 4 GiB or more set the large-file flag; their data is
// not written (dataBytes limits what follows the header).
inline std::string RarFile(const RarEntry& entry, std::uint64_t dataBytes) {
    std::uint16_t flags = entry.Flags | kRarLongBlock;
    const bool large = entry.Packed > 0xFFFFFFFFu || entry.Unpacked > 0xFFFFFFFFu;
    if (large) flags |= kRarLargeFile;
    std::string rest = Le32(static_cast<std::uint32_t>(entry.Packed)) +
                       Le32(static_cast<std::uint32_t>(entry.Unpacked)) +
                       std::string(1, '\x00') +  // host OS: DOS
                       Le32(0) + Le32(0) +       // file check value, date and time
                       std::string(1, '\x14') + std::string(1, '\x30') +  // version, method
                       Le16(static_cast<std::uint32_t>(entry.Name.size())) + Le32(0x20);
    if (large) {
        rest += Le32(static_cast<std::uint32_t>(entry.Packed >> 32)) +
                Le32(static_cast<std::uint32_t>(entry.Unpacked >> 32));
    }
    rest += entry.Name;
    return RarBlock(0x74, flags, rest) + Bytes(static_cast<std::size_t>(dataBytes));
}
inline std::string RarFile(const RarEntry& entry) {
    return RarFile(entry, entry.Packed);
}

inline std::string Rar(const std::vector<RarEntry>& entries, std::uint16_t archiveFlags = 0) {
    std::string bytes = RarMarker() + RarArchiveHeader(archiveFlags);
    for (const auto& entry : entries)
        bytes += RarFile(entry);
    return bytes + RarEnd();
}

// ---- RAR 5.0 ----

// CRC-32 bit by bit (EDB88320h), kept apart from the reader's table.
inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

inline std::string Vint(std::uint64_t value) {
    std::string bytes;
    do {
        const auto low = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
        bytes += static_cast<char>(value != 0 ? (low | 0x80) : low);
    } while (value != 0);
    return bytes;
}

constexpr std::uint64_t kRar5Main = 1, kRar5File = 2, kRar5Service = 3, kRar5Encryption = 4,
                        kRar5End = 5;
constexpr std::uint64_t kRar5Volume = 0x0001;        // main header: one volume of a set
constexpr std::uint64_t kRar5VolumeNumber = 0x0002;  // main header: a volume number follows
constexpr std::uint64_t kRar5FromPrevious = 0x0008;  // header: data from the previous volume
constexpr std::uint64_t kRar5ToNext = 0x0010;        // header: data goes on in the next volume

// One block: CRC-32, header size, type, flags, the extra area size and the data size when
// there are any, the fields; then dataBytes bytes of data (dataSize declared).
inline std::string Rar5Block(std::uint64_t type, std::uint64_t flags, const std::string& fields,
                             const std::string& extra = "", std::uint64_t dataSize = 0,
                             std::uint64_t dataBytes = 0) {
    if (!extra.empty()) flags |= 0x0001;
    if (dataSize != 0) flags |= 0x0002;
    std::string header = Vint(type) + Vint(flags);
    if (!extra.empty()) header += Vint(extra.size());
    if (dataSize != 0) header += Vint(dataSize);
    header += fields + extra;
    const std::string sized = Vint(header.size()) + header;
    return Le32(Crc32(sized)) + sized + Bytes(static_cast<std::size_t>(dataBytes));
}
inline std::string Rar5Main(std::uint64_t archiveFlags = 0, std::uint64_t volumeNumber = 0) {
    std::string fields = Vint(archiveFlags);
    if ((archiveFlags & kRar5VolumeNumber) != 0) fields += Vint(volumeNumber);
    return Rar5Block(kRar5Main, 0, fields);
}

struct Rar5Entry {
    std::string Name;
    std::uint64_t Packed = 0;  // data bytes written after the header
    std::uint64_t Unpacked = 0;
    std::uint64_t Flags = 0;  // header flags (kRar5FromPrevious, kRar5ToNext)
    std::uint64_t Type = kRar5File;
    std::uint64_t FileFlags = 0x0004;  // a data CRC-32 follows; 0x0001 directory, 0x0008 size
                                       // unknown
};
inline std::string Rar5File(const Rar5Entry& entry) {
    std::string fields = Vint(entry.FileFlags) + Vint(entry.Unpacked) + Vint(0x20);
    if ((entry.FileFlags & 0x0002) != 0) fields += Le32(0);
    if ((entry.FileFlags & 0x0004) != 0) fields += Le32(0);
    fields += Vint(0) + Vint(0) + Vint(entry.Name.size()) + entry.Name;  // stored, Windows
    return Rar5Block(entry.Type, entry.Flags, fields, "", entry.Packed, entry.Packed);
}
inline std::string Rar5End(bool moreVolumes = false) {
    return Rar5Block(kRar5End, 0, Vint(moreVolumes ? 1 : 0));
}
inline std::string Rar5(const std::vector<Rar5Entry>& entries, std::uint64_t archiveFlags = 0,
                        std::uint64_t volumeNumber = 0, bool moreVolumes = false) {
    std::string bytes = Rar5Marker() + Rar5Main(archiveFlags, volumeNumber);
    for (const auto& entry : entries)
        bytes += Rar5File(entry);
    return bytes + Rar5End(moreVolumes);
}

// ---- LHA (level 0 member headers) ----

struct LhaMember {
    std::string Name;
    std::uint32_t Compressed = 0;
    std::uint32_t Uncompressed = 0;
    std::string Method = "-lh5-";
};

inline std::string LhaHeader(const LhaMember& member) {
    std::string body = member.Method + Le32(member.Compressed) + Le32(member.Uncompressed) +
                       Le32(0) +                                          // time and date
                       std::string(1, '\x20') + std::string(1, '\x00') +  // attribute, level 0
                       std::string(1, static_cast<char>(member.Name.size())) + member.Name +
                       Le16(0);  // check value of the data
    // Header size counts from offset 2; offset 1 is the header's check sum.
    return std::string(1, static_cast<char>(body.size())) + std::string(1, '\x00') + body;
}
// A level 2 header: its whole size in 16 bits, the file name in an extended header.
inline std::string Lha2Header(const LhaMember& member) {
    const std::string name = std::string(1, '\x01') + member.Name;  // extended header: name
    std::string tail = Le32(0) + std::string(1, '\x20') + std::string(1, '\x02') +  // time
                       Le16(0) + std::string(1, 'U') +  // check value of the data, OS
                       Le16(static_cast<std::uint32_t>(name.size() + 2)) + name + Le16(0);
    const std::string body =
        member.Method + Le32(member.Compressed) + Le32(member.Uncompressed) + tail;
    return Le16(static_cast<std::uint32_t>(body.size() + 2)) + body;
}

inline std::string Lha(const std::vector<LhaMember>& members, bool endByte = true) {
    std::string bytes;
    for (const auto& member : members)
        bytes += LhaHeader(member) + Bytes(member.Compressed);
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

struct ZipEntry {
    std::string Name;
    std::uint32_t Compressed = 0;  // data bytes written
    std::uint64_t Uncompressed = 0;
};
struct ZipLayout {
    bool Descriptors = false;  // sizes after the data (flag bit 3, zeros in the local header)
    bool Zip64End = false;     // ZIP64 end record and locator before the end record
    std::string Comment;
    std::uint32_t Disk = 0;         // number of this disk in the end record
    std::int64_t EntriesDelta = 0;  // added to the entry count of the end records (damage)
};
inline std::string ZipCentral(const ZipEntry& entry, std::uint16_t flags, std::uint32_t offset) {
    const bool big = entry.Uncompressed > 0xFFFFFFFFu;
    const std::string extra = big ? Le16(1) + Le16(8) + Le64(entry.Uncompressed) : "";
    return std::string("PK\x01\x02", 4) + Le16(20) + Le16(20) + Le16(flags) + Le16(0) + Le32(0) +
           Le32(0) + Le32(entry.Compressed) +
           Le32(big ? 0xFFFFFFFFu : static_cast<std::uint32_t>(entry.Uncompressed)) +
           Le16(static_cast<std::uint32_t>(entry.Name.size())) +
           Le16(static_cast<std::uint32_t>(extra.size())) + Le16(0) + Le16(0) + Le16(0) + Le32(0) +
           Le32(offset) + entry.Name + extra;
}
// A whole archive: local headers and data, central directory, end records.
inline std::string Zip(const std::vector<ZipEntry>& entries, const ZipLayout& layout = {}) {
    std::string local;
    std::string central;
    const std::uint16_t flags = layout.Descriptors ? 0x0008 : 0;
    for (const auto& entry : entries) {
        const auto offset = static_cast<std::uint32_t>(local.size());
        const auto size32 =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(entry.Uncompressed, 0xFFFFFFFFu));
        local += layout.Descriptors ? ZipLocal(entry.Name, 0, 0, "", flags)
                                    : ZipLocal(entry.Name, entry.Compressed, size32);
        local += Bytes(entry.Compressed);
        if (layout.Descriptors) {
            local += std::string("PK\x07\x08", 4) + Le32(0) + Le32(entry.Compressed) + Le32(size32);
        }
        central += ZipCentral(entry, flags, offset);
    }
    const auto count =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(entries.size()) + layout.EntriesDelta);
    std::string bytes = local + central;
    if (layout.Zip64End) {
        const auto recordAt = static_cast<std::uint64_t>(bytes.size());
        bytes += std::string("PK\x06\x06", 4) + Le64(44) + Le16(45) + Le16(45) + Le32(layout.Disk) +
                 Le32(0) + Le64(count) + Le64(count) + Le64(central.size()) + Le64(local.size());
        bytes += std::string("PK\x06\x07", 4) + Le32(0) + Le64(recordAt) + Le32(layout.Disk + 1);
    }
    const std::uint32_t count16 = layout.Zip64End ? 0xFFFF : static_cast<std::uint32_t>(count);
    bytes += std::string("PK\x05\x06", 4) + Le16(layout.Zip64End ? 0xFFFF : layout.Disk) + Le16(0) +
             Le16(count16) + Le16(count16) + Le32(static_cast<std::uint32_t>(central.size())) +
             Le32(static_cast<std::uint32_t>(local.size())) +
             Le16(static_cast<std::uint32_t>(layout.Comment.size())) + layout.Comment;
    return bytes;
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
