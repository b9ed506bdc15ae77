#include "text/tokens.h"

namespace zunak {

namespace {

char* scan_position = nullptr;

bool is_separator(char c)
{
    return c == ' ' || c == '\t';
}

// A blank, a tab or the terminator. All three are below 33, so most bytes
// of a token are passed after a single comparison.
bool ends_token(char c)
{
    return static_cast<unsigned char>(c) <= ' ' && (c == '\0' || is_separator(c));
}

bool is_small_letter(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}

unsigned char capital(unsigned char c)
{
    return is_small_letter(c) ? static_cast<unsigned char>(c - 32) : c;
}

}  // namespace

char* next_token(char* text)
{
    if (text != nullptr) scan_position = text;
    if (scan_position == nullptr) return nullptr;
    while (is_separator(*scan_position)) ++scan_position;
    if (*scan_position == '\0') return nullptr;
    char* token = scan_position;
    while (!ends_token(*scan_position)) ++scan_position;
    if (*scan_position != '\0') *scan_position++ = '\0';
    return token;
}

int keyword_equal(const char* text, const char* keyword)
{
    for (;; ++text, ++keyword) {
        unsigned char a = capital(static_cast<unsigned char>(*text));
        unsigned char b = capital(static_cast<unsigned char>(*keyword));
        if (a != b) return 0;
        if (a == '\0') return 1;
    }
}

void upper_case(char* text)
{
    // Only letters are written back: most bytes of a path are left alone.
    for (; *text != '\0'; ++text)
        if (is_small_letter(static_cast<unsigned char>(*text))) *text = static_cast<char>(*text - 32);
}

}  // namespace zunak
