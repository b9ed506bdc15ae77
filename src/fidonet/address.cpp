#include "fidonet/address.h"

#include <array>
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

// The bytes that are decimal digits. The shortcut below tests each byte it
// reads with one look into this table rather than a subtraction and a
// comparison, and so keeps the byte itself, which it adds in or compares
// with a separator.
constexpr std::array<bool, 256> digit_bytes = [] {
    std::array<bool, 256> is_digit{};
    for (int c = '0'; c <= '9'; ++c) is_digit[static_cast<std::size_t>(c)] = true;
    return is_digit;
}();

bool is_plain_digit(char c)
{
    return digit_bytes[static_cast<unsigned char>(c)];
}

// Reads the plain digits of one number of an address written out in full:
// one to five of them, worth at most 32767, as every such number usually
// is. Gives how many there are, or 0 for anything else (which the full
// reading then judges). Each digit is read at its own fixed offset and
// tested once, with no count of digits or moving pointer to keep: the five
// steps lie one after another, and only a fifth digit can take the number
// past the range. The byte after five digits is left to the caller, who
// wants a separator or the end there, so a sixth digit sends the text on
// to the full reading all the same.
inline int read_plain_number(const char* text, unsigned& value)
{
    if (!is_plain_digit(text[0])) return 0;
    value = digit_value(text[0]);
    for (int length = 1; length < 5; ++length) {
        if (!is_plain_digit(text[length])) return length;
        value = value * 10 + digit_value(text[length]);
    }
    return value > 32767 ? 0 : 5;
}

// Almost every address met is "zone:net/node.point" or "zone:net/node" in
// plain digits. Reading just that shape, with no white space, sign or
// range check on wrapped values to look for, costs a fraction of the full
// reading; whatever it accepts the full reading would accept with the
// same numbers, and whatever it does not accept goes to the full reading.
// The numbers stay in registers and out is written once, at the end, so a
// text refused halfway leaves it untouched for the full reading.
inline bool read_plain_full_form(const char* text, NetAddress& out)
{
    unsigned zone, net, node, point = 0;
    int length = read_plain_number(text, zone);
    if (length == 0 || text[length] != ':') return false;
    text += length + 1;
    length = read_plain_number(text, net);
    if (length == 0 || text[length] != '/') return false;
    text += length + 1;
    length = read_plain_number(text, node);
    if (length == 0) return false;
    text += length;
    if (*text == '.') {
        length = read_plain_number(++text, point);
        if (length == 0) return false;
        text += length;
    }
    if (*text != '\0') return false;
    out.zone = static_cast<std::int16_t>(zone);
    out.net = static_cast<std::int16_t>(net);
    out.node = static_cast<std::int16_t>(node);
    out.point = static_cast<std::int16_t>(point);
    return true;
}

// The full reading: every number with its white space and sign, then the
// form that the separators met name. A function of its own, so that what
// parse_address adds to a caller is the shortcut alone.
int read_any_form(const char* text, NetAddress& out, const NetAddress* base)
{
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

}  // namespace

int parse_address(const char* text, NetAddress& out, const NetAddress* base)
{
    if (text == nullptr) return 0;
    if (read_plain_full_form(text, out)) return 1;
    return read_any_form(text, out, base);
}

}  // namespace zunak
