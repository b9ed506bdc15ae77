// Little-endian numbers in byte buffers, the same on every host.
#pragma once

#include <cstdint>

namespace zunak {

// The bytes are joined by shifts, so neither the host's byte order nor the alignment of at
// matters: 0x34, 0x12 gives 0x1234.
inline std::uint16_t load_u16(const unsigned char* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t load_u32(const unsigned char* at)
{
    // Each byte is widened to unsigned 32 bits before its shift; as an int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8)
        | (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

inline std::int16_t load_s16(const unsigned char* at)
{
    return static_cast<std::int16_t>(load_u16(at));
}

inline void store_u16(unsigned char* at, std::uint16_t value)
{
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>(value >> 8);
}

inline void store_u32(unsigned char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

inline void store_s16(unsigned char* at, std::int16_t value)
{
    // The cast keeps the bit pattern: -1 is stored as FF FF, and load_s16 gives -1 again.
    store_u16(at, static_cast<std::uint16_t>(value));
}

}  // namespace zunak
