#include "text/tokens.h"

#include "text/ascii_case.h"

namespace zunak {

bool keyword_equal(const char* text, const char* keyword)
{
    // Keywords are mostly written as they are spelt, so equal bytes are
    // passed without folding either side.
    for (;; ++text, ++keyword) {
        auto a = static_cast<unsigned char>(*text);
        auto b = static_cast<unsigned char>(*keyword);
        if (a != b && capital(a) != capital(b)) return false;
        if (a == '\0') return true;
    }
}

void upper_case(char* text, std::size_t length)
{
    for (; length > 0; ++text, --length) *text = static_cast<char>(capital(static_cast<unsigned char>(*text)));
}

}  // namespace zunak
