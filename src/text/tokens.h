// Splitting a line into blank- and tab-separated tokens, in place, and the
// letter-case rules of keywords, tags and paths. Only the ASCII letters a to
// z have a case; every other byte of the DOS code page is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/ascii_case.h"

namespace zunak {

// The tokens of one line, split off one after another where the line lies:
// each separator that ends a token is overwritten with a zero byte. The
// line is a zero-terminated text, read up to its terminator and never
// past it. Inline, as it runs for every token of every line and the
// parsers that use it then keep its place in registers.
class LineTokens {
public:
    explicit LineTokens(char* line) : position_(line) {}

    // The next token, or null when there is none.
    char* next()
    {
        char* at = skip_separators(position_);
        if (*at == '\0') {
            position_ = at;
            return nullptr;
        }
        char* token = at;
        at = find_token_end(at);
        last_length_ = static_cast<std::size_t>(at - token);
        // The separator becomes the token's terminator, and the split goes
        // on after it; a terminator ends the line, and the split stays on it.
        const bool line_goes_on = *at != '\0';
        *at = '\0';
        position_ = at + (line_goes_on ? 1 : 0);
        return token;
    }

    // The length of the token the last call of next gave.
    std::size_t last_length() const { return last_length_; }

    // The text not yet split: what follows the separator after the last
    // token.
    char* rest() const { return position_; }

    // Goes on at a place in the rest, the bytes before it passed over
    // unsplit.
    void pass_to(char* at) { position_ = at; }

    // The first character of the token that next would give, or the
    // terminator when there is none: a look at it without splitting it off.
    char peek()
    {
        position_ = skip_separators(position_);
        return *position_;
    }

private:
    static bool above_blank(char c) { return static_cast<unsigned char>(c) > ' '; }

    static char* skip_separators(char* at)
    {
        for (;;) {
            while (*at == ' ') ++at;
            if (*at != '\t') return at;
            ++at;
        }
    }

    // Passes the bytes of a token, each with one comparison; the rare
    // control character inside a token is passed on its own.
    static char* find_token_end(char* at)
    {
        for (;;) {
            while (above_blank(*at)) ++at;
            if (*at == '\0' || *at == ' ' || *at == '\t') return at;
            ++at;
        }
    }

    char* position_;
    std::size_t last_length_ = 0;
};

// True when the two texts are equal once the ASCII letters a to z of both
// are taken as capitals.
bool keyword_equal(const char* text, const char* keyword);

// keyword_equal for a token whose length is known: the lengths are
// compared first, and a keyword of four to eight bytes a word at a time.
// Inline, as most tokens it is asked about differ in length.
inline bool keyword_is(const char* token, std::size_t length, const char* keyword, std::size_t keyword_length)
{
    return length == keyword_length && same_in_capitals(token, keyword, length);
}

template <std::size_t size>
bool keyword_is(const char* token, std::size_t length, const char (&keyword)[size])
{
    return keyword_is(token, length, keyword, size - 1);
}

// A keyword of a table and what it stands for.
template <typename Meaning>
struct Keyword {
    std::string_view name;
    Meaning meaning;
};

// What the token (length bytes) stands for in the table, by keyword_is, or
// otherwise. Only a keyword of the token's length is compared.
template <typename Meaning, std::size_t count>
Meaning meaning_of(const char* token, std::size_t length, const Keyword<Meaning> (&table)[count], Meaning otherwise)
{
    for (const Keyword<Meaning>& keyword : table)
        if (keyword_is(token, length, keyword.name.data(), keyword.name.size())) return keyword.meaning;
    return otherwise;
}

// Replaces each ASCII letter a to z by its capital in the length bytes at
// text, in place.
void upper_case(char* text, std::size_t length);

// The first byte of a token that opens a comment line.
inline constexpr char comment_mark = ';';

inline bool is_comment(const char* token)
{
    return token[0] == comment_mark;
}

}  // namespace zunak
