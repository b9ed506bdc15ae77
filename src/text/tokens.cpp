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
    auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' && (byte == ' ' || byte == '\t' || byte == '\0');
}

unsigned char capital(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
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
    for (; *text != '\0'; ++text)
        if (static_cast<unsigned char>(*text - 'a') < 26) *text = static_cast<char>(*text - 32);
}

}  // namespace zunak
