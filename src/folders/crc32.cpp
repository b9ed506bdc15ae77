#include "folders/crc32.h"

#include <cstring>

#include "zunak/little_endian.h"
#include "text/ascii_case.h"

namespace zunak {

namespace {

// Eight tables instead of one take eight bytes per step (slicing by eight):
// table k gives the CRC of a byte followed by k zero bytes, so the eight
// bytes of a step are looked up apart and their parts joined with xor. A
// tag of some 12 to 20 bytes takes one or two steps and a short tail
// instead of a lookup that waits on the one before for every byte.
std::uint32_t crc_tables[8][256];

// One byte at a time, for the tail of a text.
std::uint32_t crc_byte(std::uint32_t crc, unsigned char byte)
{
    return (crc >> 8) ^ crc_tables[0][(crc ^ byte) & 0xFF];
}

// Eight bytes, the first in the low byte of the word.
std::uint32_t crc_eight(std::uint32_t crc, std::uint64_t bytes)
{
    auto low = static_cast<std::uint32_t>(bytes) ^ crc;
    auto high = static_cast<std::uint32_t>(bytes >> 32);
    return crc_tables[7][low & 0xFF] ^ crc_tables[6][(low >> 8) & 0xFF] ^ crc_tables[5][(low >> 16) & 0xFF]
        ^ crc_tables[4][low >> 24] ^ crc_tables[3][high & 0xFF] ^ crc_tables[2][(high >> 8) & 0xFF]
        ^ crc_tables[1][(high >> 16) & 0xFF] ^ crc_tables[0][high >> 24];
}

// Four bytes, the first in the low byte of the word.
std::uint32_t crc_four(std::uint32_t crc, std::uint32_t bytes)
{
    crc ^= bytes;
    return crc_tables[3][crc & 0xFF] ^ crc_tables[2][(crc >> 8) & 0xFF] ^ crc_tables[1][(crc >> 16) & 0xFF]
        ^ crc_tables[0][crc >> 24];
}

bool has_zero_byte(std::uint64_t bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    return ((bytes - ones) & ~bytes & (0x80 * ones)) != 0;
}

// The CRC of the bytes up to the first zero byte or length, whichever comes
// first; the bytes taken as capitals where fold_case says so.
template <bool fold_case>
std::uint32_t crc32_of(const char* text, std::size_t length)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; length >= 8; at += 8, length -= 8) {
        std::uint64_t bytes = load_u64(at);
        if (has_zero_byte(bytes)) break;  // the tail finds it
        crc = crc_eight(crc, fold_case ? capitals_of(bytes) : bytes);
    }
    if (length >= 4 && length < 8) {
        std::uint64_t bytes = load_u32(at);
        if (!has_zero_byte(bytes | 0xFFFFFFFF00000000ull)) {
            crc = crc_four(crc, static_cast<std::uint32_t>(fold_case ? capitals_of(bytes) : bytes));
            at += 4;
            length -= 4;
        }
    }
    for (; length > 0 && *at != 0; ++at, --length) crc = crc_byte(crc, fold_case ? capital(*at) : *at);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace

void crc_init()
{
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        crc_tables[0][i] = c;
    }
    for (int k = 1; k < 8; ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            crc_tables[k][i] = (crc_tables[k - 1][i] >> 8) ^ crc_tables[0][crc_tables[k - 1][i] & 0xFF];
}

std::uint32_t crc32_string(const char* text)
{
    return crc32_of<false>(text, std::strlen(text));
}

std::uint32_t crc32_capitals(const char* bytes, std::size_t length)
{
    return crc32_of<true>(bytes, length);
}

}  // namespace zunak
