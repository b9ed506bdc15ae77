// The token split itself, inline: it runs for every token of every line,
// and inlined into the parsers that call it, its steps need no call and its
// state stays in registers between them. Use it through text/tokens.h.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "zunak/little_endian.h"

namespace zunak::token_scan {

// The line being split: where the next token is looked for, whether the
// line can be read eight bytes from any place up to its terminator (it
// came through start_tokens), and the length of the last token split off.
struct State {
    char* position = nullptr;
    bool in_words = false;
    std::size_t last_length = 0;
};
inline State state;

inline bool above_blank(char c)
{
    return static_cast<unsigned char>(c) > ' ';
}

// A byte at a time (four where it can), for a text with nothing readable
// past its terminator.
char* skip_separators_bytewise(char* at);
char* find_token_end_bytewise(char* at);

inline constexpr std::uint64_t each_byte = 0x0101010101010101ull;
inline constexpr std::uint64_t eight_blanks = ' ' * each_byte;

inline std::uint64_t word_at(const char* at)
{
    return load_u64(reinterpret_cast<const unsigned char*>(at));
}

// Which of the eight bytes of a word, the first in the low byte, is the
// first with any bit set (8 when none is).
inline int first_marked(std::uint64_t marks)
{
    return std::countr_zero(marks) / 8;
}

// Takes every carriage return out of the rest of a line, from the one at
// at to the line's end, moving the bytes after each down: the text rules
// drop them, and a line read in place still holds them until its split
// meets one.
void drop_carriage_returns(char* at);

// The first byte that is no blank is the first that differs from a word of
// blanks. A tab or a carriage return is dealt with on its own.
inline char* skip_separators_in_words(char* at)
{
    for (;;) {
        const int blanks = first_marked(word_at(at) ^ eight_blanks);
        at += blanks;
        if (blanks == 8) continue;
        // Mostly a token starts here: one comparison tells.
        if (above_blank(*at)) return at;
        if (*at == '\t') {
            ++at;
        } else if (*at == '\r') {
            drop_carriage_returns(at);
        } else {
            return at;
        }
    }
}

// Taking 0x21 from each byte sets its high bit, with a borrow, exactly when
// it is at most a blank (a byte at or above 0x80 is left out by the mask of
// the inverted word); a borrow only runs on from such a byte, so the first
// byte marked is the first at most a blank. The terminator is one, so no
// step goes past it. The rare control character inside a token is passed,
// or dropped if it is a carriage return, on its own.
inline char* find_token_end_in_words(char* at)
{
    for (;;) {
        const std::uint64_t word = word_at(at);
        const std::uint64_t at_most_blank = (word - 0x21 * each_byte) & ~word & (0x80 * each_byte);
        if (at_most_blank == 0) {
            at += 8;
            continue;
        }
        at += first_marked(at_most_blank);
        // The byte is at most a blank: a blank, a tab or the terminator ends
        // the token.
        if (*at == ' ' || *at == '\0' || *at == '\t') return at;
        if (*at == '\r') {
            drop_carriage_returns(at);
        } else {
            ++at;
        }
    }
}

inline char* skip_separators(char* at)
{
    return state.in_words ? skip_separators_in_words(at) : skip_separators_bytewise(at);
}

inline char* find_token_end(char* at)
{
    return state.in_words ? find_token_end_in_words(at) : find_token_end_bytewise(at);
}

}  // namespace zunak::token_scan
