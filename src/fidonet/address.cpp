#include "fidonet/address.h"

#include <cstdint>

namespace zunak {

namespace {

// The six forms were once tried in turn as formatted-input patterns
// ("%hd:%hd/%hd.%hd%c" and its tails), each one accepted only when its
// numbers were all read and the text ended right after the last of them.
// A text that one pattern takes apart this way is taken apart the same way
// by each other one: a number is white space, an optional sign and every
// digit that follows, and a separator is the one character after it. So one
// pass that reads the numbers and separators once, then looks at which
// separators it met, gives the same answer for every text.

bool is_scan_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads one number at text: white space, an optional sign and the whole run
// of digits after it, which must lie in -32768..32767. Gives the character
// after it, or null when there is no such number.
const char* read_number(const char* text, std::int16_t& number)
{
    while (is_scan_space(*text)) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    if (!is_digit(*text)) return nullptr;
    // The value stops growing once it is out of range, so a run of digits
    // of any length cannot overflow it.
    std::uint32_t value = 0;
    for (; is_digit(*text); ++text)
        if (value <= 32768) value = value * 10 + static_cast<std::uint32_t>(*text - '0');
    if (value > (negative ? 32768u : 32767u)) return nullptr;
    number = static_cast<std::int16_t>(negative ? -static_cast<std::int32_t>(value) : static_cast<std::int32_t>(value));
    return text;
}

bool is_separator(char c)
{
    return c == ':' || c == '/' || c == '.';
}

// The separators met between the numbers, one byte each, first one highest.
constexpr std::uint32_t separators(const char* text)
{
    std::uint32_t code = 0;
    for (; *text != '\0'; ++text) code = code << 8 | static_cast<unsigned char>(*text);
    return code;
}

}  // namespace

int parse_address(const char* text, NetAddress& out, const NetAddress* base)
{
    if (text == nullptr) return 0;
    std::int16_t n[4];
    int count = 0;
    std::uint32_t met = 0;
    for (;;) {
        text = read_number(text, n[count++]);
        if (text == nullptr) return 0;
        if (*text == '\0') break;
        // Four numbers are the most a form has, and only separators may
        // stand between numbers.
        if (count == 4 || !is_separator(*text)) return 0;
        met = met << 8 | static_cast<unsigned char>(*text++);
    }
    switch (met) {
    case separators(":/."):
        out = {n[0], n[1], n[2], n[3]};
        return 1;
    case separators(":/"):
        out = {n[0], n[1], n[2], 0};
        return 1;
    default:
        break;
    }
    if (base == nullptr) return 0;
    switch (met) {
    case separators("/."):
        out = {base->zone, n[0], n[1], n[2]};
        return 1;
    case separators("/"):
        out = {base->zone, n[0], n[1], 0};
        return 1;
    case separators("."):
        out = {base->zone, base->net, n[0], n[1]};
        return 1;
    case separators(""):
        out = {base->zone, base->net, n[0], 0};
        return 1;
    default:
        return 0;
    }
}

}  // namespace zunak
