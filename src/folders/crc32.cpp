#include "folders/crc32.h"

#include <cstring>

#include "text/ascii_case.h"

namespace zunak {

namespace {

// The CRC is linear: the register after a run of bytes is the xor of a part
// for each byte, which depends only on the byte and how many bytes follow
// it in the run, and a part for what the register held before the run.
// Row k of a table holds the part of each byte with k bytes behind it, so a
// run of up to 16 bytes takes one lookup per byte and none waits on another:
// each byte is read and looked up straight, with no shifting of a register
// in between. A tag of up to 16 bytes, as most are, is a single run.
constexpr std::size_t run_length = 16;
using Rows = std::uint32_t[run_length][256];

struct Tables {
    Rows plain;
    // The same with each small letter's part that of its capital, so that
    // the letter case is folded in the lookup itself.
    Rows capitals;
    // The register's part for a run of each length when it starts as all
    // ones, as at the start of every text.
    std::uint32_t start_parts[run_length + 1];
};

// The part of what the register held before a run of count bytes: its low
// byte goes with the first byte of the run, and so on; what of it is not
// shifted out by a run of fewer than four bytes stays.
constexpr std::uint32_t register_part(const Rows& plain, std::uint32_t crc, std::size_t count)
{
    std::uint32_t part = count < 4 ? static_cast<std::uint32_t>(std::uint64_t{crc} >> (8 * count)) : 0;
    for (std::size_t k = 0; k < 4 && k < count; ++k) part ^= plain[count - 1 - k][(crc >> (8 * k)) & 0xFF];
    return part;
}

// A row is linear in the byte too: the part of a byte is the xor of the
// parts of its bits. With the parts of the eight one-bit bytes in place,
// the others are put together from them, each bit doubling what is filled.
constexpr void fill_from_bits(std::uint32_t (&row)[256])
{
    row[0] = 0;
    for (std::uint32_t bit = 1; bit < 256; bit <<= 1)
        for (std::uint32_t low = 1; low < bit; ++low) row[bit | low] = row[bit] ^ row[low];
}

constexpr Tables make_tables()
{
    Tables made{};
    for (std::uint32_t bit = 1; bit < 256; bit <<= 1) {
        std::uint32_t c = bit;
        for (int step = 0; step < 8; ++step) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        made.plain[0][bit] = c;
    }
    fill_from_bits(made.plain[0]);
    // A zero byte behind a part moves it on by one plain step.
    for (std::size_t k = 1; k < run_length; ++k) {
        for (std::uint32_t bit = 1; bit < 256; bit <<= 1) {
            const std::uint32_t before = made.plain[k - 1][bit];
            made.plain[k][bit] = (before >> 8) ^ made.plain[0][before & 0xFF];
        }
        fill_from_bits(made.plain[k]);
    }
    for (std::size_t k = 0; k < run_length; ++k)
        for (unsigned c = 0; c < 256; ++c) made.capitals[k][c] = made.plain[k][capital(static_cast<unsigned char>(c))];
    for (std::size_t count = 0; count <= run_length; ++count)
        made.start_parts[count] = register_part(made.plain, 0xFFFFFFFFu, count);
    return made;
}

// Made by the compiler: a run reads them from the program's image and
// spends nothing on them.
constexpr Tables tables = make_tables();

// The parts of the count (at most 16) bytes that end at end: the last byte
// with no byte behind it, the one before with one, and so on. Written out
// in full, as a loop would cost a count and a branch for every byte, more
// than its lookup.
std::uint32_t byte_parts(const Rows& rows, const unsigned char* end, std::size_t count)
{
    std::uint32_t parts = 0;
    switch (count) {
    case 16: parts ^= rows[15][end[-16]]; [[fallthrough]];
    case 15: parts ^= rows[14][end[-15]]; [[fallthrough]];
    case 14: parts ^= rows[13][end[-14]]; [[fallthrough]];
    case 13: parts ^= rows[12][end[-13]]; [[fallthrough]];
    case 12: parts ^= rows[11][end[-12]]; [[fallthrough]];
    case 11: parts ^= rows[10][end[-11]]; [[fallthrough]];
    case 10: parts ^= rows[9][end[-10]]; [[fallthrough]];
    case 9: parts ^= rows[8][end[-9]]; [[fallthrough]];
    case 8: parts ^= rows[7][end[-8]]; [[fallthrough]];
    case 7: parts ^= rows[6][end[-7]]; [[fallthrough]];
    case 6: parts ^= rows[5][end[-6]]; [[fallthrough]];
    case 5: parts ^= rows[4][end[-5]]; [[fallthrough]];
    case 4: parts ^= rows[3][end[-4]]; [[fallthrough]];
    case 3: parts ^= rows[2][end[-3]]; [[fallthrough]];
    case 2: parts ^= rows[1][end[-2]]; [[fallthrough]];
    case 1: parts ^= rows[0][end[-1]]; [[fallthrough]];
    default: break;
    }
    return parts;
}

// The CRC of all length bytes. The first run is the one shorter than 16
// (it may be empty), so that the register's part for it comes from
// start_parts and every run after it is a full one.
std::uint32_t crc_of(const Rows& rows, const unsigned char* at, std::size_t length)
{
    const unsigned char* const end = at + length;
    const std::size_t first = length % run_length;
    at += first;
    std::uint32_t crc = tables.start_parts[first] ^ byte_parts(rows, at, first);
    for (; at != end; at += run_length)
        crc = register_part(tables.plain, crc, run_length) ^ byte_parts(rows, at + run_length, run_length);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace

std::uint32_t crc32_capitals(const char* text, std::size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const void* zero = std::memchr(bytes, 0, length);
    if (zero != nullptr) length = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - bytes);
    return crc_of(tables.capitals, bytes, length);
}

std::uint32_t crc32_capitals_all(const char* text, std::size_t length)
{
    return crc_of(tables.capitals, reinterpret_cast<const unsigned char*>(text), length);
}

}  // namespace zunak
