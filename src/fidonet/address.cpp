#include "fidonet/address.h"

#include <cstddef>
#include <cstdint>

namespace zunak {

namespace {

// The six forms are formatted-input patterns ("%hd:%hd/%hd.%hd%c" and its
// tails) tried in turn, each accepting a text only when all its numbers are
// read and the text ends right after the last of them. Every pattern takes
// a text apart the same way: a number is white space, an optional sign and
// every digit that follows, and a separator is the one character after it.
// So one pass that reads the numbers and separators once, then looks at
// which separators it met, gives the answer of trying the patterns in turn
// for every text (the tests hold it to that, pattern by pattern).

// A blank, or one of the five control characters from tab to carriage
// return, which lie side by side.
bool is_scan_space(char c)
{
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

unsigned digit_value(char c)
{
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';  // above 9 for every other byte
}

// Reads one number at text: white space, an optional sign and the whole run
// of digits after it, which must lie in -32768..32767. Gives the character
// after it, or null when there is no such number. Most numbers start with
// their first digit, so white space and sign are only looked for when not.
const char* read_number(const char* text, std::int16_t& number)
{
    bool negative = false;
    if (digit_value(*text) > 9) {
        while (is_scan_space(*text)) ++text;
        negative = *text == '-';
        if (*text == '-' || *text == '+') ++text;
        if (digit_value(*text) > 9) return nullptr;
    }
    const char* first = text;
    std::uint32_t value = 0;
    for (unsigned digit; (digit = digit_value(*text)) <= 9; ++text) value = value * 10 + digit;
    // Past five digits the value may have wrapped (it is unsigned, so that
    // is harmless): then it is judged on the digits after the leading
    // zeros, which say nothing, and more than five of those are too many.
    if (text - first > 5) {
        while (*first == '0') ++first;
        if (text - first > 5) return nullptr;
        value = 0;
        for (const char* at = first; at < text; ++at) value = value * 10 + digit_value(*at);
    }
    if (value > (negative ? 32768u : 32767u)) return nullptr;
    number = static_cast<std::int16_t>(negative ? -static_cast<std::int32_t>(value) : static_cast<std::int32_t>(value));
    return text;
}

// A number as read_number reads it, without its value: the character after
// it, or null. Up to four digits always lie in the range, so only a longer
// run is judged by its value, its leading zeros saying nothing.
const char* pass_number(const char* text)
{
    bool negative = false;
    if (digit_value(*text) > 9) {
        while (is_scan_space(*text)) ++text;
        negative = *text == '-';
        if (*text == '-' || *text == '+') ++text;
        if (digit_value(*text) > 9) return nullptr;
    }
    const char* first = text;
    while (digit_value(*text) <= 9) ++text;
    if (text - first <= 4) return text;
    while (*first == '0') ++first;
    if (text - first > 5) return nullptr;
    std::uint32_t value = 0;
    for (const char* at = first; at < text; ++at) value = value * 10 + digit_value(*at);
    return value > (negative ? 32768u : 32767u) ? nullptr : text;
}

// Where a separator may stand among the others: each may come once, in the
// order of zone:net/node.point; zero for any other character.
int separator_rank(char c)
{
    switch (c) {
    case ':': return 1;
    case '/': return 2;
    case '.': return 3;
    default: return 0;
    }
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

bool parse_address(const char* text, NetAddress& out, const NetAddress* base)
{
    if (text == nullptr) return false;
    std::int16_t n[4];
    int count = 0;
    std::uint32_t met = 0;
    for (;;) {
        text = read_number(text, n[count++]);
        if (text == nullptr) return false;
        if (*text == '\0') break;
        // Four numbers are the most a form has, and only separators may
        // stand between numbers.
        if (count == 4 || !is_separator(*text)) return false;
        met = met << 8 | static_cast<unsigned char>(*text++);
    }
    switch (met) {
    case separators(":/."):
        out = {n[0], n[1], n[2], n[3]};
        return true;
    case separators(":/"):
        out = {n[0], n[1], n[2], 0};
        return true;
    default:
        break;
    }
    if (base == nullptr) return false;
    switch (met) {
    case separators("/."):
        out = {base->zone, n[0], n[1], n[2]};
        return true;
    case separators("/"):
        out = {base->zone, n[0], n[1], 0};
        return true;
    case separators("."):
        out = {base->zone, base->net, n[0], n[1]};
        return true;
    case separators(""):
        out = {base->zone, base->net, n[0], 0};
        return true;
    default:
        return false;
    }
}

bool has_address_form(const char* text, std::size_t length)
{
    const char* const end = text + length;
    int last = 0;
    for (const char* number = text;;) {
        // Most numbers are a few digits and nothing else.
        const char* at = number;
        while (digit_value(*at) <= 9) ++at;
        if (at == number || at - number > 4) {
            at = pass_number(number);
            if (at == nullptr) return false;
        }
        // A zone is only written before a net.
        if (at == end) return last != 1;
        const int rank = separator_rank(*at);
        if (rank <= last || (last == 1 && rank != 2)) return false;
        last = rank;
        number = at + 1;
    }
}

}  // namespace zunak
