// Splitting a line into blank- and tab-separated tokens, in place, and the
// letter-case rules of keywords, tags and paths. Only the ASCII letters a to
// z have a case; every other byte of the DOS code page is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/ascii_case.h"
#include "text/token_scan.h"

namespace zunak {

// Given a line, its first token; given null, the token after the previous
// one of the same line. Null when there is none. Each separator that ends a
// token is overwritten with a zero byte. One line is split at a time.
inline char* next_token(char* text)
{
    token_scan::State& scan = token_scan::state;
    if (text != nullptr) scan = {text, false, scan.last_length};
    if (scan.position == nullptr) return nullptr;
    char* at = token_scan::skip_separators(scan.position);
    if (*at == '\0') {
        scan.position = at;
        return nullptr;
    }
    char* token = at;
    at = token_scan::find_token_end(at);
    scan.last_length = static_cast<std::size_t>(at - token);
    // The separator becomes the token's terminator, and the scan goes on
    // after it; a terminator ends the line, and the scan stays on it.
    const bool line_goes_on = *at != '\0';
    *at = '\0';
    scan.position = at + (line_goes_on ? 1 : 0);
    return token;
}

// Bytes after a line's terminator that start_tokens may read (and whose
// values do not matter): a line is then split eight bytes a step.
inline constexpr std::size_t token_slack = 7;

// Starts splitting a line of a text stream that has token_slack readable
// bytes after its terminator: the next next_token(nullptr) gives its first
// token. Carriage returns that still stand in it are dropped as the split
// meets them, as the text rules drop them when a line is read.
inline void start_tokens(char* line)
{
    token_scan::state.position = line;
    token_scan::state.in_words = true;
}

// The length of the token the last call of next_token gave.
inline std::size_t token_length()
{
    return token_scan::state.last_length;
}

// The first character of the token that next_token(nullptr) would give, or
// the terminator when there is none: a look at it without splitting it off.
inline char next_token_start()
{
    token_scan::State& scan = token_scan::state;
    if (scan.position == nullptr) return '\0';
    scan.position = token_scan::skip_separators(scan.position);
    return *scan.position;
}

// 1 when the two texts are equal once the ASCII letters a to z of both are
// taken as capitals, else 0.
int keyword_equal(const char* text, const char* keyword);

namespace token_scan {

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

}  // namespace token_scan

// keyword_equal for a token whose length is known: the lengths are
// compared first, and a keyword of four to eight bytes a word at a time.
// Inline, as most tokens it is asked about differ in length.
inline int keyword_is(const char* token, std::size_t length, const char* keyword, std::size_t keyword_length)
{
    if (length != keyword_length) return 0;
    if (length < 4 || length > 8) return keyword_equal(token, keyword);
    // Two words of four, overlapping when the length is below eight.
    return token_scan::same_capitals(token, keyword)
            && token_scan::same_capitals(token + length - 4, keyword + length - 4)
        ? 1
        : 0;
}

template <std::size_t size>
int keyword_is(const char* token, std::size_t length, const char (&keyword)[size])
{
    return keyword_is(token, length, keyword, size - 1);
}

// Replaces each ASCII letter a to z by its capital, in place: in a text,
// or in the length bytes at text.
void upper_case(char* text);
void upper_case(char* text, std::size_t length);

// The first byte of a token that opens a comment line.
inline constexpr char comment_mark = ';';

inline bool is_comment(const char* token)
{
    return token[0] == comment_mark;
}

}  // namespace zunak
