// DOS self-extracting programs: an MZ program with an archive appended to its load image.
//
// DOS program header (little-endian; the first 6 bytes are read):
//   0 "MZ"   2 bytes used in the last 512-byte page (16)   4 pages of the load image (16)
// The load image ends at pages * 512 when the last-page count is 0, else at
// (pages - 1) * 512 + last-page count. The 4 bytes found there name the archive:
//   EA60h as the first or second 16-bit word  ARJ (at the end, or 2 bytes later)
//   50 4B 03 04                                ZIP
//   52 61 72 21                                RAR (1.5 to 4.x, or 5.0)
//   "-lh?-" / "-lz?-" at offsets 2 to 6        LHA
#include <cstring>

#include "archive/little_endian.h"
#include "archive/readers.h"

namespace archive {
namespace {

constexpr std::size_t kProgramHeaderSize = 6;
constexpr std::size_t kLastPageAt = 2;
constexpr std::size_t kPagesAt = 4;
constexpr std::int64_t kPageSize = 512;
constexpr std::size_t kSignatureSize = 4;
constexpr std::size_t kLhaProbeSize = 7;
constexpr std::uint16_t kArjHeaderId = 0xEA60;
constexpr unsigned char kZipSignature[kSignatureSize] = {0x50, 0x4B, 0x03, 0x04};
constexpr unsigned char kRarSignature[kSignatureSize] = {0x52, 0x61, 0x72, 0x21};

}  // namespace

InspectResult InspectSfxOpen(BlockReader& file, const std::string& path) {
    unsigned char program[kProgramHeaderSize];
    if (!file.Seek(0) || file.Read(program, sizeof program) < sizeof program || program[0] != 'M' ||
        program[1] != 'Z') {
        return InspectResult{};
    }
    const std::int64_t lastPage = Le16(program + kLastPageAt);
    const std::int64_t pages = Le16(program + kPagesAt);
    const std::int64_t imageEnd =
        lastPage == 0 ? pages * kPageSize : (pages - 1) * kPageSize + lastPage;

    unsigned char signature[kSignatureSize];
    if (!file.Seek(imageEnd) || file.Read(signature, sizeof signature) < sizeof signature) {
        return InspectResult{};
    }
    const std::uint16_t first = Le16(signature);
    const std::uint16_t second = Le16(signature + 2);
    if (first == kArjHeaderId || second == kArjHeaderId) {
        return InspectArjOpen(file, path, imageEnd + (second == kArjHeaderId ? 2 : 0));
    }
    if (std::memcmp(signature, kZipSignature, kSignatureSize) == 0) {
        return InspectZipOpen(file, path, imageEnd);
    }
    if (std::memcmp(signature, kRarSignature, kSignatureSize) == 0) {
        return InspectRarOpen(file, path, imageEnd);
    }
    unsigned char probe[kLhaProbeSize];
    if (file.Seek(imageEnd) && file.Read(probe, sizeof probe) == sizeof probe &&
        IsLhaMethod(probe)) {
        return InspectLhaOpen(file, imageEnd);
    }
    return InspectResult{};
}

InspectResult InspectSfx(const std::string& path) {
    return OpenAndInspect(path, [&](BlockReader& file) { return InspectSfxOpen(file, path); });
}

}  // namespace archive
