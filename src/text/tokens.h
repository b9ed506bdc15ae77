// Splitting a line into blank- and tab-separated tokens, in place, and the
// letter-case rules of keywords, tags and paths. Only the ASCII letters a to
// z have a case; every other byte of the DOS code page is kept as it is.
#pragma once

#include <cstddef>

namespace zunak {

// Given a line, its first token; given null, the token after the previous
// one of the same line. Null when there is none. Each separator that ends a
// token is overwritten with a zero byte. One line is split at a time.
char* next_token(char* text);

// The length of the token the last call of next_token gave.
std::size_t token_length();

// The first character of the token that next_token(nullptr) would give, or
// the terminator when there is none: a look at it without splitting it off.
char next_token_start();

// 1 when the two texts are equal once the ASCII letters a to z of both are
// taken as capitals, else 0.
int keyword_equal(const char* text, const char* keyword);

// keyword_equal for a token whose length is known: the lengths are
// compared first, and a keyword of four to eight bytes a word at a time.
int keyword_is(const char* token, std::size_t length, const char* keyword, std::size_t keyword_length);

template <std::size_t size>
int keyword_is(const char* token, std::size_t length, const char (&keyword)[size])
{
    return keyword_is(token, length, keyword, size - 1);
}

// Replaces each ASCII letter a to z by its capital, in place: in a text,
// or in the length bytes at text.
void upper_case(char* text);
void upper_case(char* text, std::size_t length);

// A token that opens a comment line.
inline bool is_comment(const char* token)
{
    return token[0] == ';';
}

// True when the first token of line is a comment: what next_token(line)
// and is_comment would say, found without splitting anything off, so a
// comment line can be passed over for the cost of a look at its start.
bool is_comment_line(char* line);

}  // namespace zunak
