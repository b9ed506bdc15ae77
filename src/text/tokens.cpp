#include "text/tokens.h"

#include <cstdint>
#include <cstring>

#include "text/ascii_case.h"

namespace zunak {

namespace token_scan {

namespace {

// A blank, a tab or the terminator: all three are at most a blank.
bool ends_token(char c)
{
    return !above_blank(c) && (c == '\0' || c == ' ' || c == '\t');
}

}  // namespace

// Blanks come in long runs between the columns of a config file, so they
// are passed four at a time where they can be.
char* skip_separators_bytewise(char* at)
{
    while (at[0] == ' ' && at[1] == ' ' && at[2] == ' ' && at[3] == ' ') at += 4;
    // Mostly the next byte starts a token: one comparison tells.
    while (!above_blank(*at) && (*at == ' ' || *at == '\t')) ++at;
    return at;
}

// Passes the bytes of a token four a step, each with one comparison. A byte
// is only looked at when the one before it was above a blank, and so not
// the terminator: the steps never read past the end of the text. The rare
// control character inside a token is passed one at a time.
char* find_token_end_bytewise(char* at)
{
    for (;;) {
        while (above_blank(at[0]) && above_blank(at[1]) && above_blank(at[2]) && above_blank(at[3])) at += 4;
        while (above_blank(*at)) ++at;
        if (ends_token(*at)) return at;
        ++at;
    }
}

void drop_carriage_returns(char* at)
{
    char* kept = at;
    for (const char* byte = at;; ++byte) {
        if (*byte == '\r') continue;
        *kept++ = *byte;
        if (*byte == '\0') return;
    }
}

}  // namespace token_scan

int keyword_equal(const char* text, const char* keyword)
{
    // Keywords are mostly written as they are spelt, so equal bytes are
    // passed without folding either side.
    for (;; ++text, ++keyword) {
        auto a = static_cast<unsigned char>(*text);
        auto b = static_cast<unsigned char>(*keyword);
        if (a != b && capital(a) != capital(b)) return 0;
        if (a == '\0') return 1;
    }
}

namespace {

// Four or eight bytes at text in capitals, in place.
template <typename Word>
void fold_word(char* text)
{
    Word bytes;
    std::memcpy(&bytes, text, sizeof bytes);
    bytes = static_cast<Word>(capitals_of(bytes));
    std::memcpy(text, &bytes, sizeof bytes);
}

}  // namespace

void upper_case(char* text)
{
    upper_case(text, std::strlen(text));
}

void upper_case(char* text, std::size_t length)
{
    // Eight bytes a step once the length is known. Folding a byte twice
    // changes nothing, so the last step is the last eight bytes, over the
    // ones before where they overlap, and a text of four to seven bytes is
    // its first four and its last four: no byte-at-a-time tail.
    if (length < 4) {
        for (; length > 0; ++text, --length) *text = static_cast<char>(capital(static_cast<unsigned char>(*text)));
        return;
    }
    if (length < 8) {
        fold_word<std::uint32_t>(text);
        fold_word<std::uint32_t>(text + length - 4);
        return;
    }
    for (std::size_t at = 0; at + 8 < length; at += 8) fold_word<std::uint64_t>(text + at);
    fold_word<std::uint64_t>(text + length - 8);
}

}  // namespace zunak
