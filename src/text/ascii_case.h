// The letter case of the DOS code page: only the ASCII letters a to z have
// a capital; every other byte is its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zunak {

constexpr unsigned char capital(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

// The capitals of up to eight bytes at once, each byte of the word on its
// own and without a branch, so that keywords are compared a word at a time.
// Each byte's low seven bits plus a constant set its high bit exactly when
// they are at least 'a' (or above 'z'); no sum reaches the next byte. A
// byte is a small letter when it is below 0x80 and between the two; its
// 0x20 bit is then taken away. The bytes never mix, so the order the host
// keeps them in does not matter.
inline std::uint64_t capitals_of(std::uint64_t bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t high_bits = 0x80 * ones;
    std::uint64_t low_seven = bytes & (0x7F * ones);
    std::uint64_t from_a = low_seven + (0x80 - 'a') * ones;
    std::uint64_t above_z = low_seven + (0x7F - 'z') * ones;
    std::uint64_t small = from_a & ~above_z & ~bytes & high_bits;
    return bytes - (small >> 2);
}

// Whether the four bytes at a and at b are the same once in capitals. A
// keyword is mostly written as it is spelt, so equal bytes need no folding.
inline bool same_capitals(const char* a, const char* b)
{
    std::uint32_t x;
    std::uint32_t y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    return x == y || capitals_of(x) == capitals_of(y);
}

// Whether the length bytes at a and at b are the same once in capitals;
// four to eight of them as two words of four, overlapping when fewer than
// eight.
inline bool same_in_capitals(const char* a, const char* b, std::size_t length)
{
    if (length >= 4 && length <= 8) return same_capitals(a, b) && same_capitals(a + length - 4, b + length - 4);
    for (std::size_t i = 0; i < length; ++i)
        if (capital(static_cast<unsigned char>(a[i])) != capital(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace zunak
