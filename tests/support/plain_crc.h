// The CRC-32 the plain way, one bit at a time with no table: the reference
// the table-driven runs of the program are held to.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace zunak::testing {

inline std::uint32_t bitwise_crc32(const std::string& bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        c ^= byte;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The CRC-32 of a zero-terminated text, its bytes as they are.
inline std::uint32_t crc32_string(const char* text)
{
    return bitwise_crc32(std::string(text, std::strlen(text)));
}

}  // namespace zunak::testing
