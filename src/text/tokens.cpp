#include "text/tokens.h"

#include <cstdint>
#include <cstring>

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
