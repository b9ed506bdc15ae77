#include "text/tokens.h"

#include <cstdint>
#include <cstring>

#include "text/ascii_case.h"

namespace zunak {

namespace {

char* scan_position = nullptr;

bool is_separator(char c)
{
    return c == ' ' || c == '\t';
}

bool above_blank(char c)
{
    return static_cast<unsigned char>(c) > ' ';
}

// A blank, a tab or the terminator: all three are at most a blank.
bool ends_token(char c)
{
    return !above_blank(c) && (c == '\0' || is_separator(c));
}

// Blanks come in long runs between the columns of a config file, so they
// are passed four at a time where they can be.
char* skip_separators(char* at)
{
    while (at[0] == ' ' && at[1] == ' ' && at[2] == ' ' && at[3] == ' ') at += 4;
    while (is_separator(*at)) ++at;
    return at;
}

// Passes the bytes of a token four a step, each with one comparison. A byte
// is only looked at when the one before it was above a blank, and so not
// the terminator: the steps never read past the end of the text. The rare
// control character inside a token is passed one at a time.
char* find_token_end(char* at)
{
    for (;;) {
        while (above_blank(at[0]) && above_blank(at[1]) && above_blank(at[2]) && above_blank(at[3])) at += 4;
        while (above_blank(*at)) ++at;
        if (ends_token(*at)) return at;
        ++at;
    }
}

}  // namespace

char* next_token(char* text)
{
    if (text != nullptr) scan_position = text;
    if (scan_position == nullptr) return nullptr;
    // A local pointer: the compiler need not store the shared one back
    // after every byte.
    char* at = skip_separators(scan_position);
    if (*at == '\0') {
        scan_position = at;
        return nullptr;
    }
    char* token = at;
    at = find_token_end(at);
    if (*at != '\0') *at++ = '\0';
    scan_position = at;
    return token;
}

char next_token_start()
{
    if (scan_position == nullptr) return '\0';
    scan_position = skip_separators(scan_position);
    return *scan_position;
}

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

void upper_case(char* text)
{
    // Eight bytes a step once the length is known, then four, then one at
    // a time: a tag or a path is folded in a few words and a short tail.
    std::size_t length = std::strlen(text);
    for (; length >= 8; text += 8, length -= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, text, 8);
        bytes = capitals_of(bytes);
        std::memcpy(text, &bytes, 8);
    }
    if (length >= 4) {
        std::uint32_t bytes;
        std::memcpy(&bytes, text, 4);
        bytes = static_cast<std::uint32_t>(capitals_of(bytes));
        std::memcpy(text, &bytes, 4);
        text += 4;
        length -= 4;
    }
    for (; length > 0; ++text, --length) *text = static_cast<char>(capital(static_cast<unsigned char>(*text)));
}

}  // namespace zunak
