// The address forms read the plain way: six formatted-input patterns tried
// in turn, as "%hd" and "%c" of scanf read them (with numbers outside
// -32768..32767 refused). The program reads them in one pass; tests hold
// that pass to this.
#pragma once

#include <cstdint>

#include "fidonet/address.h"

namespace zunak::testing {

namespace plain_address_detail {

constexpr int scan_end_of_input = -1;

inline bool is_scan_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// "%hd" (white space, an optional sign and decimal digits) and "%c" (any
// one character); every other format character must equal the next
// character. Gives the number of conversions stored, or scan_end_of_input
// when the text ran out before the first one. A number outside
// -32768..32767 is a matching failure.
inline int scan(const char* text, const char* format, std::int16_t* numbers)
{
    int stored = 0;
    for (; *format != '\0'; ++format) {
        if (*format != '%') {
            if (*text == '\0') return stored == 0 ? scan_end_of_input : stored;
            if (*text != *format) return stored;
            ++text;
            continue;
        }
        ++format;
        if (*format == 'c') {
            if (*text == '\0') return stored == 0 ? scan_end_of_input : stored;
            ++text;
            ++stored;
            continue;
        }
        format += 1;  // "%hd": the 'h' was stepped over, now on the 'd'
        while (is_scan_space(*text)) ++text;
        if (*text == '\0') return stored == 0 ? scan_end_of_input : stored;
        bool negative = *text == '-';
        if (*text == '-' || *text == '+') ++text;
        if (*text < '0' || *text > '9') return stored;
        std::uint32_t value = 0;
        for (; *text >= '0' && *text <= '9'; ++text)
            if (value <= 32768) value = value * 10 + static_cast<std::uint32_t>(*text - '0');
        if (value > (negative ? 32768u : 32767u)) return stored;
        *numbers++ = static_cast<std::int16_t>(negative ? -static_cast<std::int32_t>(value) : static_cast<std::int32_t>(value));
        ++stored;
    }
    return stored;
}

inline bool matches(const char* text, const char* format, int numbers_needed, std::int16_t* numbers)
{
    return scan(text, format, numbers) == numbers_needed;
}

}  // namespace plain_address_detail

inline int plain_parse_address(const char* text, NetAddress& out, const NetAddress* base)
{
    using plain_address_detail::matches;
    const char full_with_point[] = "%hd:%hd/%hd.%hd%c";
    const char full_without_point[] = "%hd:%hd/%hd%c";
    if (text == nullptr) return 0;
    std::int16_t n[5];
    if (matches(text, full_with_point, 4, n)) {
        out = {n[0], n[1], n[2], n[3]};
        return 1;
    }
    if (matches(text, full_without_point, 3, n)) {
        out = {n[0], n[1], n[2], 0};
        return 1;
    }
    if (base == nullptr) return 0;
    // The short forms are the tails of the two full ones.
    if (matches(text, full_with_point + 4, 3, n)) {  // net/node.point
        out = {base->zone, n[0], n[1], n[2]};
        return 1;
    }
    if (matches(text, full_without_point + 4, 2, n)) {  // net/node
        out = {base->zone, n[0], n[1], 0};
        return 1;
    }
    if (matches(text, full_with_point + 8, 2, n)) {  // node.point
        out = {base->zone, base->net, n[0], n[1]};
        return 1;
    }
    if (matches(text, full_with_point + 12, 1, n)) {  // node
        out = {base->zone, base->net, n[0], 0};
        return 1;
    }
    return 0;
}

}  // namespace zunak::testing
