#include "sources/fidoconfig/wildcard.h"

#include "text/ascii_case.h"

namespace zunak {

namespace {

bool same_letter(char a, char b)
{
    return capital(static_cast<unsigned char>(a)) == capital(static_cast<unsigned char>(b));
}

}  // namespace

// The greedy match with one step back: a "*" that fails later takes one
// character more, from the last "*" only, which is all a mask needs; no
// recursion, whatever the mask.
bool mask_matches(const char* text, const char* mask)
{
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text != '\0') {
        if (*mask == '*') {
            star = mask++;
            resume = text;
        } else if (*mask != '\0' && (*mask == '?' || same_letter(*mask, *text))) {
            ++mask;
            ++text;
        } else if (star != nullptr) {
            mask = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*mask == '*') ++mask;
    return *mask == '\0';
}

}  // namespace zunak
