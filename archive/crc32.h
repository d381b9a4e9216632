// CRC-32 of the polynomial EDB88320h (the check value of ZIP and RAR 5 headers).
#pragma once

#include <cstddef>
#include <cstdint>

namespace archive {

// The CRC-32 of size bytes at data, continuing from crc (0 for a new sum).
std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace archive
