#include "folders/crc32.h"

#include <bit>
#include <cstring>

#include "zunak/little_endian.h"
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

Rows plain_rows;
// The same with each small letter's part that of its capital, so that the
// letter case is folded in the lookup itself.
Rows capital_rows;
// The register's part for a run of each length when it starts as all
// ones, as at the start of every text.
std::uint32_t start_parts[run_length + 1];

// The part of what the register held before a run of count bytes: its low
// byte goes with the first byte of the run, and so on; what of it is not
// shifted out by a run of fewer than four bytes stays.
std::uint32_t register_part(std::uint32_t crc, std::size_t count)
{
    std::uint32_t part = count < 4 ? static_cast<std::uint32_t>(std::uint64_t{crc} >> (8 * count)) : 0;
    for (std::size_t k = 0; k < 4 && k < count; ++k) part ^= plain_rows[count - 1 - k][(crc >> (8 * k)) & 0xFF];
    return part;
}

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
    std::uint32_t crc = start_parts[first] ^ byte_parts(rows, at, first);
    for (; at != end; at += run_length)
        crc = register_part(crc, run_length) ^ byte_parts(rows, at + run_length, run_length);
    return crc ^ 0xFFFFFFFFu;
}

// A bit at the top of each zero byte of the word, exact up to the first
// one (a borrow may mark a 0x01 byte above it, never a byte below).
std::uint64_t zero_byte_marks(std::uint64_t bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    return (bytes - ones) & ~bytes & (0x80 * ones);
}

std::size_t first_marked_byte(std::uint64_t marks)
{
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// The count (below 8) bytes at at in the low bytes of a word, the others
// zero, with no byte after them read.
std::uint64_t load_short(const unsigned char* at, std::size_t count)
{
    if (count >= 4) {
        // Two four-byte loads that meet or overlap: a byte both hold is the
        // same byte in the same place, so or-ing them does no harm.
        return load_u32(at) | (std::uint64_t{load_u32(at + count - 4)} << (8 * (count - 4)));
    }
    if (count == 0) return 0;
    // The first, middle and last byte, which for one to three are all.
    return std::uint64_t{at[0]} | (std::uint64_t{at[count / 2]} << (8 * (count / 2)))
        | (std::uint64_t{at[count - 1]} << (8 * (count - 1)));
}

// How many bytes come before the first zero byte, or length with none;
// eight bytes at a time. The last eight are read as the word that ends the
// text, which may overlap the word before: a zero there would have been
// found already, so it needs no masking.
std::size_t length_before_zero(const unsigned char* at, std::size_t length)
{
    // The bytes above a short text are zero in its word, so the first zero
    // found there is at the latest the one just past its end.
    if (length < 8) return first_marked_byte(zero_byte_marks(load_short(at, length)));
    const std::size_t last = length - 8;
    // A tag of up to 16 bytes, the usual one, lies in its first word and the
    // word that ends it: with a zero in neither, one branch tells so.
    if (length <= 16 && (zero_byte_marks(load_u64(at)) | zero_byte_marks(load_u64(at + last))) == 0) return length;
    for (std::size_t done = 0; done < last; done += 8) {
        std::uint64_t marks = zero_byte_marks(load_u64(at + done));
        if (marks != 0) return done + first_marked_byte(marks);
    }
    std::uint64_t marks = zero_byte_marks(load_u64(at + last));
    return marks != 0 ? last + first_marked_byte(marks) : length;
}

// A row is linear in the byte too: the part of a byte is the xor of the
// parts of its bits. With the parts of the eight one-bit bytes in place,
// the others are put together from them, each bit doubling what is filled.
void fill_from_bits(std::uint32_t (&row)[256])
{
    row[0] = 0;
    for (std::uint32_t bit = 1; bit < 256; bit <<= 1)
        for (std::uint32_t low = 1; low < bit; ++low) row[bit | low] = row[bit] ^ row[low];
}

}  // namespace

void crc_init()
{
    for (std::uint32_t bit = 1; bit < 256; bit <<= 1) {
        std::uint32_t c = bit;
        for (int step = 0; step < 8; ++step) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        plain_rows[0][bit] = c;
    }
    fill_from_bits(plain_rows[0]);
    // A zero byte behind a part moves it on by one plain step.
    for (std::size_t k = 1; k < run_length; ++k) {
        for (std::uint32_t bit = 1; bit < 256; bit <<= 1) {
            const std::uint32_t before = plain_rows[k - 1][bit];
            plain_rows[k][bit] = (before >> 8) ^ plain_rows[0][before & 0xFF];
        }
        fill_from_bits(plain_rows[k]);
    }
    std::memcpy(capital_rows, plain_rows, sizeof capital_rows);
    for (std::size_t k = 0; k < run_length; ++k)
        for (unsigned char c = 'a'; c <= 'z'; ++c) capital_rows[k][c] = plain_rows[k][capital(c)];
    for (std::size_t count = 0; count <= run_length; ++count) start_parts[count] = register_part(0xFFFFFFFFu, count);
}

std::uint32_t crc32_string(const char* text)
{
    return crc_of(plain_rows, reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

std::uint32_t crc32_capitals(const char* text, std::size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    return crc_of(capital_rows, bytes, length_before_zero(bytes, length));
}

std::uint32_t crc32_capitals_all(const char* text, std::size_t length)
{
    return crc_of(capital_rows, reinterpret_cast<const unsigned char*>(text), length);
}

}  // namespace zunak
